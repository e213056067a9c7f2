// The score view's commands: zoom, the Diagnostics options, Follow score and the play cursor.
#include "score/VKTScoreView.h"

#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/DC.h"
#include "platform/messages/CommandIds.h"
#include "score/VKTMusicFont.h"

#include <cstdint>

namespace {

constexpr plat::UINT ID_BIGGER = 32784;
constexpr plat::UINT ID_MUCHBIGGER = 32869;
constexpr plat::UINT ID_SMALLER = 32875;
constexpr plat::UINT ID_MUCHSMALLER = 32870;
constexpr plat::UINT ID_MIDI_SYNCHRONISESCORE = 32852;
constexpr plat::UINT ID_DIAGNOSTICS_COLLAPSEDUPLICATECHORDS = 32793;
constexpr plat::UINT ID_DIAGNOSTICS_SHOWFONT = 32819;
constexpr plat::UINT ID_DIAGNOSTICS_SHOWGAPS = 32820;
constexpr plat::UINT ID_DIAGNOSTICS_SHOWMARKPOSITIONS = 32821;
constexpr plat::UINT ID_DIAGNOSTICS_SHOWSCALE = 32822;
constexpr plat::UINT ID_DIAGNOSTICS_SMOOTHLINES = 32823;
constexpr plat::UINT ID_DIAGNOSTICS_SUPPRESSDUPLICATENOTES = 32825;
constexpr plat::UINT ID_DIAGNOSTICS_VARIABLEGAPS = 32826;

} // namespace

// The handlers keep this view's pointer, and some also keep pointers to its flags, so they may run
// only while the view exists. An item with a check mark has a second handler that reads the flag
// each time the item is updated; no copy of the state is kept in the menu.
void VKTScoreView::VKTMapCommands() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_BIGGER, [this] { OnBigger(); });
    OnCommandId(ID_MUCHBIGGER, [this] { OnMuchBigger(); });
    OnCommandId(ID_SMALLER, [this] { OnSmaller(); });
    OnCommandId(ID_MUCHSMALLER, [this] { OnMuchSmaller(); });
    OnCommandId(ID_MIDI_SYNCHRONISESCORE, [this] { OnMidiSynchronisescore(); });
    OnUpdateCommandId(ID_MIDI_SYNCHRONISESCORE,
                      [this](plat::CmdUI* pCmdUI) { pCmdUI->SetCheck(VKTSynchroniseScore ? 1 : 0); });
    // These five options need nothing beyond a toggle, so one loop registers them all. Options
    // with extra steps, such as trying the starting bar again, are registered on their own below.
    const struct {
        plat::UINT id;
        bool* flag;
    } options[] = {
        {ID_DIAGNOSTICS_SHOWFONT, &VKTShowFont},
        {ID_DIAGNOSTICS_SHOWGAPS, &VKTShowGaps},
        {ID_DIAGNOSTICS_SHOWMARKPOSITIONS, &VKTShowMarkPositions},
        {ID_DIAGNOSTICS_SHOWSCALE, &VKTShowScale},
        {ID_DIAGNOSTICS_VARIABLEGAPS, &VKTDiagnosticVariableGaps},
    };
    for (const auto& option : options) {
        // The pointer is copied out because the handlers outlive both the loop variable and the
        // local table. What it points at is a member of the view, which stays.
        bool* flag = option.flag;
        OnCommandId(option.id, [this, flag] { VKTToggleOption(flag); });
        OnUpdateCommandId(option.id, [flag](plat::CmdUI* pCmdUI) { pCmdUI->SetCheck(*flag ? 1 : 0); });
    }
    OnCommandId(ID_DIAGNOSTICS_SUPPRESSDUPLICATENOTES, [this] {
        // Leaving out duplicate notes can change the room a bar takes, so a starting bar found too
        // big earlier may be tried again.
        VKTStartingBarTooBig = false;
        VKTToggleOption(&VKTSuppressDuplicateNotes);
    });
    OnUpdateCommandId(ID_DIAGNOSTICS_SUPPRESSDUPLICATENOTES,
                      [this](plat::CmdUI* pCmdUI) { pCmdUI->SetCheck(VKTSuppressDuplicateNotes ? 1 : 0); });
    OnCommandId(ID_DIAGNOSTICS_COLLAPSEDUPLICATECHORDS, [this] { OnDiagnosticsCollapseDuplicateChords(); });
    // This setting belongs to the application and not to the view, so the check mark is read from
    // there. Without an application object the item shows unchecked.
    OnUpdateCommandId(ID_DIAGNOSTICS_COLLAPSEDUPLICATECHORDS, [](plat::CmdUI* pCmdUI) {
        const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
        pCmdUI->SetCheck(app != nullptr && app->VKTGetCollapseDuplicateChords() ? 1 : 0);
    });
    // Smooth lines stay off, however often the item is chosen.
    OnCommandId(ID_DIAGNOSTICS_SMOOTHLINES, [this] {
        VKTSmoothLines = false;
        VKTHidePlayCursor();
        Invalidate(true);
    });
    OnUpdateCommandId(ID_DIAGNOSTICS_SMOOTHLINES, [](plat::CmdUI* pCmdUI) { pCmdUI->SetCheck(0); });
    OnCommandId(plat::ID_FILE_PRINT, [this] { VKTPrint(plat::PrintJobOptions{.parent = GetWidget()}); });
    OnCommandId(plat::ID_FILE_PRINT_DIRECT,
                [this] { VKTPrint(plat::PrintJobOptions{.direct = true, .parent = GetWidget()}); });
    OnCommandId(plat::ID_FILE_PRINT_PREVIEW, [this] { plat::RunPrintPreviewDialog(*this, GetWidget()); });
}

void VKTScoreView::VKTToggleOption(bool* pFlag) {
    VKT_ROUTINE_INFO();
    *pFlag = !*pFlag;
    // The cursor is erased by drawing it a second time, which works only while the old picture is
    // still on the screen. Hence it goes before the repaint is asked for.
    VKTHidePlayCursor();
    Invalidate(true);
}

void VKTScoreView::OnDiagnosticsCollapseDuplicateChords() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    // Both are needed: the application holds the setting and the document is analysed again.
    // Leaving before anything changes keeps the setting from differing from the marks on the
    // score.
    if (app == nullptr || VKTpVeltrinoDoc == nullptr) {
        return;
    }
    // The setting changes first, so that the analysis started below finds the new value.
    app->VKTSetCollapseDuplicateChords(!app->VKTGetCollapseDuplicateChords());
    VKTStartingBarTooBig = false;
    // The cursor points at a line of the present layout. It is erased before the analysis, which
    // may lead to new lines and leave that pointer stale.
    VKTHidePlayCursor();
    // The document's views, this one included, take the new marks before they paint again.
    VKTpVeltrinoDoc->VKTAnalyseAgainForScoreOptions();
    Invalidate(true);
}

// ---- Zoom

void VKTScoreView::VKTChangeNoteSize(int delta) {
    VKT_ROUTINE_INFO();
    // 1. The note size changes and the fonts are made again at the new size.
    VKT_change_note_size(delta);
    // 2. The printed pages' first bars are forgotten: the pages break elsewhere now.
    VKTVArray_FirstBarNOnPrinterPage.RemoveAll();
    // 3. A preview or print under way forgets its last page too.
    if (VKTpCPrintInfo != nullptr) {
        // The print info has its own page limit. If it stayed at 3 after larger notes pushed the
        // music onto a fourth page, that page could not be reached.
        VKTpCPrintInfo->SetMaxPage(plat::PrintInfo::kUnknownMaxPage);
    }
    // 4. The last printed page is unknown again, the play cursor is hidden and the view repaints.
    VKTMaxPrinterPageN = 65535;
    VKTHidePlayCursor();
    Invalidate(true);
    // 5. Every score view of the document repaints, through the document's broadcast.
    if (VKTpVeltrinoDoc != nullptr) {
        VKTpVeltrinoDoc->VKT_PostMessage(VKT_NOTESIZECHANGED_UP, 0, 0);
    }
    // 6. A smaller size may let the starting bar fit: it may be tried again.
    if (delta < 0) {
        VKTStartingBarTooBig = false;
    }
}

// ---- Following play

void VKTScoreView::OnMidiSynchronisescore() {
    VKT_ROUTINE_INFO();
    // Only the wish changes here; VKTApplySynchroniseScore compares it with what was last applied
    // and does the work on the screen.
    VKTSynchroniseScore = !VKTSynchroniseScore;
    VKTApplySynchroniseScore();
}

void VKTScoreView::VKTApplySynchroniseScore() {
    VKT_ROUTINE_INFO();
    // Equal flags mean the screen already matches. Without this test a repeated call would draw
    // the cursor a second time and so erase it.
    if (VKTSynchroniseScore == VKTSynchroniseScoreApplied) {
        return;
    }
    VKTSynchroniseScoreApplied = VKTSynchroniseScore;
    if (VKTSynchroniseScore) {
        // The bar is brought into view before the cursor is calculated, because the cursor's place
        // comes from the lines laid out at that moment.
        VKTShowBar(VKTPlayPositionBarN);
        VKTCalculatePlayCursor();
    }
    // One call serves both directions: when Follow score goes on it draws the cursor just
    // calculated, and when it goes off it erases the one drawn earlier.
    VKTXORPlayCursorOnClientDC();
}

void VKTScoreView::VKT_SetPlayPosition_Dn(
    const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pContainer) {
    VKT_ROUTINE_INFO();
    if (pContainer == nullptr) {
        return;
    }
    VKT_PlayPositionInfo copy;
    // Bar, time and stamp have to belong to the same position, so they are copied as a whole. If
    // no consistent copy can be had, the view keeps the position it has.
    if (!pContainer->VKTGetConsistentCopy(&copy)) {
        return;
    }
    // The stamps are subtracted unsigned and the result is read as signed, so the order survives
    // the counter's wrap: -2147483648 after 2147483647 gives 1 and counts as newer. Equal and
    // older stamps are dropped, among them positions still on their way when this view passed on a
    // newer one of its own.
    if (static_cast<std::int32_t>(static_cast<std::uint32_t>(copy.Stamp) -
                                  static_cast<std::uint32_t>(VKTLastPlayPositionStamp)) <= 0) {
        return;
    }
    // The position is stored even while Follow score is off, so that switching it on later can
    // show the right bar at once.
    VKTLastPlayPositionStamp = copy.Stamp;
    VKTPlayPositionBarN = copy.BarN;
    VKTPlayPositionDtFromStart = copy.dtFromStart;
    VKTFollowPlayPosition(copy.dtFromStart, copy.BarN);
}

void VKTScoreView::VKTFollowPlayPosition(int dtFromStart, int BarN) {
    VKT_ROUTINE_INFO();
    if (!VKTSynchroniseScore || VKTShowFont) {
        return;
    }
    // The upper end is exclusive. With starting bar 5 and first bar not shown 12, bars 5 to 11
    // only move the cursor, while bar 12 scrolls.
    if (VKTStartingBarNForScreen <= BarN && BarN < VKTFirstBarNNotShown) {
        // Until Follow score has been applied, the cursor is left alone; VKTApplySynchroniseScore
        // will calculate and draw it.
        if (VKTSynchroniseScoreApplied) {
            VKTMovePlayCursor(dtFromStart, BarN);
        }
        return;
    }
    VKTScrollToBar(BarN);
}

void VKTScoreView::VKTCalculatePlayCursor() {
    VKT_ROUTINE_INFO();
    VKTCalculatePlayCursor(VKTPlayPositionDtFromStart, VKTPlayPositionBarN);
}

// Works out the cursor's state without drawing anything. The callers must pair each drawing with a
// later erasing, using the state that was drawn.
void VKTScoreView::VKTCalculatePlayCursor(int dtFromStart, int BarN) {
    VKT_ROUTINE_INFO();
    VKTPlayCursor.shown = false;
    for (const VKTNotePositionsForLine& line : VKTVArray_NotePositionsForLines) {
        if (BarN < line.first_barN || BarN > line.last_barN) {
            continue;
        }
        const VKTVArray<VKTNoteInfo>& infos = line.VKTVArray_NoteInfos;
        for (int i = 0; i < infos.GetNUsed(); ++i) {
            const VKTNoteInfo* info = infos.GetAt(i);
            // The marks are taken to be in order of time. The first one at or after the wanted
            // time is the right neighbour, and the one before it the left.
            if (info->dt_from_start < dtFromStart) {
                continue;
            }
            if (i == 0) {
                VKTPlayCursor.x = info->x;
            } else {
                // Ticks of a long bar at a large division times x overflow 32 bits.
                const VKTNoteInfo* prev = infos.GetAt(i - 1);
                // The x is weighted by the distance in time to both neighbours. With marks at x
                // 100, time 480 and x 140, time 960, time 600 gives (100 * 360 + 140 * 120) / 480
                // = 110.
                const std::int64_t span =
                    static_cast<std::int64_t>(info->dt_from_start) - prev->dt_from_start;
                VKTPlayCursor.x =
                    span == 0 ? info->x
                              : static_cast<int>(
                                    (static_cast<std::int64_t>(prev->x) *
                                         (static_cast<std::int64_t>(info->dt_from_start) - dtFromStart) +
                                     static_cast<std::int64_t>(info->x) *
                                         (static_cast<std::int64_t>(dtFromStart) - prev->dt_from_start)) /
                                    span);
            }
            VKTPlayCursor.shown = true;
            // This points into the view's array of lines, so it holds only until that array
            // changes.
            VKTPlayCursor.line = &line;
            return;
        }
        // The first line that holds the bar decides. A time after its last mark leaves the cursor
        // not shown.
        return;
    }
}

void VKTScoreView::VKTXORPlayCursor(plat::DC* pDC, const VKTPlayCursorState& state) {
    VKT_ROUTINE_INFO();
    if (!state.shown || state.line == nullptr || pDC == nullptr) {
        return;
    }
    // Saving and restoring puts back the caller's pen and drawing mode, and leaves VKTCursorPen no
    // longer selected.
    const int saved = pDC->SaveDC();
    pDC->SelectObject(&VKTCursorPen);
    // In this mode a second drawing at the same place restores the pixels, so the same call both
    // shows and erases the cursor.
    pDC->SetROP2(plat::R2_NOTXORPEN);
    pDC->MoveTo(state.x, state.line->top_y);
    // LineTo leaves out its end point; the extra 1 makes the cursor reach bottom_y itself.
    pDC->LineTo(state.x, state.line->bottom_y + 1);
    pDC->RestoreDC(saved);
}

// Nothing is erased here, so pDC must not show a cursor already.
void VKTScoreView::VKTCalculateAndDisplayPlayPosition(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    VKTCalculatePlayCursor();
    VKTXORPlayCursor(pDC, VKTPlayCursor);
}

void VKTScoreView::VKTXORPlayCursorOnClientDC() {
    VKT_ROUTINE_INFO();
    if (GetClientWidget() == nullptr) {
        return;
    }
    plat::ClientDC dc(GetClientWidget());
    if (dc.IsValid()) {
        VKTXORPlayCursor(&dc, VKTPlayCursor);
    }
}

void VKTScoreView::VKTMovePlayCursor(int dtFromStart, int BarN) {
    VKT_ROUTINE_INFO();
    const VKTPlayCursorState old = VKTPlayCursor;
    VKTCalculatePlayCursor(dtFromStart, BarN);
    // An unchanged cursor stays as it is, which avoids a needless flicker between erasing and
    // drawing.
    if (VKTPlayCursor.shown == old.shown && VKTPlayCursor.x == old.x && VKTPlayCursor.line == old.line) {
        return;
    }
    if (GetClientWidget() == nullptr) {
        // Nothing was drawn, so the old state comes back: it must keep describing what is on the
        // screen, or the next erasing would leave a stray line.
        VKTPlayCursor = old;
        return;
    }
    plat::ClientDC dc(GetClientWidget());
    if (!dc.IsValid()) {
        VKTPlayCursor = old;
        return;
    }
    // The old cursor is erased from the saved copy, since VKTPlayCursor already holds the new
    // place. A state that is not shown draws nothing, so this also covers appearing and vanishing.
    VKTXORPlayCursor(&dc, old);
    VKTXORPlayCursor(&dc, VKTPlayCursor);
}

void VKTScoreView::VKTHidePlayCursor() {
    VKT_ROUTINE_INFO();
    // Drawing is also erasing, so the test keeps a second call from doing anything.
    if (!VKTPlayCursor.shown) {
        return;
    }
    // This comes before the flag is cleared, because a state that is not shown is never drawn and
    // the line would stay on the screen.
    VKTXORPlayCursorOnClientDC();
    VKTPlayCursor.shown = false;
}
