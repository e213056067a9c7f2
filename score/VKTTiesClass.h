// Ties: the last notehead painted per score-view track and pitch, for a tie to the next one of the
// same pitch, also across a line's end: to the line's right x, and on the next line from its start.
// Only the painting pass draws ties. GUI thread only; each painter owns one.
#pragma once

#include <memory>

class VKTscorepnt;

struct VKTTieInfoForOneScoreViewTrackAndOneNote {
    int x = -1; // the last notehead of the pitch on the track, or the line's tie start
    bool tied_to_next_mark = false;
    int y = 0; // absolute y of that notehead's half-line
    bool ConvexUpwards = false;
};

class VKTTiesClass {
public:
    explicit VKTTiesClass(VKTscorepnt* pVKTscorepnt);
    virtual ~VKTTiesClass();
    VKTTiesClass(const VKTTiesClass&) = delete;
    VKTTiesClass& operator=(const VKTTiesClass&) = delete;

    void VKTInit_in_VKTTiesClass(int NScoreViewTracks);
    // Before the painting pass of every line.
    void StartDrawingInWindow();
    // At a line's start in the painting pass, after its clefs and signatures.
    void StartOfLineInVKTTiesClass(int LeftXForTies);
    void NoteheadPainted(int PitchN, int x, int HalflineN, int y_adjustment, int ScoreViewTrackN,
                         bool tied_from_previous_mark, bool tied_to_next_mark);
    // Every tie still open runs to RightXForTies (the line's, or in one-bar mode the bar's, right x).
    void EndOfLine(int RightXForTies);
    // A tie after the notehead at lx to the one at rx, at height y, curving up or down.
    void DrawTie(int lx, int rx, int y, bool ConvexUpwards);

    // The record of a track and pitch, for inspection.
    const VKTTieInfoForOneScoreViewTrackAndOneNote& VKTGetTieInfo(int ScoreViewTrackN, int PitchN) const;

private:
    VKTTieInfoForOneScoreViewTrackAndOneNote& Record(int ScoreViewTrackN, int PitchN);

    VKTscorepnt* pVKTscorepnt;
    int VKTNScoreViewTracks_in_VKTTiesClass = 0;
    std::unique_ptr<VKTTieInfoForOneScoreViewTrackAndOneNote[]> pTieInfos;
};
