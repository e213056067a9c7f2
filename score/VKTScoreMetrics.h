// The score metrics that the line layout reads: pixel distances of the music font on the device
// being drawn, recomputed from the current glyph table whenever it changes. Plain globals shared by
// every score view; GUI thread only (paints never interleave).
#pragma once

extern int SCOREMETRICS_LT;       // staff line thickness
extern int SCOREMETRICS_LD;       // distance from one staff line to the next
extern int VKT_stave_gap;         // vertical gap between the staves of a line
extern int VKT_gap_between_lines; // added below one line of music before the next begins
