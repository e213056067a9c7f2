/*
 * Formats the document's header values and length as numbered text lines, for drawing and for
 * line-by-line processing. VKTGetLine is the source of the text and reads the document at each
 * call, so no copy here can go stale. A right click hands over the field for the clicked line, and
 * the Modify command tests that field before VKTModify asks for a number and passes it to the
 * document. The line numbers in VKTGetLine, VKT_NLINES and VKT_DIVISIONLINEN must therefore be
 * changed together.
 */
#include "app/VKTFileMidiInfoView.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKT_NumericInput_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiCalculations.h"
#include "platform/core/MessageBox.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr plat::UINT kAddDeleteModifyMenu = 181;
constexpr plat::UINT ID_ADDDELETEMODIFY_MODIFY = 32783;
// Turns ticks into milliseconds: 1000 ticks make 5000 ms.
constexpr int kMsPerTimerTick = 5;
constexpr int kMinDivision = 1;
// The largest value a 16-bit signed integer holds, so a number within the limits survives the cast
// in VKTModify.
constexpr int kMaxDivision = 32767;

} // namespace

VKTFileMidiInfoView::VKTFileMidiInfoView() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_ADDDELETEMODIFY_MODIFY, [this] { OnAdddeletemodifyModify(); });
    OnUpdateCommandId(ID_ADDDELETEMODIFY_MODIFY,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateAdddeletemodifyModify(pCmdUI); });
}

void VKTFileMidiInfoView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
    VKTSetNLines(VKT_NLINES);
    VKT_SetViewTitle("File Midi Info");
}

plat::LRESULT VKTFileMidiInfoView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTVeltrinoTextScrollView::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKTFileMidiInfoView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    const bool ViewIsRebuilt = false;
    vktcheck(ViewIsRebuilt);
    return 0;
}

void VKTFileMidiInfoView::OnRButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    // The address of VKTRightClickedLineN is passed because the menu's command and update handlers
    // both read that field.
    VKT_OnRButtonUp(nFlags, point, &VKTRightClickedLineN, &VKTRightClickedAboveCentreOfLine,
                    kAddDeleteModifyMenu);
    VKTVeltrinoTextScrollView::OnRButtonUp(nFlags, point);
}

VKTVeltrinoDoc* VKTFileMidiInfoView::VKTGetDoc() const {
    VKT_ROUTINE_INFO();
    return dynamic_cast<VKTVeltrinoDoc*>(GetDocument());
}

void VKTFileMidiInfoView::VKTGetLine(int lineN, plat::String* pCString) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    // Without a document the caller's string is left as it was.
    if (pDoc == nullptr) {
        return;
    }
    switch (lineN) {
    case 0:
        pCString->Format("format__int16 is %i", pDoc->VKTGetformat__int16());
        break;
    case 1:
        pCString->Format("Ntracks__int16 is %i", pDoc->VKTGetNDocTracks__int16());
        break;
    case 2:
        pCString->Format("division__int16 is %i dt/qn", pDoc->VKTGetdivision__int16());
        break;
    case 3:
        *pCString = "----";
        break;
    case 4:
        pCString->Format("Length In dt is %i", pDoc->GetVKTDocLengthIn_dt_from_start());
        break;
    case 5:
        pCString->Format("Length In Ticks is %i", pDoc->VKT_GetDocLengthInTicks());
        break;
    // The cast comes before the multiplication, so the product is formed in 64 bits: 500,000,000
    // ticks give 2,500,000,000 ms, beyond the 2,147,483,647 a 32-bit int can hold.
    case 6: {
        // 64 bits: the analysis accepts lengths whose milliseconds do not fit an int.
        const long long ms = static_cast<long long>(pDoc->VKT_GetDocLengthInTicks()) * kMsPerTimerTick;
        pCString->Format("Length In ms is %lli", ms);
        break;
    }
    case 7:
        pCString->Format("Length In Bars is %i", pDoc->GetVKTDocLengthInBars());
        break;
    case 8: {
        VKTVArray<VKT_time_signature>* pList = pDoc->VKTGet_varray_time_signature();
        // The conversion takes the address of this cursor, which starts at the first time
        // signature. The position shown is that of the document's length in dt.
        const VKT_time_signature* pCursor = pList->GetAt(0);
        plat::String position;
        VKT_dtFromStart2CString(&position, pDoc->GetVKTDocLengthIn_dt_from_start(), *pList, &pCursor);
        pCString->Format("Ends at %s", position.c_str());
        break;
    }
    default:
        break;
    }
}

void VKTFileMidiInfoView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN,
                                                  int LastLineN) {
    VKT_ROUTINE_INFO();
    // The range asked for is cut to the lines that exist: -3 to 20 visits 0 to 8, and a range
    // starting at 9 or later visits none. The action runs for each visited line, with an empty
    // string if there is no document.
    for (int lineN = std::max(0, FirstLineN); lineN <= LastLineN && lineN < VKT_NLINES; ++lineN) {
        plat::String line;
        VKTGetLine(lineN, &line);
        (this->*action)(line, lineN, pData);
    }
}

void VKTFileMidiInfoView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN,
                                              int YForTopLineN) {
    VKT_ROUTINE_INFO();
    VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
}

void VKTFileMidiInfoView::OnAdddeletemodifyModify() {
    VKT_ROUTINE_INFO();
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    // The command tests the line itself and does not rely on the menu item's state; it also needs
    // the extra features switched on.
    if (app != nullptr && app->VKTGetFeaturesEnabled() && VKTRightClickedLineN == VKT_DIVISIONLINEN) {
        VKTModify();
    }
}

void VKTFileMidiInfoView::OnUpdateAdddeletemodifyModify(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    pCmdUI->Enable(VKTRightClickedLineN == VKT_DIVISIONLINEN);
}

void VKTFileMidiInfoView::VKTModify() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (pDoc == nullptr) {
        return;
    }
    // The dialog works on this local int, not on the document, so leaving by any way other than OK
    // changes nothing.
    int division__int = pDoc->VKTGetdivision__int16();
    VKT_NumericInput_Info vVKT_NumericInput_Info("division__int16", &division__int, kMinDivision,
                                                 kMaxDivision);
    VKT_NumericInput_Dialog vVKT_NumericInput_Dialog(nullptr);
    vVKT_NumericInput_Dialog.VKTInit_VKT_NumericInput_Dialog(&vVKT_NumericInput_Info);
    if (vVKT_NumericInput_Dialog.DoModal() != plat::IDOK) {
        return;
    }
    const auto division__int16 = static_cast<std::int16_t>(division__int);
    // Confirms that narrowing to 16 bits lost nothing, before the document gets the value.
    vktcheck(division__int16 == division__int);
    pDoc->VKTSetdivision__int16(division__int16);
}
