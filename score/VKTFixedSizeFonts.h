// The two fixed-size "Arial" fonts some views use for plain text: the screen one, 18 pixels high
// and 7 wide, made at start-up; the printer one, 18 points on the printer, made the first time a
// printer DC asks for it. GUI thread only.
#pragma once

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"

void VKTCreateFixedSizeFonts();
void VKTInitCFontFixedSizeForPrinterIfNecessary(plat::DC* pCDC);
// The printer font on a printing DC (made for it when it is first asked for), else the screen font.
plat::Font* VKTGetpCFontFixedSize(plat::DC* pCDC);
