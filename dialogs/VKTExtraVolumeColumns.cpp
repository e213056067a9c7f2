/*
 * Lets one button grow and shrink a section and its owner together, using the width that the first
 * showing measured for every later change, so that a show followed by a hide gives both windows
 * their old size back.
 */
#include "dialogs/VKTExtraVolumeColumns.h"

#include "foundation/VKTCWndPlus.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTScrollableDialog.h"

#include "platform/windows/Wnd.h"

VKTExtraVolumeColumns::VKTExtraVolumeColumns() {
    VKT_ROUTINE_INFO();
}

VKTExtraVolumeColumns::~VKTExtraVolumeColumns() {
    VKT_ROUTINE_INFO();
}

void VKTExtraVolumeColumns::VKTToggle(VKTScrollableDialog* pSection, plat::Wnd* pOwner, plat::Wnd* pButton,
                                      std::initializer_list<int> CaptionIds,
                                      const std::function<int()>& WidenRows) {
    VKT_ROUTINE_INFO();
    vktcheck(pSection != NULL && pOwner != NULL);
    Shown = !Shown;
    if (Shown) {
        // Hiding leaves the rows wide, so widening them again would add the width twice.
        if (!Measured) {
            Measured = true;
            ExtraWidth = WidenRows();
        }
        pSection->VKTAdjustWidth(ExtraWidth);
        VKTCWndPlus::VKTAdjustWidth(pOwner, ExtraWidth);
        if (pButton != nullptr) {
            pButton->SetWindowText("Less <<");
        }
    } else {
        // Shown starts as false, so a hide comes after at least one show and ExtraWidth is already
        // measured.
        pSection->VKTAdjustWidth(-ExtraWidth);
        VKTCWndPlus::VKTAdjustWidth(pOwner, -ExtraWidth);
        if (pButton != nullptr) {
            pButton->SetWindowText("More >>");
        }
    }
    for (const int CaptionId : CaptionIds) {
        if (plat::Wnd* pCaption = pOwner->GetDlgItem(CaptionId)) {
            pCaption->ShowWindow(Shown ? plat::SW_SHOW : plat::SW_HIDE);
        }
    }
}
