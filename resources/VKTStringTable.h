// The program's string table: filled once at start-up (and by tests), before other threads start.
#pragma once

// Puts every text of the program's string table into the platform's table.
void VKT_FillStringTable();
