// The program's menus as templates for the platform's menus: 128 (the main frame's bar while no
// document window is active), 171 (the document windows' bar), 181 (the time-map lists' popup)
// and 182 (the track event list's popup).
// Called once at start-up, on the GUI thread, before the main frame is made.
#pragma once

void VKTRegisterMenus();
