/*
 * Edits a system-exclusive message as hex text. VKTShowRecord sets up the font and the resize
 * rules and turns the record's bytes into text; VKTAcceptValues parses the edit's content and
 * changes the record only if it passes. The sizing handlers let the base act first and then apply
 * the resize rules.
 */
#include "dialogs/VKT_SysexEvent_Dialog.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKT_HexCEditLayout.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTDataBlock.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"

namespace {
// The last byte of every system-exclusive message.
constexpr VKT_CharForData kEndOfExclusive = 0xF7;
} // namespace

VKT_SysexEvent_Dialog::VKT_SysexEvent_Dialog(VKT_SysexEvent_Dialog_Info* pInfo, VKTVeltrinoDoc* pDocument,
                                             plat::Wnd* pParent)
    : VKTEventEditorDialog(kIddSysexEvent, &pInfo->dtFromStartOfEvent, &pInfo->TimeInfoMode, pDocument,
                           pParent),
      pVKTInfo(pInfo) {
    VKT_ROUTINE_INFO();
}

VKT_SysexEvent_Dialog::~VKT_SysexEvent_Dialog() {
    VKT_ROUTINE_INFO();
}

void VKT_SysexEvent_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTEventEditorDialog::DoDataExchange(pDX);
    // Attached before the text exchange, so vHexEdit is already tied to the control when the text
    // arrives.
    plat::DDX_Control(pDX, kIdcSysexEventData, vHexEdit);
    plat::DDX_Text(pDX, kIdcSysexEventData, VKTText);
}

void VKT_SysexEvent_Dialog::VKTShowRecord() {
    VKT_ROUTINE_INFO();
    // The size is in tenths of a point, so 100 means 10 points. The fixed-width face keeps the hex
    // columns aligned, and the font is a member because the control uses it without owning it.
    vktcheck(VKTFont.CreatePointFont(100, "Courier New"));
    vHexEdit.SetFont(&VKTFont);
    if (const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp()) {
        SetIcon(pApp->VKTGetIcon(), true);
    }
    vVKT_ResizableWindowInfo.VKT_Init(this);
    vVKT_ResizableWindowInfo.VKT_Adjust(plat::IDOK, VKT_ResizableWindowInfo::VKT_MoveRight);
    vVKT_ResizableWindowInfo.VKT_Adjust(plat::IDCANCEL, VKT_ResizableWindowInfo::VKT_MoveRight);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcTimeInfoPlaceholder, VKT_ResizableWindowInfo::VKT_MoveDown);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcSysexEventData,
                                        VKT_ResizableWindowInfo::VKT_StretchWidthAndHeight);
    // Follows the same rule as its placeholder above, so the two stay together when the height
    // changes.
    vVKT_ResizableWindowInfo.VKT_Adjust(VKTGetTimeInfo(), VKT_ResizableWindowInfo::VKT_MoveDown);
    vVKT_ResizableWindowInfo.VKT_SetMinimumSize(kIdcSysexEventMinimumSize);
    VKTText = VKT_HexCEditTextOfBytes(pVKTInfo->buffer.get(), pVKTInfo->length);
}

bool VKT_SysexEvent_Dialog::VKTAcceptValues() {
    VKT_ROUTINE_INFO();
    // Parsed into a local block, so a refused text leaves the record as it was.
    VKTDataBlock Block;
    if (!vHexEdit.VKT_GetValue(&Block)) {
        return false;
    }
    const int NBytes = static_cast<int>(Block.GetNBytes());
    // The empty case is tested first, as it would otherwise index byte -1. F0 43 F7 gives 3 bytes
    // with F7 at index 2 and passes; F0 43 is refused.
    if (NBytes == 0 || Block.GetData()[NBytes - 1] != kEndOfExclusive) {
        return false;
    }
    pVKTInfo->VKTSetData(NBytes, Block.GetData());
    return true;
}

void VKT_SysexEvent_Dialog::OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) {
    VKT_ROUTINE_INFO();
    VKTEventEditorDialog::OnGetMinMaxInfo(lpMMI);
    vVKT_ResizableWindowInfo.VKT_OnGetMinMaxInfo(lpMMI);
}

plat::UINT VKT_SysexEvent_Dialog::OnNcHitTest(plat::Point point) {
    VKT_ROUTINE_INFO();
    return vVKT_ResizableWindowInfo.VKT_OnNcHitTest(VKTEventEditorDialog::OnNcHitTest(point));
}

void VKT_SysexEvent_Dialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKTEventEditorDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

void VKT_SysexEvent_Dialog::OnSizing(plat::UINT fwSide, plat::Rect* pRect) {
    VKT_ROUTINE_INFO();
    VKTEventEditorDialog::OnSizing(fwSide, pRect);
    vVKT_ResizableWindowInfo.VKT_OnSizing(fwSide, pRect);
}
