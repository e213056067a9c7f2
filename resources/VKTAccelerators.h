// The program's accelerator table 128 (all virtual-key entries). Called once at start-up, on the
// GUI thread, before the main frame is made.
#pragma once

void VKTRegisterAccelerators();
