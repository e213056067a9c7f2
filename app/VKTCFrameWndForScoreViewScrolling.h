// The frame of a scrolling score: the page score's frame, with the template's scrolling score view
// in its second column. GUI thread only.
#pragma once

#include "app/VKTCFrameWndForScoreView.h"

class VKTCFrameWndForScoreViewScrolling : public VKTCFrameWndForScoreView {
public:
    VKTCFrameWndForScoreViewScrolling();
    ~VKTCFrameWndForScoreViewScrolling() override;
};
