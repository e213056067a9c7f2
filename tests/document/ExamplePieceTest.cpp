// The example piece that ./run.sh opens: it opens without a box and is the piece it says it is.
#include "support/program/DocumentTestSupport.h"

#include "midi/ProcessMIDIFileEvent.h"
#include "platform/core/TestMessageBoxes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace vkt_test;

// The program of each channel, from the track's program changes.
struct ProgramHooks : VKTMidiEventHooks<ProgramHooks> {
    // Keyed by the channel's low nibble, 0 to 15; a later program change on the same channel
    // replaces the earlier one.
    std::map<int, int> programs;
    bool ended = false;
    void VKTOnChannelMessage(VKTData* pVKTData, const VKTMidiEvent& e) {
        if ((e.Status & 0xF0) == 0xC0) {
            programs[e.Status & 0x0F] = e.Data1;
        }
        // Done for every channel message, not just program changes, so that the cursor stands at
        // the next delta time when the walk goes on.
        VKTSkipEventBytes(pVKTData, e.Length);
    }
    void VKTOnEndOfTrack(const VKTMidiEvent&) { ended = true; }
};

std::map<int, int> ProgramsOfTrack(const VKTVeltrinoDoc& doc, const VKT_arrange_track_info& track) {
    VKTData cursor;
    cursor.VKT_InitIn_VKTData(doc.VKTGetAData(), static_cast<int>(doc.VKTGetNBytes()));
    // The 8 bytes are the chunk's tag and its length; the first delta time follows them.
    cursor.VKT_SetOffset(track.OffsetInFileOfTrackChunk + 8);
    ProgramHooks hooks;
    unsigned char running = 0;
    // Only the end of track event stops the walk, not the chunk's length, so the track must have
    // one.
    while (!hooks.ended) {
        unsigned char byte = 0;
        // The top bit marks a byte that has another after it: 0x83 0x60 takes two reads. The value
        // itself is not needed.
        do { // the delta time
            cursor.VKT_ReadBytes(&byte, 1);
        } while (byte & 0x80);
        ProcessMIDIFileEvent(&cursor, running, hooks);
    }
    return hooks.programs;
}

TEST(ExamplePiece, CanonInDOpensWithoutABoxAsFiveTracksForStringsAboutAMinuteLong) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(VKT_EXAMPLES_DIR "/canon-in-d.mid"));
    EXPECT_EQ(boxes.Count(), 0u);

    EXPECT_EQ(doc->VKTGetformat__int16(), 1);
    ASSERT_EQ(doc->VKTGetNDocTracks__int16(), 5);
    EXPECT_EQ(doc->VKTGetNDocTracksWithNotes(), 4);
    const char* const names[] = {"Canon in D", "Violin I", "Violin II", "Violin III", "Cello"};
    // Channels and programs both count from 0: 40 is the General MIDI violin, 42 the cello. The
    // first track has no notes and must set no program.
    const std::map<int, int> programs[] = {{}, {{0, 40}}, {{1, 40}}, {{2, 40}}, {{3, 42}}};
    for (int t = 0; t < 5; ++t) {
        const VKT_arrange_track_info* track = doc->VKTGetAarrange_track_info(t);
        ASSERT_TRUE(track->TrackName) << t;
        EXPECT_STREQ(track->TrackName.get(), names[t]);
        EXPECT_EQ(track->HasGotSomeNotes != 0, t > 0) << t;
        EXPECT_EQ(ProgramsOfTrack(*doc, *track), programs[t]) << t;
    }

    const VKTVArray<VKT_set_tempo>& tempi = *doc->VKTGet_varray_set_tempo();
    // The default, crotchet 60, and a slower one for the last two bars.
    ASSERT_EQ(tempi.GetNUsed(), 3);
    EXPECT_EQ(tempi.GetAt(0)->basic_info.UsPerQn, 500000);
    EXPECT_EQ(tempi.GetAt(1)->basic_info.UsPerQn, 1000000);
    EXPECT_GT(tempi.GetAt(2)->basic_info.UsPerQn, 1000000);
    // 13 bars of 4 crotchets, so the slower tempo starts 52 crotchets in, at bar 14.
    EXPECT_EQ(tempi.GetAt(2)->time_info.dt_from_start, 13 * 4 * doc->VKTGetdivision__int16());
    const VKTVArray<VKT_key_signature>& keys = *doc->VKTGet_varray_key_signature();
    ASSERT_GE(keys.GetNUsed(), 1);
    // The last entry is the one looked at, as a default may stand before the file's own; the
    // assertion above keeps the index from being -1.
    const VKT_key_signature* key = keys.GetAt(keys.GetNUsed() - 1);
    EXPECT_EQ(key->basic_info.Nsharps, 2);
    EXPECT_FALSE(key->basic_info.minor);
    const VKTVArray<VKT_time_signature>& times = *doc->VKTGet_varray_time_signature();
    ASSERT_GE(times.GetNUsed(), 1);
    EXPECT_EQ(times.GetAt(times.GetNUsed() - 1)->basic_info.n, 4);
    EXPECT_EQ(times.GetAt(times.GetNUsed() - 1)->basic_info.d, 4);

    // The bounds below are thus 11000 and 13000 timer ticks.
    const double seconds = doc->VKT_GetDocLengthInTicks() * 0.005; // 5 ms timer ticks
    EXPECT_GE(seconds, 55.0);
    EXPECT_LE(seconds, 65.0);
}

} // namespace
