// A window that is never shown: a QObject (not a widget) living on the thread that made it, with a
// window identity that receives posted messages there. The message routers are hidden windows.
#pragma once

#include "platform/messages/Window.h"

#include <QObject>

namespace plat {

class HiddenWindow : public QObject, public Window {
public:
    HiddenWindow() = default;
    ~HiddenWindow() override;
};

} // namespace plat
