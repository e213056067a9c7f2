// The score view's manual beats: drawn over the music in XOR, added at a mark or at the point,
// moved with the drag line, deleted, and the beats added by listening shifted together.
#include "score/VKTScoreView.h"

#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTStatus.h"
#include "platform/drawing/DC.h"

// One value for the whole program, not one per view: a choice made in one score view also sets the
// note value of beats added by mouse in the others.
VKT_ManualBeatType VKTManualBeatTypeForMouse = VKTMANUALBEATTYPE_Crotchet;

// ---- Showing beats

void VKTScoreView::VKTShowManualBeats(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    if (VKTpVeltrinoDoc == nullptr || pDC == nullptr) {
        return;
    }
    const VKTVArray<VKT_ManualBeatInfo>* beats = VKTpVeltrinoDoc->VKTGet_varray_ManualBeatInfo();
    // The count stands for beats drawn in the window. If printing set it too, a beat still waiting
    // for its broadcast would be taken as already on screen and would be missing there until the
    // next painting.
    if (!pDC->IsPrinting()) {
        VKTNManualBeatsShown = beats->GetNUsed();
    }
    for (int k = 0; k < beats->GetNUsed(); ++k) {
        const VKT_ManualBeatInfo beat = *beats->GetAt(k);
        VKTShowManualBeatAtDtFromStart(pDC, beat.dtFromStart, beat.dtFromStart_Target, beat.AddedByListening);
    }
}

// A beat put in with the mouse (AddedByListening 0) gives one green line. One added by listening
// gives a red line at its own time and, only if its target differs, a yellow line at the target.
// With time 1000 and target 960 there are two lines and two entries in the line records, each
// entry holding the time it was drawn at.
void VKTScoreView::VKTShowManualBeatAtDtFromStart(plat::DC* pDC, int dtFromStart, int dtFromStart_Target,
                                                  int AddedByListening) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    if (pDC == nullptr || app == nullptr) {
        return;
    }
    // One line at a time: recorded on the line that shows it, then drawn so that drawing it again
    // takes it away.
    const auto DrawOneLine = [&](int dt, plat::Pen* pPen) {
        plat::Rect r;
        int LineN = -1;
        // A time that no line of music shows is neither recorded nor drawn. LineN is used as an
        // index only after this call has succeeded.
        if (!VKTDtFromStart2CRect(dt, &r, &LineN)) {
            return;
        }
        VKTNotePositionsForLine& line = VKTVArray_NotePositionsForLines[static_cast<std::size_t>(LineN)];
        *line.VKTVArray_ManualBeats.AppendNew() = VKTManualBeatOnScoreInfo{r.left, dt, AddedByListening};
        // The pen and the drawing mode are put back afterwards, so whatever is drawn next on this
        // DC does not inherit them.
        const int saved = pDC->SaveDC();
        pDC->SelectObject(pPen);
        pDC->SetROP2(plat::R2_NOTXORPEN);
        pDC->MoveTo(r.left, r.top);
        // LineTo leaves out its end point, so the extra 1 brings the line down to r.bottom itself:
        // from top 10 to bottom 50 it covers rows 10 to 50.
        pDC->LineTo(r.left, r.bottom + 1);
        pDC->RestoreDC(saved);
    };
    if (AddedByListening == 0) {
        // A beat added with the mouse counts where it was put.
        const int DtFromStart_Quantised = dtFromStart_Target;
        const int DtFromStart_Unquantised = dtFromStart;
        vktcheck(DtFromStart_Quantised == DtFromStart_Unquantised);
        DrawOneLine(dtFromStart, app->VKTGetpGreenPen());
        return;
    }
    DrawOneLine(dtFromStart, app->VKTGetpRedPen());
    if (dtFromStart_Target != dtFromStart) {
        DrawOneLine(dtFromStart_Target, app->VKTGetpYellowPen());
    }
}

void VKTScoreView::VKT_ManualBeatAdded_Dn(int dtFromStart, int AddedByListening) {
    VKT_ROUTINE_INFO();
    // A view that shows no page now (frozen, not yet painted, its marks out of date) draws the
    // beat at its next painting.
    if (VKTFrozen || !VKTMarksAreCurrent() || GetClientWidget() == nullptr || VKTpVeltrinoDoc == nullptr) {
        return;
    }
    // The window system here may paint before it hands over a posted broadcast: a painting since
    // the beat was added has drawn it already.
    if (VKTpVeltrinoDoc->VKTGet_varray_ManualBeatInfo()->GetNUsed() <= VKTNManualBeatsShown) {
        return;
    }
    ++VKTNManualBeatsShown;
    plat::ClientDC dc(GetClientWidget());
    if (dc.IsValid()) {
        // The time is passed as its own target too, so just one line appears, and the equality
        // check for mouse beats holds.
        VKTShowManualBeatAtDtFromStart(&dc, dtFromStart, dtFromStart, AddedByListening);
    }
}

// ---- Adding beats

void VKTScoreView::VKTAddManualBeatAtdtFromStart(int dtFromStart, VKT_ManualBeatType vVKT_ManualBeatType) {
    VKT_ROUTINE_INFO();
    if (VKTpVeltrinoDoc != nullptr) {
        VKTpVeltrinoDoc->VKTAddManualBeatAtdtFromStart(dtFromStart, vVKT_ManualBeatType, 0);
    }
}

void VKTScoreView::VKTAddManualBeatAtNearestMark(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    // The beat takes the mark's own time, not that of the pointer's position. With no mark under
    // the pointer nothing is added.
    const VKTNoteInfo* pMark = VKT_GetpMarkBeingPointedAt(point, nullptr);
    if (pMark != nullptr) {
        VKTAddManualBeatAtdtFromStart(pMark->dt_from_start, VKTManualBeatTypeForMouse);
    }
}

void VKTScoreView::VKTAddManualBeatAtPoint(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    const int dt = VKTGetDtFromStartFromCPoint(point);
    // -1 means that the point has no time in the music.
    if (dt != -1) {
        VKTAddManualBeatAtdtFromStart(dt, VKTManualBeatTypeForMouse);
    }
}

// ---- Moving one beat

void VKTScoreView::VKT_XORManualBeatBeingDragging() {
    VKT_ROUTINE_INFO();
    if (GetClientWidget() == nullptr) {
        return;
    }
    plat::ClientDC dc(GetClientWidget());
    if (!dc.IsValid()) {
        return;
    }
    if (!vVKTDragLine.PenMade) {
        vVKTDragLine.pen.CreatePen(plat::PS_SOLID, 2, plat::RGB(64, 64, 64));
        vVKTDragLine.PenMade = true;
    }
    const int saved = dc.SaveDC();
    dc.SelectObject(&vVKTDragLine.pen);
    // The mode writes NOT (screen XOR pen). For one colour channel, white 255 with the pen's 64
    // gives 64, and a second pass over that 64 gives 255 again.
    dc.SetROP2(plat::R2_NOTXORPEN);
    dc.MoveTo(vVKTDragLine.x, vVKTDragLine.top_y);
    dc.LineTo(vVKTDragLine.x, vVKTDragLine.bottom_y + 1);
    dc.RestoreDC(saved);
}

void VKTScoreView::VKT_StartDraggingManualBeat(const VKTManualBeatOnScoreInfo& beat, int LineNOfMusic) {
    VKT_ROUTINE_INFO();
    const VKTNotePositionsForLine* line = VKTGetpLineOfMusic(LineNOfMusic);
    if (line != nullptr) {
        vVKTDragLine.top_y = line->top_y;
        vVKTDragLine.bottom_y = line->bottom_y;
    }
    // The beat was recorded with the x it was drawn at in the window, so it needs no conversion
    // here, unlike a mark's x.
    vVKTDragLine.x = beat.x;
    VKT_XORManualBeatBeingDragging();
}

// Erases the line at its old place before any of its coordinates change, then draws it at the new
// one. Over a mark the line snaps to the mark and takes the height of that line of music;
// elsewhere it follows the pointer and keeps the height it had.
void VKTScoreView::VKTDragManualBeat(const plat::Point& point, const VKTNoteInfo* pMark, int LineNOfMusic) {
    VKT_ROUTINE_INFO();
    VKT_XORManualBeatBeingDragging();
    if (pMark != nullptr) {
        const VKTNotePositionsForLine* line = VKTGetpLineOfMusic(LineNOfMusic);
        if (line != nullptr) {
            vVKTDragLine.top_y = line->top_y;
            vVKTDragLine.bottom_y = line->bottom_y;
        }
        vVKTDragLine.x = VKTClientXFromLineX(pMark->x);
    } else {
        vVKTDragLine.x = point.x;
    }
    VKT_XORManualBeatBeingDragging();
}

void VKTScoreView::VKTDropManualBeat(const VKTManualBeatOnScoreInfo& beat, const plat::Point& point,
                                     const VKTNoteInfo* pMark) {
    VKT_ROUTINE_INFO();
    // The drag line goes before anything can return early, so a drop at a point without a time
    // leaves the beat where it was and no line behind.
    VKT_XORManualBeatBeingDragging();
    const int dt = pMark != nullptr ? pMark->dt_from_start : VKTGetDtFromStartFromCPoint(point);
    if (dt == -1 || VKTpVeltrinoDoc == nullptr) {
        return;
    }
    // The old beat is looked up by its recorded time before the new one exists, so a drop close by
    // cannot make the search find the new beat. The new beat gets the note value chosen for the
    // mouse now, not the one the old beat had.
    VKTpVeltrinoDoc->VKT_DeleteManualBeatNearDtFromStart(beat.dtFromStart);
    VKTAddManualBeatAtdtFromStart(dt, VKTManualBeatTypeForMouse);
}

// Ends a drag without a drop: only the line is erased, and the document keeps the beat as it was.
void VKTScoreView::VKTFailedToDropManualBeat() {
    VKT_ROUTINE_INFO();
    VKT_XORManualBeatBeingDragging();
}

void VKTScoreView::VKT_DeleteManualBeat(const VKTManualBeatOnScoreInfo& beat) {
    VKT_ROUTINE_INFO();
    if (VKTpVeltrinoDoc != nullptr) {
        VKTpVeltrinoDoc->VKT_DeleteManualBeat(&beat);
    }
}

// ---- The beats added by listening, together

void VKTScoreView::VKTDragManualBeatsAddedByListening(const plat::Point& point,
                                                      const VKTManualBeatOnScoreInfo& beat) {
    VKT_ROUTINE_INFO();
    const int dt = VKTGetDtFromStartFromCPoint(point);
    if (dt == -1 || VKTpVeltrinoDoc == nullptr) {
        return;
    }
    // Nothing moves while dragging; the status bar only shows how well the shift would fit.
    // Holding the beat of time 1000 at a point of time 1030 tries a shift of 30.
    VKT_SetStatusText("%g", VKTpVeltrinoDoc->VKT_MeanDistanceToNoteStarts(dt - beat.dtFromStart));
}

void VKTScoreView::VKTDropManualBeatsAddedByListening(const VKTManualBeatOnScoreInfo& beat,
                                                      const plat::Point& point) {
    VKT_ROUTINE_INFO();
    const int dt = VKTGetDtFromStartFromCPoint(point);
    if (dt == -1 || VKTpVeltrinoDoc == nullptr) {
        return;
    }
    // The distance the held beat was dragged becomes the one shift handed to the document for the
    // beats added by listening. From 1000 to 970 it is -30, which is towards the start.
    VKTpVeltrinoDoc->VKT_DropManualBeatsAddedByListening(dt - beat.dtFromStart);
}
