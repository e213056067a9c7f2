/*
 * Shares idle time among the scrolling views. An idle call asks VKTFindNextScrollingScoreView for
 * an index and hands it to VKTProcessOneBarForScrollingScoreView, which either lays out one bar or
 * lets a stale view begin again. The functions share the one static vector behind List() and take
 * no lock. A record holds a bare pointer to its view, so a view has to be registered before it
 * gets any bars and has to be reported as disappearing before it is freed.
 */
#include "score/VKTTrackProcessingForScrollingScoreView.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTScoreViewScrolling.h"

VKTTrackProcessingForScrollingScoreView::~VKTTrackProcessingForScrollingScoreView() {
    VKT_ROUTINE_INFO();
}

std::vector<std::unique_ptr<VKTInfoOnTracksRequiringProcessingForScrollingScoreView>>&
VKTTrackProcessingForScrollingScoreView::List() {
    VKT_ROUTINE_INFO_STATIC();
    // Built at first use and gone at exit, after every view.
    static std::vector<std::unique_ptr<VKTInfoOnTracksRequiringProcessingForScrollingScoreView>> list;
    return list;
}

VKTInfoOnTracksRequiringProcessingForScrollingScoreView*
VKTTrackProcessingForScrollingScoreView::VKTTracksRequireProcessingForScrollingScoreView(
    VKTScoreViewScrolling* pView) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(pView != nullptr);
    auto& list = List();
    list.push_back(std::make_unique<VKTInfoOnTracksRequiringProcessingForScrollingScoreView>());
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView* pRecord = list.back().get();
    pRecord->pVKTScoreViewScrolling = pView;
    // The view pointer is set before this call, so the set-up can already reach the view.
    pRecord->VKTInitInVKTInfoOnTracksRequiringProcessingForScrollingScoreView();
    return pRecord;
}

void VKTTrackProcessingForScrollingScoreView::VKTScrollingScoreViewIsDisappearing(
    VKTScoreViewScrolling* pView) {
    VKT_ROUTINE_INFO_STATIC();
    // The loop does not stop at the first match, because a view that began again has more than one
    // record.
    for (auto& pRecord : List()) {
        if (pRecord->pVKTScoreViewScrolling == pView) {
            pRecord->VKTVArray_ProcessedInfo.RemoveAll();
            // The null pointer makes the search pass over this record from now on. The slot itself
            // stays, so the indexes of the other records do not shift.
            pRecord->pVKTScoreViewScrolling = nullptr;
        }
    }
}

bool VKTTrackProcessingForScrollingScoreView::VKTDoIdleProcessing() {
    VKT_ROUTINE_INFO_STATIC();
    if (List().empty()) {
        return false;
    }
    const int ListIndex = VKTFindNextScrollingScoreView();
    if (ListIndex < 0) {
        return false;
    }
    VKTProcessOneBarForScrollingScoreView(ListIndex);
    // Also true when the call only restarted a stale view and laid out no bar.
    return true;
}

int VKTTrackProcessingForScrollingScoreView::VKTFindNextScrollingScoreView() {
    VKT_ROUTINE_INFO_STATIC();
    const auto& list = List();
    // With bar counts 5, 3, 3 in three eligible records, best goes from 0 to 1 and stays there,
    // since 3 is not less than 3.
    int best = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const auto& r = *list[static_cast<std::size_t>(i)];
        // The null test comes first, so VKTCanLayOut is not asked of a record whose view is gone.
        if (r.pVKTScoreViewScrolling == nullptr || r.Finished || !r.VKTCanLayOut()) {
            continue;
        }
        // Strictly fewer: a tie goes to the earlier record.
        if (best < 0 || r.NBarsProcessed < list[static_cast<std::size_t>(best)]->NBarsProcessed) {
            best = i;
        }
    }
    return best;
}

void VKTTrackProcessingForScrollingScoreView::VKTProcessOneBarForScrollingScoreView(int ListIndex) {
    VKT_ROUTINE_INFO_STATIC();
    auto& list = List();
    // Only the index is checked here. The record must also still have its view, which holds for an
    // index fresh from VKTFindNextScrollingScoreView.
    vktcheck(ListIndex >= 0 && ListIndex < static_cast<int>(list.size()));
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView* pRecord =
        list[static_cast<std::size_t>(ListIndex)].get();
    // A view laid out at another note size begins again under a new record.
    if (pRecord->pVKTScoreViewScrolling->VKTStartAgainIfStale()) {
        return;
    }
    pRecord->ProcessOneBar();
}

int VKTTrackProcessingForScrollingScoreView::VKTGetNRecords() {
    VKT_ROUTINE_INFO_STATIC();
    return static_cast<int>(List().size());
}

VKTInfoOnTracksRequiringProcessingForScrollingScoreView*
VKTTrackProcessingForScrollingScoreView::VKTGetRecord(int ListIndex) {
    VKT_ROUTINE_INFO_STATIC();
    auto& list = List();
    vktcheck(ListIndex >= 0 && ListIndex < static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(ListIndex)].get();
}
