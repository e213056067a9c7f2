// The score view's pointing: the line, the time and the mark under a point, the play position
// dragged with the mouse, and the cursor the mouse state machine chooses.
#include "score/VKTScoreView.h"

#include "app/VKTEventEditors.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_InterlockedIncrement.h"
#include "midi/MidiCalculations.h"
#include "platform/drawing/Cursors.h"
#include "platform/messages/WindowMessages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The largest value the 30 bits of a requested play position hold.
constexpr int kMaxPlayPositionValue = 0x3FFFFFFF;

} // namespace

// ---- Lookups

const VKTNotePositionsForLine* VKTScoreView::VKTGetpLineOfMusic(int LineNOfMusic) const {
    VKT_ROUTINE_INFO();
    // A number out of range gives null, so the -1 that VKTCPoint2LineNOfMusic returns can be
    // passed straight in. The pointer given back holds until the array of lines changes.
    if (LineNOfMusic < 0 || LineNOfMusic >= static_cast<int>(VKTVArray_NotePositionsForLines.size())) {
        return nullptr;
    }
    return &VKTVArray_NotePositionsForLines[static_cast<std::size_t>(LineNOfMusic)];
}

int VKTScoreView::VKTCPoint2LineNOfMusic(const plat::Point& point) const {
    VKT_ROUTINE_INFO();
    int LineN = 0;
    for (const VKTNotePositionsForLine& line : VKTVArray_NotePositionsForLines) {
        // Both edges belong to the line. A point between two lines gives -1, and where lines
        // overlap the upper one in the array's order wins.
        if (line.top_y <= point.y && point.y <= line.bottom_y) {
            return LineN;
        }
        ++LineN;
    }
    return -1;
}

// Gives -1 when the point is on no line or to the right of the line's last mark. A point left of
// the first mark gets that mark's time.
int VKTScoreView::VKTGetDtFromStartFromCPoint(const plat::Point& point) const {
    VKT_ROUTINE_INFO();
    const VKTNotePositionsForLine* line = VKTGetpLineOfMusic(VKTCPoint2LineNOfMusic(point));
    if (line == nullptr) {
        return -1;
    }
    const int x = VKTLineXFromClientX(point.x);
    const VKTVArray<VKTNoteInfo>& infos = line->VKTVArray_NoteInfos;
    for (int i = 0; i < infos.GetNUsed(); ++i) {
        const VKTNoteInfo* n = infos.GetAt(i);
        // The marks are taken to run from left to right, so the first one not left of the point is
        // its right neighbour.
        if (x > n->x) {
            continue;
        }
        std::int64_t dt = n->dt_from_start;
        if (i > 0) {
            const VKTNoteInfo* p = infos.GetAt(i - 1);
            // A long bar at a large division times a few pixels passes 32 bits.
            const std::int64_t span = static_cast<std::int64_t>(n->x) - p->x;
            // The reverse of the cursor's calculation: with marks at x 100, time 480 and x 140,
            // time 960, a point at x 110 gives 480 + 480 * 10 / 40 = 600.
            dt = span == 0
                     ? p->dt_from_start
                     : p->dt_from_start + (static_cast<std::int64_t>(n->dt_from_start) - p->dt_from_start) *
                                              (static_cast<std::int64_t>(x) - p->x) / span;
        }
        // The time is cut to the document's length. Without a document it is compared with itself
        // and so stays unchanged.
        const std::int64_t length =
            VKTpVeltrinoDoc != nullptr ? VKTpVeltrinoDoc->GetVKTDocLengthIn_dt_from_start() : dt;
        return static_cast<int>(std::min(dt, length));
    }
    return -1;
}

// The time under the point is where the dialog starts. The result is -1 if there is no such time,
// no document, or the dialog returns false, so callers need only one test.
int VKTScoreView::VKTGetAccurateDtFromStartFromCPoint(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    int dt = VKTGetDtFromStartFromCPoint(point);
    if (dt == -1 || VKTpVeltrinoDoc == nullptr) {
        return -1;
    }
    // No range limits: any time of the document may be chosen.
    return VKTRunTimeDialog(&dt, VKTpVeltrinoDoc, -1, -1) ? dt : -1;
}

// The rectangle has no width: left and right are both the x of the time, and its height is that of
// the line. Either output pointer may be null, and both outputs are left untouched when the result
// is false.
bool VKTScoreView::VKTDtFromStart2CRect(int dtFromStart, plat::Rect* pRect, int* pLineNOfMusic) const {
    VKT_ROUTINE_INFO();
    if (VKTpVeltrinoDoc == nullptr) {
        return false;
    }
    // The bar chooses the line and the time only the place on it. A time on a bar line could
    // otherwise match the end of one line as well as the start of the next.
    const int BarN = VKT_dtFromStart2BarN(dtFromStart, *VKTpVeltrinoDoc->VKTGet_varray_time_signature());
    int LineN = 0;
    for (const VKTNotePositionsForLine& line : VKTVArray_NotePositionsForLines) {
        if (line.first_barN <= BarN && BarN <= line.last_barN) {
            const VKTVArray<VKTNoteInfo>& infos = line.VKTVArray_NoteInfos;
            for (int i = 0; i < infos.GetNUsed(); ++i) {
                const VKTNoteInfo* n = infos.GetAt(i);
                if (dtFromStart > n->dt_from_start) {
                    continue;
                }
                int x = n->x;
                if (i > 0) {
                    const VKTNoteInfo* p = infos.GetAt(i - 1);
                    const std::int64_t span = static_cast<std::int64_t>(n->dt_from_start) - p->dt_from_start;
                    if (span != 0) {
                        // With marks at x 100, time 0 and x 200, time 400, time 100 gives (100 *
                        // 300 + 200 * 100) / 400 = 125. The products are formed in 64 bits before
                        // the division.
                        x = static_cast<int>(
                            (static_cast<std::int64_t>(p->x) *
                                 (n->dt_from_start - static_cast<std::int64_t>(dtFromStart)) +
                             static_cast<std::int64_t>(n->x) *
                                 (static_cast<std::int64_t>(dtFromStart) - p->dt_from_start)) /
                            span);
                    }
                }
                if (pRect != nullptr) {
                    *pRect = plat::Rect{x, line.top_y, x, line.bottom_y};
                }
                if (pLineNOfMusic != nullptr) {
                    *pLineNOfMusic = LineN;
                }
                return true;
            }
            // The bar's line was found but the time lies after its last mark; later lines are not
            // searched.
            return false;
        }
        ++LineN;
    }
    return false;
}

bool VKTScoreView::VKT_IsPointNearPlayPosition(const plat::Point& point) const {
    VKT_ROUTINE_INFO();
    // A cursor that is not shown cannot be taken hold of, and its line may be null.
    if (!VKTPlayCursor.shown || VKTPlayCursor.line == nullptr) {
        return false;
    }
    // The limit itself is outside: a pointing distance of 4 accepts up to 3 pixels on either side.
    return std::abs(point.x - VKTPlayCursor.x) < VKTPointingDistance() &&
           VKTPlayCursor.line->top_y <= point.y && point.y <= VKTPlayCursor.line->bottom_y;
}

const VKTNoteInfo* VKTScoreView::VKT_GetpMarkBeingPointedAt(const plat::Point& point,
                                                            int* pLineNOfMusic) const {
    VKT_ROUTINE_INFO();
    const int LineN = VKTCPoint2LineNOfMusic(point);
    // The line number is passed out before the search, so the caller learns it even when no mark
    // is near, and gets -1 when the point is on no line.
    if (pLineNOfMusic != nullptr) {
        *pLineNOfMusic = LineN;
    }
    const VKTNotePositionsForLine* line = VKTGetpLineOfMusic(LineN);
    if (line == nullptr) {
        return nullptr;
    }
    const int x = VKTLineXFromClientX(point.x);
    const VKTVArray<VKTNoteInfo>& infos = line->VKTVArray_NoteInfos;
    for (int i = 0; i < infos.GetNUsed(); ++i) {
        // The first mark within reach wins, not the nearest. With marks at 100 and 106 and a
        // distance of 4, an x of 103 returns the one at 100.
        if (std::abs(x - infos.GetAt(i)->x) <= VKTPointingDistance()) {
            return infos.GetAt(i);
        }
    }
    return nullptr;
}

const VKTManualBeatOnScoreInfo* VKTScoreView::VKT_GetpManualBeatNearPoint(const plat::Point& point,
                                                                          int* pLineNOfMusic) const {
    VKT_ROUTINE_INFO();
    const int LineN = VKTCPoint2LineNOfMusic(point);
    if (pLineNOfMusic != nullptr) {
        *pLineNOfMusic = LineN;
    }
    const VKTNotePositionsForLine* line = VKTGetpLineOfMusic(LineN);
    if (line == nullptr) {
        return nullptr;
    }
    // Manual beats have their own list on each line, so an ordinary mark at the same place does
    // not hide them.
    const VKTVArray<VKTManualBeatOnScoreInfo>& beats = line->VKTVArray_ManualBeats;
    for (int i = 0; i < beats.GetNUsed(); ++i) {
        if (std::abs(point.x - beats.GetAt(i)->x) <= VKTPointingDistance()) {
            return beats.GetAt(i);
        }
    }
    return nullptr;
}

const VKTManualBeatOnScoreInfo*
VKTScoreView::VKT_GetpManualBeatAddedByListeningNearPoint(const plat::Point& point,
                                                          int* pLineNOfMusic) const {
    VKT_ROUTINE_INFO();
    const int LineN = VKTCPoint2LineNOfMusic(point);
    if (pLineNOfMusic != nullptr) {
        *pLineNOfMusic = LineN;
    }
    const VKTNotePositionsForLine* line = VKTGetpLineOfMusic(LineN);
    if (line == nullptr) {
        return nullptr;
    }
    const VKTVArray<VKTManualBeatOnScoreInfo>& beats = line->VKTVArray_ManualBeats;
    for (int i = 0; i < beats.GetNUsed(); ++i) {
        const VKTManualBeatOnScoreInfo* beat = beats.GetAt(i);
        // The kind is tested together with the distance, so another beat close by is passed over
        // and one added by listening next to it can still be found.
        if (beat->AddedByListening == 1 && std::abs(point.x - beat->x) <= VKTPointingDistance()) {
            return beat;
        }
    }
    return nullptr;
}

// ---- The play position

bool VKTScoreView::VKT_IsOkToDragPlayPosition() const {
    // Dragging needs Follow score on and a document at rest; during play, the mouse and the
    // playing would both move the position.
    VKT_ROUTINE_INFO();
    return VKTSynchroniseScore && VKTpVeltrinoDoc != nullptr &&
           !VKTpVeltrinoDoc->VKT_IsDocumentBeingPlayedNow();
}

bool VKTScoreView::VKTDragPlayPosition(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    const int dt = VKTGetDtFromStartFromCPoint(point);
    // False tells the caller that the point has no time and that the play position was left as it
    // was.
    if (dt == -1) {
        return false;
    }
    VKT_AdjustPlayPosition_dtFromStart(dt);
    return true;
}

void VKTScoreView::VKT_AdjustPlayPosition_dtFromStart(int dtFromStart) {
    VKT_ROUTINE_INFO();
    VKT_PassPlayPositionToDoc(VKT_PlayPositionSource_dtFromStart, dtFromStart);
}

void VKTScoreView::VKT_PassPlayPositionToDoc(VKT_PlayPositionSource source, int value) {
    VKT_ROUTINE_INFO();
    if (VKTpVeltrinoDoc == nullptr || VKTpPlayPositionCounter == nullptr) {
        return;
    }
    // The new stamp is remembered before the message is posted. Positions with older stamps that
    // arrive later are then refused by VKT_SetPlayPosition_Dn and cannot pull the cursor back.
    const std::int32_t Stamp = VKTpPlayPositionCounter->VKT_Increment();
    VKTLastPlayPositionStamp = Stamp;
    // A value beyond the 30 bits would wrap into another position: it is cut to the largest.
    const int Clamped = std::clamp(value, 0, kMaxPlayPositionValue);
    // Source and value share one parameter, so the value must fit its 30 bits; the clamp above
    // also turns a negative value into 0. The stamp travels in the other parameter.
    VKTpVeltrinoDoc->VKT_PostMessage(
        VKT_SETPLAYPOSITION_UP, VKT_MakeSetPlayPositionWParam(source, static_cast<std::uint32_t>(Clamped)),
        Stamp);
}

// ---- Cursors

void VKTScoreView::VKT_UseStandardCursor(plat::UINT CursorId) {
    VKT_ROUTINE_INFO();
    // At most one of the two cursor ids is set, 0 meaning none. Clearing the other one matters
    // because OnSetCursor looks at VKTMyCursorId first and would go on showing it.
    VKTMyCursorId = 0;
    VKTStandardCursorName = CursorId;
    plat::SetCursor(plat::LoadStandardCursor(CursorId));
}

void VKTScoreView::VKT_UseMyCursor(int CursorResourceId) {
    VKT_ROUTINE_INFO();
    VKTStandardCursorName = 0;
    VKTMyCursorId = CursorResourceId;
    // The cursor changes at once, without waiting for the mouse to move; the stored id lets
    // OnSetCursor choose the same one again afterwards.
    plat::SetCursor(plat::LoadCursor(static_cast<plat::UINT>(CursorResourceId)));
}

bool VKTScoreView::OnSetCursor(plat::Wnd* pWnd, plat::UINT nHitTest, plat::UINT message) {
    VKT_ROUTINE_INFO();
    // Only the client area uses the chosen cursor. Elsewhere, or with no cursor chosen, the base
    // class decides.
    if (nHitTest == plat::HTCLIENT) {
        if (VKTMyCursorId != 0) {
            plat::SetCursor(plat::LoadCursor(static_cast<plat::UINT>(VKTMyCursorId)));
            return true;
        }
        if (VKTStandardCursorName != 0) {
            plat::SetCursor(plat::LoadStandardCursor(VKTStandardCursorName));
            // True says the cursor is settled, so the base class is not asked and cannot replace
            // it.
            return true;
        }
    }
    return plat::ScrollBarView::OnSetCursor(pWnd, nHitTest, message);
}

bool VKTScoreView::VKTGetCursorPosInClient(plat::Point* pPoint) const {
    VKT_ROUTINE_INFO();
    plat::Point point{};
    // Without a window there are no client coordinates to convert to. On failure *pPoint keeps its
    // old value, because the work is done on a local copy.
    if (!HasWindow() || !plat::GetCursorPos(&point)) {
        return false;
    }
    ScreenToClient(&point);
    *pPoint = point;
    return true;
}
