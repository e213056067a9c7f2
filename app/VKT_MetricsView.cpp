/*
 * Builds the text lines of the score metrics afresh each time lines are asked for.
 * Derived_VKTProcessLines first has the metrics recomputed for the screen font, then VKTGetLine
 * formats each line from the painter's shared values and the action receives it. A change of note
 * size therefore needs no more than the repaint that the router asks for through
 * VKT_NoteSizeChanged_Dn.
 */
#include "app/VKT_MetricsView.h"

#include "foundation/VKTRoutineInfo.h"
#include "score/VKTFontInfo.h"
#include "score/VKTMusicFont.h"
#include "score/VKTScoreMetrics.h"

#include <algorithm>

const char* VKT_GetMetricsLabel(const char* pCode) {
    VKT_ROUTINE_INFO_STATIC();
    // Only the first character counts, so a caller may point into the middle of a longer name.
    // Null is treated like an empty text and gets the default label.
    switch (pCode != nullptr ? pCode[0] : '\0') {
    case 'B':
        return "    beaming";
    case 'D':
        return "delta     ";
    case 'G':
        return "gap       ";
    case 'L':
        return " stave line";
    case 'T':
        return "thickness ";
    default:
        return "???";
    }
}

VKT_MetricsView::VKT_MetricsView() : vVKT_MetricsView_MessageRouter(this) {
    VKT_ROUTINE_INFO();
}

void VKT_MetricsView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
    VKTSetNLines(VKT_NLINES);
    VKT_SetViewTitle("Metrics");
}

void VKT_MetricsView::VKT_NoteSizeChanged_Dn() {
    VKT_ROUTINE_INFO();
    Invalidate(true);
}

void VKT_MetricsView::VKTComputeScreenMetrics() {
    VKT_ROUTINE_INFO();
    // Without a usable font the shared metrics stay as they are, and the lines show those values.
    if (!VKTIsFontReadyToUse()) {
        return;
    }
    // The calculation stands between the selection of the screen font and its release; keep the
    // two calls paired if a return is ever added between them.
    VKTFontInfo::VKTUsingScreenMusicFont();
    VKTFontInfo::VKTCalculateVariousScoreMetrics();
    VKTFontInfo::VKTDoneUsingMusicFont();
}

void VKT_MetricsView::VKTGetLine(int lineN, plat::String* pCString) {
    VKT_ROUTINE_INFO();
    // "SCOREMETRICS_xy": the labels of x and y, then the value.
    const auto metric = [pCString](const char* name, int value) {
        // "SCOREMETRICS_" has 13 characters, so name + 13 is the first code letter and name + 14
        // the second: "SCOREMETRICS_LD" gives the labels for L and D. A name with another prefix
        // length would get wrong labels.
        pCString->Format("%s %s %s %2i", name, VKT_GetMetricsLabel(name + 13), VKT_GetMetricsLabel(name + 14),
                         value);
    };
    switch (lineN) {
    case 0:
        metric("SCOREMETRICS_LD", SCOREMETRICS_LD);
        break;
    case 1:
        metric("SCOREMETRICS_LT", SCOREMETRICS_LT);
        break;
    case 2:
        metric("SCOREMETRICS_LG", SCOREMETRICS_LG);
        break;
    case 4:
        metric("SCOREMETRICS_BD", SCOREMETRICS_BD);
        break;
    case 5:
        metric("SCOREMETRICS_BT", SCOREMETRICS_BT);
        break;
    case 6:
        metric("SCOREMETRICS_BG", SCOREMETRICS_BG);
        break;
    case 3:
    case 7:
        *pCString = "--------";
        break;
    case 8:
        pCString->Format("VKT_note_size %2i", VKT_note_size);
        break;
    default:
        break;
    }
}

void VKT_MetricsView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN,
                                              int LastLineN) {
    VKT_ROUTINE_INFO();
    // Once for the whole range, before the first line is formatted, so that all lines of one pass
    // show the same state.
    VKTComputeScreenMetrics();
    for (int lineN = std::max(0, FirstLineN); lineN <= LastLineN && lineN < VKT_NLINES; ++lineN) {
        plat::String line;
        VKTGetLine(lineN, &line);
        (this->*action)(line, lineN, pData);
    }
}

void VKT_MetricsView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) {
    VKT_ROUTINE_INFO();
    VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
}
