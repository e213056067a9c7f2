// Helpers of the score tests: one-track fixtures from notes, an opened document, each notation mark as a
// short text.
#include "support/program/ScoreTestSupport.h"

#include "document/VKT_arrange_track_info.h"
#include "resources/VKTStringTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vkt_test {

Bytes OneTrackFile(const std::vector<ScoreNote>& notes, int trackEnd, int division, const std::string& name,
                   int numerator, int denominatorPower) {
    struct Timed {
        int tick;
        int order; // note offs (0) before note ons (1) at one tick
        int seq;
        Bytes bytes;
    };
    std::vector<Timed> events;
    int seq = 0;
    for (const ScoreNote& n : notes) {
        // The channel shares a byte with the status, so it must lie between 0 and 15.
        events.push_back(
            {n.start, 1, seq++,
             Bytes{static_cast<std::uint8_t>(0x90 | n.channel), static_cast<std::uint8_t>(n.pitch), 64}});
        if (n.end >= 0) {
            events.push_back(
                {n.end, 0, seq++,
                 Bytes{static_cast<std::uint8_t>(0x80 | n.channel), static_cast<std::uint8_t>(n.pitch), 0}});
        }
    }
    // Note offs go first so that a repeated pitch works: for 60 from 0 to 480 and again from 480
    // to 960, the off at 480 ends the first note rather than the second. The sequence number
    // settles the remaining ties in list order.
    std::stable_sort(events.begin(), events.end(), [](const Timed& a, const Timed& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    TrackBuilder track;
    track.TrackName(0, name);
    if (numerator != 0) {
        track.TimeSignature(0, numerator, denominatorPower);
    }
    int now = 0;
    for (const Timed& e : events) {
        // Events carry the ticks since the one before, not absolute times. The example above gives
        // 0, 480, 0, 480.
        track.Event(static_cast<std::uint32_t>(e.tick - now), e.bytes);
        now = e.tick;
    }
    // trackEnd must not lie before the last event, as a negative difference would turn into a huge
    // unsigned delta.
    track.EndOfTrack(static_cast<std::uint32_t>(trackEnd - now));
    return SmfBuilder(1, division).Track(track).Build();
}

std::string MarkText(const VKT_NoteOrRest_mark_info& mark) {
    const VKT_rounded_song_pos& p = mark.start_rounded_song_pos;
    // Optional parts add nothing when unset, so a plain mark stays short. With both ties and three
    // strokes a quaver reads "<60 {1,2,1/2} 1/8 > x3".
    std::string text = mark.tied_from_previous_mark ? "<" : "";
    text += mark.NoteOrRest_Type == NOTEORREST_TYPE_NOTE ? std::to_string(mark.PitchN)
                                                         : VKT_NoteOrRestTypeName(mark.NoteOrRest_Type);
    text += " {" + std::to_string(p.beat_pos.bars_from_start) + "," +
            std::to_string(p.beat_pos.beats_into_bar) + "," + std::to_string(p.sub_beat_pos.n) + "/" +
            std::to_string(p.sub_beat_pos.d) + "} " + std::to_string(mark.mark_length.n) + "/" +
            std::to_string(mark.mark_length.d);
    if (mark.tied_to_next_mark) {
        text += " >";
    }
    if (mark.NExtraBeams != 0) {
        text += " x" + std::to_string(mark.NExtraBeams);
    }
    if (mark.NForExtraBeams != 0) {
        text += " /" + std::to_string(mark.NForExtraBeams);
    }
    return text;
}

ScoreEnvironment::ScoreEnvironment() {
    VKT_FillStringTable();
}

VKTVeltrinoDoc* ScoreEnvironment::Open(const Bytes& bytes) {
    // Replaces the previous document, so pointers from an earlier call are no longer valid.
    doc_ = std::make_unique<VKTVeltrinoDoc>();
    // doc_ owns the document and deletes it.
    doc_->SetAutoDelete(false);
    const std::string path = dir_.path().toStdString() + "/score" + std::to_string(files_++) + ".MID";
    WriteFile(path, bytes);
    // A failed open marks the test as failed but does not stop it; the caller still gets a
    // document, not null.
    EXPECT_TRUE(doc_->OnOpenDocument(path));
    return doc_.get();
}

std::vector<std::string> ScoreEnvironment::Marks(int DocTrackN) {
    // Open must have been called first, as doc_ is null until then.
    VKT_arrange_track_info* info = doc_->VKTGetAarrange_track_info(DocTrackN);
    info->AnalyseForScoreViewOrAnalysedTrackView(DocTrackN, doc_.get());
    const VKTVArray<VKT_NoteOrRest_mark_info>& marks = info->vVKTVArray_NoteOrRest_mark_info;
    std::vector<std::string> texts;
    // Skips the marker at each end: five entries give the texts of 1 to 3, and two or fewer give
    // none.
    for (int i = 1; i + 1 < marks.GetNUsed(); ++i) {
        texts.push_back(MarkText(*marks.GetAt(i)));
    }
    return texts;
}

} // namespace vkt_test
