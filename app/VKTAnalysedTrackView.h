// "Analysed track: <name>.": one line per notation mark of a track (its notes, rests and the two
// track markers, as the score draws them), from the track's score analysis, which runs once per
// analysis of the file. The view keeps no marks: each line is read from the document's track
// record when it is wanted. GUI thread only.
#pragma once

#include "app/VKTVeltrinoTextScrollView.h"
#include "platform/core/String.h"

class VKTVeltrinoDoc;
class VKT_arrange_track_info;

class VKTAnalysedTrackView : public VKTVeltrinoTextScrollView {
public:
    VKTAnalysedTrackView();

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // After the document analysed its tracks again for a changed option (VKT_HINT_MarksRemade) the
    // track's marks are new and may not be made yet: the view is set up again. Other hints repaint.
    void OnUpdate(plat::View* sender, plat::LPARAM hint, plat::Object* hintObject) override;

    // Shows the track's marks (running its score analysis when it has not run yet). A track the
    // document no longer holds (a failed analysis leaves none) gives no lines; the title stays.
    void VKTMoreInitInVKTAnalysedTrackView(int DocTrackN);
    // Set up again for the same track after an edit.
    plat::LRESULT OnVKT_REINITIALISE(plat::WPARAM wParam, plat::LPARAM lParam);
    // "%06i %s": the line number and the text of mark lineN.
    void VKTGetLine(int lineN, plat::String* pCString);

    int VKTGetDocTrackN() const { return VKTDocTrackN; }

protected:
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) override;
    void Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) override;

private:
    // The track's record with its marks made (its score analysis run when it has not run since the
    // document's last analysis), null when the document does not hold the track.
    VKT_arrange_track_info* VKTGetTrackInfo() const;

    int VKTDocTrackN = 0;
};
