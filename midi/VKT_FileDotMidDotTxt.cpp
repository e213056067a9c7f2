/*
 * Rebuilds the bytes of a MIDI file from its text form, read line by line from an archive.
 * VKT_ProcessFile passes over a preamble, reads the header section, then turns each track section
 * into a chunk and passes over other sections; a line of dashes closes every section. Each line
 * inside a track goes through a scanner and parser of its own, and the resulting bytes are
 * appended to the track. Lines are counted in LineN, and the first failure is kept in Failure
 * while false travels back up through the callers.
 */
#include "midi/VKT_FileDotMidDotTxt.h"

#include "foundation/VKTRoutineInfo.h"
#include "midi/VKT_FileDotMidDotTxt_OneLineInfo.h"
#include "midi/grammar/Parser.h"
#include "midi/grammar/Scanner.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Compared with the whole line, so a line with anything more or less on it closes nothing.
const char kSectionEnd[] = "--------";

// A header line in the reader's form and in the dump's (the file summary's own lines).
struct VKTHeaderLineForm {
    const char* Name;
    const char* ReaderFormat;
    const char* DumpFormat;
};
// The order is a rule of the text: VKT_FileMidTxt_ReadSection_FileHeader expects line i of the
// section to match entry i, and stores its number through the pointer at the same index.
const VKTHeaderLineForm kHeaderLines[3] = {
    {"format", "format is %u %1c", "format__int16 is %d %1c"},
    {"Ntracks", "Ntracks is %u %1c", "Ntracks__int16 is %d %1c"},
    {"division", "division is %u dt/qn %1c", "division__int16 is %d dt/qn %1c"},
};

// The two refusals are kept apart so that the caller can name the right reason.
enum class VKTHeaderScan { Taken, NotAHeaderLine, NotSixteenBits };

// Exactly one item converted: the number with nothing but blanks after it (a further non-blank
// character is a second item; a mismatch of the literal text after the number stops the scan and
// is taken). The number must stay the same as a signed 16-bit number.
VKTHeaderScan VKTScanHeaderLine(const plat::String& Line, const VKTHeaderLineForm& Form, short* pValue) {
    char Extra = 0;
    unsigned ReaderValue = 0;
    if (std::sscanf(Line.c_str(), Form.ReaderFormat, &ReaderValue, &Extra) == 1) {
        // The cast to 16 bits and back must give the same number: 32767 passes, while 65535
        // becomes -1, then 4294967295, and is refused. A minus sign is accepted by %u, so -1
        // arrives as 4294967295 and passes as -1.
        if (static_cast<unsigned>(static_cast<std::int16_t>(ReaderValue)) != ReaderValue) {
            return VKTHeaderScan::NotSixteenBits;
        }
        *pValue = static_cast<short>(ReaderValue);
        return VKTHeaderScan::Taken;
    }
    // Reached when the reader's form did not convert exactly one item. No line fits both forms,
    // because the text before the number differs.
    int DumpValue = 0;
    if (std::sscanf(Line.c_str(), Form.DumpFormat, &DumpValue, &Extra) == 1) {
        if (static_cast<int>(static_cast<std::int16_t>(DumpValue)) != DumpValue) {
            return VKTHeaderScan::NotSixteenBits;
        }
        *pValue = static_cast<short>(DumpValue);
        return VKTHeaderScan::Taken;
    }
    return VKTHeaderScan::NotAHeaderLine;
}

// The generated parser's texts are plain ASCII.
plat::String VKTNarrow(const std::wstring& text) {
    plat::String narrow;
    narrow.reserve(text.size());
    for (wchar_t ch : text) {
        narrow += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '?';
    }
    return narrow;
}

} // namespace

VKT_FileDotMidDotTxt::VKT_FileDotMidDotTxt() {
    VKT_ROUTINE_INFO();
}

VKT_FileDotMidDotTxt::~VKT_FileDotMidDotTxt() {
    VKT_ROUTINE_INFO();
}

bool VKT_FileDotMidDotTxt::VKT_ReadLine(plat::Archive* Aar, plat::String* pLine) {
    VKT_ROUTINE_INFO();
    if (!Aar->ReadString(*pLine)) {
        return false;
    }
    // Counted only after a successful read, so at the end of the archive LineN still names the
    // last line read.
    ++LineN;
    return true;
}

// Returns false in every case, so that a caller can record the reason and leave in one statement.
// LineNamed is for a fault in the line just read; a missing section or closing line belongs to no
// single line.
bool VKT_FileDotMidDotTxt::VKT_Fail(const plat::String& Reason, bool LineNamed) {
    VKT_ROUTINE_INFO();
    // The first reason wins; a later call leaves it as it is.
    if (Failure.empty()) {
        if (LineNamed) {
            Failure.Format("line %d: %s", LineN, Reason.c_str());
        } else {
            Failure = Reason;
        }
    }
    return false;
}

// Appends to pBytesForFile, and does not take back what it has appended when it fails, so the
// bytes are a complete file only after a return of true.
bool VKT_FileDotMidDotTxt::VKT_ProcessFile(plat::Archive* Aar, VKTVArray_VKT_CharForData* pBytesForFile) {
    VKT_ROUTINE_INFO();
    LineN = 0;
    Failure.clear();
    // 1. The preamble.
    if (!VKT_FileMidTxt_SkipSection(Aar)) {
        return VKT_Fail("no header section", false);
    }
    // 2.
    plat::String Line;
    // This heading must be the very next line after the one that closes the preamble.
    if (!VKT_ReadLine(Aar, &Line) || Line != "File header and other info:") {
        return VKT_Fail("no header section", false);
    }
    // 3.
    short format = 0;
    short Ntracks = 0;
    short division = 0;
    if (!VKT_FileMidTxt_ReadSection_FileHeader(Aar, &format, &Ntracks, &division)) {
        return false;
    }
    // 4.
    const int HeaderAt = pBytesForFile->GetNUsed();
    // Room for the header, filled in at the end. Its place is kept as an index, which stays right
    // even if later appending moves the storage.
    pBytesForFile->AppendN(static_cast<int>(sizeof(VKTInMidiFile_FileHeader)));
    // 5.
    int k = 0;
    while (VKT_ReadLine(Aar, &Line)) {
        plat::String TrackHeading;
        // Track headings are accepted only in sequence: after two tracks only "Track 3:" opens a
        // track, and a section headed "Track 4:" is passed over like any other.
        TrackHeading.Format("Track %i:", k + 1);
        if (Line == TrackHeading) {
            VKTVArray_VKT_CharForData vBytesForOneTrack;
            if (!VKT_FileMidTxt_ReadSection_Track(Aar, &vBytesForOneTrack)) {
                return false;
            }
            const int NBytes = vBytesForOneTrack.GetNUsed();
            // GetAt(0) is there even for a track with no event lines, because a finished track
            // holds at least its 8 header bytes.
            std::memcpy(pBytesForFile->AppendN(NBytes), vBytesForOneTrack.GetAt(0),
                        static_cast<std::size_t>(NBytes));
            ++k;
        } else if (!VKT_FileMidTxt_SkipSection(Aar)) {
            return VKT_Fail("a section without its closing \"--------\" line", false);
        }
    }
    // 6.
    VKTInMidiFile_FileHeader Header;
    Header.VKT_InitIn_VKTInMidiFile_FileHeader(format, Ntracks, division);
    std::memcpy(pBytesForFile->GetAt(HeaderAt), &Header, sizeof Header);
    // Ntracks is the number stated in the header section, k the number of track sections
    // converted; skipped sections do not count.
    if (k != Ntracks) {
        plat::String Reason;
        Reason.Format("%d track section%s for %d track%s", k, k == 1 ? "" : "s", static_cast<int>(Ntracks),
                      Ntracks == 1 ? "" : "s");
        return VKT_Fail(Reason, false);
    }
    return true;
}

// Consumes the closing line too, so the next read gives the first line of the following section.
// False means that the archive ended first.
bool VKT_FileDotMidDotTxt::VKT_FileMidTxt_SkipSection(plat::Archive* Aar) {
    VKT_ROUTINE_INFO();
    plat::String Line;
    while (VKT_ReadLine(Aar, &Line)) {
        if (Line == kSectionEnd) {
            return true;
        }
    }
    return false;
}

bool VKT_FileDotMidDotTxt::VKT_FileMidTxt_ReadSection_FileHeader(plat::Archive* Aar, short* format,
                                                                 short* Ntracks, short* division) {
    VKT_ROUTINE_INFO();
    short* const Values[3] = {format, Ntracks, division};
    for (int i = 0; i < 3; ++i) {
        plat::String Line;
        if (!VKT_ReadLine(Aar, &Line)) {
            return VKT_Fail("the header section ends early", false);
        }
        const VKTHeaderScan Scan = VKTScanHeaderLine(Line, kHeaderLines[i], Values[i]);
        if (Scan != VKTHeaderScan::Taken) {
            plat::String Reason;
            Reason.Format(Scan == VKTHeaderScan::NotSixteenBits ? "the %s does not fit 16 bits"
                                                                : "the %s line expected",
                          kHeaderLines[i].Name);
            return VKT_Fail(Reason, true);
        }
    }
    // Further lines of the header section, after the three that are needed, are ignored.
    if (!VKT_FileMidTxt_SkipSection(Aar)) {
        return VKT_Fail("the header section has no closing \"--------\" line", false);
    }
    return true;
}

bool VKT_FileDotMidDotTxt::VKT_FileMidTxt_ReadSection_Track(plat::Archive* Aar,
                                                            VKTVArray_VKT_CharForData* pBytesForOneTrack) {
    VKT_ROUTINE_INFO();
    const int ChunkAt = pBytesForOneTrack->GetNUsed();
    // Room for the chunk's name and length; the length is known only once the closing line is
    // reached.
    pBytesForOneTrack->AppendN(8);
    plat::String Line;
    while (VKT_ReadLine(Aar, &Line)) {
        if (Line == kSectionEnd) {
            // The length leaves out the 8 header bytes and is stored high byte first: 300 bytes of
            // events give 00 00 01 2C.
            const auto Length = static_cast<std::uint32_t>(pBytesForOneTrack->GetNUsed() - ChunkAt - 8);
            const unsigned char ChunkHeader[8] = {'M',
                                                  'T',
                                                  'r',
                                                  'k',
                                                  static_cast<unsigned char>(Length >> 24),
                                                  static_cast<unsigned char>(Length >> 16),
                                                  static_cast<unsigned char>(Length >> 8),
                                                  static_cast<unsigned char>(Length)};
            std::memcpy(pBytesForOneTrack->GetAt(ChunkAt), ChunkHeader, sizeof ChunkHeader);
            return true;
        }
        if (!VKT_ProcessOneLine(Line, pBytesForOneTrack)) {
            return false;
        }
    }
    return VKT_Fail("a track section without its closing \"--------\" line", false);
}

// Appends the bytes of one track line, or records a failure with the line's number and appends
// nothing. Scanner, parser and info object are made anew for each line.
bool VKT_FileDotMidDotTxt::VKT_ProcessOneLine(const plat::String& OneLine,
                                              VKTVArray_VKT_CharForData* pTheBytes) {
    VKT_ROUTINE_INFO();
    VKTTextFormGrammar::Scanner vScanner(reinterpret_cast<const unsigned char*>(OneLine.data()),
                                         static_cast<int>(OneLine.size()));
    VKTTextFormGrammar::Parser vParser(&vScanner);
    VKT_FileDotMidDotTxt_OneLineInfo vOneLineInfo;
    // Must come before Parse: this call is the only link made here between the parser and the
    // object whose bytes are taken afterwards.
    vParser.VKT_Note_pVKT_FileDotMidDotTxt_OneLineInfo(&vOneLineInfo);
    vParser.Parse();
    // Parser errors are looked at first, and only the first message is reported. A line that
    // parses can still be refused through the failure text of the info object.
    if (vParser.errors->count > 0) {
        return VKT_Fail(VKTNarrow(vParser.errors->messages.front().text), true);
    }
    if (!vOneLineInfo.VKT_GetFailure().empty()) {
        return VKT_Fail(vOneLineInfo.VKT_GetFailure(), true);
    }
    vOneLineInfo.VKT_AppendBytesTo(pTheBytes);
    return true;
}
