#include "dialogs/VKT_CStaticRotated.h"

#include "dialogs/VKT_CSaveDC.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

VKT_CStaticRotated::VKT_CStaticRotated() {
    VKT_ROUTINE_INFO();
    SetPaintsItself(true);
}

VKT_CStaticRotated::~VKT_CStaticRotated() {
    VKT_ROUTINE_INFO();
}

bool VKT_CStaticRotated::VKT_Create(const char* Text, plat::DWORD Style, const plat::Rect& rect,
                                    plat::Wnd* pParent, plat::UINT Id) {
    VKT_ROUTINE_INFO();
    if (!CreateControl(plat::WC_STATIC, Text, Style, rect, pParent, Id)) {
        return false;
    }
    PreSubclassWindow();
    return true;
}

void VKT_CStaticRotated::PreSubclassWindow() {
    VKT_ROUTINE_INFO();
    const plat::Font* pFont = GetFont();
    if (pFont == nullptr || !pFont->IsCreated()) {
        pFont = plat::GetStockFont(plat::DEFAULT_GUI_FONT);
    }
    if (pFont == nullptr || !pFont->IsCreated()) {
        pFont = plat::GetStockFont(plat::ANSI_VAR_FONT);
    }
    plat::LOGFONT LogFont;
    if (pFont != nullptr && pFont->GetLogFont(&LogFont)) {
        LogFont.lfEscapement = 900;
        LogFont.lfOrientation = 900;
        RotatedFont.CreateFontIndirect(LogFont);
    }
    plat::Static::PreSubclassWindow();
}

int VKT_CStaticRotated::VKT_GetTextYExtent() const {
    VKT_ROUTINE_INFO();
    plat::MemoryDC DisplayDC;
    DisplayDC.CreateCompatibleDC();
    return DisplayDC.GetTextExtent(GetWindowText()).cx;
}

void VKT_CStaticRotated::OnPaint(plat::PaintDC* pDC) {
    VKT_ROUTINE_INFO();
    if (pDC == nullptr) {
        return;
    }
    const VKT_CSaveDC Saved(pDC);
    plat::Rect rect;
    GetClientRect(&rect);
    if (RotatedFont.IsCreated()) {
        pDC->SelectObject(&RotatedFont);
    }
    pDC->SetBkMode(plat::TRANSPARENT);
    const plat::String Text = GetWindowText();
    if (GetStyle() & plat::SS_RIGHT) {
        // Measured as unrotated text, its right edge is how far the rotated text reaches upwards.
        plat::Rect Measured = rect;
        pDC->DrawText(Text, &Measured, plat::DT_CALCRECT | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
        rect.top = Measured.right;
    } else {
        rect.top = rect.bottom;
    }
    pDC->DrawText(Text, &rect, plat::DT_NOCLIP | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
}
