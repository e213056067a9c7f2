// Score test pieces made as files of notes and as hand-made marks that replace a track's analysis.
#include "support/program/MarkFixtures.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_arrange_track_info.h"

#include <algorithm>
#include <tuple>

namespace painter_test {

// Makes score test pieces in two ways: PieceFile writes notes as the bytes of a MIDI file, and
// SetMarks replaces the marks of one track in a document that already has its track records.
// PieceFile puts a copy of the conductor first and then one track for each PieceTrack. Notes are
// given in absolute ticks; they become on and off events, are sorted, and are written as deltas
// from the event before.
vkt_test::Bytes PieceFile(int division, const vkt_test::TrackBuilder& conductor,
                          const std::vector<PieceTrack>& tracks) {
    vkt_test::SmfBuilder file(1, division);
    vkt_test::TrackBuilder first = conductor;
    first.EndOfTrack(0);
    file.Track(first);
    for (const PieceTrack& t : tracks) {
        struct Ev {
            int tick, on, pitch, channel;
        };
        std::vector<Ev> evs;
        int end = 0;
        for (const vkt_test::ScoreNote& n : t.notes) {
            evs.push_back({n.start, 1, n.pitch, n.channel});
            // A negative end means that the note is never released: it gets no off event and does
            // not count towards the end of the track.
            if (n.end >= 0) {
                evs.push_back({n.end, 0, n.pitch, n.channel});
                end = std::max(end, n.end);
            }
        }
        // At equal ticks an off (0) sorts before an on (1). A pitch that ends at 480 and starts
        // again at 480 is thus released first; the other way round, the off would end the new
        // note. Events equal in both keep the order of the notes.
        std::stable_sort(evs.begin(), evs.end(), [](const Ev& a, const Ev& b) {
            return std::tie(a.tick, a.on) < std::tie(b.tick, b.on);
        });
        vkt_test::TrackBuilder tb;
        tb.TrackName(0, t.name);
        int now = 0;
        for (const Ev& e : evs) {
            if (e.on) {
                // Events at ticks 0, 480 and 480 are written with deltas 0, 480 and 0.
                tb.NoteOn(static_cast<std::uint32_t>(e.tick - now), e.channel, e.pitch, 64);
            } else {
                tb.NoteOff(static_cast<std::uint32_t>(e.tick - now), e.channel, e.pitch);
            }
            now = e.tick;
        }
        tb.EndOfTrack(static_cast<std::uint32_t>(end - now));
        file.Track(tb);
    }
    return file.Build();
}

void SetMarks(VKTVeltrinoDoc* doc, int DocTrackN, const std::vector<MarkSpec>& marks) {
    VKTVArray<VKT_NoteOrRest_mark_info>& array =
        doc->VKTGetAarrange_track_info(DocTrackN)->vVKTVArray_NoteOrRest_mark_info;
    // The old marks are dropped, and the new list is framed by a start and an end marker of length
    // 0/1, which stay even when marks is empty.
    array.RemoveAll();
    VKT_NoteOrRest_mark_info* start = array.AppendNew();
    start->DocTrackN = DocTrackN;
    start->NoteOrRest_Type = NOTEORREST_TYPE_STARTOFTRACKMARKER;
    start->mark_length = {0, 1};
    for (const MarkSpec& m : marks) {
        VKT_NoteOrRest_mark_info* mark = array.AppendNew();
        mark->DocTrackN = DocTrackN;
        // A negative pitch asks for a rest, whose PitchN is then set to 0.
        mark->NoteOrRest_Type = m.pitch >= 0 ? NOTEORREST_TYPE_NOTE : NOTEORREST_TYPE_REST;
        mark->PitchN = m.pitch >= 0 ? m.pitch : 0;
        mark->start_rounded_song_pos = {{m.bar, m.beat}, {m.n, m.d}};
        mark->mark_length = {m.ln, m.ld};
    }
    VKT_NoteOrRest_mark_info* end = array.AppendNew();
    end->DocTrackN = DocTrackN;
    end->NoteOrRest_Type = NOTEORREST_TYPE_ENDOFTRACKMARKER;
    end->mark_length = {0, 1};
}

} // namespace painter_test
