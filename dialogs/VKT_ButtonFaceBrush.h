// The one brush of the button-face colour that every grey instrument picker fills with: the
// system's colour read once, the first time a picker asks (the application runs by then), and
// kept until the program ends. GUI thread only.
#pragma once

#include "platform/drawing/GdiObjects.h"

plat::Brush* VKT_GetButtonFaceBrush();
