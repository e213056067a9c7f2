#include "score/VKTFixedSizeFonts.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/GdiTypes.h"

namespace {

// Never destroyed: fonts must not outlive the application's font services at exit.
plat::Font& ScreenFont() {
    static plat::Font* const font = new plat::Font;
    return *font;
}

plat::Font& PrinterFont() {
    static plat::Font* const font = new plat::Font;
    return *font;
}

} // namespace

void VKTCreateFixedSizeFonts() {
    VKT_ROUTINE_INFO_STATIC();
    if (ScreenFont().IsCreated()) {
        return;
    }
    plat::LOGFONT logFont;
    logFont.lfHeight = 18;
    logFont.lfWidth = 7;
    logFont.lfWeight = plat::FW_NORMAL;
    logFont.lfCharSet = plat::DEFAULT_CHARSET;
    logFont.lfFaceName = "Arial";
    vktcheck(ScreenFont().CreateFontIndirect(logFont));
}

void VKTInitCFontFixedSizeForPrinterIfNecessary(plat::DC* pCDC) {
    VKT_ROUTINE_INFO_STATIC();
    if (PrinterFont().IsCreated()) {
        return;
    }
    vktcheck(PrinterFont().CreatePointFont(180, "Arial", pCDC->GetDeviceCaps(plat::LOGPIXELSY)));
}

plat::Font* VKTGetpCFontFixedSize(plat::DC* pCDC) {
    VKT_ROUTINE_INFO_STATIC();
    if (!pCDC->IsPrinting()) {
        return &ScreenFont();
    }
    // Made here too: a score printed before any arrange view would otherwise select a font never
    // made, and the DC would keep writing in the music font.
    VKTInitCFontFixedSizeForPrinterIfNecessary(pCDC);
    return &PrinterFont();
}
