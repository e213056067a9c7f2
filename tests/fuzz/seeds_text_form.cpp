// Writes the seed corpus of fuzz_text_form into the folder given: the text dump of every document
// fixture that opens without a problem box (the file summary's three header lines, then one
// section per track of the dump's own event lines), and each event line of the reader's table of
// cases on its own (which the target also reads as the track section of a one-track file).
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTException.h"
#include "midi/MidiFile.h"
#include "midi/MidiInfo.h"
#include "platform/core/File.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/messages/Messages.h"
#include "resources/VKTStringTable.h"
#include "support/DocumentFixtures.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The dump's lines of one track: "v0x%08X (dt %9i)" and the event's text in the dump's form.
std::string TrackSection(VKTVeltrinoDoc& doc, int DocTrackN) {
    const VKT_arrange_track_info* info = doc.VKTGetAarrange_track_info(DocTrackN);
    VKTData cursor;
    cursor.VKT_InitIn_VKTData(doc.VKTGetAData(), static_cast<int>(doc.VKTGetNBytes()));
    cursor.VKT_SetOffset(info->OffsetInFileOfTrackChunk + 8);
    VKTMidiInfoView_VKTG state;
    state.VKTTextForm = true;
    std::string text;
    for (int n = 0; n < info->VKTNMIDIEventsInDocTrack && !state.VKTEndOfTrack; ++n) {
        unsigned int dt = 0;
        VKT_ReadVarLenNumber(&cursor, &dt);
        plat::String line;
        line.Format("v0x%08X (dt %9i)", dt, static_cast<int>(dt));
        VKTProcessMIDIFileEventForMidiInfoView(true, &line, &cursor, &state);
        text += line + "\n";
    }
    return text;
}

const char* const kLines[] = {
    "v0x00000060 (dt 96) 0x90 0x3C 0x40",
    "v0x00000000 (dt 0)      (Note on  ch(1b)  1) 0x3E 0x40 (vel.  64)  D3",
    "v0x00000000 (dt 0) 0xF0 (sysex event) v0x00000005 0x7E 0x7F 0x09 0x01 0xF7",
    "v0x00000080 (dt 128) 0xFF 0x2F (End of Track) v0x00000000",
    "v0x00 (dt 0) 0x90 // tempo map # 0x3C 0x40",
    "v0x00 (dt 0) /* ) ( */ 0x90 0x3C",
    "v0x00000000 (dt         0) 0xFF 0x03 (Sequence/Track Name) v0x00000003 0x41 0x29 0x42 (A.B)",
    "v0x00 (dt 0 0x90",
    "v0x00 (dt 0) 0x90 0x3c 0x40",
    "v0x10000000 (dt 0)",
    "\xEF\xBB v0x00 (dt 0)",
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    VKT_FillStringTable();
    const std::string folder = argv[1];
    for (const vkt_test::NamedFixture& fixture : vkt_test::DocumentFixtures()) {
        plat::ScriptedMessageBoxes boxes;
        plat::MemFile file(fixture.name + ".MID", fixture.bytes);
        plat::Archive archive(file, plat::Archive::load);
        VKTVeltrinoDoc doc;
        doc.SetAutoDelete(false);
        try {
            doc.Serialize(archive);
        } catch (const plat::Exception&) {
            continue;
        }
        if (boxes.Count() != 0) {
            continue;
        }
        std::string text = "/" + fixture.name + ".MID\n--------\nFile header and other info:\n";
        text += "format__int16 is " + std::to_string(doc.VKTGetformat__int16()) + "\n";
        text += "Ntracks__int16 is " + std::to_string(doc.VKTGetNDocTracks__int16()) + "\n";
        text += "division__int16 is " + std::to_string(doc.VKTGetdivision__int16()) + " dt/qn\n--------\n";
        for (int t = 0; t < doc.VKTGetNDocTracks__int16(); ++t) {
            text += "Track " + std::to_string(t + 1) + ":\n" + TrackSection(doc, t) + "--------\n";
        }
        if (!vkt_test::WriteFile(folder + "/" + fixture.name + ".MID.TXT",
                                 vkt_test::Bytes(text.begin(), text.end()))) {
            return 1;
        }
        plat::ProcessPostedMessages();
    }
    int n = 0;
    for (const char* line : kLines) {
        const std::string text(line);
        if (!vkt_test::WriteFile(folder + "/line-" + std::to_string(n++),
                                 vkt_test::Bytes(text.begin(), text.end()))) {
            return 1;
        }
    }
    return 0;
}
