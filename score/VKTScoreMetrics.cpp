/*
 * Defines the layout's shared pixel distances, zero until something sets them.
 */
#include "score/VKTScoreMetrics.h"

int SCOREMETRICS_LT = 0;
int SCOREMETRICS_LD = 0;
int VKT_stave_gap = 0;
int VKT_gap_between_lines = 0;
