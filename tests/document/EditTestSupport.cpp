// Helpers of the editing tests: a document of fixture bytes, the save, strict check and re-open, midicsv's
// view of a file.
#include "EditTestSupport.h"

#include "platform/messages/Messages.h"

#include <cstdio>

namespace vkt_test {

Bytes OneTrackFile(const Bytes& trackData, int division) {
    return SmfBuilder(0, division).Track(TrackBuilder().Raw(trackData)).Build();
}

std::string RefusalText(const std::string& reason) {
    return "The change was not made: " + reason + ".";
}

// Error output is merged into the pipe, so midicsv's complaints appear among the lines returned.
std::vector<std::string> MidiCsvLines(const std::string& path) {
    std::vector<std::string> lines;
    const std::string command = "midicsv '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {"midicsv failed to start"};
    }
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) {
        std::string line(buf);
        // Strips both line-end characters, so the lines compare equal whether they end in LF or CR
        // LF.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        lines.push_back(line);
    }
    const int rc = pclose(pipe);
    if (rc != 0) {
        // The failure goes to the front and the output is kept after it, so a comparison fails at
        // the first line and still shows what midicsv said.
        lines.insert(lines.begin(), "midicsv failed with " + std::to_string(rc));
    }
    return lines;
}

namespace {

// Quotes and backslashes are doubled, and bytes outside 32 to 126 become a backslash and three
// octal digits: a line feed, 10, is written as \012.
std::string CsvText(const Bytes& data, std::size_t from) {
    std::string out = "\"";
    for (std::size_t i = from; i < data.size(); ++i) {
        const unsigned char c = data[i];
        if (c == '"') {
            out += "\"\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 32 || c > 126) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The data of a meta or sysex event: after the type byte (meta) and the length.
std::size_t DataStart(const Bytes& b) {
    // Skips the length, whose bytes all have the high bit set except the last. For FF 01 02 61 21
    // the length is at 2 and the data start at 3; for F0 81 00 the data also start at 3.
    std::size_t at = b[0] == 0xFF ? 2 : 1;
    while (b[at] & 0x80u) {
        ++at;
    }
    return at + 1;
}

std::string CsvEvent(const Bytes& b) {
    const int ch = b[0] & 0x0F;
    auto n = [](int v) { return ", " + std::to_string(v); };
    switch (b[0] & 0xF0) {
    case 0x80:
        return "Note_off_c" + n(ch) + n(b[1]) + n(b[2]);
    case 0x90:
        return "Note_on_c" + n(ch) + n(b[1]) + n(b[2]);
    case 0xA0:
        return "Poly_aftertouch_c" + n(ch) + n(b[1]) + n(b[2]);
    case 0xB0:
        return "Control_c" + n(ch) + n(b[1]) + n(b[2]);
    case 0xC0:
        return "Program_c" + n(ch) + n(b[1]);
    case 0xD0:
        return "Channel_aftertouch_c" + n(ch) + n(b[1]);
    case 0xE0:
        // The first data byte holds the low seven bits and the second the high seven: 00 40 gives
        // 64 << 7, which is 8192, the centre.
        return "Pitch_bend_c" + n(ch) + n(b[1] | b[2] << 7);
    default:
        break;
    }
    const std::size_t at = DataStart(b);
    if (b[0] == 0xF0) {
        // The count covers everything after the length, the closing F7 included: F0 03 7D 05 F7
        // gives "System_exclusive, 3, 125, 5, 247".
        std::string out = "System_exclusive" + n(static_cast<int>(b.size() - at));
        for (std::size_t i = at; i < b.size(); ++i) {
            out += n(b[i]);
        }
        return out;
    }
    static const char* const kTexts[] = {"",        "Text_t",   "Copyright_t", "Title_t", "Instrument_name_t",
                                         "Lyric_t", "Marker_t", "Cue_point_t"};
    // The meta type is the index into the table, and this range keeps it inside; entry 0 is only
    // there to line up the others.
    if (b[1] >= 1 && b[1] <= 7) {
        return std::string(kTexts[b[1]]) + ", " + CsvText(b, at);
    }
    if (b[1] == 0x51 && b.size() - at == 3) {
        // Three bytes, high byte first: 07 A1 20 gives 500000 microseconds per quarter note.
        return "Tempo" + n(b[at] << 16 | b[at + 1] << 8 | b[at + 2]);
    }
    if (b[1] == 0x58 && b.size() - at == 4) {
        return "Time_signature" + n(b[at]) + n(b[at + 1]) + n(b[at + 2]) + n(b[at + 3]);
    }
    if (b[1] == 0x59 && b.size() - at == 2) {
        // The number of sharps or flats is signed, flats being negative, so FD must print as -3
        // and not 253.
        return "Key_signature" + n(static_cast<signed char>(b[at])) +
               (b[at + 1] ? ", \"minor\"" : ", \"major\"");
    }
    if (b[1] == 0x2F) {
        return "End_track";
    }
    // Matches no line of midicsv, so an event type missing above fails the comparison instead of
    // passing unnoticed.
    return "(an event this list does not know)";
}

} // namespace

// Tracks count from 1 here, since 0 marks the header and end-of-file lines. Start_track has no
// event behind it and is added by hand, while End_track comes from each track's own end event.
std::vector<std::string> ExpectedMidiCsvLines(const StrictSmf& smf) {
    std::vector<std::string> lines;
    lines.push_back("0, 0, Header, " + std::to_string(smf.format) + ", " + std::to_string(smf.tracks.size()) +
                    ", " + std::to_string(smf.division));
    for (std::size_t t = 0; t < smf.tracks.size(); ++t) {
        const std::string prefix = std::to_string(t + 1) + ", ";
        lines.push_back(prefix + "0, Start_track");
        for (const StrictEvent& e : smf.tracks[t]) {
            lines.push_back(prefix + std::to_string(e.time) + ", " + CsvEvent(e.bytes));
        }
    }
    lines.push_back("0, 0, End_of_file");
    return lines;
}

EditTest::EditTest() {
    env_.App().VKTSetFeaturesEnabled(true);
}

std::unique_ptr<VKTVeltrinoDoc> EditTest::Open(const Bytes& bytes, const std::string& name) {
    auto doc = NewDocument();
    EXPECT_TRUE(doc->OnOpenDocument(env_.Write(name, bytes)));
    plat::ProcessPostedMessages();
    return doc;
}

// Returns a copy, so an image taken before an edit can be compared with one taken after it.
Bytes EditTest::Image(const VKTVeltrinoDoc& doc) const {
    return Bytes(doc.VKTGetAData(), doc.VKTGetAData() + doc.VKTGetNBytes());
}

Bytes EditTest::SaveCheckReopen(VKTVeltrinoDoc& doc, StrictSmf* pSmf) {
    // The counter gives each save its own name, so a later save in the same test does not
    // overwrite an earlier file.
    lastSaved_ = env_.PathOf("saved" + std::to_string(++saves_) + ".MID");
    EXPECT_TRUE(doc.OnSaveDocument(lastSaved_));
    const Bytes saved = ReadFile(lastSaved_);
    EXPECT_EQ(saved, Image(doc));
    StrictSmf smf;
    const std::string fault = CheckStrictSmf(saved, &smf);
    EXPECT_EQ(fault, "") << "saved file breaks a rule";
    // After a fault smf may be only partly filled, so midicsv's reading is compared only when the
    // strict check passed.
    if (fault.empty()) {
        EXPECT_EQ(MidiCsvLines(lastSaved_), ExpectedMidiCsvLines(smf));
    }
    if (pSmf != nullptr) {
        *pSmf = smf;
    }
    auto again = NewDocument();
    EXPECT_TRUE(again->OnOpenDocument(lastSaved_));
    plat::ProcessPostedMessages();
    EXPECT_EQ(DumpAnalysis(*again), DumpAnalysis(doc));
    return saved;
}

std::vector<std::string> EditTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes_.Boxes()) {
        texts.push_back(box.text);
    }
    return texts;
}

} // namespace vkt_test
