/*
 * Keeps two forms of one position in step: a change in any of the four edits re-reads them all,
 * converts through the document and writes the controls back. OnInitDialog works out the limits
 * and fills the fields before it raises VKTInitialised, and until then the change handlers do
 * nothing. Typing alters only the members; VKT_GetResults validates once more through the data
 * exchange and is the one place that writes the caller's ints.
 */
#include "dialogs/VKT_TimeInfo_ChildDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/VKT_song_pos.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// An integer as the framework's data exchange reads one: blanks and tabs around it, a sign, decimal
// digits, within an int.
bool VKTReadInteger(const plat::String& text, int* pValue) {
    VKT_ROUTINE_INFO_STATIC();
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    char* end = nullptr;
    // strtoll reports an overflow through errno and does not clear it on success, so a leftover
    // ERANGE would refuse a good number.
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    // end equal to p means that no digits were found, as in an edit holding only "-". The int
    // limits are needed because long long is wider: 3000000000 parses without ERANGE and is
    // refused here.
    if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    // Anything left over refuses the whole text, so "12x" is not taken as 12.
    if (*end != '\0') {
        return false;
    }
    *pValue = static_cast<int>(v);
    return true;
}

// A number as the document reads bar, beat and dt: blanks around it, a plus sign, decimal digits, at
// most the largest int.
bool VKTReadUnsigned(const plat::String& text, int* pValue) {
    VKT_ROUTINE_INFO_STATIC();
    std::size_t i = 0;
    const std::size_t n = text.size();
    // isspace is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast.
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    if (i < n && text[i] == '+') {
        ++i;
    }
    const std::size_t firstDigit = i;
    long long v = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i] - '0');
        // Testing after each digit keeps v far below the limit of long long however long the text
        // is: 2147483648 is given up at its tenth digit.
        if (v > INT_MAX) {
            return false;
        }
        ++i;
    }
    // Reached by blank text, by a lone "+" and also by "-1", since a minus sign is not skipped.
    if (i == firstDigit) {
        return false;
    }
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    if (i != n) {
        return false;
    }
    *pValue = static_cast<int>(v);
    return true;
}

} // namespace

// Only stores its arguments. The pointers are borrowed and must stay valid until VKT_GetResults;
// the int behind pdt is first read in OnInitDialog.
VKT_TimeInfo_ChildDialog::VKT_TimeInfo_ChildDialog(int* pdt, int* pMode, VKTVeltrinoDoc* pDocument,
                                                   int FirstdtFromStart, int LastdtFromStart)
    : pVKTdt(pdt), pVKTMode(pMode), pVKTDocument(pDocument), VKTFirstdt(FirstdtFromStart),
      VKTLastdt(LastdtFromStart) {
    VKT_ROUTINE_INFO();
}

VKT_TimeInfo_ChildDialog::~VKT_TimeInfo_ChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKT_TimeInfo_ChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddTimeInfoChild;
}

void VKT_TimeInfo_ChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcTimeInfodtFromStartSpin, vdtFromStartSpin);
    plat::DDX_Control(pDX, kIdcTimeInfoBarSpin, vBarSpin);
    plat::DDX_Control(pDX, kIdcTimeInfoBeatSpin, vBeatSpin);
    plat::DDX_Control(pDX, kIdcTimeInfodtSpin, vdtSpin);
    plat::DDX_Text(pDX, kIdcTimeInfodtFromStart, VKTdtFromStart);
    // The range check tests the member, so it has to come after the exchange that has just filled
    // it from the edit.
    plat::DDV_MinMaxInt(pDX, VKTdtFromStart, VKTMinimumdt, VKTMaximumdt);
    plat::DDX_Text(pDX, kIdcTimeInfoBar, VKTBar);
    plat::DDX_Text(pDX, kIdcTimeInfoBeat, VKTBeat);
    plat::DDX_Text(pDX, kIdcTimeInfodt, VKTdt);
    plat::DDX_Text(pDX, kIdcTimeInfoBarRange, VKTBarRange);
    plat::DDX_Text(pDX, kIdcTimeInfoBeatLabel, VKTBeatLabel);
    plat::DDX_Text(pDX, kIdcTimeInfodtLabel, VKTdtLabel);
    plat::DDX_Text(pDX, kIdcTimeInfodtFromStartRange, VKTdtFromStartRange);
}

bool VKT_TimeInfo_ChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    vktcheck(pVKTdt != nullptr);
    vktcheck(pVKTDocument != nullptr);
    VKTdtFromStart = *pVKTdt;
    VKT_song_pos vsong_pos{};
    // The bar limits come from the dt limits through the document, so that both ranges describe
    // the same stretch. Without a bound the dts start at 0 but the bars at 1.
    if (VKTFirstdt != -1) {
        VKTMinimumdt = VKTFirstdt;
        pVKTDocument->VKT_dtFromStart2song_pos(VKTFirstdt, &vsong_pos);
        VKTMinimumBar = vsong_pos.beat_pos.bars_from_start;
    } else {
        VKTMinimumdt = 0;
        VKTMinimumBar = 1;
    }
    if (VKTLastdt != -1) {
        VKTMaximumdt = VKTLastdt;
        pVKTDocument->VKT_dtFromStart2song_pos(VKTLastdt, &vsong_pos);
        VKTMaximumBar = vsong_pos.beat_pos.bars_from_start;
    } else {
        VKTMaximumdt = pVKTDocument->GetVKTDocLengthIn_dt_from_start();
        VKTMaximumBar = pVKTDocument->GetVKTDocLengthInBars();
    }
    VKTdtFromStartRange.Format("%i .. %i", VKTMinimumdt, VKTMaximumdt);
    VKTBarRange.Format("%i .. %i", VKTMinimumBar, VKTMaximumBar);
    VKTdtFromStart2BarBeatdtCStrings();
    CheckRadioButton(kIdcTimeInfoFirstMode, kIdcTimeInfoLastMode, kIdcTimeInfoMoveEvent);
    vdtFromStartSpin.SetRange32(VKTMinimumdt, VKTMaximumdt);
    vBarSpin.SetRange32(VKTMinimumBar, VKTMaximumBar);
    // 99 is a fixed ceiling that does not follow the time signature. The dt within a beat ends one
    // below the division: a division of 480 gives 0 to 479.
    vBeatSpin.SetRange32(1, 99);
    vdtSpin.SetRange32(0, pVKTDocument->VKTGetdivision__int16() - 1);
    UpdateData(false);
    // Raised last, because filling an edit can itself report EN_CHANGE, and a handler running
    // earlier would convert half-filled fields.
    VKTInitialised = true;
    return true;
}

bool VKT_TimeInfo_ChildDialog::OnControlCommand(plat::UINT id, plat::UINT code) {
    VKT_ROUTINE_INFO();
    if (code == plat::EN_CHANGE) {
        switch (static_cast<int>(id)) {
        case kIdcTimeInfodtFromStart:
            OnChangedtFromStart();
            return true;
        case kIdcTimeInfoBar:
            OnChangeBar();
            return true;
        case kIdcTimeInfoBeat:
            OnChangeBeat();
            return true;
        case kIdcTimeInfodt:
            OnChangedt();
            return true;
        default:
            break;
        }
    }
    return VKTGenericChildDialog::OnControlCommand(id, code);
}

// Checks the dt from the start before it touches a member, so a refusal leaves all four values as
// they were. The three other texts are taken unchecked, since the document judges them when it
// converts. Both directions pass through here: while the dt from the start is out of range, typing
// in the bar changes nothing either.
bool VKT_TimeInfo_ChildDialog::VKTSaveControlsQuietly() {
    VKT_ROUTINE_INFO();
    int dtFromStart = 0;
    if (!VKTReadInteger(GetDlgItem(kIdcTimeInfodtFromStart)->GetWindowText(), &dtFromStart) ||
        dtFromStart < VKTMinimumdt || dtFromStart > VKTMaximumdt) {
        return false;
    }
    VKTdtFromStart = dtFromStart;
    VKTBar = GetDlgItem(kIdcTimeInfoBar)->GetWindowText();
    VKTBeat = GetDlgItem(kIdcTimeInfoBeat)->GetWindowText();
    VKTdt = GetDlgItem(kIdcTimeInfodt)->GetWindowText();
    return true;
}

void VKT_TimeInfo_ChildDialog::OnChangedtFromStart() {
    VKT_ROUTINE_INFO();
    if (!VKTInitialised || !VKTSaveControlsQuietly()) {
        return;
    }
    VKTdtFromStart2BarBeatdtCStrings();
    UpdateData(false);
}

void VKT_TimeInfo_ChildDialog::OnChangeBar() {
    VKT_ROUTINE_INFO();
    VKTBarBeatdtChanged();
}

void VKT_TimeInfo_ChildDialog::OnChangeBeat() {
    VKT_ROUTINE_INFO();
    VKTBarBeatdtChanged();
}

void VKT_TimeInfo_ChildDialog::OnChangedt() {
    VKT_ROUTINE_INFO();
    VKTBarBeatdtChanged();
}

// Shared by the bar, beat and dt edits, because the position depends on all three together. The dt
// from the start that was just read serves only as the value to keep if the conversion gives up.
void VKT_TimeInfo_ChildDialog::VKTBarBeatdtChanged() {
    VKT_ROUTINE_INFO();
    if (!VKTInitialised || !VKTSaveControlsQuietly()) {
        return;
    }
    VKTBarBeatdtCStrings2dtFromStart();
    UpdateData(false);
}

void VKT_TimeInfo_ChildDialog::VKTdtFromStart2BarBeatdtCStrings() {
    VKT_ROUTINE_INFO();
    pVKTDocument->VKTdtFromStart2CStringsBarBeatdt(VKTdtFromStart, &VKTBar, &VKTBeat, &VKTdt);
}

void VKT_TimeInfo_ChildDialog::VKTBarBeatdtCStrings2dtFromStart() {
    VKT_ROUTINE_INFO();
    // A bar of 0, a negative one or one past an int does not parse, like any other text that is no
    // position: the time stays. Three good numbers that the document still refuses make a position
    // past the largest int (long bars: 255/1 at division 32767 is 33,422,340 dts a bar), which lies
    // past the maximum like any other bar beyond the end.
    if (!pVKTDocument->VKTCStringsBarBeatdt2dtFromStart(&VKTdtFromStart, VKTBar, VKTBeat, VKTdt)) {
        // The texts are read a second time only to tell the two kinds of refusal apart: unusable
        // text returns without a change, three usable numbers go to the maximum.
        int BarN = 0;
        int BeatN = 0;
        int dtN = 0;
        if (!VKTReadUnsigned(VKTBar, &BarN) || !VKTReadUnsigned(VKTBeat, &BeatN) ||
            !VKTReadUnsigned(VKTdt, &dtN) || BarN < 1 || BeatN < 1) {
            return;
        }
        VKTdtFromStart = VKTMaximumdt;
        VKTdtFromStart2BarBeatdtCStrings();
        return;
    }
    // A position outside the range is pulled to the nearer limit and the strings are rebuilt to
    // show it: with a range of 0 to 1920, a bar that lands on 3840 becomes 1920. Within the range
    // the strings stay as the user typed them.
    if (VKTdtFromStart < VKTMinimumdt) {
        VKTdtFromStart = VKTMinimumdt;
        VKTdtFromStart2BarBeatdtCStrings();
    }
    if (VKTdtFromStart > VKTMaximumdt) {
        VKTdtFromStart = VKTMaximumdt;
        VKTdtFromStart2BarBeatdtCStrings();
    }
}

bool VKT_TimeInfo_ChildDialog::VKT_GetResults() {
    VKT_ROUTINE_INFO();
    // Runs DoDataExchange in the reading direction, so text or a range it does not accept ends
    // here, before the caller's ints are touched.
    if (!UpdateData(true)) {
        return false;
    }
    int Mode = -1;
    switch (GetCheckedRadioButton(kIdcTimeInfoFirstMode, kIdcTimeInfoLastMode)) {
    case kIdcTimeInfoMoveEvent:
        Mode = 0;
        break;
    case kIdcTimeInfoWarpTime:
        Mode = 1;
        break;
    case kIdcTimeInfoInsertOrRemoveTime:
        Mode = 2;
        break;
    default:
        break;
    }
    // -1 stands for no button checked. That matters only to a caller who asked for the mode, and
    // it is tested before either int is written, so such a caller does not get a time without its
    // mode.
    if (pVKTMode != nullptr && Mode == -1) {
        return false;
    }
    *pVKTdt = VKTdtFromStart;
    if (pVKTMode != nullptr) {
        *pVKTMode = Mode;
    }
    return true;
}
