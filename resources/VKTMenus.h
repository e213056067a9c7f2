// The program's menus as templates for the platform's menus: 128 (the main frame's bar while no
// document window is active), 171 (the document windows' bar) and 181 (the track list's popup).
// Called once at start-up, on the GUI thread, before the main frame is made.
#pragma once

void VKTRegisterMenus();
