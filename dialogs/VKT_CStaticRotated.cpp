#include "dialogs/VKT_CStaticRotated.h"

#include "foundation/VKTRoutineInfo.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

VKT_CStaticRotated::VKT_CStaticRotated() {
    VKT_ROUTINE_INFO();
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
    // The static writes its text upwards itself, in the font the rotated one is made from: a
    // self-painted label could not reach past its rectangle, and the names' descenders stand out
    // of their narrow cells.
    if (pFont != nullptr && pFont->IsCreated()) {
        SetFont(pFont, false);
    }
    SetTextUpwards(true);
    plat::Static::PreSubclassWindow();
}

int VKT_CStaticRotated::VKT_GetTextYExtent() const {
    VKT_ROUTINE_INFO();
    plat::MemoryDC DisplayDC;
    DisplayDC.CreateCompatibleDC();
    return DisplayDC.GetTextExtent(GetWindowText()).cx;
}
