// The main frame's toolbar 128 (29 buttons of 16 x 15 pixels in 10 groups) with its button strip,
// bitmap 128, and the program's icon 128. Called once at start-up, on the GUI thread, before the
// main frame is made.
#pragma once

void VKTRegisterToolBar();
void VKTRegisterIcon();
