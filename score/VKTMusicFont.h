// The music font: installed privately from the program's resources the first time a score is
// asked for, and the six scaled fonts made from it and the text face at the current note size, for
// the screen and for the printer. GUI thread only.
#pragma once

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"

#include <memory>

// The face name of the music font in the program's resources.
inline constexpr char VKT_MusicFontFaceName[] = "VKTMusicalSymbols";

// The height of the screen music font in pixels, the zoom of every score view: 96 at start, never
// below 0 (0 is the system's default height).
extern int VKT_note_size;

// Each owned here and made again whenever the fonts are rebuilt.
extern std::unique_ptr<plat::Font> VKT_Ascaled_music_screen_hfont;
extern std::unique_ptr<plat::Font> VKT_Ascaled_text_screen_hfont;
extern std::unique_ptr<plat::Font> VKT_Ascaled_small_text_screen_hfont;
extern std::unique_ptr<plat::Font> VKT_Ascaled_music_printer_hfont;
extern std::unique_ptr<plat::Font> VKT_Ascaled_text_printer_hfont;
extern std::unique_ptr<plat::Font> VKT_Ascaled_small_text_printer_hfont;

// Installs the font the first time (then builds the fonts at the current note size); true when
// it is installed. A failure installs nothing, and the next call tries again.
bool VKTIsFontReadyToUse();
// Finds, loads and installs the font resource; true when the font was installed.
bool VKTAddFontMemResource();
bool VKTAddFontResourceOk();
// Deletes the six scaled fonts and removes the installed font (the program's exit).
void VKT_remove_font_resource();
// Adds delta to the note size (0 at least), then rebuilds the screen and the printer fonts.
void VKT_change_note_size(int delta);
// The three screen fonts, and the screen music font measured into the screen glyph table.
void VKT_make_scaled_music_screen_font();
// Records the printer's width in pixels from pDC, then makes the three printer fonts.
void VKT_make_scaled_music_printer_font(plat::DC* pDC);
// The three printer fonts, scaled by the recorded printer width over the screen's; the printer
// music font is remembered for measuring at the next printer paint.
void VKT_make_scaled_music_printer_font();
// The end of printing: the three printer fonts go, and the printer music font is no longer
// remembered.
void VKT_delete_scaled_music_printer_fonts();
