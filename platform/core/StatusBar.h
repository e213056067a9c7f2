// The status bar as the program sees it: the text of its first pane. The main frame implements it;
// tests record it.
#pragma once

#include "platform/core/String.h"

namespace plat {

class StatusBar {
public:
    virtual ~StatusBar() = default;
    // GUI thread only.
    virtual void SetFirstPaneText(const String& text) = 0;
};

} // namespace plat
