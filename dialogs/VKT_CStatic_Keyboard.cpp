/*
 * Keeps a count of sounding notes per key and turns the counts into colours in an off-screen
 * bitmap, which OnPaint copies to the window. VKT_NoteOnOff changes one count and redraws that
 * key, while clearing or switching keyboards redraws the whole shown range. VKTExtended and the
 * bitmap selected into the memory device context change together, so key spots, painting and
 * copying agree. Without that device context the counts still work, but nothing is drawn.
 */
#include "dialogs/VKT_CStatic_Keyboard.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTKeyboardGeometry.h"

#include "platform/drawing/GdiTypes.h"

VKT_CStatic_Keyboard::VKT_CStatic_Keyboard()
    : VKTBlackBrush(plat::RGB(0, 0, 0)), VKTGreenBrush(plat::RGB(0, 255, 0)),
      VKTGreyBrush(plat::RGB(192, 192, 192)), VKTWhiteBrush(plat::RGB(255, 255, 255)) {
    VKT_ROUTINE_INFO();
    VKTExtendedBitmap.LoadBitmap(kBitmapKeyboardExtended);
    VKT88Bitmap.LoadBitmap(kBitmapKeyboard88);
    // The bitmaps as loaded show every key released: the keys are drawn at the first note or clear.
    if (VKTMemoryDC.CreateCompatibleDC(nullptr)) {
        VKTMemoryDCMade = true;
        pVKTOldBitmap = VKTMemoryDC.SelectObject(&VKT88Bitmap);
        VKTExtendedBitmap.GetBitmap(&VKTExtendedInfo);
        VKT88Bitmap.GetBitmap(&VKT88Info);
    }
    SetPaintsItself(true);
}

VKT_CStatic_Keyboard::~VKT_CStatic_Keyboard() {
    VKT_ROUTINE_INFO();
    if (VKTMemoryDCMade) {
        // GDI can't delete a bitmap that is still selected into a device context, so the original
        // one goes back before the members are destroyed.
        VKTMemoryDC.SelectObject(pVKTOldBitmap);
    }
}

void VKT_CStatic_Keyboard::PreSubclassWindow() {
    VKT_ROUTINE_INFO();
    plat::Static::PreSubclassWindow();
}

plat::Rect VKT_CStatic_Keyboard::VKT_GetKeyRect(int PitchN) const {
    VKT_ROUTINE_INFO();
    // The mask wraps any number into 0 to 127: 130 gives key 2.
    return VKTKeySpot(PitchN & 0x7F, VKTExtended);
}

const plat::Bitmap& VKT_CStatic_Keyboard::VKT_GetShownBitmap() const {
    VKT_ROUTINE_INFO();
    return VKTExtended ? VKTExtendedBitmap : VKT88Bitmap;
}

void VKT_CStatic_Keyboard::VKT_DrawKey(int PitchN) {
    VKT_ROUTINE_INFO();
    if (!VKTMemoryDCMade) {
        return;
    }
    const plat::Brush* pBrush = &VKTWhiteBrush;
    // The order decides the colour: a sounding key is green whatever its kind, and a black key
    // outside the 88 stays black because grey is tested last.
    if (VKTNoteCounts[PitchN] > 0) {
        pBrush = &VKTGreenBrush;
    } else if (VKTIsBlackKey(PitchN)) {
        pBrush = &VKTBlackBrush;
    } else if (PitchN < kVKTLowest88Key || PitchN > kVKTHighest88Key) {
        pBrush = &VKTGreyBrush;
    }
    VKTMemoryDC.FillRect(VKT_GetKeyRect(PitchN), pBrush);
    Invalidate(true);
}

void VKT_CStatic_Keyboard::VKT_NoteOnOff(int PitchN, int On) {
    VKT_ROUTINE_INFO();
    vktcheck(PitchN >= 0 && PitchN <= 127);
    if (On != 0) {
        ++VKTNoteCounts[PitchN];
    } else if (VKTNoteCounts[PitchN] > 0) {
        // Overlapping notes need as many offs as ons: two ons and one off leave the count at 1 and
        // the key green. An off without an on is ignored.
        --VKTNoteCounts[PitchN];
    }
    if (VKTExtended || (PitchN >= kVKTLowest88Key && PitchN <= kVKTHighest88Key)) {
        VKT_DrawKey(PitchN);
    }
}

void VKT_CStatic_Keyboard::VKT_ClearAll() {
    VKT_ROUTINE_INFO();
    for (int& Count : VKTNoteCounts) {
        Count = 0;
    }
    VKT_UpdateAllKeysInBitmap();
}

int VKT_CStatic_Keyboard::VKT_ShowExtendedKeyboard(bool ShowExtendedKeyboard) {
    VKT_ROUTINE_INFO();
    VKTExtended = ShowExtendedKeyboard;
    if (VKTMemoryDCMade) {
        // Select first, then redraw: VKT_DrawKey paints into the selected bitmap, and the one
        // coming in still has the colours from when it was last shown.
        VKTMemoryDC.SelectObject(VKTExtended ? &VKTExtendedBitmap : &VKT88Bitmap);
    }
    VKT_UpdateAllKeysInBitmap();
    Invalidate(true);
    return VKTExtended ? VKTExtendedInfo.bmWidth : VKT88Info.bmWidth;
}

void VKT_CStatic_Keyboard::VKT_UpdateAllKeysInBitmap() {
    VKT_ROUTINE_INFO();
    const int First = VKTExtended ? 0 : kVKTLowest88Key;
    const int Last = VKTExtended ? NKeys - 1 : kVKTHighest88Key;
    for (int PitchN = First; PitchN <= Last; ++PitchN) {
        VKT_DrawKey(PitchN);
    }
}

void VKT_CStatic_Keyboard::OnPaint(plat::PaintDC* pDC) {
    VKT_ROUTINE_INFO();
    if (!VKTMemoryDCMade) {
        return;
    }
    const plat::BITMAP& Info = VKTExtended ? VKTExtendedInfo : VKT88Info;
    pDC->BitBlt(0, 0, Info.bmWidth, Info.bmHeight, &VKTMemoryDC, 0, 0, plat::SRCCOPY);
}
