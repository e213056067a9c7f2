/*
 * Runs the mixer's transport buttons, master volume, tempo block and bar, beat and tick position.
 * User actions become requests posted to the document, and the handlers ending in _Dn show what
 * the document reports. BarN, BeatN and TickN hold the position on show: VKTShowPlayPosition fills
 * them, and the spinner handlers use them as the base for the next step. A step goes through
 * VKT_AdjustPlayPosition, which turns it into ticks from the start. Requests and reports of the
 * position share vLastStamp, by which an outdated report is told from a newer one.
 */
#include "dialogs/VKT_MixerView_MainControls_ChildDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiCalculations.h"
#include "playback/VolumeSettings.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTMixerIcons.h"

#include "platform/windows/DataExchange.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int kKnobDiameter = 25;
constexpr int kMasterPage = 64;
// The largest position ever posted; both clamps on the way to the document use it.
constexpr int kMaxPositionValue = 0x3FFFFFFF;
// The lowest 32-bit number, used as a skip back longer than any position can be.
constexpr int kBackToStart = static_cast<int>(0x80000000u);
} // namespace

// Play and Pause are built with true and answered in OnVKT_STICKYBUTTON; Rewind and Stop are built
// with false and answered in OnVKT_BUTTONCLICKED. The document must not be null, as its position
// counter is fetched here.
VKT_MixerView_MainControls_ChildDialog::VKT_MixerView_MainControls_ChildDialog(VKTVeltrinoDoc* pDoc)
    : vMasterVolume(VOLUME_SETTING_UNCHANGED), vFastForward(false, kIconMixerFastForward),
      vPause(true, kIconMixerPausePressed, kIconMixerPauseReleased),
      vPlay(true, kIconMixerPlayPressed, kIconMixerPlayReleased),
      vRewind(false, kIconMixerRewindPressed, kIconMixerRewindReleased), vRecord(false, kIconMixerRecord),
      vStep(true, kIconMixerStepPressed, kIconMixerStepReleased),
      vStop(false, kIconMixerStopPressed, kIconMixerStopReleased), pVKTVeltrinoDoc(pDoc), vRouter(this, pDoc),
      vTempo(pDoc), pPlayPositionCounter(pDoc->VKTGetPlayPositionCounter()) {
    VKT_ROUTINE_INFO();
}

VKT_MixerView_MainControls_ChildDialog::~VKT_MixerView_MainControls_ChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKT_MixerView_MainControls_ChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddMixerMainControls;
}

VKT_ToggleButton_WithIcons* VKT_MixerView_MainControls_ChildDialog::VKTGetButton(int ControlId) {
    VKT_ROUTINE_INFO();
    switch (ControlId) {
    case kIdcMainControlsFastForward:
        return &vFastForward;
    case kIdcMainControlsPause:
        return &vPause;
    case kIdcMainControlsPlay:
        return &vPlay;
    case kIdcMainControlsRewind:
        return &vRewind;
    case kIdcMainControlsRecord:
        return &vRecord;
    case kIdcMainControlsStep:
        return &vStep;
    case kIdcMainControlsStop:
        return &vStop;
    default:
        return nullptr;
    }
}

plat::SpinButtonCtrl* VKT_MixerView_MainControls_ChildDialog::VKTGetSpinner(int ControlId) {
    VKT_ROUTINE_INFO();
    switch (ControlId) {
    case kIdcMainControlsBarSpinner:
        return &vBarSpinner;
    case kIdcMainControlsBeatSpinner:
        return &vBeatSpinner;
    case kIdcMainControlsTickSpinner:
        return &vTickSpinner;
    default:
        return nullptr;
    }
}

// Besides binding the controls, this ties the three edits to BarN, BeatN and TickN, so
// UpdateData(false) is what brings a new position onto the screen.
void VKT_MixerView_MainControls_ChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcMainControlsBarSpinner, vBarSpinner);
    plat::DDX_Control(pDX, kIdcMainControlsBeatSpinner, vBeatSpinner);
    plat::DDX_Control(pDX, kIdcMainControlsTickSpinner, vTickSpinner);
    plat::DDX_Control(pDX, kIdcMainControlsBarEdit, vBarEdit);
    plat::DDX_Control(pDX, kIdcMainControlsBeatEdit, vBeatEdit);
    plat::DDX_Control(pDX, kIdcMainControlsTickEdit, vTickEdit);
    plat::DDX_Control(pDX, kIdcMainControlsMasterVolume, vMasterVolume);
    plat::DDX_Control(pDX, kIdcMainControlsKnobRight, vKnobRight);
    plat::DDX_Control(pDX, kIdcMainControlsKnobLeft, vKnobLeft);
    plat::DDX_Control(pDX, kIdcMainControlsFastForward, vFastForward);
    plat::DDX_Control(pDX, kIdcMainControlsPause, vPause);
    plat::DDX_Control(pDX, kIdcMainControlsPlay, vPlay);
    plat::DDX_Control(pDX, kIdcMainControlsRewind, vRewind);
    plat::DDX_Control(pDX, kIdcMainControlsRecord, vRecord);
    plat::DDX_Control(pDX, kIdcMainControlsStep, vStep);
    plat::DDX_Control(pDX, kIdcMainControlsStop, vStop);
    plat::DDX_Text(pDX, kIdcMainControlsBarEdit, BarN);
    plat::DDX_Text(pDX, kIdcMainControlsBeatEdit, BeatN);
    plat::DDX_Text(pDX, kIdcMainControlsTickEdit, TickN);
}

bool VKT_MixerView_MainControls_ChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    vKnobRight.VKT_InitIn_VKT_KnobSlider(kKnobDiameter, 0, 255, 0, kBitmapLabelChor);
    vKnobLeft.VKT_InitIn_VKT_KnobSlider(kKnobDiameter, 0, 255, 0, kBitmapLabelRevb);
    // Given top value first, as on the track strips, so that up is louder.
    vMasterVolume.SetRange(VOLUME_SETTING_Z, 0);
    vMasterVolume.SetPageSize(kMasterPage);
    vMasterVolume.SetPos(VOLUME_SETTING_UNCHANGED);
    // 32-bit ranges: a tick or bar above 32767 must stay what it is.
    vBarSpinner.SetRange32(1, 99999);
    // Bars and beats count from 1 but ticks from 0, the same counting that VKTShowPlayPosition and
    // VKT_AdjustPlayPosition use.
    vBeatSpinner.SetRange32(1, 999);
    vTickSpinner.SetRange32(0, 99999);
    // Replaces the default set above with the document's own setting, which may have changed
    // before the mixer was opened.
    VKT_GetVolumeFromDoc();
    // Until this has run the tempo block has no window, and the tempo handlers below pass over
    // their broadcasts.
    vTempo.VKTCreateGenericChildDialog(this, kIdcMainControlsTempoPlaceholder, 0, nullptr);
    return true;
}

bool VKT_MixerView_MainControls_ChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                       plat::LPARAM lParam, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_SCROLL:
        OnVKT_SCROLL(wParam, lParam);
        break;
    case VKT_STICKYBUTTON:
        OnVKT_STICKYBUTTON(wParam, lParam);
        break;
    case VKT_BUTTONCLICKED:
        OnVKT_BUTTONCLICKED(wParam, lParam);
        break;
    default:
        return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
    }
    *pResult = 0;
    return true;
}

// A spinner sends UDN_DELTAPOS before it moves, with the current position and the step it is about
// to take. The handlers therefore add the two to learn the value asked for, and their result of 0
// lets the spinner go ahead.
bool VKT_MixerView_MainControls_ChildDialog::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam,
                                                      plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    if (header != nullptr && header->code == plat::UDN_DELTAPOS) {
        auto* pNMUpDown = reinterpret_cast<plat::NMUPDOWN*>(lParam);
        switch (header->idFrom) {
        case kIdcMainControlsBarSpinner:
            OnDeltaposSpinVktElapsedtimebar(pNMUpDown, pResult);
            return true;
        case kIdcMainControlsBeatSpinner:
            OnDeltaposSpinVktElapsedtimebeat(pNMUpDown, pResult);
            return true;
        case kIdcMainControlsTickSpinner:
            OnDeltaposSpinVktElapsedtimetick(pNMUpDown, pResult);
            return true;
        default:
            break;
        }
    }
    return VKTGenericChildDialog::OnNotify(wParam, lParam, pResult);
}

// The position is passed as an unsigned 32-bit value in wParam. Scrolls from other controls, such
// as the two knobs, post nothing.
void VKT_MixerView_MainControls_ChildDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (lParam == kIdcMainControlsMasterVolume) {
        pVKTVeltrinoDoc->VKT_PostMessage(VKT_MASTERVOLUMECHANGED_UP,
                                         static_cast<std::uint32_t>(VKT_ScrollPosition(wParam)), 0);
    }
}

void VKT_MixerView_MainControls_ChildDialog::VKTSetPlayAndPause(bool Play, bool Pause) {
    VKT_ROUTINE_INFO();
    vPlay.VKT_SetPressedState(Play);
    vPause.VKT_SetPressedState(Pause);
}

// Both states are read after the click has changed the button. For Play, pressed means start;
// released with Pause down means the click came during a pause, so playing resumes and Play is
// pressed again; released with Pause up means stop. For Pause with Play down, pressed means pause
// and released means resume.
void VKT_MixerView_MainControls_ChildDialog::OnVKT_STICKYBUTTON(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    const bool P = vPlay.VKT_GetPressedState();
    const bool Z = vPause.VKT_GetPressedState();
    switch (wParam) {
    case kIdcMainControlsPlay:
        if (P) {
            VKT_StartPlaying();
        } else if (Z) {
            // A click on Play while paused resumes.
            VKT_StartPlaying();
            vPlay.VKT_SetPressedState(true);
        } else {
            VKT_StopPlaying(false);
        }
        // Whichever way Play went, the pause is over.
        vPause.VKT_SetPressedState(false);
        break;
    case kIdcMainControlsPause:
        if (P) {
            if (Z) {
                VKT_StopPlaying(true);
            } else {
                VKT_StartPlaying();
            }
        } else {
            // There is no pause without play.
            vPause.VKT_SetPressedState(false);
        }
        break;
    default:
        break;
    }
}

void VKT_MixerView_MainControls_ChildDialog::OnVKT_BUTTONCLICKED(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    switch (wParam) {
    case kIdcMainControlsRewind:
        // The skip is posted whether or not anything is playing, and both buttons are released at
        // once without waiting for a broadcast.
        VKT_BackToStart();
        VKTSetPlayAndPause(false, false);
        break;
    case kIdcMainControlsStop:
        if (vPlay.VKT_GetPressedState()) {
            // While paused the document is stopped already.
            if (!vPause.VKT_GetPressedState()) {
                VKT_StopPlaying(false);
            }
            VKTSetPlayAndPause(false, false);
        }
        break;
    default:
        break;
    }
}

// A new bar starts at its first beat and tick. From 5:3:20, one step up gives 6:1:0 here, 5:4:0
// with the beat spinner and 5:3:21 with the tick spinner.
void VKT_MixerView_MainControls_ChildDialog::OnDeltaposSpinVktElapsedtimebar(plat::NMUPDOWN* pNMUpDown,
                                                                             plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    VKT_AdjustPlayPosition(pNMUpDown->iPos + pNMUpDown->iDelta, 1, 0);
    *pResult = 0;
}

void VKT_MixerView_MainControls_ChildDialog::OnDeltaposSpinVktElapsedtimebeat(plat::NMUPDOWN* pNMUpDown,
                                                                              plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    // Keeps the bar on show and drops the tick to 0. The beat may be one outside the bar;
    // VKT_AdjustPlayPosition carries it over.
    VKT_AdjustPlayPosition(BarN, pNMUpDown->iPos + pNMUpDown->iDelta, 0);
    *pResult = 0;
}

void VKT_MixerView_MainControls_ChildDialog::OnDeltaposSpinVktElapsedtimetick(plat::NMUPDOWN* pNMUpDown,
                                                                              plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    // A tick of -1 is allowed here and is borrowed from the beat before.
    VKT_AdjustPlayPosition(BarN, BeatN, pNMUpDown->iPos + pNMUpDown->iDelta);
    *pResult = 0;
}

void VKT_MixerView_MainControls_ChildDialog::VKT_StartPlaying() {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_PLAY_UP, 0, 0);
}

void VKT_MixerView_MainControls_ChildDialog::VKT_StopPlaying(bool Pause) {
    VKT_ROUTINE_INFO();
    // The 1 marks the stop as a pause.
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_STOPPLAYING_UP, Pause ? 1 : 0, 0);
}

void VKT_MixerView_MainControls_ChildDialog::VKT_BackToStart() {
    VKT_ROUTINE_INFO();
    // The cast to 32 unsigned bits keeps the sign from spreading into the upper half of a 64-bit
    // wParam.
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_SKIPBYNTICKS_UP, static_cast<std::uint32_t>(kBackToStart), 0);
}

// Turns a bar, beat and tick, where a step may have left its range, into ticks from the start and
// passes them on. Ticks are settled before beats, because a tick carry can push the beat past the
// end of its bar. The time signature is fetched again whenever the bar changes, as the next bar
// may have other beats.
void VKT_MixerView_MainControls_ChildDialog::VKT_AdjustPlayPosition(int BarNIn, int BeatNInBar,
                                                                    int TickNInBeat) {
    VKT_ROUTINE_INFO();
    // Posted ahead of the position, so that the document gets the stop first.
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_STOPPLAYING_UP, 0, 0);
    // At least 1 even for an empty piece, since std::clamp needs a lower bound no greater than the
    // upper.
    const int L = std::max(1, pVKTVeltrinoDoc->GetVKTDocLengthInBars());
    auto TimeSignatureOf = [this](int Bar) {
        const VKT_time_signature* ts = pVKTVeltrinoDoc->VKT_GetTimeSignatureForBarN(Bar);
        vktcheck(ts != nullptr);
        return ts;
    };
    int bar = std::clamp(BarNIn, 1, L);
    int beat = BeatNInBar;
    int tick = TickNInBeat;
    const VKT_time_signature* ts = TimeSignatureOf(bar);
    // Ticks carry into the next beat and borrow from the one before.
    if (tick >= 0) {
        if (tick >= ts->dt_per_beat) {
            // A tick past the beat's end starts the next beat and no remainder is kept: with 480
            // ticks per beat, 480 and 485 both become tick 0.
            tick = 0;
            ++beat;
        }
    } else if (bar == 1 && beat == 1) {
        // There is nothing before the first beat of the piece to borrow from.
        tick = 0;
    } else {
        // In 4/4 with 480 ticks per beat, 3:1:-1 becomes 2:4:479. If bar 2 were in 3/4 it would
        // become 2:3:479, which is why the beat count comes from the earlier bar.
        if (beat == 1) {
            --bar;
            ts = TimeSignatureOf(bar);
            beat = ts->basic_info.n;
        } else {
            --beat;
        }
        // Uses the beat length of the bar just moved to, so it must follow the change of time
        // signature.
        tick = ts->dt_per_beat - 1;
    }
    // Beats carry into the next bar and borrow from the one before, within the piece.
    if (beat < 1) {
        // Beat 0 of bar 1 stays at beat 1; beat 0 of bar 3 becomes the last beat of bar 2.
        if (bar == 1) {
            beat = 1;
        } else {
            --bar;
            ts = TimeSignatureOf(bar);
            beat = ts->basic_info.n;
        }
    } else if (beat > ts->basic_info.n) {
        // Beat 5 of a 4/4 bar becomes beat 1 of the next bar, but in the last bar the beat is held
        // at 4.
        if (bar < L) {
            beat = 1;
            ++bar;
        } else {
            beat = ts->basic_info.n;
        }
    }
    bar = std::clamp(bar, 1, L);
    // A carry may have moved into a bar with another time signature, and the sum below needs the
    // one in force there.
    ts = TimeSignatureOf(bar);
    // Worked out in 64 bits, so a large beat or bar cannot overflow before the clamp. In 4/4 with
    // 480 ticks per beat from the start, 3:2:10 is 3840 + 480 + 10 = 4330.
    const std::int64_t dt = static_cast<std::int64_t>(VKT_BarN2dtFromStartInTimeSignature(bar, *ts)) +
                            static_cast<std::int64_t>(beat - 1) * ts->dt_per_beat + tick;
    VKT_AdjustPlayPosition_dtFromStart(static_cast<int>(std::clamp<std::int64_t>(dt, 0, kMaxPositionValue)));
}

void VKT_MixerView_MainControls_ChildDialog::VKT_AdjustPlayPosition_dtFromStart(int dtFromStart) {
    VKT_ROUTINE_INFO();
    VKT_PassPlayPositionToDoc(VKT_PlayPositionSource_dtFromStart, dtFromStart);
}

void VKT_MixerView_MainControls_ChildDialog::VKT_PassPlayPositionToDoc(VKT_PlayPositionSource source,
                                                                       int value) {
    VKT_ROUTINE_INFO();
    // The stamp is drawn from the document's counter and remembered in vLastStamp, against which
    // VKT_SetPlayPosition_Dn later judges incoming positions.
    const std::int32_t Stamp = vLastStamp.VKTNewRequestStamp(pPlayPositionCounter);
    const int Clamped = std::clamp(value, 0, kMaxPositionValue);
    pVKTVeltrinoDoc->VKT_PostMessage(
        VKT_SETPLAYPOSITION_UP, VKT_MakeSetPlayPositionWParam(source, static_cast<std::uint32_t>(Clamped)),
        Stamp);
}

// The answer is written into a local through the address in wParam, so the request is sent and
// waited for. Without an answer the slider shows the default.
void VKT_MixerView_MainControls_ChildDialog::VKT_GetVolumeFromDoc() {
    VKT_ROUTINE_INFO();
    int Setting = VOLUME_SETTING_UNCHANGED;
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_MASTERVOLUMESETTING_GETNOW_UP,
                                     reinterpret_cast<plat::WPARAM>(&Setting), 0);
    vMasterVolume.SetPos(Setting);
}

// Playing can be started from elsewhere, so Play follows the document and not just its own clicks.
// Pause is left as it is.
void VKT_MixerView_MainControls_ChildDialog::VKT_StartingToPlay_Dn() {
    VKT_ROUTINE_INFO();
    if (vPlay.IsWindow()) {
        vPlay.VKT_SetPressedState(true);
    }
}

void VKT_MixerView_MainControls_ChildDialog::VKT_StoppingPlaying_Dn(bool StopToSkip) {
    VKT_ROUTINE_INFO();
    // A stop that is part of a skip or a pause leaves Play pressed.
    if (!StopToSkip && vPlay.IsWindow()) {
        vPlay.VKT_SetPressedState(false);
    }
}

void VKT_MixerView_MainControls_ChildDialog::VKT_MasterVolumeChanged_Dn(int VolumeSetting) {
    VKT_ROUTINE_INFO();
    if (vMasterVolume.IsWindow()) {
        vMasterVolume.SetPos(VolumeSetting);
    }
}

// The master volume goes back to its default along with the tracks' settings; nothing is posted.
void VKT_MixerView_MainControls_ChildDialog::VKT_RevertAllEmphasisVolumeMuteSolo_Dn() {
    VKT_ROUTINE_INFO();
    if (vMasterVolume.IsWindow()) {
        vMasterVolume.SetPos(VOLUME_SETTING_UNCHANGED);
    }
}

// Shows the tempo being played; the file's own tempo is checked for zero and goes no further.
void VKT_MixerView_MainControls_ChildDialog::VKT_BeingPlayedAt_UsPerQn_Dn(int BeingPlayedAt_UsPerQn,
                                                                          int File_UsPerQn) {
    VKT_ROUTINE_INFO();
    vktcheck(BeingPlayedAt_UsPerQn != 0);
    vktcheck(File_UsPerQn != 0);
    if (vTempo.IsWindow()) {
        vTempo.VKT_SetBeingPlayedAt_UsPerQn(BeingPlayedAt_UsPerQn);
    }
}

void VKT_MixerView_MainControls_ChildDialog::VKT_PlayAtAndLockToThisTempoUsPerQn_Dn(int Play_UsPerQn) {
    VKT_ROUTINE_INFO();
    vktcheck(Play_UsPerQn != 0);
    if (vTempo.IsWindow()) {
        vTempo.VKT_SetBeingPlayedAt_UsPerQn(Play_UsPerQn);
    }
}

void VKT_MixerView_MainControls_ChildDialog::VKT_RelativeTempoSetting_Dn(int RelativeTempoSetting) {
    VKT_ROUTINE_INFO();
    if (vTempo.IsWindow()) {
        vTempo.VKT_SetRelativeTempo(RelativeTempoSetting);
    }
}

void VKT_MixerView_MainControls_ChildDialog::VKT_SetPlayPosition_Dn(
    const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pRecord) {
    VKT_ROUTINE_INFO();
    // A broadcast can reach the block while its window is being made; it has nothing to show yet.
    if (!vTickSpinner.IsWindow()) {
        return;
    }
    VKT_PlayPositionInfo Copy;
    // Works from a copy taken out of the shared record, and shows nothing when the record is no
    // newer than the stamp last seen.
    if (vLastStamp.VKTTakeNewerPosition(pRecord, &Copy)) {
        VKTShowPlayPosition(Copy);
    }
}

// Works out beat and tick from the distance to the start of the time signature in force, while the
// bar comes ready from the record. An index outside the document's list leaves the display as it
// was.
void VKT_MixerView_MainControls_ChildDialog::VKTShowPlayPosition(const VKT_PlayPositionInfo& position) {
    VKT_ROUTINE_INFO();
    const VKTVArray<VKT_time_signature>* list = pVKTVeltrinoDoc->VKTGet_varray_time_signature();
    if (position.TimeSignatureN < 0 || position.TimeSignatureN >= list->GetNUsed()) {
        return;
    }
    const VKT_time_signature& ts = *list->GetAt(position.TimeSignatureN);
    int bar = position.BarN;
    int beat = 1;
    int tick = 0;
    // The analysis keeps no time signature without beats; should one reach here, its bar shows
    // at its first beat.
    if (ts.dt_per_beat > 0 && ts.basic_info.n > 0) {
        const int r = position.dtFromStart - ts.time_info.dt_from_start;
        // With 4 beats of 480 ticks and r = 4330, 4330 / 480 = 9 whole beats, 9 % 4 + 1 = beat 2,
        // and the remainder is tick 10. This reverses the sum in VKT_AdjustPlayPosition.
        beat = (r / ts.dt_per_beat) % ts.basic_info.n + 1;
        tick = r % ts.dt_per_beat;
    }
    bool Changed = false;
    // Positions can arrive often, so a control is touched only when its number differs.
    if (bar != BarN) {
        BarN = bar;
        // The spinner is kept in step with BarN because its own position is the base of the next
        // click's new value. The beat and tick spinners need the same.
        vBarSpinner.SetPos32(bar);
        Changed = true;
    }
    if (beat != BeatN) {
        BeatN = beat;
        vBeatSpinner.SetPos32(beat);
        Changed = true;
    }
    if (tick != TickN) {
        TickN = tick;
        vTickSpinner.SetPos32(tick);
        Changed = true;
    }
    if (Changed) {
        // One call writes all three numbers to the edits, and it is skipped when none has changed.
        UpdateData(false);
    }
}
