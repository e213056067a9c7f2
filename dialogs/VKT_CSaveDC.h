// Keeps a device context's drawing state for the length of a scope: saved when built, restored
// exactly when destroyed. Scopes nest; destroy them in reverse order of building (inner first), on
// the thread that built them, since each restore also discards every state saved after it.
#pragma once

#include "platform/drawing/DC.h"

class VKT_CSaveDC {
public:
    explicit VKT_CSaveDC(plat::DC* pDC);
    virtual ~VKT_CSaveDC();
    VKT_CSaveDC(const VKT_CSaveDC&) = delete;
    VKT_CSaveDC& operator=(const VKT_CSaveDC&) = delete;

private:
    plat::DC* m_pDC;
    int m_SavedState;
};
