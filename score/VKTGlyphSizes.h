// The measured ink boxes of the codes VKTMinChar..VKTMaxChar of one music font on one device.
#pragma once

#include "score/VKTGlyphInfo.h"

class VKTGlyphSizes {
public:
    // Every record starts zeroed, so a query before the first measuring reads empty boxes.
    VKTGlyphSizes(int MinChar, int MaxChar);
    virtual ~VKTGlyphSizes();
    VKTGlyphSizes(const VKTGlyphSizes&) = delete;
    VKTGlyphSizes& operator=(const VKTGlyphSizes&) = delete;

    int VKTMinChar;
    int VKTMaxChar;
    VKTGlyphInfo* pVKTGlyphInfo;
};
