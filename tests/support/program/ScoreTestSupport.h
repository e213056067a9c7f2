// Helpers of the score tests: one-track fixtures from a list of notes, an opened document, and a
// short text of each notation mark to compare with a table.
#pragma once

#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "support/SmfBuilder.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace vkt_test {

struct ScoreNote {
    int pitch;
    int start; // ticks
    int end;   // ticks; -1: no note off (the note is still sounding at the end of the track)
    int channel = 0;
};

// A format-1 file of one track: its name, a time signature at 0 when numerator is not 0, the notes
// (at one tick, note offs before note ons; otherwise in list order) and the end of track.
Bytes OneTrackFile(const std::vector<ScoreNote>& notes, int trackEnd, int division = 480,
                   const std::string& name = "Flute", int numerator = 0, int denominatorPower = 2);

// "60 {1,2,1/2} 1/8" for a note, "rest {1,3,0/1} 1/2" for a rest; "<" before a mark tied from the
// previous one, " >" after one tied to the next, " x3" for three tremolo strokes and " /3" when
// the repetition count has a factor 3.
std::string MarkText(const VKT_NoteOrRest_mark_info& mark);

class ScoreEnvironment {
public:
    ScoreEnvironment();
    VKTVeltrinoApp& App() { return app_; }
    // Opens the bytes as a document (the test fails when they do not open).
    VKTVeltrinoDoc* Open(const Bytes& bytes);
    // Converts the track and returns the texts of its marks between the two markers.
    std::vector<std::string> Marks(int DocTrackN = 0);

private:
    QTemporaryDir dir_;
    VKTVeltrinoApp app_;
    std::unique_ptr<VKTVeltrinoDoc> doc_;
    int files_ = 0;
};

} // namespace vkt_test
