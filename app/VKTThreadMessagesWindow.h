// The application's receiver of the messages that other code posts to the program's main thread.
// A hidden window of the GUI thread rather than the thread's own queue: a post to a window is
// handled in every loop that runs there, so none is lost while a modal dialog or a message box
// runs. GUI thread only (posting: any thread).
#pragma once

#include "platform/messages/HiddenWindow.h"

class VKTVeltrinoApp;

class VKTThreadMessagesWindow : public plat::HiddenWindow {
public:
    explicit VKTThreadMessagesWindow(VKTVeltrinoApp* pApp);

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    VKTVeltrinoApp* VKTpApp;
};
