// What a score view keeps for its painter: the merged list of the shown tracks' marks, the view's
// own key signatures, the bars the last painting reached, the painted lines' note positions, the
// fixed staff offsets of a scrolling view and the print information of the page being printed.
// The painter reads and writes these; the score view derives from this class. GUI thread only.
#pragma once

#include "foundation/VKTVArray.h"
#include "midi/Veltrino.h"
#include "score/VKTNoteInfo.h"
#include "score/VKT_trackN_NoteOrRest_mark_info_ptr.h"

#include <deque>
#include <memory>

class VKTVeltrinoDoc;

namespace plat {
class DC;
struct PrintInfo;
} // namespace plat

class VKTScoreViewPaintInfo {
public:
    VKTScoreViewPaintInfo();
    virtual ~VKTScoreViewPaintInfo();
    VKTScoreViewPaintInfo(const VKTScoreViewPaintInfo&) = delete;
    VKTScoreViewPaintInfo& operator=(const VKTScoreViewPaintInfo&) = delete;

    // Every mark of the shown tracks but their end-of-track markers, in the order of their
    // positions; marks at one position keep the order of their tracks. The tracks must have been
    // analysed for the score.
    void build_sorted_Gmark_array(VKTVeltrinoDoc* pDoc, int NScoreViewTracks,
                                  const int* pScoreViewTrackN2DocTrackNs);
    // The document's key signatures of track 0 and of the shown tracks, with one of no sharps at
    // tick 0 when none lies there, sorted, each with its range of bars. A key beyond seven sharps or
    // flats (a signed byte in the file) is shown as none, in its mode; the document keeps it.
    void build_sorted_key_signature_array(VKTVeltrinoDoc* pDoc, int NScoreViewTracks,
                                          const int* pScoreViewTrackN2DocTrackNs);

    // Drops the line records before a screen painting.
    virtual void VKTZapVKTNotePositionsForLines();
    // After a screen painting that showed at least one bar: the play cursor and the manual beats.
    virtual void VKTCalculateAndDisplayPlayPosition(plat::DC* pDC);
    virtual void VKTShowManualBeats(plat::DC* pDC);

    // A new line record at the end of the list.
    VKTNotePositionsForLine* VKTAppendNotePositionsForLine();

    VKTVArray<VKT_trackN_NoteOrRest_mark_info_ptr> VKTVArray_trackN_NoteOrRest_mark_info_ptr;
    VKTVArray<VKT_key_signature> VKTVArray_key_signature;
    // One record per painted line of the last screen painting; records keep their addresses.
    std::deque<VKTNotePositionsForLine> VKTVArray_NotePositionsForLines;
    // The first bar the last painting did not show, and the first bar of its second line (0: none).
    int VKTFirstBarNNotShown = 0;
    int VKTFirstBarNOnSecondLine = 0;
    // The symbol gap of the last painting (the pointing distance is three times it).
    int VKTPointingUnit = 0;
    bool VKTSynchroniseScoreApplied = false;
    // The page being printed while printing, else null: its page number goes into the footer.
    plat::PrintInfo* VKTpCPrintInfoWhilePrinting = nullptr;
    // A scrolling view's fixed y offset of each staff.
    std::unique_ptr<int[]> VKTpStaffYs;
};
