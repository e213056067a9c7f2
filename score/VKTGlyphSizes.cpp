/*
 * Allocates one zeroed record per code, both ends included, so 0 to 255 gives 256, and frees them
 * on destruction.
 */
#include "score/VKTGlyphSizes.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

VKTGlyphSizes::VKTGlyphSizes(int MinChar, int MaxChar)
    : VKTMinChar(MinChar), VKTMaxChar(MaxChar), pVKTGlyphInfo(new VKTGlyphInfo[MaxChar - MinChar + 1]()) {
    VKT_ROUTINE_INFO();
    vktcheck(MinChar <= MaxChar);
}

VKTGlyphSizes::~VKTGlyphSizes() {
    VKT_ROUTINE_INFO();
    delete[] pVKTGlyphInfo;
}
