#include "app/VKTAnalysedTrackView.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_UpdateHints.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

#include <algorithm>

VKTAnalysedTrackView::VKTAnalysedTrackView() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKTAnalysedTrackView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTVeltrinoTextScrollView::WindowProc(message, wParam, lParam);
}

void VKTAnalysedTrackView::OnUpdate(plat::View* sender, plat::LPARAM hint, plat::Object* hintObject) {
    VKT_ROUTINE_INFO();
    if (hint == VKT_HINT_MarksRemade) {
        // The count of marks may differ now (a collapse of repeated chords), and the track's score
        // analysis has not run again unless another view asked for it first.
        VKTMoreInitInVKTAnalysedTrackView(VKTDocTrackN);
        Invalidate(true);
        return;
    }
    VKTVeltrinoTextScrollView::OnUpdate(sender, hint, hintObject);
}

VKT_arrange_track_info* VKTAnalysedTrackView::VKTGetTrackInfo() const {
    VKT_ROUTINE_INFO();
    auto* pDoc = dynamic_cast<VKTVeltrinoDoc*>(GetDocument());
    if (pDoc == nullptr || VKTDocTrackN < 0 || VKTDocTrackN >= pDoc->VKTGetNDocTracks__int16()) {
        return nullptr;
    }
    VKT_arrange_track_info* pInfo = pDoc->VKTGetAarrange_track_info(VKTDocTrackN);
    // An edit's analysis makes the record afresh, without its marks, and the view is set up again
    // only when the post that asks for it arrives: a paint before that completes the record.
    pInfo->AnalyseForScoreViewOrAnalysedTrackView(VKTDocTrackN, pDoc);
    return pInfo;
}

void VKTAnalysedTrackView::VKTMoreInitInVKTAnalysedTrackView(int DocTrackN) {
    VKT_ROUTINE_INFO();
    VKTDocTrackN = DocTrackN;
    VKT_arrange_track_info* pInfo = VKTGetTrackInfo();
    if (pInfo == nullptr) {
        VKTSetNLines(0);
        return;
    }
    auto* pDoc = dynamic_cast<VKTVeltrinoDoc*>(GetDocument());
    VKTSetNLines(pInfo->vVKTVArray_NoteOrRest_mark_info.GetNUsed());
    plat::String name;
    pDoc->VKT_GetTrackNameOfDocTrack(&name, DocTrackN);
    plat::String title("Analysed track: ");
    title += name;
    title += ".";
    VKT_SetViewTitle(title.c_str());
}

plat::LRESULT VKTAnalysedTrackView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKTMoreInitInVKTAnalysedTrackView(VKTDocTrackN);
    return 0;
}

void VKTAnalysedTrackView::VKTGetLine(int lineN, plat::String* pCString) {
    VKT_ROUTINE_INFO();
    const VKT_arrange_track_info* pInfo = VKTGetTrackInfo();
    if (pInfo == nullptr) {
        return;
    }
    pCString->Format("%06i %s", lineN,
                     pInfo->vVKTVArray_NoteOrRest_mark_info.GetAt(lineN)->ToString().c_str());
}

void VKTAnalysedTrackView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN,
                                                   int LastLineN) {
    VKT_ROUTINE_INFO();
    const VKT_arrange_track_info* pInfo = VKTGetTrackInfo();
    if (pInfo == nullptr) {
        return;
    }
    // The record's marks, not the line count: an edit renews the record before the view is set
    // up again.
    const int NMarks = std::min(VKTGetNLines(), pInfo->vVKTVArray_NoteOrRest_mark_info.GetNUsed());
    for (int lineN = std::max(0, FirstLineN); lineN <= LastLineN && lineN < NMarks; ++lineN) {
        plat::String line;
        VKTGetLine(lineN, &line);
        (this->*action)(line, lineN, pData);
    }
}

void VKTAnalysedTrackView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN,
                                               int YForTopLineN) {
    VKT_ROUTINE_INFO();
    VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
}
