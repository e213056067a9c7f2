// The MIDI text form's reader: event lines through the generated line grammar (their bytes, or the
// first failure with the parser's own text), the header lines in the reader's and the dump's form,
// the sections of a whole file, and input that must neither print nor end the process.
#include "midi/VKT_FileDotMidDotTxt.h"
#include "midi/VKT_FileDotMidDotTxt_OneLineInfo.h"

#include "platform/core/File.h"
#include "platform/framework/Archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// What one event line produced. The bytes are kept even when good is false, so a test can check
// that a failed line left nothing behind.
struct LineResult {
    bool good = false;
    Bytes bytes;
    std::string failure;
};

// Feeds one line straight to the reader, without a file around it. Each call makes a new reader
// and a new output array, so no failure text or bytes carry over from one case to the next.
LineResult ReadLine(const std::string& line) {
    VKT_FileDotMidDotTxt reader;
    VKTVArray_VKT_CharForData out;
    LineResult result;
    result.good = reader.VKT_ProcessOneLine(line, &out);
    for (int i = 0; i < out.GetNUsed(); ++i) {
        result.bytes.push_back(*out.GetAt(i));
    }
    result.failure = reader.VKT_GetFailure();
    return result;
}

// The same three results for a whole text file; here the bytes are a complete MIDI file, the 14
// header bytes followed by the track chunks.
struct FileResult {
    bool good = false;
    Bytes bytes;
    std::string failure;
};

// Runs a whole text through the reader from memory. The archive is built over the file object, so
// the file is declared first and, by the reverse order of destruction, outlives it.
FileResult ReadText(const std::string& text) {
    // The iterator pair copies every char as it is, so carriage returns and bytes above 0x7F reach
    // the reader unchanged.
    plat::MemFile file("t.MID.TXT", std::vector<plat::BYTE>(text.begin(), text.end()));
    plat::Archive archive(file, plat::Archive::load);
    VKT_FileDotMidDotTxt reader;
    VKTVArray_VKT_CharForData out;
    FileResult result;
    result.good = reader.VKT_ProcessFile(&archive, &out);
    for (int i = 0; i < out.GetNUsed(); ++i) {
        result.bytes.push_back(*out.GetAt(i));
    }
    result.failure = reader.VKT_GetFailure();
    return result;
}

// One row of the line table. A null failure marks a line that must be accepted, and then bytes is
// compared; otherwise bytes is ignored and the output must be empty. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct LineCase {
    const char* name;
    std::string line;
    Bytes bytes;         // for a good line
    const char* failure; // null for a good line
};

class TextFormLine : public testing::TestWithParam<LineCase> {};

TEST_P(TextFormLine, GivesItsBytesOrItsFirstFailure) {
    const LineCase& c = GetParam();
    const LineResult r = ReadLine(c.line);
    if (c.failure == nullptr) {
        EXPECT_TRUE(r.good) << r.failure;
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_EQ(r.failure, "");
    } else {
        EXPECT_FALSE(r.good);
        EXPECT_TRUE(r.bytes.empty()) << "a failing line adds nothing";
        EXPECT_EQ(r.failure, std::string("line 0: ") + c.failure);
    }
}

// In the good rows a v0x number is written as a variable-length quantity and a 0x pair as one
// byte, while comments and note names add nothing. 0x80 is 1 * 128 + 0, so it becomes 0x81 0x00;
// 0x0FFFFFFF fills four groups of seven bits, the largest value accepted. The decimal after dt is
// not compared with the v0x number: LargestVarLen pairs 0x0FFFFFFF with dt 0 and passes. In the
// failing rows the message names what the grammar wanted at the first token that did not fit.
const LineCase kLineCases[] = {
    {"NoteOn", "v0x00000060 (dt 96) 0x90 0x3C 0x40", {0x60, 0x90, 0x3C, 0x40}, nullptr},
    {"RunningStatusWithNestedCommentsAndANoteName",
     "v0x00000000 (dt 0)      (Note on  ch(1b)  1) 0x3E 0x40 (vel.  64)  D3",
     {0x00, 0x3E, 0x40},
     nullptr},
    {"Sysex",
     "v0x00000000 (dt 0) 0xF0 (sysex event) v0x00000005 0x7E 0x7F 0x09 0x01 0xF7",
     {0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7},
     nullptr},
    {"DeltaOf0x80IsTwoBytes",
     "v0x00000080 (dt 128) 0xFF 0x2F (End of Track) v0x00000000",
     {0x81, 0x00, 0xFF, 0x2F, 0x00},
     nullptr},
    {"LargestVarLen", "v0x0FFFFFFF (dt 0)", {0xFF, 0xFF, 0xFF, 0x7F}, nullptr},
    {"NoteNames", "v0x00 (dt 0) 0x80 0x3C 0x00 C3 F#-1 Bb4 G9", {0x00, 0x80, 0x3C, 0x00}, nullptr},
    {"SlashSlashToHashIsAComment",
     "v0x00 (dt 0) 0x90 // tempo map # 0x3C 0x40",
     {0x00, 0x90, 0x3C, 0x40},
     nullptr},
    {"SlashSlashWithoutHashEndsTheTokens", "v0x00 (dt 0) 0x90 // 0x3C 0x40", {0x00, 0x90}, nullptr},
    {"SlashStarComment", "v0x00 (dt 0) /* ) ( */ 0x90 0x3C", {0x00, 0x90, 0x3C}, nullptr},
    {"SlashStarUnclosedRunsToTheEnd", "v0x00 (dt 0) 0x90 /* 0x3C", {0x00, 0x90}, nullptr},
    {"DumpedNameWithAnUnpairedParenthesis",
     "v0x00000000 (dt         0) 0xFF 0x03 (Sequence/Track Name) v0x00000003 0x41 0x29 0x42 (A.B)",
     {0x00, 0xFF, 0x03, 0x03, 0x41, 0x29, 0x42},
     nullptr},
    {"AnyBytesInsideAComment",
     "v0x00 (dt 0) 0xFF (\xE9\x80\xFF ??? dt 12 v0x1 0x12) 0x2F",
     {0x00, 0xFF, 0x2F},
     nullptr},

    {"NoDeltaTime", "(dt 0) 0x90", {}, "TokenVarLenNumber expected"},
    {"NoDt", "v0x00 (0) 0x90", {}, "TokenDT expected"},
    {"NoDecimalNumber", "v0x00 (dt ) 0x90", {}, "TokenDecimalNumber expected"},
    {"NoOpeningParenthesis", "v0x00 dt 0) 0x90", {}, "TokenLB expected"},
    {"NoClosingParenthesis", "v0x00 (dt 0 0x90", {}, "TokenRB expected"},
    {"LowerCaseHex", "v0x00 (dt 0) 0x90 0x3c 0x40", {}, "EOF expected"},
    {"Tab", "v0x00\t(dt 0) 0x90", {}, "TokenLB expected"},
    {"Empty", "", {}, "TokenVarLenNumber expected"},
    {"CutWithThreeDots", "v0x00 (dt 0) 0xFF 0x01 (Text Event) v0x00000003 0x41 0x42...", {}, "EOF expected"},
    {"UnpairedClosingParenthesisInAName",
     "v0x00 (dt 0) 0xFF 0x03 (Sequence/Track Name) v0x00000003 0x41 0x29 0x42 (A)B)",
     {},
     "EOF expected"},
    {"UnpairedOpeningParenthesisInAName",
     "v0x00 (dt 0) 0xFF 0x03 v0x00000001 0x28 (()",
     {},
     "TokenRB expected"},
    {"VarLenAbove0x0FFFFFFF", "v0x10000000 (dt 0)", {}, "variable-length number above 0x0FFFFFFF"},
    {"VarLenOfEightFs", "v0xFFFFFFFF (dt 0)", {}, "variable-length number above 0x0FFFFFFF"},
    {"VarLenOf40000Digits",
     "v0x" + std::string(40000, '1') + " (dt 0)",
     {},
     "variable-length number above 0x0FFFFFFF"},
    {"PartialByteOrderMark", "\xEF\xBB v0x00 (dt 0)", {}, "TokenVarLenNumber expected"},
    {"LoneEF", "\xEFv0x00 (dt 0)", {}, "TokenVarLenNumber expected"},
};

// Gives each case its own name in place of an index, so a failing row can be found and filtered by
// name.
std::string LineCaseName(const testing::TestParamInfo<LineCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Lines, TextFormLine, testing::ValuesIn(kLineCases), LineCaseName);

// Leading zeros are only zeros, however many.
TEST(TextFormLineDetails, AFortyThousandDigitTokenOfZerosIsZero) {
    // Together with the table's row of 40000 ones this shows that the value decides and not the
    // number of digits: the same length is refused there and read here as a delta time of one zero
    // byte.
    const LineResult r = ReadLine("v0x" + std::string(40000, '0') + " (dt 0) 0xFF 0x2F v0x0");
    EXPECT_TRUE(r.good) << r.failure;
    EXPECT_EQ(r.bytes, (Bytes{0x00, 0xFF, 0x2F, 0x00}));
}

// Capturing starts before the first line is read, and fetching the text ends it. A failed
// expectation inside the loop would print into the captured output too, so the checks after the
// loop would then fail along with it.
TEST(TextFormLineDetails, NothingIsPrintedAndTheProcessLivesThroughBadLines) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The elements are all std::string because the loop must deduce one type for the braced list.
    // The long inputs test size and depth: 40000 digits overflow any integer type, and 70000
    // opening parentheses would exhaust a stack that grew much with each level.
    for (const std::string& line : {std::string("\xEF\xBB"), std::string("\xEF"), std::string("\xEF\xBB\xBF"),
                                    "v0x" + std::string(40000, 'F'), std::string("v0x10000000 (dt 0)"),
                                    std::string("v0xFFFFFFFF (dt 0)"), std::string("( ( ( ) ) ) ) )"),
                                    std::string(70000, '('), std::string("v0x00 (dt 0) 0x90 0x3c")}) {
        EXPECT_FALSE(ReadLine(line).good);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The helper is wider than the grammar: it reads a lower-case digit, yet a line with 0x3c is
// refused, as the LowerCaseHex row shows.
TEST(TextFormLineDetails, HexChar2NumberTakesBothCases) {
    EXPECT_EQ(VKT_HexChar2Number(L'0'), 0);
    EXPECT_EQ(VKT_HexChar2Number(L'9'), 9);
    EXPECT_EQ(VKT_HexChar2Number(L'a'), 10);
    EXPECT_EQ(VKT_HexChar2Number(L'F'), 15);
}

std::string FileText(const std::string& headerLines, const std::string& trackSections) {
    return "/a/b.MID\n--------\nFile header and other info:\n" + headerLines +
           "----\nLength In dt is 0\n--------\n" + trackSections;
}

// The shortest track section used here: a single End of Track event whose last number is its zero
// data length. It must stay above the tables that use it, since globals in one source file are
// initialised in order of definition.
const std::string kEndOnly = "Track 1:\nv0x00000000 (dt 0) 0xFF 0x2F (End of Track) v0x00000000\n--------\n";
// The chunk expected for that section: the tag, a big-endian length of 4, then the four event
// bytes.
const Bytes kEndOnlyChunk{'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00};

// Builds the expected file: a header chunk of length 6 with three big-endian 16-bit values, then
// the given chunks. The casts keep the low eight bits, so 96 becomes 0x00 0x60 and 0xFFFF becomes
// 0xFF 0xFF; without them the braces would reject the narrowing.
Bytes HeaderThen(int format, int ntracks, int division, const Bytes& chunks) {
    Bytes b{'M',
            'T',
            'h',
            'd',
            0,
            0,
            0,
            6,
            static_cast<unsigned char>(format >> 8),
            static_cast<unsigned char>(format),
            static_cast<unsigned char>(ntracks >> 8),
            static_cast<unsigned char>(ntracks),
            static_cast<unsigned char>(division >> 8),
            static_cast<unsigned char>(division)};
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

// One row of the header table. The format counts when the header is taken, the failure text when
// it is refused.
struct HeaderCase {
    const char* name;
    std::string lines;
    bool taken;
    int format;
    const char* failure;
};

class TextFormHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(TextFormHeader, IsTakenOrRefused) {
    const HeaderCase& c = GetParam();
    const FileResult r = ReadText(FileText(c.lines, kEndOnly));
    EXPECT_EQ(r.good, c.taken) << r.failure;
    if (c.taken) {
        // The track count and division are fixed, so each row that is taken must state one track
        // and division 96, whichever spelling it uses.
        EXPECT_EQ(r.bytes, HeaderThen(c.format, 1, 96, kEndOnlyChunk));
    } else {
        EXPECT_EQ(r.failure, c.failure);
    }
}

const HeaderCase kHeaderCases[] = {
    {"ReaderForm", "format is 1\nNtracks is 1\ndivision is 96 dt/qn\n", true, 1, ""},
    {"DumpForm", "format__int16 is 1\nNtracks__int16 is 1\ndivision__int16 is 96 dt/qn\n", true, 1, ""},
    {"DivisionWithoutUnit", "format is 0\nNtracks is 1\ndivision is 96\n", true, 0, ""},
    {"DumpDivisionWithoutUnit", "format__int16 is 1\nNtracks__int16 is 1\ndivision__int16 is 96\n", true, 1,
     ""},
    {"TrailingBlanks", "format is 1   \nNtracks is 1\ndivision is 96 dt/qn  \n", true, 1, ""},
    {"DumpNegativeFormat", "format__int16 is -1\nNtracks is 1\ndivision is 96\n", true, 0xFFFF, ""},
    {"SecondItem", "format is 1 x\nNtracks is 1\ndivision is 96\n", false, 0,
     "line 4: the format line expected"},
    {"NotSixteenBits", "format is 65535\nNtracks is 1\ndivision is 96\n", false, 0,
     "line 4: the format does not fit 16 bits"},
    {"DumpNotSixteenBits", "format__int16 is 40000\nNtracks is 1\ndivision is 96\n", false, 0,
     "line 4: the format does not fit 16 bits"},
    {"WrongOrder", "Ntracks is 1\nformat is 1\ndivision is 96\n", false, 0,
     "line 4: the format line expected"},
    {"NoDivision", "format is 1\nNtracks is 1\nLength is 3\n", false, 0,
     "line 6: the division line expected"},
};

std::string HeaderCaseName(const testing::TestParamInfo<HeaderCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Headers, TextFormHeader, testing::ValuesIn(kHeaderCases), HeaderCaseName);

// Declares one track, so it goes with text that holds one track section. It too must be defined
// before the failure table that copies it.
const std::string kHeader1 = "format is 1\nNtracks is 1\ndivision is 96 dt/qn\n";

// Track sections are taken by number in rising order. Track 3 comes while Track 2 is due, so it is
// passed over like the key signatures, and its line that is no event causes no failure.
TEST(TextFormFile, TracksAreChunksInOrderAndOtherSectionsAreSkipped) {
    const std::string text = FileText("format is 1\nNtracks is 2\ndivision is 96 dt/qn\n",
                                      "Key Signatures:\nanything (at all\n--------\n" + kEndOnly +
                                          "Track 3:\nnot an event\n--------\nTrack 2:\n"
                                          "v0x00000000 (dt 0) 0x90 0x3C 0x40\nv0x00000060 (dt 96) 0x3C 0x00\n"
                                          "v0x00000000 (dt 0) 0xFF 0x2F v0x00000000\n--------\n");
    const FileResult r = ReadText(text);
    ASSERT_TRUE(r.good) << r.failure;
    Bytes chunks = kEndOnlyChunk;
    // The length is 11: four bytes for the first event, three for the second, which keeps the
    // running status, and four for the End of Track.
    const Bytes second{'M',  'T',  'r',  'k',  0,    0,    0,    11,   0x00, 0x90,
                       0x3C, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    chunks.insert(chunks.end(), second.begin(), second.end());
    EXPECT_EQ(r.bytes, HeaderThen(1, 2, 96, chunks));
}

// Every line feed gets a carriage return before it, and the expected bytes stay those of the plain
// text.
TEST(TextFormFile, CarriageReturnLineEndsReadTheSame) {
    std::string text = FileText(kHeader1, kEndOnly);
    std::string crlf;
    for (char c : text) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    const FileResult r = ReadText(crlf);
    ASSERT_TRUE(r.good) << r.failure;
    EXPECT_EQ(r.bytes, HeaderThen(1, 1, 96, kEndOnlyChunk));
}

// One text that must be refused, with the exact message; whatever bytes were written before the
// failure are not checked.
struct FileFailureCase {
    const char* name;
    std::string text;
    const char* failure;
};

class TextFormFileFailure : public testing::TestWithParam<FileFailureCase> {};

TEST_P(TextFormFileFailure, NamesTheFirstFailure) {
    const FileResult r = ReadText(GetParam().text);
    EXPECT_FALSE(r.good);
    EXPECT_EQ(r.failure, GetParam().failure);
}

const FileFailureCase kFileFailures[] = {
    {"Empty", "", "no header section"},
    {"NoSeparator", "/a.MID\nFile header and other info:\n", "no header section"},
    {"OtherSectionFirst", "/a.MID\n--------\nTempi:\n--------\n", "no header section"},
    {"HeaderCut", "/a.MID\n--------\nFile header and other info:\nformat is 1\n",
     "the header section ends early"},
    {"TooFewTracks",
     FileText("format is 1\nNtracks is 3\ndivision is 96\n", kEndOnly + "Track 2:\n--------\n"),
     "2 track sections for 3 tracks"},
    {"TooManyTracks", FileText("format is 1\nNtracks is 0\ndivision is 96\n", kEndOnly),
     "1 track section for 0 tracks"},
    {"BadEventLine",
     FileText(kHeader1, "Track 1:\nv0x00 (dt 0) 0x90 0x3C 0x40\nv0x00 (dt 0 0xFF 0x2F v0x0\n--------\n"),
     "line 12: TokenRB expected"},
    {"WordsAfterTheLastSection", FileText(kHeader1, kEndOnly + "trailing words\n"),
     "a section without its closing \"--------\" line"},
    {"TrackWithoutEnd", FileText(kHeader1, "Track 1:\nv0x00 (dt 0) 0xFF 0x2F v0x0\n"),
     "a track section without its closing \"--------\" line"},
    {"EmptyLineInATrack", FileText(kHeader1, "Track 1:\n\n--------\n"),
     "line 11: TokenVarLenNumber expected"},
};

std::string FileFailureName(const testing::TestParamInfo<FileFailureCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Files, TextFormFileFailure, testing::ValuesIn(kFileFailures), FileFailureName);

} // namespace
