// The application object (one per process). GUI thread only.
#pragma once

#include "platform/Application.h"

class VKTVeltrinoApp : public plat::Application {
public:
    VKTVeltrinoApp();
    ~VKTVeltrinoApp() override;

    // The "Extra features enabled" flag: gates saving, the editing commands and reading ".MID.TXT"
    // files. Callers read it afresh at every use; no side effect.
    bool VKTGetFeaturesEnabled() const { return VKTFeaturesEnabled; }
    void VKTSetFeaturesEnabled(bool Enabled) { VKTFeaturesEnabled = Enabled; }

    // The application object, null while there is none or it is not this class.
    static VKTVeltrinoApp* VKTGetApp();

private:
    bool VKTFeaturesEnabled = false;
};
