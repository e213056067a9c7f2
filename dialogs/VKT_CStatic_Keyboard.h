// The keyboard window's piano: an 88-key keyboard (keys 21 to 108) or an extended one of all 128
// keys, shown from the program's two bitmaps (resources/VKTBitmaps.h). It counts the notes
// sounding on each key and paints each key's spot into the bitmap shown: green while its count is
// above 0, otherwise the released key's colour (black, white, or grey on the white keys outside
// the 88). The control copies the bitmap to the screen when it paints. GUI thread only.
#pragma once

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/windows/Static.h"

class VKT_CStatic_Keyboard : public plat::Static {
public:
    static constexpr int NKeys = 128;

    VKT_CStatic_Keyboard();
    ~VKT_CStatic_Keyboard() override;

    // Key number 0 to 127 (a check fails otherwise). A nonzero On counts one more note on the key,
    // 0 one fewer (never below 0); the key is redrawn, except that the 88-key keyboard only
    // counts keys outside its range.
    void VKT_NoteOnOff(int PitchN, int On);
    // Every count to 0, every key shown released.
    void VKT_ClearAll();
    // Shows the extended or the 88-key bitmap; returns the width of the bitmap now shown.
    int VKT_ShowExtendedKeyboard(bool ShowExtendedKeyboard);
    void VKT_UpdateAllKeysInBitmap();

    int VKT_GetNoteCount(int PitchN) const { return VKTNoteCounts[PitchN & 0x7F]; }
    bool VKT_IsExtended() const { return VKTExtended; }
    // The key's spot in the pixels of the bitmap shown.
    plat::Rect VKT_GetKeyRect(int PitchN) const;
    // The bitmap as shown now: the 88-key or the extended one, the keys painted into it.
    const plat::Bitmap& VKT_GetShownBitmap() const;

protected:
    void PreSubclassWindow() override;
    void OnPaint(plat::PaintDC* pDC) override;

private:
    void VKT_DrawKey(int PitchN);

    int VKTNoteCounts[NKeys] = {};
    plat::BITMAP VKTExtendedInfo{};
    plat::BITMAP VKT88Info{};
    plat::Bitmap* pVKTOldBitmap = nullptr;
    plat::Bitmap VKTExtendedBitmap;
    plat::Bitmap VKT88Bitmap;
    plat::Brush VKTBlackBrush;
    plat::Brush VKTGreenBrush;
    plat::Brush VKTGreyBrush;
    plat::Brush VKTWhiteBrush;
    plat::MemoryDC VKTMemoryDC;
    bool VKTMemoryDCMade = false;
    bool VKTExtended = false;
};
