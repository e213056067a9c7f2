// A classic hex dump of a block of bytes it does not own (the document's file image): sixteen
// bytes a line, "%08X  " with the line's address (the base plus 16 times the line number), the
// bytes in hex in four groups of four, then four blanks and the bytes as characters (a byte that
// is not a printable character below 128 shows as "."). A line is built from its own bytes only,
// so a paint costs the same anywhere in the block. GUI thread only.
#pragma once

#include "app/VKTVeltrinoTextScrollView.h"
#include "foundation/VKTData.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class VKTHexView : public VKTVeltrinoTextScrollView {
public:
    VKTHexView();
    ~VKTHexView() override;

    void OnInitialUpdate() override;

    // Shows NBytes bytes at pData with the address Base for the first; (NBytes + 15) / 16 lines.
    void VKTMoreInitInVKTHexView(const plat::String& Title, const unsigned char* pData, plat::DWORD NBytes,
                                 plat::DWORD Base);
    void VKTGetLine(int lineN, plat::String* pCString);

    plat::DWORD VKTGetNBytesShown() const { return NBytes; }
    plat::DWORD VKTGetBase() const { return Base; }

protected:
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) override;
    void Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) override;

private:
    VKTData vVKTData;
    plat::DWORD NBytes = 0;
    plat::DWORD Base = 0;
};
