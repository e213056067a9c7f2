/*
 * Differs from the page score's frame only in setting VKTScrolling, once the base is constructed.
 */
#include "app/VKTCFrameWndForScoreViewScrolling.h"

#include "foundation/VKTRoutineInfo.h"

VKTCFrameWndForScoreViewScrolling::VKTCFrameWndForScoreViewScrolling() {
    VKT_ROUTINE_INFO();
    VKTScrolling = true;
}

VKTCFrameWndForScoreViewScrolling::~VKTCFrameWndForScoreViewScrolling() {
    VKT_ROUTINE_INFO();
}
