// "Veltrino - Sysex Event": a system-exclusive message's data bytes as hex text, four bytes a line
// (no break after the last byte), in a hex edit that keeps that layout, and its time. The dialog can be
// resized: the text grows with it. OK takes the bytes only when the text parses and ends with F7 (else
// nothing happens) and then replaces the record's bytes by them. GUI thread only.
#pragma once

#include "dialogs/VKTEventEditorDialog.h"
#include "dialogs/VKT_EventDialogRecords.h"
#include "dialogs/VKT_HexCEdit.h"
#include "foundation/VKT_ResizableWindowInfo.h"

#include "platform/core/String.h"
#include "platform/drawing/GdiObjects.h"

class VKT_SysexEvent_Dialog : public VKTEventEditorDialog {
public:
    VKT_SysexEvent_Dialog(VKT_SysexEvent_Dialog_Info* pInfo, VKTVeltrinoDoc* pDocument,
                          plat::Wnd* pParent = nullptr);
    ~VKT_SysexEvent_Dialog() override;

    VKT_HexCEdit* VKTGetHexEdit() { return &vHexEdit; }
    const VKT_ResizableWindowInfo& VKTGetResizableWindowInfo() const { return vVKT_ResizableWindowInfo; }

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void VKTShowRecord() override;
    bool VKTAcceptValues() override;
    void OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) override;
    plat::UINT OnNcHitTest(plat::Point point) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnSizing(plat::UINT fwSide, plat::Rect* pRect) override;

private:
    VKT_HexCEdit vHexEdit;
    plat::String VKTText;
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
    plat::Font VKTFont;
    VKT_SysexEvent_Dialog_Info* pVKTInfo = nullptr;
};
