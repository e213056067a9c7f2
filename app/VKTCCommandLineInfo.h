// The command-line record of the application: each argument goes to one callback of the
// application, which opens files or acts on flags.
#pragma once

#include "platform/framework/CommandLineInfo.h"

class VKTVeltrinoApp;

class VKTCCommandLineInfo : public plat::CommandLineInfo {
public:
    using Callback = void (VKTVeltrinoApp::*)(const char* text, plat::BOOL bFlag, plat::BOOL bLast);

    void VKTNoteVKTVeltrinoApp(VKTVeltrinoApp* pApp, Callback pCallback);
    // Calls the callback on the application with the same arguments; nothing else.
    void ParseParam(const char* text, plat::BOOL bFlag, plat::BOOL bLast) override;

private:
    VKTVeltrinoApp* pVKTVeltrinoApp = nullptr;
    Callback pVKTCallback = nullptr;
};
