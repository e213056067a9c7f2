/*
 * Pairs SaveDC on construction with RestoreDC on destruction; pDC must outlive the object.
 */
#include "dialogs/VKT_CSaveDC.h"

#include "foundation/VKTRoutineInfo.h"

VKT_CSaveDC::VKT_CSaveDC(plat::DC* pDC) : m_pDC(pDC), m_SavedState(pDC->SaveDC()) {
    VKT_ROUTINE_INFO();
}

VKT_CSaveDC::~VKT_CSaveDC() {
    VKT_ROUTINE_INFO();
    m_pDC->RestoreDC(m_SavedState);
}
