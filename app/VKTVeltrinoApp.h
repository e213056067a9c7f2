// The application object (one per process). GUI thread only.
#pragma once

#include "platform/core/Types.h"
#include "platform/framework/Application.h"
#include "playback/VKT_AllowedMidiEvents.h"

class VKTVeltrinoApp : public plat::Application {
public:
    VKTVeltrinoApp();
    ~VKTVeltrinoApp() override;

    // The "Extra features enabled" flag: gates saving, the editing commands and reading ".MID.TXT"
    // files. Callers read it afresh at every use; no side effect.
    bool VKTGetFeaturesEnabled() const { return VKTFeaturesEnabled; }
    void VKTSetFeaturesEnabled(bool Enabled) { VKTFeaturesEnabled = Enabled; }

    // Services of the output volumes, instrument patches and event filter windows. Until those
    // windows exist: the volumes are taken to be audible (no box), the system volumes are left as
    // they are, no device volume is known and an instrument change is not shown.
    bool VKTOutputVolumes_AreTheyOk(plat::HWND PlayDialog, bool* pFlagToLockDoc);
    void VKTSetSystemVolumeControls();
    bool VKTGetVolumeForMidiOutDeviceNFromVolumesDialog(plat::UINT DeviceN, plat::WORD* pVolume);
    void VKTMidiOutDevicesSelectionChanged();
    void VKTSetInstrumentForChannel(int ChannelN, int InstrumentN);
    // The event filter that the timer callback applies.
    VKT_AllowedMidiEvents* VKTGetpAllowedMidiEvents() { return &vVKT_AllowedMidiEvents; }
    // Semitones added to every note that is not on channel 10; 0, never changed.
    int VKTGetInitialTransposition() const { return VKTInitialTransposition; }
    // Whether the score turns a beat of repeated short chords into one chord with tremolo strokes
    // (for the tracks whose instrument asks for it). On at start; the score view's "Collapse
    // duplicate chords" command flips it and has the document analysed again.
    bool VKTGetCollapseDuplicateChords() const { return VKTCollapseDuplicateChords; }
    void VKTSetCollapseDuplicateChords(bool Collapse) { VKTCollapseDuplicateChords = Collapse; }

    // The application object, null while there is none or it is not this class.
    static VKTVeltrinoApp* VKTGetApp();

private:
    bool VKTFeaturesEnabled = false;
    VKT_AllowedMidiEvents vVKT_AllowedMidiEvents;
    int VKTInitialTransposition = 0;
    bool VKTCollapseDuplicateChords = true;
};
