// The code points of the music font that the score draws (each glyph at U+F000 + code in the font).
#pragma once

inline constexpr int VKT_SYMBOL_BLACK_HEAD = 207;
inline constexpr int VKT_SYMBOL_WHITE_HEAD = 250;
inline constexpr int VKT_SYMBOL_WHOLE_NOTE = 119;
inline constexpr int VKT_SYMBOL_BREVE = 87;
inline constexpr int VKT_SYMBOL_FLAG_STEM_UP = 157;
inline constexpr int VKT_SYMBOL_FLAG_STEM_DOWN = 156;
inline constexpr int VKT_SYMBOL_DOT = 46;
// Only its width is used: the spacing unit and the stem width.
inline constexpr int VKT_SYMBOL_SPACING = 124;
// Time-signature digits 0-9 at 48-57; small digits 0-9 (bar and tuplet numbers) at 144-153.
inline constexpr int VKT_SYMBOL_TIME_DIGIT_0 = 48;
inline constexpr int VKT_SYMBOL_SMALL_DIGIT_0 = 144;
inline constexpr int VKT_SYMBOL_TREBLE_CLEF = 154;
inline constexpr int VKT_SYMBOL_BASS_CLEF = 155;
inline constexpr int VKT_SYMBOL_C_CLEF = 159;
inline constexpr int VKT_SYMBOL_TREBLE_8VB_CLEF = 16;
inline constexpr int VKT_SYMBOL_BASS_8VB_CLEF = 17;
inline constexpr int VKT_SYMBOL_BREVE_REST = 227;
inline constexpr int VKT_SYMBOL_WHOLE_REST = 158;
inline constexpr int VKT_SYMBOL_MINIM_REST = 238;
inline constexpr int VKT_SYMBOL_CROTCHET_REST = 206;
inline constexpr int VKT_SYMBOL_QUAVER_REST = 228;
inline constexpr int VKT_SYMBOL_SEMIQUAVER_REST = 197;
inline constexpr int VKT_SYMBOL_DEMISEMIQUAVER_REST = 168;
inline constexpr int VKT_SYMBOL_HEMIDEMISEMIQUAVER_REST = 244;
// A note or rest of a value the score cannot show (also the hundred-twenty-eighth rest).
inline constexpr int VKT_SYMBOL_UNKNOWN_VALUE = 226;
inline constexpr int VKT_SYMBOL_DOUBLE_FLAT = 186;
inline constexpr int VKT_SYMBOL_FLAT = 98;
inline constexpr int VKT_SYMBOL_NATURAL = 110;
inline constexpr int VKT_SYMBOL_SHARP = 35;
inline constexpr int VKT_SYMBOL_DOUBLE_SHARP = 220;
inline constexpr int VKT_SYMBOL_CAUTIONARY_FLAT = 21;
inline constexpr int VKT_SYMBOL_CAUTIONARY_NATURAL = 20;
inline constexpr int VKT_SYMBOL_CAUTIONARY_SHARP = 19;
