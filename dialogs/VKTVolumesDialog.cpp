/*
 * Shows and applies the output volumes: two system lines driven through the platform mixer, a
 * Sysex strip, and a row of slider, check box and label per MIDI output device, built at run time.
 * OnInitDialog opens the mixer before it looks up the system lines, because the lookups need
 * hMixer. User moves go out to the mixer or the device, and mixer changes come back as a posted
 * message that updates the controls. When the window goes, slider positions are stored in the
 * profile and the mixer is then closed.
 */
#include "dialogs/VKTVolumesDialog.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "foundation/VKT_MessageRouter.h"
#include "playback/MidiInOut.h"
#include "playback/VKT_SysexVolumeControllerSettings.h"
#include "resources/VKTDialogIds.h"

#include "platform/core/Profile.h"
#include "platform/drawing/DC.h"
#include "platform/framework/Frame.h"
#include "platform/messages/Messages.h"
#include "platform/windows/DataExchange.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr const char* kSystemSection = "SystemOutDevices";
constexpr const char* kDevicesSection = "MidiOutDevices";
// Stands for a missing profile entry. Being the largest int, it needs no special case: clamped, it
// gives a device the top slider position, and in a minimum with the mixer's current volume it
// gives way to the current one.
constexpr int kAbsent = 0x7FFFFFFF;
constexpr int kDeviceSliderMax = 32767;
constexpr int kDeviceSliderHeight = 20;
constexpr int kSysexLow = 4096;
const plat::Rect kSysexStripMargins{2, 15, 2, 6};

// One uniform channel, no multiple items, the value of Size bytes at pValue.
plat::MIXERCONTROLDETAILS OneValue(VKTMIXERCONTROLID ControlId, plat::DWORD Size, void* pValue) {
    plat::MIXERCONTROLDETAILS details;
    details.dwControlID = ControlId;
    details.cbDetails = Size;
    // Only the pointer is stored, so the caller's value must stay alive until the mixer call that
    // uses these details has returned.
    details.paDetails = pValue;
    return details;
}

} // namespace

// Brings a slider position into 0 to 32767 before the cast: -5 becomes 0 and 40000 becomes 32767.
VKTMIDIOUTDEVICE_MYSLIDERVOLUME VKT_CSliderCtrlPos2VKTMIDIOUTDEVICE_MYSLIDERVOLUME(int Pos) {
    return static_cast<VKTMIDIOUTDEVICE_MYSLIDERVOLUME>(std::clamp(Pos, 0, kDeviceSliderMax));
}

VKTVolumesDialog::VKTVolumesDialog(VKT_GenericModelessDialog** ppOwnerSlot, bool Show,
                                   plat::FrameWnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddVolumes, nullptr) {
    VKT_ROUTINE_INFO();
    vktcheck(pParent != nullptr);
    OnCommandId(kIdcVolumesMasterEnabled, [this] { OnOutputVolumesCheckbox_Master(); });
    OnCommandId(kIdcVolumesSWSynthEnabled, [this] { OnOutputVolumesCheckbox_SWSynth(); });
    OnCommandRange(kIdVolumesDeviceFirst, kIdVolumesDeviceLast,
                   [this](plat::UINT id) { VKTOnCommandRange(id); });
    vktcheck(Create(kIddVolumes, nullptr));
    const plat::Rect client = pParent->GetClientRectOnScreen();
    plat::Rect window;
    GetWindowRectInParent(&window);
    // Puts the window's top right corner at the top right of the frame's client area: with
    // client.right 1000 and a width of 300 the left edge is 700. The frame serves for placing
    // alone; Create gets no parent.
    MoveWindow(client.right - window.Width(), client.top, window.Width(), window.Height());
    if (Show) {
        ShowWindow(plat::SW_SHOWNORMAL);
    }
}

VKTVolumesDialog::~VKTVolumesDialog() {
    VKT_ROUTINE_INFO();
    // Deleted by its owner while the window lives (the base destroys the window only after this
    // part is gone): save and close the mixer now, while the controls still exist.
    if (!vSettingsSaved && GetSafeHwnd() != plat::NullHWND) {
        VKTSaveSettings();
        amdUninitialize();
    }
    // These objects go only after the save, which reads the positions from the sliders.
    vDeviceSliders.clear();
    vDeviceCheckboxes.clear();
    vDeviceLabels.clear();
}

void VKTVolumesDialog::VKTDisplayNow() {
    VKT_ROUTINE_INFO();
    ShowWindow(plat::SW_SHOWNORMAL);
}

void VKTVolumesDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcVolumesMasterEnabled, vMasterCheckbox);
    plat::DDX_Control(pDX, kIdcVolumesSWSynthEnabled, vSWSynthCheckbox);
    plat::DDX_Control(pDX, kIdcVolumesMasterSlider, vMasterSlider);
    plat::DDX_Control(pDX, kIdcVolumesSWSynthSlider, vSWSynthSlider);
}

bool VKTVolumesDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnInitDialog();
    UpdateData(false); // binds the controls
    vMasterSlider.EnableWindow(false);
    vSWSynthSlider.EnableWindow(false);
    vMasterCheckbox.EnableWindow(false);
    vSWSynthCheckbox.EnableWindow(false);
    // True also when there is no mixer device. The lookups then fail on the null hMixer and the
    // system controls stay disabled.
    if (amdInitialize(GetSafeHwnd())) {
        VKTInitialiseSystemControl(plat::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, &vMasterSlider, "Master",
                                   &vMasterCheckbox, &vMaster);
        VKTInitialiseSystemControl(plat::MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER, &vSWSynthSlider, "SWSynth",
                                   &vSWSynthCheckbox, &vSWSynth);
        UpdateData(false);
    }
    vSysexStrip.VKTCreateGenericChildDialog(this, kIdcVolumesSysexBox, 1, &kSysexStripMargins);
    VKTCreateDeviceRows();
    UpdateData(false);
    return true;
}

// Builds the device rows from the dialog's own layout: the row placeholders give the columns, the
// distance between the two system sliders gives the row pitch, and the dialog then grows to fit.
// Row n stands for MIDI output device n.
void VKTVolumesDialog::VKTCreateDeviceRows() {
    VKT_ROUTINE_INFO();
    const int N = VKT_MidiInOut::GetNMidiOutDevices();
    // Each device takes one id from the reserved range, so the count must fit it; zero devices is
    // allowed.
    vktcheck(N >= 0 && N <= kIdVolumesDeviceLast - kIdVolumesDeviceFirst + 1);
    auto childRect = [this](int id) {
        plat::Rect r;
        plat::Wnd* pChild = GetDlgItem(id);
        vktcheck(pChild != nullptr);
        pChild->GetWindowRectInParent(&r);
        return r;
    };
    const plat::Rect sliderColumn = childRect(kIdcVolumesRowSlider);
    const plat::Rect checkColumn = childRect(kIdcVolumesRowCheckBox);
    const plat::Rect labelColumn = childRect(kIdcVolumesRowLabel);
    const int pitch = childRect(kIdcVolumesSWSynthSlider).top - childRect(kIdcVolumesMasterSlider).top;
    VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
    vktcheck(pApp != nullptr);
    // A memory DC is enough to measure the names. The dialog font must be selected into it, or the
    // extents would not fit the labels, which use that font.
    plat::MemoryDC dc;
    vktcheck(dc.CreateCompatibleDC(nullptr));
    plat::Font* pOldFont = dc.SelectObject(&pApp->VKTDialogFont);
    int top = sliderColumn.top;
    for (int n = 0; n < N; ++n) {
        const plat::String name = VKT_MidiInOut::GetMidiOutDeviceName(n);
        const plat::Size text = dc.GetTextExtent(name);
        // Slider and check box share the id: scroll messages and clicks arrive by different
        // routes, and both lead back to device n.
        const plat::UINT id = static_cast<plat::UINT>(kIdVolumesDeviceFirst + n);
        // The slider first: GetDlgItem finds it before the check box of the same id.
        auto slider = std::make_unique<VKT_CSliderCtrl>();
        vktcheck(slider->CreateControl(
            plat::TRACKBAR_CLASS, "",
            plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::TBS_BOTH | plat::TBS_NOTICKS,
            plat::Rect{sliderColumn.left, top, sliderColumn.right, top + kDeviceSliderHeight}, this, id));
        slider->SetRange(0, kDeviceSliderMax, false);
        slider->SetPos(
            VKTMIDIOUTDEVICE_VOLUME2VKTMIDIOUTDEVICE_MYSLIDERVOLUME(VKTReadSavedVolumeOfMidiOutDevice(n)));
        auto checkbox = std::make_unique<plat::Button>();
        vktcheck(checkbox->CreateControl(
            plat::WC_BUTTON, "", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::BS_AUTOCHECKBOX,
            plat::Rect{checkColumn.left, top, checkColumn.right, top + text.cy}, this, id));
        checkbox->SetCheck(VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(n) ? plat::BST_CHECKED
                                                                           : plat::BST_UNCHECKED);
        auto label = std::make_unique<plat::Static>();
        vktcheck(label->CreateControl(
            plat::WC_STATIC, name.c_str(), plat::WS_CHILD | plat::WS_VISIBLE,
            plat::Rect{labelColumn.left, top, labelColumn.left + text.cx, top + text.cy}, this, 0));
        label->SetFont(&pApp->VKTDialogFont);
        // The three vectors grow together and keep device order, so one index serves for all of
        // them in the other methods.
        vDeviceSliders.push_back(std::move(slider));
        vDeviceCheckboxes.push_back(std::move(checkbox));
        vDeviceLabels.push_back(std::move(label));
        top += pitch;
    }
    dc.SelectObject(pOldFont);
    // The group box ends where the row after the last would begin; Close and the bottom move down.
    const int moved = (std::max(N, 1) - 1) * pitch;
    plat::Wnd* pBox = GetDlgItem(kIdcVolumesDevicesBox);
    plat::Rect box = childRect(kIdcVolumesDevicesBox);
    // Counted from the first slider's top: with a top of 100, 3 devices and a pitch of 25 the box
    // ends at 175. Close and the dialog's bottom move by the extra rows only, here 50, because the
    // layout already has room for one row; 0 or 1 device moves nothing.
    box.bottom = sliderColumn.top + std::max(N, 1) * pitch;
    pBox->MoveWindow(box);
    plat::Wnd* pClose = GetDlgItem(static_cast<int>(VKT_ID_CLOSEBUTTON));
    plat::Rect close = childRect(static_cast<int>(VKT_ID_CLOSEBUTTON));
    close.OffsetRect(0, moved);
    pClose->MoveWindow(close);
    plat::Rect window;
    GetWindowRectInParent(&window);
    MoveWindow(window.left, window.top, window.Width(), window.Height() + moved);
}

bool VKTVolumesDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                 plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == plat::MM_MIXM_CONTROL_CHANGE) {
        OnMixerCtrlChange(wParam, lParam);
        *pResult = 0;
        return true;
    }
    if (message == VKT_SCROLL) {
        OnVKT_SCROLL(wParam, lParam);
        *pResult = 0;
        return true;
    }
    return VKT_GenericModelessDialog::OnMessage(message, wParam, lParam, pResult);
}

void VKTVolumesDialog::OnDestroy() {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnDestroy();
    // While the window is being destroyed its child controls still exist, so the slider positions
    // can be read here. The flag set last keeps the destructor from repeating the save.
    VKTSaveSettings();
    amdUninitialize();
    vSettingsSaved = true;
}

// ---- The system lines.

void VKTVolumesDialog::VKTInitialiseSystemControl(VKTMIXERCOMPONENTTYPE ComponentType,
                                                  VKT_CSliderCtrl* pSlider, const char* Name,
                                                  plat::Button* pCheckbox, SystemLine* pLine) {
    VKT_ROUTINE_INFO();
    plat::MIXERCONTROL control;
    // Volume and mute are looked up apart, so a line may have one without the other. An Available
    // flag is set only when the control was found and its value read; the other methods test it
    // before they use the id.
    if (amdGetSystemControl(ComponentType, &control, plat::MIXERCONTROL_CONTROLTYPE_VOLUME)) {
        pLine->VolumeId = control.dwControlID;
        pSlider->SetRange(static_cast<int>(control.dwMinimum), static_cast<int>(control.dwMaximum), false);
        VKTMIXERSYSTEMVOLUME current = 0;
        if (amdGetSystemValue(pLine->VolumeId, sizeof current, &current)) {
            const VKTSAVEDSYSTEMVOLUME saved = VKTReadSavedVolumeOfSystemVolumeControl(Name);
            pSlider->EnableWindow(true);
            // Shows the lower of saved and current volume, so the slider doesn't start above the
            // present level: saved 50000 with current 30000 shows 30000. The mixer itself isn't
            // written here; VKTSetSystemVolumeControls does that.
            pSlider->SetPos(static_cast<int>(std::min<std::uint32_t>(saved, current)));
            pLine->VolumeAvailable = true;
        }
    }
    if (amdGetSystemControl(ComponentType, &control, plat::MIXERCONTROL_CONTROLTYPE_MUTE)) {
        pLine->MuteId = control.dwControlID;
        plat::DWORD muted = 0;
        if (amdGetSystemValue(pLine->MuteId, sizeof muted, &muted)) {
            pCheckbox->EnableWindow(true);
            // The box means enabled, the reverse of the mixer's mute value: a muted value of 0
            // checks it.
            pCheckbox->SetCheck(muted == 0 ? plat::BST_CHECKED : plat::BST_UNCHECKED);
            pLine->MuteAvailable = true;
        }
    }
}

void VKTVolumesDialog::VKTSetSystemVolumeControls() {
    VKT_ROUTINE_INFO();
    VKTSetSystemVolumeControl(&vMasterCheckbox, &vMasterSlider, vMaster);
    VKTSetSystemVolumeControl(&vSWSynthCheckbox, &vSWSynthSlider, vSWSynth);
}

void VKTVolumesDialog::VKTSetSystemVolumeControl(plat::Button* pCheckbox, VKT_CSliderCtrl* pSlider,
                                                 const SystemLine& Line) {
    VKT_ROUTINE_INFO();
    if (pCheckbox->GetCheck() != plat::BST_CHECKED) {
        return; // a line the user muted stays muted
    }
    if (Line.VolumeAvailable) {
        // The volume goes out before the mute is lifted, so the line is first heard at the
        // slider's level and not at an older one.
        amdSetSystemVolume(Line.VolumeId, VKTMYSLIDERSYSTEMVOLUME2VKTMIXERSYSTEMVOLUME(
                                              static_cast<VKTMYSLIDERSYSTEMVOLUME>(pSlider->GetPos())));
    }
    if (Line.MuteAvailable) {
        amdSetSystemMute(Line.MuteId, false);
    }
}

void VKTVolumesDialog::OnOutputVolumesCheckbox_Master() {
    VKT_ROUTINE_INFO();
    OnOutputVolumesCheckbox_System(&vMasterCheckbox, vMaster);
}

void VKTVolumesDialog::OnOutputVolumesCheckbox_SWSynth() {
    VKT_ROUTINE_INFO();
    OnOutputVolumesCheckbox_System(&vSWSynthCheckbox, vSWSynth);
}

void VKTVolumesDialog::OnOutputVolumesCheckbox_System(plat::Button* pCheckbox, const SystemLine& Line) {
    VKT_ROUTINE_INFO();
    if (UpdateData(true) && Line.MuteAvailable) {
        amdSetSystemMute(Line.MuteId, pCheckbox->GetCheck() != plat::BST_CHECKED);
    }
}

void VKTVolumesDialog::OnMixerCtrlChange(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // Changes are posted, so one can still arrive after the mixer was closed; it is dropped, as is
    // one from another mixer.
    if (hMixer == plat::NullHMIXER || static_cast<plat::HMIXER>(wParam) != hMixer) {
        return;
    }
    const auto id = static_cast<VKTMIXERCONTROLID>(lParam);
    // The message names only the control, so its new value is read back from the mixer. The two
    // lines are tried in turn, volume id before mute id.
    for (auto [pLine, pSlider, pCheckbox] : {std::tuple{&vMaster, &vMasterSlider, &vMasterCheckbox},
                                             std::tuple{&vSWSynth, &vSWSynthSlider, &vSWSynthCheckbox}}) {
        plat::DWORD value = 0;
        // Availability comes first because amdInitialize resets VolumeId to 0, which could
        // otherwise match a real id of 0.
        if (pLine->VolumeAvailable && id == pLine->VolumeId && amdGetSystemValue(id, sizeof value, &value)) {
            pSlider->SetPos(static_cast<int>(value));
        } else if (pLine->MuteAvailable && id == pLine->MuteId &&
                   amdGetSystemValue(id, sizeof value, &value)) {
            pCheckbox->SetCheck(value == 0 ? plat::BST_CHECKED : plat::BST_UNCHECKED);
        }
    }
}

// ---- The devices.

void VKTVolumesDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // The system sliders act at once, whether or not something plays. Their positions go to the
    // mixer as they are, because the slider range was taken from the control's own minimum and
    // maximum.
    const int position = VKT_ScrollPosition(wParam);
    const auto id = static_cast<int>(lParam);
    if (id == kIdcVolumesMasterSlider) {
        if (vMaster.VolumeAvailable) {
            amdSetSystemVolume(vMaster.VolumeId, static_cast<VKTMIXERSYSTEMVOLUME>(position));
        }
        return;
    }
    if (id == kIdcVolumesSWSynthSlider) {
        if (vSWSynth.VolumeAvailable) {
            amdSetSystemVolume(vSWSynth.VolumeId, static_cast<VKTMIXERSYSTEMVOLUME>(position));
        }
        return;
    }
    // A device slider changes its device at once only while something plays; otherwise the next
    // play opens the devices at the sliders' volumes.
    if (!VKTVeltrinoApp::VKTWeArePlayingNow()) {
        return;
    }
    // The id alone would also fit the row's check box, so the window found for it is matched
    // against the sliders. A window that is not a device slider, or none at all, gives -1.
    const int n = VKTpScrollBar2MidiOutDeviceN(GetDlgItem(id));
    if (n >= 0 && VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(n)) {
        VKT_MidiInOut::SetMidiOutDeviceVolume(n, VKT_CSliderCtrlPos2VKTMIDIOUTDEVICE_MYSLIDERVOLUME(position),
                                              false);
    }
}

int VKTVolumesDialog::VKTpScrollBar2MidiOutDeviceN(const plat::Wnd* pSlider) const {
    VKT_ROUTINE_INFO();
    for (std::size_t n = 0; n < vDeviceSliders.size(); ++n) {
        if (vDeviceSliders[n].get() == pSlider) {
            return static_cast<int>(n);
        }
    }
    return -1;
}

// Passes a click on to the device selection; the id less the first id is the device number. The
// reserved range can be longer than the list of devices, so ids past the last row are ignored.
void VKTVolumesDialog::VKTOnCommandRange(plat::UINT id) {
    VKT_ROUTINE_INFO();
    const int n = static_cast<int>(id) - kIdVolumesDeviceFirst;
    if (n < 0 || n >= static_cast<int>(vDeviceCheckboxes.size())) {
        return;
    }
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(
        n, vDeviceCheckboxes[static_cast<std::size_t>(n)]->GetCheck() == plat::BST_CHECKED);
}

void VKTVolumesDialog::VKTMidiOutDevicesSelectionChanged() {
    VKT_ROUTINE_INFO();
    for (std::size_t n = 0; n < vDeviceCheckboxes.size(); ++n) {
        vDeviceCheckboxes[n]->SetCheck(VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(static_cast<int>(n))
                                           ? plat::BST_CHECKED
                                           : plat::BST_UNCHECKED);
    }
}

// Answers with the slider's position converted to a device volume. On false the output is left
// untouched, so the caller must test the result. The number is unsigned, so a -1 passed in turns
// into a huge index and fails the range test.
bool VKTVolumesDialog::VKTGetVolumeForMidiOutDeviceN(plat::UINT MidiOutDeviceN,
                                                     VKTMIDIOUTDEVICE_VOLUME* pMidiOutDeviceVolume) {
    VKT_ROUTINE_INFO();
    if (MidiOutDeviceN >= vDeviceSliders.size() ||
        vDeviceSliders[MidiOutDeviceN]->GetSafeHwnd() == plat::NullHWND) {
        return false;
    }
    *pMidiOutDeviceVolume = VKTMIDIOUTDEVICE_MYSLIDERVOLUME2VKTMIDIOUTDEVICE_VOLUME(
        VKT_CSliderCtrlPos2VKTMIDIOUTDEVICE_MYSLIDERVOLUME(vDeviceSliders[MidiOutDeviceN]->GetPos()));
    return true;
}

// Tells whether at least one device is checked with its slider at an eighth of its range or more.
// For a maximum of 32767 that limit is 4095, so 4095 passes and 4094 doesn't. With no devices the
// answer is false.
bool VKTVolumesDialog::VKTGetStateOfMidiOutDevices() const {
    VKT_ROUTINE_INFO();
    for (std::size_t n = 0; n < vDeviceCheckboxes.size(); ++n) {
        const plat::Button* pCheckbox = vDeviceCheckboxes[n].get();
        if (pCheckbox->GetSafeHwnd() == plat::NullHWND || pCheckbox->GetCheck() != plat::BST_CHECKED) {
            continue;
        }
        const VKT_CSliderCtrl* pSlider = vDeviceSliders[n].get();
        if (pSlider->GetSafeHwnd() == plat::NullHWND || pSlider->GetPos() >= pSlider->GetRangeMax() / 8) {
            return true;
        }
    }
    return false;
}

// ---- The check.

bool VKTVolumesDialog::VKTOutputVolumes_AreTheyOk(plat::String* pWarning) {
    VKT_ROUTINE_INFO();
    vktcheck(pWarning != nullptr);
    struct LineState {
        bool off = false;
        bool low = false;
        bool notEnabled = false;
    };
    // Off and low exclude each other, while not enabled can be added to either. With a range
    // maximum of 65535 the limit is 8191: 0 is off and 1 to 8190 is low. An unavailable volume or
    // mute control gives no complaint.
    auto stateOf = [](const SystemLine& Line, VKT_CSliderCtrl& Slider, plat::Button& Checkbox) {
        LineState state;
        if (Line.VolumeAvailable) {
            const int position = Slider.GetPos();
            state.off = position == 0;
            state.low = !state.off && position < Slider.GetRangeMax() / 8;
        }
        state.notEnabled = Line.MuteAvailable && Checkbox.GetCheck() != plat::BST_CHECKED;
        return state;
    };
    const LineState master = stateOf(vMaster, vMasterSlider, vMasterCheckbox);
    const LineState synth = stateOf(vSWSynth, vSWSynthSlider, vSWSynthCheckbox);
    VKT_SysexVolumeControllerSettings sysex;
    // Sent rather than posted, so that an answer is in the local sysex before the next lines read
    // it.
    VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_GETNOW_UP, nullptr,
                                                 reinterpret_cast<plat::WPARAM>(&sysex), 0);
    const bool sysexOff = sysex.SysexVolumeSetting == 0;
    const bool sysexLow = !sysexOff && sysex.SysexVolumeSetting < kSysexLow;
    const bool devicesOff = !VKTGetStateOfMidiOutDevices();
    // One finding is enough to fail the check. When everything passes, pWarning isn't touched.
    if (!sysexOff && !sysexLow && !master.off && !master.low && !master.notEnabled && !synth.off &&
        !synth.low && !synth.notEnabled && !devicesOff) {
        return true;
    }
    plat::String text = "Volume settings mean that you might not hear anything:\n\n";
    auto add = [&text](bool when, const char* line) {
        if (when) {
            text += line;
        }
    };
    add(sysexOff, "\tSysex volume control is off\n");
    add(sysexLow, "\tSysex volume control is low\n");
    add(master.off, "\tMaster volume control is off\n");
    add(master.low, "\tMaster volume control is low\n");
    add(master.notEnabled, "\tMaster volume control is not enabled\n");
    add(synth.off, "\tSW Synth volume control is off\n");
    add(synth.low, "\tSW Synth volume control is low\n");
    add(synth.notEnabled, "\tSW Synth volume control is not enabled\n");
    add(devicesOff, "\tAll Midi output devices are off, low or not enabled\n");
    text +=
        "\nTo fix these problems, adjust the settings in the Output Volumes dialog box, then click Retry.";
    *pWarning = text;
    return false;
}

// ---- The stored volumes.

VKTMIDIOUTDEVICE_SAVEDVOLUME VKTVolumesDialog::VKTReadSavedVolumeOfMidiOutDevice(int n) {
    VKT_ROUTINE_INFO_STATIC();
    const plat::String entry = plat::StringPrintf("%i_Volume", n);
    // Device 2 is stored under 2_Volume. A missing entry reads as kAbsent and is clamped to 32767,
    // and a negative one becomes 0.
    return static_cast<VKTMIDIOUTDEVICE_SAVEDVOLUME>(
        std::clamp(plat::Profile::GetInt(kDevicesSection, entry.c_str(), kAbsent), 0, kDeviceSliderMax));
}

void VKTVolumesDialog::VKTWriteSavedVolumeOfMidiOutDevice(int n, VKTMIDIOUTDEVICE_SAVEDVOLUME Volume) {
    VKT_ROUTINE_INFO_STATIC();
    const plat::String entry = plat::StringPrintf("%i_Volume", n);
    plat::Profile::WriteInt(kDevicesSection, entry.c_str(), Volume);
}

VKTSAVEDSYSTEMVOLUME VKTVolumesDialog::VKTReadSavedVolumeOfSystemVolumeControl(const char* Name) {
    VKT_ROUTINE_INFO_STATIC();
    const plat::String entry = plat::StringPrintf("%s_Volume", Name);
    // No clamp here, because the range belongs to the mixer control; the caller's minimum with the
    // current volume deals with kAbsent.
    return static_cast<VKTSAVEDSYSTEMVOLUME>(plat::Profile::GetInt(kSystemSection, entry.c_str(), kAbsent));
}

void VKTVolumesDialog::VKTWriteSavedVolumeOfSystemVolumeControl(const char* Name,
                                                                VKTSAVEDSYSTEMVOLUME Volume) {
    VKT_ROUTINE_INFO_STATIC();
    const plat::String entry = plat::StringPrintf("%s_Volume", Name);
    plat::Profile::WriteInt(kSystemSection, entry.c_str(), static_cast<int>(Volume));
}

// System lines whose volume couldn't be read are skipped, so a stored value outlives a session
// without that mixer control.
void VKTVolumesDialog::VKTSaveSettings() {
    VKT_ROUTINE_INFO();
    if (vMaster.VolumeAvailable) {
        VKTWriteSavedVolumeOfSystemVolumeControl(
            "Master", VKTMYSLIDERSYSTEMVOLUME2VKTSAVEDSYSTEMVOLUME(
                          static_cast<VKTMYSLIDERSYSTEMVOLUME>(vMasterSlider.GetPos())));
    }
    if (vSWSynth.VolumeAvailable) {
        VKTWriteSavedVolumeOfSystemVolumeControl(
            "SWSynth", VKTMYSLIDERSYSTEMVOLUME2VKTSAVEDSYSTEMVOLUME(
                           static_cast<VKTMYSLIDERSYSTEMVOLUME>(vSWSynthSlider.GetPos())));
    }
    for (std::size_t n = 0; n < vDeviceSliders.size(); ++n) {
        if (vDeviceSliders[n]->GetSafeHwnd() == plat::NullHWND) {
            continue;
        }
        const VKTMIDIOUTDEVICE_SAVEDVOLUME volume =
            VKT_CSliderCtrlPos2VKTMIDIOUTDEVICE_MYSLIDERVOLUME(vDeviceSliders[n]->GetPos());
        // Writes only changes. A device with no entry reads as 32767, so a slider left at the top
        // writes none, while one at 20000 does.
        if (volume != VKTReadSavedVolumeOfMidiOutDevice(static_cast<int>(n))) {
            VKTWriteSavedVolumeOfMidiOutDevice(static_cast<int>(n), volume);
        }
    }
}

// ---- The mixer.

void VKTVolumesDialog::VKTMixerChanged(plat::HMIXER Mixer, plat::DWORD ControlId, void* pContext) {
    VKT_ROUTINE_INFO_STATIC();
    // The callback stands for the callback window: the change comes to the dialog as its message.
    const plat::HWND hWnd = static_cast<VKTVolumesDialog*>(pContext)->hCallbackWindow;
    // wParam carries the mixer handle and lParam the control id, the pair OnMixerCtrlChange
    // expects. Posting returns at once and leaves the controls to the dialog's own message
    // handling. pContext is the dialog given to mixerOpen, so the mixer must be closed before the
    // dialog object goes.
    plat::PostMessage(hWnd, plat::MM_MIXM_CONTROL_CHANGE, Mixer, static_cast<plat::LPARAM>(ControlId));
}

bool VKTVolumesDialog::amdInitialize(plat::HWND hWnd) {
    VKT_ROUTINE_INFO();
    hMixer = plat::NullHMIXER;
    vMaster.VolumeId = 0;
    vSWSynth.VolumeId = 0;
    // Set before mixerOpen, since the callback reads it and may run as soon as the mixer is open.
    hCallbackWindow = hWnd;
    if (plat::mixerGetNumDevs() >= 1) {
        if (plat::mixerOpen(&hMixer, 0, &VKTVolumesDialog::VKTMixerChanged, this) != plat::MMSYSERR_NOERROR) {
            hMixer = plat::NullHMIXER;
            return false;
        }
    }
    return true;
}

// Can be called again without effect: a null handle skips the close and gives true. The handle is
// dropped even if closing fails, so later mixer calls stop at their null test.
bool VKTVolumesDialog::amdUninitialize() {
    VKT_ROUTINE_INFO();
    bool ok = true;
    if (hMixer != plat::NullHMIXER) {
        ok = plat::mixerClose(hMixer) == plat::MMSYSERR_NOERROR;
        hMixer = plat::NullHMIXER;
    }
    return ok;
}

// Finds a control in two steps: the component type gives the line, then the line id and control
// type give its control. Use *pControl only after true.
bool VKTVolumesDialog::amdGetSystemControl(VKTMIXERCOMPONENTTYPE ComponentType, plat::MIXERCONTROL* pControl,
                                           plat::DWORD ControlType) {
    VKT_ROUTINE_INFO();
    if (hMixer == plat::NullHMIXER) {
        return false;
    }
    plat::MIXERLINE line;
    line.dwComponentType = ComponentType;
    if (plat::mixerGetLineInfo(hMixer, &line) != plat::MMSYSERR_NOERROR) {
        return false;
    }
    plat::MIXERLINECONTROLS controls;
    controls.dwLineID = line.dwLineID;
    controls.dwControlType = ControlType;
    controls.cControls = 1;
    controls.pamxctrl = pControl;
    return plat::mixerGetLineControls(hMixer, &controls) == plat::MMSYSERR_NOERROR;
}

// Size must be that of the object at pValue, which receives the value. With no open mixer the
// result is false before the mixer is asked.
bool VKTVolumesDialog::amdGetSystemValue(VKTMIXERCONTROLID ControlId, plat::DWORD Size, void* pValue) {
    VKT_ROUTINE_INFO();
    plat::MIXERCONTROLDETAILS details = OneValue(ControlId, Size, pValue);
    return hMixer != plat::NullHMIXER &&
           plat::mixerGetControlDetails(hMixer, &details) == plat::MMSYSERR_NOERROR;
}

bool VKTVolumesDialog::amdSetSystemValue(VKTMIXERCONTROLID ControlId, plat::DWORD Size, void* pValue) {
    VKT_ROUTINE_INFO();
    const plat::MIXERCONTROLDETAILS details = OneValue(ControlId, Size, pValue);
    return hMixer != plat::NullHMIXER &&
           plat::mixerSetControlDetails(hMixer, &details) == plat::MMSYSERR_NOERROR;
}

bool VKTVolumesDialog::amdSetSystemVolume(VKTMIXERCONTROLID ControlId, VKTMIXERSYSTEMVOLUME Volume) {
    VKT_ROUTINE_INFO();
    return amdSetSystemValue(ControlId, sizeof Volume, &Volume);
}

bool VKTVolumesDialog::amdSetSystemMute(VKTMIXERCONTROLID ControlId, bool Muted) {
    VKT_ROUTINE_INFO();
    // The mixer takes the mute state as a DWORD, so the bool is widened first and sizeof value
    // gives the matching size.
    plat::DWORD value = Muted ? 1 : 0;
    return amdSetSystemValue(ControlId, sizeof value, &value);
}
