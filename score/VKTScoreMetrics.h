// The pixel distances every layout and painting step works in, derived from the music font on the
// device being drawn (VKTFontInfo::VKTCalculateVariousScoreMetrics recomputes them for the
// current glyph table). GUI thread only.
#pragma once

// The gap between two staff lines: the height of a black notehead.
extern int SCOREMETRICS_LG;
// The thickness of a staff line: a fifth of the gap, at least 1.
extern int SCOREMETRICS_LT;
// From one staff line to the next; one half-line is half of it.
extern int SCOREMETRICS_LD;

// The beam distances follow the line distance wherever they are used.
#define SCOREMETRICS_BD (SCOREMETRICS_LD * 3 / 4)
#define SCOREMETRICS_BT (SCOREMETRICS_LD / 2)
#define SCOREMETRICS_BG (SCOREMETRICS_BD - SCOREMETRICS_BT)

// The vertical gap between staves.
extern int VKT_stave_gap;
// Added below one line of music before the next begins.
extern int VKT_gap_between_lines;
// The width of the treble clef.
extern int VKT_clef_width;
// How far a ledger line reaches beyond the notehead on each side, and its whole length.
extern int VKT_ledger_line_overhang;
extern int VKT_ledger_line_length;
// A small horizontal spacing unit (also the stem width).
extern int VKT_spacing_width;
// The basic horizontal gap between symbols.
extern int VKT_symbol_gap;
