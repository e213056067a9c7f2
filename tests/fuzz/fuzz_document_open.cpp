// Opens arbitrary bytes as a ".MID" file through an in-memory archive. The first byte picks the
// answers of the problem boxes (two bits a box: No, Yes, Cancel, No). After a successful open every
// track is walked with the event-text reader, which must read exactly the events the analysis
// counted without running out of bytes, and every tempo and time-signature record is converted to
// bar, beat and timer ticks and back.
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTException.h"
#include "midi/MidiCalculations.h"
#include "midi/MidiFile.h"
#include "midi/MidiInfo.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/messages/Messages.h"
#include "resources/VKTStringTable.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void WalkTrack(VKTVeltrinoDoc& doc, int DocTrackN) {
    const VKT_arrange_track_info* info = doc.VKTGetAarrange_track_info(DocTrackN);
    VKTData cursor;
    cursor.VKT_InitIn_VKTData(doc.VKTGetAData(), static_cast<int>(doc.VKTGetNBytes()));
    cursor.VKT_SetOffset(info->OffsetInFileOfTrackChunk + 8);
    VKTMidiInfoView_VKTG state;
    int NEvents = 0;
    int lastPos = 0;
    try {
        while (!state.VKTEndOfTrack) {
            lastPos = cursor.VKT_GetOffset();
            unsigned int dt = 0;
            VKT_ReadVarLenNumber(&cursor, &dt);
            plat::String line;
            VKTProcessMIDIFileEventForMidiInfoView(true, &line, &cursor, &state);
            ++NEvents;
        }
    } catch (const VKTException&) {
        // The analysis read these bytes whole: no reader may run out of them.
        std::abort();
    }
    if (NEvents != info->VKTNMIDIEventsInDocTrack ||
        lastPos != info->OffsetInFileOfTrackChunk + info->EndOfTrackOffsetInChunk) {
        std::abort();
    }
}

void ConvertTimes(VKTVeltrinoDoc& doc, int dtFromStart) {
    VKT_song_pos pos{};
    doc.VKT_dtFromStart2song_pos(dtFromStart, &pos);
    const int back = doc.VKT_song_pos2dtFromStart(pos);
    if (back != dtFromStart) {
        std::abort();
    }
    const short division = static_cast<short>(doc.VKTGetdivision__int16());
    const VKT_set_tempo_list& tempi = *doc.VKTGet_varray_set_tempo();
    const int ticks = VKT_dtFromStart2TimerTicks(dtFromStart, division, tempi);
    if (ticks < 0 || ticks > doc.VKT_GetDocLengthInTicks()) {
        std::abort();
    }
    VKT_TimerTicks2dtFromStart(ticks, division, tempi);
    if (VKT_dtFromStart2BarN(dtFromStart, *doc.VKTGet_varray_time_signature()) < 1) {
        std::abort();
    }
    plat::String bar, beat, dt;
    doc.VKTdtFromStart2CStringsBarBeatdt(dtFromStart, &bar, &beat, &dt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The document's router is a window of the GUI thread: the process needs an application.
    static int argc = 1;
    static char arg0[] = "fuzz_document_open";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
    static const bool filled = [] {
        VKT_FillStringTable();
        return true;
    }();
    (void)filled;
    // What the previous input's document broadcast: its windows are gone, so this only empties
    // the queue.
    plat::ProcessPostedMessages();
    if (size == 0) {
        return 0;
    }
    plat::ScriptedMessageBoxes boxes;
    static constexpr int kAnswers[4] = {plat::IDNO, plat::IDYES, plat::IDCANCEL, plat::IDNO};
    for (int i = 0; i < 4; ++i) {
        boxes.Answer(kAnswers[(data[0] >> (2 * i)) & 3]);
    }
    plat::MemFile file("fuzz.MID", std::vector<plat::BYTE>(data + 1, data + size));
    plat::Archive archive(file, plat::Archive::load);
    VKTVeltrinoDoc doc;
    doc.SetAutoDelete(false);
    try {
        doc.Serialize(archive);
    } catch (const plat::Exception&) {
        return 0;
    }
    for (int t = 0; t < doc.VKTGetNDocTracks__int16(); ++t) {
        WalkTrack(doc, t);
    }
    const VKTVArray<VKT_time_signature>& ts = *doc.VKTGet_varray_time_signature();
    for (int i = 0; i < ts.GetNUsed(); ++i) {
        ConvertTimes(doc, ts.GetAt(i)->time_info.dt_from_start);
    }
    const VKTVArray<VKT_set_tempo>& tempi = *doc.VKTGet_varray_set_tempo();
    for (int i = 0; i < tempi.GetNUsed(); ++i) {
        ConvertTimes(doc, tempi.GetAt(i)->time_info.dt_from_start);
    }
    ConvertTimes(doc, doc.GetVKTDocLengthIn_dt_from_start());
    return 0;
}
