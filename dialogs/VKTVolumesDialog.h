// The output volumes dialog ("Veltrino - Output Volumes"): every volume outside the document that
// can keep the user from hearing a piece. The system mixer's Master (speakers) and SW Synth
// (synthesizer) lines with their "Enabled" boxes (a clear box is a muted line), one row per MIDI
// output device (volume slider, selection box, name), and the sysex master volume strip. It
// follows other programs' mixer changes through the mixer's change callback, keeps the volumes in
// the settings when its window is destroyed, and serves the play path: the check that something
// can be heard, the stored system volumes applied before a play, each device's volume.
// One dialog at most, in the application's slot. GUI thread only.
#pragma once

#include "dialogs/VKT_CSliderCtrl.h"
#include "dialogs/VKT_SysexVolume_ChildDialog.h"
#include "foundation/VKT_GenericModelessDialog.h"

#include "platform/core/String.h"
#include "platform/sound/AudioMixer.h"
#include "platform/windows/Button.h"
#include "platform/windows/Static.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
class FrameWnd;
}

// Each volume scale has its own type.
using VKTMIDIOUTDEVICE_VOLUME = std::uint16_t;         // a device volume handed to the devices, 0 to 0x7FFF
using VKTMIDIOUTDEVICE_MYSLIDERVOLUME = std::uint16_t; // a device slider's position
using VKTMIDIOUTDEVICE_SAVEDVOLUME = std::uint16_t;    // a device volume as stored
using VKTMYSLIDERSYSTEMVOLUME = std::uint32_t;         // a Master or SW Synth slider's position
using VKTSAVEDSYSTEMVOLUME = std::uint32_t;            // a system volume as stored
using VKTMIXERSYSTEMVOLUME = std::uint32_t;            // a mixer volume control's value
using VKTMIXERCONTROLID = std::uint32_t;
using VKTMIXERCOMPONENTTYPE = std::uint32_t;

// The conversions between the scales: all but the slider position's clamp keep the value.
inline VKTMIDIOUTDEVICE_MYSLIDERVOLUME
VKTMIDIOUTDEVICE_VOLUME2VKTMIDIOUTDEVICE_MYSLIDERVOLUME(VKTMIDIOUTDEVICE_VOLUME v) {
    return v;
}
inline VKTMIDIOUTDEVICE_VOLUME
VKTMIDIOUTDEVICE_MYSLIDERVOLUME2VKTMIDIOUTDEVICE_VOLUME(VKTMIDIOUTDEVICE_MYSLIDERVOLUME v) {
    return v;
}
inline VKTSAVEDSYSTEMVOLUME VKTMYSLIDERSYSTEMVOLUME2VKTSAVEDSYSTEMVOLUME(VKTMYSLIDERSYSTEMVOLUME v) {
    return v;
}
inline VKTMIXERSYSTEMVOLUME VKTMYSLIDERSYSTEMVOLUME2VKTMIXERSYSTEMVOLUME(VKTMYSLIDERSYSTEMVOLUME v) {
    return v;
}
VKTMIDIOUTDEVICE_MYSLIDERVOLUME VKT_CSliderCtrlPos2VKTMIDIOUTDEVICE_MYSLIDERVOLUME(int Pos);

class VKTVolumesDialog : public VKT_GenericModelessDialog {
public:
    // Creates the window from template 154, shows it when Show, and puts its top-right corner on
    // the top-right corner of pParent's client area. A null parent fails the check.
    VKTVolumesDialog(VKT_GenericModelessDialog** ppOwnerSlot, bool Show, plat::FrameWnd* pParent);
    ~VKTVolumesDialog() override;

    void VKTDisplayNow();
    // True when the settings let something be heard; else false with the reasons in *pWarning.
    bool VKTOutputVolumes_AreTheyOk(plat::String* pWarning);
    // Master, then SW Synth: a line whose "Enabled" box is ticked gets the slider's volume and is
    // unmuted; a line whose box is clear is left as it is.
    void VKTSetSystemVolumeControls();
    // The device's slider position, clamped to 0..32767; false (nothing stored) without its row.
    bool VKTGetVolumeForMidiOutDeviceN(plat::UINT MidiOutDeviceN,
                                       VKTMIDIOUTDEVICE_VOLUME* pMidiOutDeviceVolume);
    // Each device box shows whether its device is selected.
    void VKTMidiOutDevicesSelectionChanged();

    // The controls, for tests and the owner.
    VKT_CSliderCtrl* VKTGetMasterSlider() { return &vMasterSlider; }
    VKT_CSliderCtrl* VKTGetSWSynthSlider() { return &vSWSynthSlider; }
    plat::Button* VKTGetMasterCheckbox() { return &vMasterCheckbox; }
    plat::Button* VKTGetSWSynthCheckbox() { return &vSWSynthCheckbox; }
    int VKTGetNDeviceRows() const { return static_cast<int>(vDeviceSliders.size()); }
    VKT_CSliderCtrl* VKTGetDeviceSlider(int n) { return vDeviceSliders[static_cast<std::size_t>(n)].get(); }
    plat::Button* VKTGetDeviceCheckbox(int n) { return vDeviceCheckboxes[static_cast<std::size_t>(n)].get(); }
    plat::Static* VKTGetDeviceLabel(int n) { return vDeviceLabels[static_cast<std::size_t>(n)].get(); }
    VKT_SysexVolume_ChildDialog* VKTGetSysexStrip() { return &vSysexStrip; }

    // The stored volumes.
    static VKTMIDIOUTDEVICE_SAVEDVOLUME VKTReadSavedVolumeOfMidiOutDevice(int n);
    static void VKTWriteSavedVolumeOfMidiOutDevice(int n, VKTMIDIOUTDEVICE_SAVEDVOLUME Volume);
    static VKTSAVEDSYSTEMVOLUME VKTReadSavedVolumeOfSystemVolumeControl(const char* Name);
    static void VKTWriteSavedVolumeOfSystemVolumeControl(const char* Name, VKTSAVEDSYSTEMVOLUME Volume);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnDestroy() override;

private:
    // One system line's controls and what the mixer gave for them.
    struct SystemLine {
        VKTMIXERCONTROLID VolumeId = 0;
        VKTMIXERCONTROLID MuteId = 0;
        bool VolumeAvailable = false;
        bool MuteAvailable = false;
    };

    void OnOutputVolumesCheckbox_Master();
    void OnOutputVolumesCheckbox_SWSynth();
    void OnOutputVolumesCheckbox_System(plat::Button* pCheckbox, const SystemLine& Line);
    void VKTOnCommandRange(plat::UINT id);
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnMixerCtrlChange(plat::WPARAM wParam, plat::LPARAM lParam);
    void VKTInitialiseSystemControl(VKTMIXERCOMPONENTTYPE ComponentType, VKT_CSliderCtrl* pSlider,
                                    const char* Name, plat::Button* pCheckbox, SystemLine* pLine);
    void VKTSetSystemVolumeControl(plat::Button* pCheckbox, VKT_CSliderCtrl* pSlider, const SystemLine& Line);
    void VKTCreateDeviceRows();
    int VKTpScrollBar2MidiOutDeviceN(const plat::Wnd* pSlider) const;
    bool VKTGetStateOfMidiOutDevices() const;
    void VKTSaveSettings();

    // The mixer, through the layer.
    bool amdInitialize(plat::HWND hWnd);
    bool amdUninitialize();
    bool amdGetSystemControl(VKTMIXERCOMPONENTTYPE ComponentType, plat::MIXERCONTROL* pControl,
                             plat::DWORD ControlType);
    bool amdGetSystemValue(VKTMIXERCONTROLID ControlId, plat::DWORD Size, void* pValue);
    bool amdSetSystemValue(VKTMIXERCONTROLID ControlId, plat::DWORD Size, void* pValue);
    bool amdSetSystemVolume(VKTMIXERCONTROLID ControlId, VKTMIXERSYSTEMVOLUME Volume);
    bool amdSetSystemMute(VKTMIXERCONTROLID ControlId, bool Muted);
    static void VKTMixerChanged(plat::HMIXER Mixer, plat::DWORD ControlId, void* pContext);

    plat::Button vMasterCheckbox;
    plat::Button vSWSynthCheckbox;
    VKT_CSliderCtrl vMasterSlider;
    VKT_CSliderCtrl vSWSynthSlider;
    std::vector<std::unique_ptr<VKT_CSliderCtrl>> vDeviceSliders;
    std::vector<std::unique_ptr<plat::Button>> vDeviceCheckboxes;
    std::vector<std::unique_ptr<plat::Static>> vDeviceLabels;
    plat::HMIXER hMixer = plat::NullHMIXER;
    plat::HWND hCallbackWindow = plat::NullHWND;
    bool vSettingsSaved = false; // by OnDestroy, or by the destructor when the owner deletes the dialog
    SystemLine vMaster;
    SystemLine vSWSynth;
    VKT_SysexVolume_ChildDialog vSysexStrip;
};
