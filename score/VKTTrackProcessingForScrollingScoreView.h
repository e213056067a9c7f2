// The idle-time layout of the scrolling score views: one process-wide list with a record per
// scrolling view opened since the start, each record laid out a bar at a time. Every idle call adds
// one bar to the least advanced view that still needs bars, so that several views grow in step.
// The list only grows; a closed view's record stays, emptied. Each record is allocated on its own,
// so a view may keep its record's address for its whole life while the list grows. GUI thread only.
#pragma once

#include <memory>
#include <vector>

class VKTInfoOnTracksRequiringProcessingForScrollingScoreView;
class VKTScoreViewScrolling;

class VKTTrackProcessingForScrollingScoreView {
public:
    virtual ~VKTTrackProcessingForScrollingScoreView();

    // A new record at the end of the list for the view, set up for its first bar.
    static VKTInfoOnTracksRequiringProcessingForScrollingScoreView*
    VKTTracksRequireProcessingForScrollingScoreView(VKTScoreViewScrolling* pView);
    // The view is being destroyed: its records lose their display lists and their view.
    static void VKTScrollingScoreViewIsDisappearing(VKTScoreViewScrolling* pView);
    // Lays out one bar of the least advanced view; false when no view needs one.
    static bool VKTDoIdleProcessing();
    // The record of a live, unfinished view with the fewest bars laid out (ties: the earlier
    // record), or -1.
    static int VKTFindNextScrollingScoreView();
    static void VKTProcessOneBarForScrollingScoreView(int ListIndex);

    // For tests: the records in list order.
    static int VKTGetNRecords();
    static VKTInfoOnTracksRequiringProcessingForScrollingScoreView* VKTGetRecord(int ListIndex);

private:
    static std::vector<std::unique_ptr<VKTInfoOnTracksRequiringProcessingForScrollingScoreView>>& List();
};
