/*
 * Installs the music font held in the program's resources and keeps six scaled fonts, three for
 * the screen and three for the printer. The first successful VKTIsFontReadyToUse builds all six
 * through VKT_change_note_size, and later zoom changes rebuild them the same way. The printer
 * fonts follow a recorded printer width, so the overload taking a DC has to run before printing.
 * VKTFontInfo is handed each new music font and must forget the printer one before it is deleted.
 */
#include "score/VKTMusicFont.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/Arithmetic.h"
#include "platform/drawing/Fonts.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/drawing/Resources.h"
#include "resources/VKTBinaryResources.h"
#include "score/VKTFontInfo.h"

int VKT_note_size = 96;

std::unique_ptr<plat::Font> VKT_Ascaled_music_screen_hfont;
std::unique_ptr<plat::Font> VKT_Ascaled_text_screen_hfont;
std::unique_ptr<plat::Font> VKT_Ascaled_small_text_screen_hfont;
std::unique_ptr<plat::Font> VKT_Ascaled_music_printer_hfont;
std::unique_ptr<plat::Font> VKT_Ascaled_text_printer_hfont;
std::unique_ptr<plat::Font> VKT_Ascaled_small_text_printer_hfont;

namespace {

bool fontInstalled = false;
plat::PrivateFontHandle fontHandle = 0;
// The printer's width in pixels, recorded before printing; 0 until then.
int printerHorzRes = 0;

constexpr char kTextFaceName[] = "Times New Roman";
// In screen pixels; the printer's text keeps this size whatever the note size is.
constexpr int kPrinterTextHeightOnScreen = 60;

// Every scaled font is made from one description; only the height and the face differ.
std::unique_ptr<plat::Font> MakeScaledFont(int height, const char* faceName) {
    auto font = std::make_unique<plat::Font>();
    const bool made = font->CreateFont(height, 0, 0, 0, plat::FW_NORMAL, false, false, false,
                                       plat::DEFAULT_CHARSET, plat::OUT_DEFAULT_PRECIS, plat::CLIP_EMBEDDED,
                                       plat::DEFAULT_QUALITY, plat::DEFAULT_PITCH, faceName);
    vktcheck(made);
    return font;
}

int ScreenHorzRes() {
    plat::MemoryDC screen;
    return screen.GetDeviceCaps(plat::HORZRES);
}

} // namespace

bool VKTIsFontReadyToUse() {
    VKT_ROUTINE_INFO_STATIC();
    if (fontInstalled) {
        return true;
    }
    if (VKTAddFontResourceOk()) {
        fontInstalled = true;
        // A change of 0 keeps the size and only builds the fonts, which must wait for the
        // installed face or another could be substituted.
        VKT_change_note_size(0);
    }
    return fontInstalled;
}

bool VKTAddFontMemResource() {
    VKT_ROUTINE_INFO_STATIC();
    const plat::HINSTANCE module = plat::AfxGetResourceHandle();
    const plat::HRSRC resource = plat::FindResource(module, VKT_MusicFontResourceId, VKT_BinaryResourceType);
    if (resource == nullptr) {
        return false;
    }
    const plat::HGLOBAL loaded = plat::LoadResource(module, resource);
    if (loaded == nullptr) {
        return false;
    }
    const void* bytes = plat::LockResource(loaded);
    if (bytes == nullptr) {
        return false;
    }
    plat::DWORD fontsInstalled = 0;
    fontHandle = plat::AddFontMemResource(bytes, plat::SizeofResource(module, resource), &fontsInstalled);
    plat::FreeResource(loaded);
    return fontHandle != 0;
}

bool VKTAddFontResourceOk() {
    VKT_ROUTINE_INFO_STATIC();
    return VKTAddFontMemResource();
}

void VKT_remove_font_resource() {
    VKT_ROUTINE_INFO_STATIC();
    // The pointer to the printer music font is dropped before the font goes, and the scaled fonts
    // go before the face they use is removed.
    VKTFontInfo::VKTGetMusicFontInfoForPrinter(nullptr);
    VKT_Ascaled_text_printer_hfont.reset();
    VKT_Ascaled_text_screen_hfont.reset();
    VKT_Ascaled_small_text_printer_hfont.reset();
    VKT_Ascaled_small_text_screen_hfont.reset();
    VKT_Ascaled_music_printer_hfont.reset();
    VKT_Ascaled_music_screen_hfont.reset();
    if (fontHandle != 0) {
        plat::RemoveFontMemResource(fontHandle);
        fontHandle = 0;
        // A later VKTIsFontReadyToUse will then install the font again.
        fontInstalled = false;
    }
}

void VKT_change_note_size(int delta) {
    VKT_ROUTINE_INFO_STATIC();
    VKT_note_size += delta;
    // From 96 a delta of -100 gives -4, which becomes 0.
    if (VKT_note_size < 0) {
        VKT_note_size = 0;
    }
    VKT_make_scaled_music_screen_font();
    VKT_make_scaled_music_printer_font();
}

void VKT_make_scaled_music_screen_font() {
    VKT_ROUTINE_INFO_STATIC();
    VKT_Ascaled_music_screen_hfont = MakeScaledFont(VKT_note_size, VKT_MusicFontFaceName);
    VKT_Ascaled_text_screen_hfont = MakeScaledFont(VKT_note_size, kTextFaceName);
    // A note size of 96 gives 19; one below 5 gives 0, the system's default height.
    VKT_Ascaled_small_text_screen_hfont = MakeScaledFont(VKT_note_size / 5, kTextFaceName);
    VKTFontInfo::VKTGetMusicFontInfoForScreen(VKT_Ascaled_music_screen_hfont.get());
}

void VKT_make_scaled_music_printer_font(plat::DC* pDC) {
    VKT_ROUTINE_INFO_STATIC();
    printerHorzRes = pDC->GetDeviceCaps(plat::HORZRES);
    VKT_make_scaled_music_printer_font();
}

void VKT_make_scaled_music_printer_font() {
    VKT_ROUTINE_INFO_STATIC();
    const int P = printerHorzRes;
    const int D = ScreenHorzRes();
    // With a printer 4800 pixels wide and a screen 1920 wide, text is 60 * 4800 / 1920 = 150 high,
    // small text 150 * 9 / 20 = 67, and note size 96 becomes 240. Before a width is recorded P is
    // 0 and all three heights are 0.
    const int textHeight = plat::MulDiv(kPrinterTextHeightOnScreen, P, D);
    // The remembered font goes with the font it points to.
    VKTFontInfo::VKTGetMusicFontInfoForPrinter(nullptr);
    VKT_Ascaled_music_printer_hfont =
        MakeScaledFont(plat::MulDiv(VKT_note_size, P, D), VKT_MusicFontFaceName);
    VKT_Ascaled_text_printer_hfont = MakeScaledFont(textHeight, kTextFaceName);
    VKT_Ascaled_small_text_printer_hfont = MakeScaledFont(textHeight * 9 / 20, kTextFaceName);
    VKTFontInfo::VKTGetMusicFontInfoForPrinter(VKT_Ascaled_music_printer_hfont.get());
}

void VKT_delete_scaled_music_printer_fonts() {
    VKT_ROUTINE_INFO_STATIC();
    // Must come first, or the remembered pointer would outlive its font. The recorded width stays,
    // so the next note size change makes printer fonts again.
    VKTFontInfo::VKTGetMusicFontInfoForPrinter(nullptr);
    VKT_Ascaled_music_printer_hfont.reset();
    VKT_Ascaled_text_printer_hfont.reset();
    VKT_Ascaled_small_text_printer_hfont.reset();
}
