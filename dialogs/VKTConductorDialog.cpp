/*
 * Turns play positions into a beat number and a rotating hand. A published position is accepted
 * only if it is newer than the last one taken; its bar then selects the time signature, whose beat
 * length and beat count give the digit and the angle. The previous position, beat and angle are
 * kept between calls, so that texts are rewritten only on a change and the arc can start where the
 * hand last stood. VKTReset sets this state up and has to run before the first position is shown.
 */
#include "dialogs/VKTConductorDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

VKTConductorDialog::VKTConductorDialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc,
                                       plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddConductor, pParent), pVKTVeltrinoDoc(pDoc),
      pVKTTimeSignatures(pDoc->VKTGet_varray_time_signature()), VKTPen(plat::PS_SOLID, 5, plat::RGB(0, 0, 0)),
      vRouter(this, pDoc) {
    VKT_ROUTINE_INFO();
    // The font has to exist before Create, because OnInitDialog, which runs while the window is
    // being created, gives it to both number texts.
    VKTFont.CreateFont(150, 50, 0, 0, 500, false, false, false, plat::DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    VKTReset();
    vktcheck(Create(kIddConductor, pParent));
    ShowWindow(plat::SW_SHOW);
}

VKTConductorDialog::~VKTConductorDialog() {
    VKT_ROUTINE_INFO();
}

void VKTConductorDialog::VKTReset() {
    VKT_ROUTINE_INFO();
    // The analysis always leaves a first record at dt 0.
    vktcheck(pVKTTimeSignatures->GetNUsed() > 0);
    // The cursor points into the document's list, not at a copy, so it is valid only as long as
    // that list is not rebuilt.
    pVKTCursor = pVKTTimeSignatures->GetAt(0);
    pVKTShownTimeSignature = nullptr;
    VKTLastdt = 0;
    // Beats count from 1, so -1 matches none, and the null shown signature matches no record.
    // Together they make the first position write both texts.
    VKTLastBeat = -1;
    VKTLastAngle = 0;
}

void VKTConductorDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcConductorDrawingArea, VKTDrawingArea);
    plat::DDX_Control(pDX, kIdcConductorBeat, VKTBeat);
    plat::DDX_Control(pDX, kIdcConductorBeatsPerBar, VKTBeatsPerBar);
    plat::DDX_Text(pDX, kIdcConductorBeat, VKTBeatText);
    plat::DDX_Text(pDX, kIdcConductorBeatsPerBar, VKTBeatsPerBarText);
}

bool VKTConductorDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnInitDialog();
    // A control does not take ownership of its font, which is why VKTFont is a member and not a
    // local.
    VKTBeat.SetFont(&VKTFont, true);
    VKTBeatsPerBar.SetFont(&VKTFont, true);
    SetWindowText((plat::String("Conducting ") += pVKTVeltrinoDoc->GetTitle()).c_str());
    UpdateData(false);
    return true;
}

void VKTConductorDialog::VKT_SetPlayPosition_Dn(
    const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pRecord) {
    VKT_ROUTINE_INFO();
    VKT_PlayPositionInfo Copy;
    if (!vLastStamp.VKTTakeNewerPosition(pRecord, &Copy)) {
        return;
    }
    VKTShowPlayPosition(Copy.BarN, Copy.dtFromStart);
}

void VKTConductorDialog::VKTShowPlayPosition(int BarN, int dtFromStart) {
    VKT_ROUTINE_INFO();
    VKT_MoveToTimeSignatureForBarN(*pVKTTimeSignatures, &pVKTCursor, BarN);
    const int n = pVKTCursor->basic_info.n;
    const int dtPerBeat = pVKTCursor->dt_per_beat;
    // Both values are divisors below, so a zero would be a division by zero.
    vktcheck(n > 0 && dtPerBeat > 0);
    if (pVKTCursor != pVKTShownTimeSignature) {
        pVKTShownTimeSignature = pVKTCursor;
        VKTBeatsPerBarText.Format("%d", n);
        VKTBeatsPerBar.SetWindowText(VKTBeatsPerBarText.c_str());
    }
    // A position before the record's start (none the document publishes) counts as its start.
    const int d = std::max(dtFromStart - pVKTCursor->time_info.dt_from_start, 0);
    // With 480 dt per beat and 4 beats, d = 2640 is 5 whole beats; 5 % 4 = 1, so beat 2 of the
    // second bar is shown. The modulo by n makes the bar's own start unnecessary.
    const int Beat = (d / dtPerBeat) % n + 1;
    if (Beat != VKTLastBeat) {
        VKTLastBeat = Beat;
        VKTBeatText.Format("%d", Beat);
        VKTBeat.SetWindowText(VKTBeatText.c_str());
    }
    // The part of the beat already passed, as 0 to 359 degrees: 240 of 480 dt gives 180, the hand
    // pointing down. The product is formed in 64 bits because the remainder times 360 could
    // overflow an int.
    const int Angle = static_cast<int>(static_cast<long long>(d % dtPerBeat) * 360 / dtPerBeat);

    // Clearing the area repaints it at once, so the hand drawn next stays.
    VKTDrawingArea.SetWindowText("");
    plat::ClientDC DC(VKTDrawingArea.GetWidget());
    if (DC.IsValid()) {
        constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
        // Angles run clockwise from the top, so x takes the sine and y the cosine, and y is
        // subtracted later because pixel rows grow downwards. An angle of 90 gives the point (250,
        // 170).
        const int x0 = static_cast<int>(kRadius * std::sin(VKTLastAngle * kRadiansPerDegree));
        const int y0 = static_cast<int>(kRadius * std::cos(VKTLastAngle * kRadiansPerDegree));
        const int x1 = static_cast<int>(kRadius * std::sin(Angle * kRadiansPerDegree));
        const int y1 = static_cast<int>(kRadius * std::cos(Angle * kRadiansPerDegree));
        plat::Pen* pOldPen = DC.SelectObject(&VKTPen);
        DC.MoveTo(kCentreX, kCentreY);
        DC.LineTo(kCentreX + x1, kCentreY - y1);
        // An arc whose start and end points coincide is drawn as a full circle, so an unmoved hand
        // must draw none.
        if (Angle != VKTLastAngle) {
            // Arcs run counter-clockwise: the sweep from the old hand to the new one, clockwise when
            // the hand moved forward, is the arc from the new point to the old.
            const int xOld = kCentreX + x0;
            const int yOld = kCentreY - y0;
            const int xNew = kCentreX + x1;
            const int yNew = kCentreY - y1;
            // Going forward from 350 to 10 degrees this draws the 20 degrees across the top, not
            // the other 340. After a jump back the two points change places, so the sweep runs the
            // other way.
            if (VKTLastdt <= dtFromStart) {
                DC.Arc(kCentreX - kRadius, kCentreY - kRadius, kCentreX + kRadius, kCentreY + kRadius, xNew,
                       yNew, xOld, yOld);
            } else {
                DC.Arc(kCentreX - kRadius, kCentreY - kRadius, kCentreX + kRadius, kCentreY + kRadius, xOld,
                       yOld, xNew, yNew);
            }
        }
        VKTLastdt = dtFromStart;
        // The old pen goes back in before the DC is released, so that the dialog's pen is not left
        // selected in it.
        DC.SelectObject(pOldPen);
    }
    VKTLastAngle = Angle;
}
