#include "score/VKTScoreMetrics.h"

int SCOREMETRICS_LG = 0;
int SCOREMETRICS_LT = 0;
int SCOREMETRICS_LD = 0;
int VKT_stave_gap = 0;
int VKT_gap_between_lines = 0;
int VKT_clef_width = 0;
int VKT_ledger_line_overhang = 0;
int VKT_ledger_line_length = 0;
int VKT_spacing_width = 0;
int VKT_symbol_gap = 0;
