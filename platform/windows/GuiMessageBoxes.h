// The GUI's message boxes: QMessageBox with the button set, icon and default button the flags
// name, owned by the window of the owner handle when that window is a widget. Serves the GUI
// thread only (boxes from other threads go to stderr with their default button).
#pragma once

#include "platform/core/MessageBox.h"

namespace plat {

class GuiMessageBoxes : public MessageBoxService {
public:
    // Installs itself for its lifetime.
    GuiMessageBoxes();
    ~GuiMessageBoxes() override;
    GuiMessageBoxes(const GuiMessageBoxes&) = delete;
    GuiMessageBoxes& operator=(const GuiMessageBoxes&) = delete;

    int Show(const MessageBoxRequest& request) override;

private:
    MessageBoxService* previous_ = nullptr;
};

} // namespace plat
