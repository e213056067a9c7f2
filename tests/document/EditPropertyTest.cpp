// Seeded random edit sequences against a model of the file: events with absolute times, edited by
// each operation's rule. After every edit the image passes the strict checker and equals the model,
// and the analysis equals a fresh document's; inside compound edits the kept per-track fields equal
// a fresh analysis of the image as it stands. A failure names its seed.
#include "EditTestSupport.h"

#include "platform/messages/Messages.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace {

using namespace vkt_test;

// Times are absolute ticks from the start of the track, so an edit that changes one delta shows as
// a shift of times here. The bytes include the status even where the file leaves it out as running
// status, so the comparison does not depend on how the file encodes it.
struct MEvent {
    int time;
    Bytes bytes; // status written out
};
using MTrack = std::vector<MEvent>;
using Model = std::vector<MTrack>;

// The mask drops the channel and the on/off bit: 0x83 and 0x93 both give 0x80, while a control
// change 0xB3 gives 0xA0 and is no note.
bool IsNote(const MEvent& e) {
    return (e.bytes[0] & 0xE0) == 0x80;
}

// Every draw comes from one engine, so a seed fixes the file and all the edits after it. Adding,
// removing or reordering a draw changes the rest of the sequence for that seed.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(int percent) { return Int(0, 99) < percent; }

    // Three draws in ten give 0, which makes chords. The other ranges follow the length of the
    // variable-length number: 1 to 127 takes one byte, 128 to 16383 two, 16384 and up three.
    int Delta() {
        switch (Int(0, 9)) {
        case 0:
        case 1:
        case 2:
            return 0;
        case 3:
            return Int(128, 16383);
        case 4:
            return Int(16384, 100000);
        default:
            return Int(1, 127);
        }
    }
    // Only four channels are used, so neighbouring events often share a status and running status
    // gets exercised. Two thirds of the draws are notes, and a note-on may carry velocity 0.
    // Braced lists evaluate from left to right, so the order of the draws is fixed.
    Bytes ChannelEvent() {
        const int ch = Int(0, 3);
        switch (Int(0, 5)) {
        case 0:
            return {static_cast<std::uint8_t>(0xC0 + ch), static_cast<std::uint8_t>(Int(0, 127))};
        case 1:
            return {static_cast<std::uint8_t>(0xB0 + ch), static_cast<std::uint8_t>(Int(0, 127)),
                    static_cast<std::uint8_t>(Int(0, 127))};
        default:
            return {static_cast<std::uint8_t>((Chance(50) ? 0x90 : 0x80) + ch),
                    static_cast<std::uint8_t>(Int(0, 127)), static_cast<std::uint8_t>(Int(0, 127))};
        }
    }
    Bytes AnyEvent() {
        switch (Int(0, 9)) {
        case 0:
            // The third byte is the length and must match the two data bytes after it, a letter
            // and 0x21.
            return {0xFF, 0x01, 0x02, static_cast<std::uint8_t>(Int('a', 'z')), 0x21};
        case 1:
            return {0xF0, 0x03, 0x7D, static_cast<std::uint8_t>(Int(0, 127)), 0xF7};
        default:
            return ChannelEvent();
        }
    }
    // A file and its model: running status where the standard allows it, chords, meta and sysex
    // events, deltas of one to four bytes (one long delta at most per track).
    Bytes File(Model* model) {
        const int nTracks = Int(1, 4);
        SmfBuilder smf(1, 96);
        model->assign(static_cast<std::size_t>(nTracks), {});
        for (int t = 0; t < nTracks; ++t) {
            TrackBuilder track;
            MTrack& m = (*model)[static_cast<std::size_t>(t)];
            int time = 0;
            std::uint8_t status = 0;
            const int nEvents = Int(0, 12);
            for (int i = 0; i < nEvents; ++i) {
                // 0x200000 is the smallest value that needs four bytes as a variable-length
                // number. Index 3 comes once per track, and tracks of fewer than four events never
                // get such a delta.
                const int dt = i == 3 && Chance(20) ? Int(0x200000, 0x400000) : Delta();
                time += dt;
                Bytes e = AnyEvent();
                m.push_back({time, e});
                // The status may be left out only when it repeats that of the channel event just
                // before. Three times in ten a repeated status is written in full anyway, so both
                // forms occur.
                if (e[0] < 0xF0 && e[0] == status && Chance(70)) {
                    track.Event(dt, Bytes(e.begin() + 1, e.end()));
                } else {
                    track.Event(dt, e);
                }
                // A meta or sysex event ends running status. 0 matches no real status byte, so the
                // next channel event is written in full.
                status = e[0] < 0xF0 ? e[0] : 0;
            }
            const int tail = Delta();
            time += tail;
            track.EndOfTrack(static_cast<std::uint32_t>(tail));
            // The end of track is an ordinary last entry of the model, so a generated track is
            // never empty and m.back() is its end.
            m.push_back({time, {0xFF, 0x2F, 0x00}});
            smf.Track(track);
        }
        return smf.Build();
    }

private:
    std::mt19937 rng_;
};

// Each event goes through DescribeTrack, the function that also prints the checker's result, so
// the two texts can be compared directly. This relies on a track's text being the plain sequence
// of its events' texts.
std::string Describe(const Model& model) {
    std::string out;
    for (std::size_t t = 0; t < model.size(); ++t) {
        out += "track " + std::to_string(t) + "\n";
        for (const MEvent& e : model[t]) {
            std::vector<StrictEvent> one{StrictEvent{e.time, e.bytes, true}};
            out += DescribeTrack(one);
        }
    }
    return out;
}

std::string Describe(const StrictSmf& smf) {
    std::string out;
    for (std::size_t t = 0; t < smf.tracks.size(); ++t) {
        out += "track " + std::to_string(t) + "\n" + DescribeTrack(smf.tracks[t]);
    }
    return out;
}

// Keeps only the lines that start with "track " and cuts out the part from " name" up to " eot". A
// line "track 0 x name y eot 5" becomes "track 0 x eot 5". Each such line must contain " eot",
// because substr throws when find gives npos.
std::string TrackRecords(const std::string& dump) {
    std::string out;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("track ", 0) == 0) {
            out += line.substr(0, line.find(" name")) + line.substr(line.find(" eot")) + "\n";
        }
    }
    return out;
}

class EditSequences : public EditTest {
protected:
    // The offset of event N's first byte after its delta time.
    static int EventOffset(VKTVeltrinoDoc& doc, int track, int n) {
        VKTData cursor;
        int dt = 0;
        EXPECT_TRUE(doc.VKTGetEventInDocTrack(n, track, &cursor, &dt));
        unsigned int delta = 0;
        // The cursor stands on the event's delta time; reading the delta moves it to the byte
        // wanted here.
        VKT_ReadVarLen(&cursor, &delta);
        return cursor.VKT_GetOffset();
    }
    static int DeltaOf(const MTrack& m, int n) { return m[n].time - (n > 0 ? m[n - 1].time : 0); }

    // The analysis of this document comes from the image's bytes alone, with nothing carried over
    // from earlier edits, which makes it the reference for the edited one. Every call writes to
    // the same file name.
    std::unique_ptr<VKTVeltrinoDoc> Fresh(const VKTVeltrinoDoc& doc) {
        auto fresh = NewDocument();
        EXPECT_TRUE(fresh->OnOpenDocument(env_.Write("fresh.MID", Image(doc))));
        plat::ProcessPostedMessages();
        return fresh;
    }

    // One edit of a kind chosen at random, made on the document and on the model. Answers whether
    // the document made it; *pGaveUp is set when a refusal inside a compound edit gives it all up.
    bool OneEdit(Generator& g, VKTVeltrinoDoc& doc, Model& model, bool inCompound, bool changedSoFar,
                 std::string* what) {
        const int t = g.Int(0, static_cast<int>(model.size()) - 1);
        MTrack& m = model[static_cast<std::size_t>(t)];
        // At least 1, since the end of track stays in the model, so the ranges up to n - 1 below
        // are valid.
        const int n = static_cast<int>(m.size());
        // Inside a compound edit the bound 7 leaves out the two kinds that shift time across all
        // tracks.
        const int kind = g.Int(0, inCompound ? 7 : 9);
        *what = "kind " + std::to_string(kind) + " track " + std::to_string(t);
        switch (kind) {
        case 0: { // insert by time
            const Bytes e = g.AnyEvent();
            // T may lie up to 200 ticks past the end of track, so inserts that must push the end
            // out are covered too.
            const int T = g.Int(0, m.back().time + 200);
            *what += " insert at " + std::to_string(T);
            if (!doc.VKTInsertEventIntoData(VKTCHANGETYPE_Unknown, e.data(), static_cast<int>(e.size()), T,
                                            t)) {
                return false;
            }
            // The end moves out first, so the search below always finds an event and the new one
            // lands before the end. With the end at 100 and T 150, both stand at 150, the new
            // event first.
            if (T > m.back().time) {
                m.back().time = T;
            }
            // The new event goes ahead of those already at its time: with times 0, 10, 10, 20 and
            // T 10 it becomes number 1.
            const auto at = std::find_if(m.begin(), m.end(), [T](const MEvent& x) { return x.time >= T; });
            m.insert(at, MEvent{T, e});
            return true;
        }
        case 1: { // insert before an event
            const int before = g.Int(0, n - 1);
            const Bytes e = g.AnyEvent();
            *what += " insert before " + std::to_string(before);
            if (!doc.VKTInsertEventIntoDataBeforeEvent(VKTCHANGETYPE_Unknown, t, before, e.data(),
                                                       static_cast<int>(e.size()))) {
                return false;
            }
            // The new event takes the time of its predecessor, or 0 at the front, and the later
            // events keep theirs. Between events at 20 and 50 it stands at 20.
            m.insert(m.begin() + before, MEvent{before > 0 ? m[before - 1].time : 0, e});
            return true;
        }
        case 2: { // delete by number, the end of track now and then
            const int victim = g.Int(0, n - 1);
            *what += " delete " + std::to_string(victim);
            if (!doc.VKTDeleteEventInDocTrack(VKTCHANGETYPE_Unknown, victim, t)) {
                // Only the end of track, always the last event, may refuse to be deleted.
                EXPECT_EQ(victim, n - 1);
                return false;
            }
            // With absolute times the later events stay put, so the document has to add the
            // deleted delta to the next event's.
            m.erase(m.begin() + victim);
            return true;
        }
        case 3: { // move an event and all after it
            const int at = g.Int(0, n - 1);
            const int shift = g.Int(-60, 100);
            *what += " shift " + std::to_string(at) + " by " + std::to_string(shift);
            VKTData cursor;
            int dt = 0;
            EXPECT_TRUE(doc.VKTGetEventInDocTrack(at, t, &cursor, &dt));
            const int dtOffset = cursor.VKT_GetOffset();
            const int eventOffset = EventOffset(doc, t, at);
            // Only this event's own delta changes, and it may not fall below 0: a delta of 60
            // shifted by -60 becomes 0 and fits, a delta of 40 does not. The later deltas are
            // kept, which is why all the later times move along.
            const bool fits = DeltaOf(m, at) + shift >= 0;
            EXPECT_EQ(doc.VKT_ModifyDtFromStartOfEvent(t, dtOffset, eventOffset, dt, dt + shift), fits);
            if (!fits) {
                return false;
            }
            for (int i = at; i < n; ++i) {
                m[i].time += shift;
            }
            return true;
        }
        case 4: { // move within a group
            const int first = g.Int(0, n - 1);
            const int last = std::min(n - 1, first + g.Int(1, 3));
            const bool firstToLast = g.Chance(50);
            *what += " group " + std::to_string(first) + ".." + std::to_string(last);
            const bool made = firstToLast ? doc.VKT_MoveMidiEventInTrack_FirstToLast(t, first, last)
                                          : doc.VKT_MoveMidiEventInTrack_LastToFirst(t, first, last);
            // A single event, or a group whose ends differ in time, is left as it is, yet the call
            // answers true. Times never decrease within a track, so equal times at both ends mean
            // that the whole group is simultaneous.
            if (first >= last || m[first].time != m[last].time) {
                EXPECT_TRUE(made);
                return false; // nothing made
            }
            // A group that includes the end of track must be refused, or another event would come
            // after the end.
            if (last == n - 1) {
                EXPECT_FALSE(made);
                return false;
            }
            EXPECT_TRUE(made);
            if (firstToLast) {
                // For events A B C this gives B C A; the other direction below gives C A B.
                std::rotate(m.begin() + first, m.begin() + first + 1, m.begin() + last + 1);
            } else {
                std::rotate(m.begin() + first, m.begin() + last, m.begin() + last + 1);
            }
            return true;
        }
        case 5: { // rewrite a note or a program change
            std::vector<int> candidates;
            for (int i = 0; i < n; ++i) {
                if (IsNote(m[i]) || (m[i].bytes[0] & 0xF0) == 0xC0) {
                    candidates.push_back(i);
                }
            }
            if (candidates.empty()) {
                return false;
            }
            const int at =
                candidates[static_cast<std::size_t>(g.Int(0, static_cast<int>(candidates.size()) - 1))];
            const int ch = g.Int(0, 3);
            *what += " rewrite " + std::to_string(at);
            const int offset = EventOffset(doc, t, at);
            // A note is rewritten as a note and a program change as a program change, so the event
            // keeps its full length of three or two bytes. The note may switch between on and off.
            if (IsNote(m[at])) {
                const Bytes e = {static_cast<std::uint8_t>((g.Chance(50) ? 0x90 : 0x80) + ch),
                                 static_cast<std::uint8_t>(g.Int(0, 127)),
                                 static_cast<std::uint8_t>(g.Int(0, 127))};
                EXPECT_TRUE(doc.VKTUpdateDataFor_NoteOnOff(offset, e[1], e[0], e[2]));
                m[at].bytes = e;
            } else {
                const int program = g.Int(0, 127);
                EXPECT_TRUE(doc.VKTUpdateDataFor_ProgramChangeEvent(offset, ch, program));
                m[at].bytes = {static_cast<std::uint8_t>(0xC0 + ch), static_cast<std::uint8_t>(program)};
            }
            return true;
        }
        case 6: { // velocities
            // The lower bound is 1 because a note-on with velocity 0 would count as a note's end.
            const int on = g.Int(1, 127);
            const int off = g.Int(0, 127);
            *what += " velocities";
            EXPECT_TRUE(doc.VKT_AdjustNoteVelocities(t, on, off));
            for (MEvent& e : m) {
                // A note-on of velocity 0 (a note's end) keeps its 0.
                if (IsNote(e) && (e.bytes[0] & 0xF0) != 0x90) {
                    e.bytes[2] = static_cast<std::uint8_t>(off);
                } else if (IsNote(e) && e.bytes[2] != 0) {
                    e.bytes[2] = static_cast<std::uint8_t>(on);
                }
            }
            return true;
        }
        case 7: { // track move
            const int nTracks = static_cast<int>(model.size());
            const int first = g.Int(0, nTracks - 1);
            const int last = g.Int(0, nTracks - 1);
            const bool firstToLast = g.Chance(50);
            *what += " track move " + std::to_string(first) + " " + std::to_string(last);
            EXPECT_TRUE(firstToLast ? doc.VKT_MoveTrack_FirstToLast(first, last)
                                    : doc.VKT_MoveTrack_LastToFirst(first, last));
            // Nothing moves when first is not below last, though the call is still expected to
            // answer true.
            if (first >= last) {
                return false;
            }
            if (firstToLast) {
                std::rotate(model.begin() + first, model.begin() + first + 1, model.begin() + last + 1);
            } else {
                std::rotate(model.begin() + first, model.begin() + last, model.begin() + last + 1);
            }
            return true;
        }
        case 8: { // insert or remove time
            const int old = g.Int(0, 3000);
            const int nw = std::max(0, old + g.Int(-100, 100));
            *what += " adjust " + std::to_string(old) + " to " + std::to_string(nw);
            bool refused = false;
            for (const MTrack& mt : model) {
                const auto at =
                    std::find_if(mt.begin(), mt.end(), [old](const MEvent& x) { return x.time >= old; });
                // Removing time takes it from the delta of the first event at or after old in each
                // track. Going from 100 to 70 needs a delta of at least 30 there, and one track
                // that falls short refuses the edit for all. A track that ends before old has no
                // say.
                if (at != mt.end() && nw < old) {
                    const int i = static_cast<int>(at - mt.begin());
                    refused = refused || DeltaOf(mt, i) < old - nw;
                }
            }
            EXPECT_EQ(doc.VKTAdjustdts(old, nw), !refused);
            if (refused || old == nw) {
                return false;
            }
            for (MTrack& mt : model) {
                for (MEvent& e : mt) {
                    if (e.time >= old) {
                        e.time += nw - old;
                    }
                }
            }
            return true;
        }
        default: { // time at the start
            const int ndts = g.Int(1, 500);
            *what += " insert dts " + std::to_string(ndts);
            EXPECT_TRUE(doc.VKTInsertdtsAtStart(ndts));
            bool changed = false;
            for (MTrack& mt : model) {
                int from = -1;
                // Time goes in before the first event that is a note or stands later than 0, so
                // other events at time 0 stay. With a program change and a note both at 0 and ndts
                // 100, only the note moves to 100.
                for (int i = 0; i < static_cast<int>(mt.size()); ++i) {
                    if (IsNote(mt[i]) || mt[i].time != 0) {
                        from = i;
                        break;
                    }
                }
                if (from < 0) {
                    continue;
                }
                changed = true;
                for (int i = from; i < static_cast<int>(mt.size()); ++i) {
                    mt[i].time += ndts;
                }
            }
            return changed;
        }
        }
        (void)changedSoFar;
    }

    // A failed ASSERT here leaves only this function, so the test loops ask HasFatalFailure
    // themselves.
    void Check(VKTVeltrinoDoc& doc, const Model& model, const std::string& what) {
        SCOPED_TRACE(what);
        StrictSmf smf;
        ASSERT_EQ(CheckStrictSmf(Image(doc), &smf), "");
        ASSERT_EQ(Describe(smf), Describe(model));
    }
};

TEST_F(EditSequences, ThreeHundredSeededSequencesAgreeWithTheModel) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generator g(seed);
        Model model;
        const Bytes file = g.File(&model);
        auto doc = Open(file);
        Check(*doc, model, "as generated");
        for (int step = 0; step < 40 && !HasFatalFailure(); ++step) {
            std::string what;
            if (g.Chance(15)) {
                // A compound edit: two or three edits in one outer scope.
                const Model before = model;
                bool changed = false;
                bool givenUp = false;
                {
                    // The parts join into one edit for as long as this object lives. The block
                    // must close before Check, because only then is a given-up compound expected
                    // to be back at its starting state.
                    VKT_ChangesInfo outer(doc.get(), VKTCHANGETYPE_None);
                    const int parts = g.Int(2, 3);
                    for (int p = 0; p < parts; ++p) {
                        // Read before the part runs, since a refusal gives up the compound only
                        // when an earlier part has already changed something.
                        const bool anyRealBefore =
                            doc->VKTGetChangesInfo()->VKTGetAccumulated_VKT_ChangeTypes() != 0;
                        std::string part;
                        const bool made = OneEdit(g, *doc, model, true, changed, &part);
                        what += part + "; ";
                        // An edit that changes nothing also answers false but shows no box. The
                        // boxes are cleared after each part, so the count belongs to this part
                        // alone.
                        const bool refused = !made && boxes_.Count() > 0;
                        if (refused && anyRealBefore) {
                            givenUp = true;
                        }
                        boxes_.Clear();
                        changed = changed || made;
                        auto fresh = Fresh(*doc);
                        // While the compound is open only the track records are compared; the full
                        // analysis is compared once it has closed.
                        EXPECT_EQ(TrackRecords(DumpAnalysis(*doc)), TrackRecords(DumpAnalysis(*fresh)))
                            << what;
                    }
                }
                if (givenUp) {
                    // Goes back to the copy from before the first part, which also drops parts
                    // made after the refusal.
                    model = before;
                }
                what = "compound: " + what;
            } else {
                OneEdit(g, *doc, model, false, false, &what);
                boxes_.Clear();
            }
            Check(*doc, model, what);
            auto fresh = Fresh(*doc);
            ASSERT_EQ(DumpAnalysis(*doc), DumpAnalysis(*fresh)) << what;
        }
        // Fifteen of the 300 seeds also have their final file read by midicsv, which runs as a
        // separate process.
        if (seed % 20 == 0) {
            StrictSmf smf;
            ASSERT_EQ(CheckStrictSmf(Image(*doc), &smf), "");
            EXPECT_EQ(MidiCsvLines(env_.Write("final.MID", Image(*doc))), ExpectedMidiCsvLines(smf));
        }
        if (HasFatalFailure()) {
            return;
        }
    }
}

} // namespace
