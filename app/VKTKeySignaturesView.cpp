/*
 * Shows the document's key signature list as text lines and hands the user's edits back to the
 * document. The line count is taken from the list at set-up and again on VKT_REINITIALISE, while
 * the text is built on request: VKTProcessTimeMapLines receives a callback to VKTGetLine. A
 * right-click records the line it hit, and the menu commands and their enabling handlers read that
 * number afterwards. Edits go through the shared time-map helpers, which are given lambdas that
 * call the document.
 */
#include "app/VKTKeySignaturesView.h"

#include "app/VKTTimeMapListEditing.h"
#include "app/VKTTimeMapListLines.h"
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiCalculations.h"
#include "midi/MidiValueTexts.h"
#include "midi/VKT_sub_beat_length.h"
#include "platform/messages/CmdTarget.h"
#include "resources/VKTCommandIds.h"

namespace {

constexpr plat::UINT kAddDeleteModifyMenu = 181;

} // namespace

VKTKeySignaturesView::VKTKeySignaturesView() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_ADDDELETEMODIFY_ADD, [this] { OnAdddeletemodifyAdd(); });
    OnUpdateCommandId(ID_ADDDELETEMODIFY_ADD,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateAdddeletemodifyAdd(pCmdUI); });
    OnCommandId(ID_ADDDELETEMODIFY_DELETE, [this] { OnAdddeletemodifyDelete(); });
    OnUpdateCommandId(ID_ADDDELETEMODIFY_DELETE,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateAdddeletemodifyDelete(pCmdUI); });
    OnCommandId(ID_ADDDELETEMODIFY_MODIFY, [this] { OnAdddeletemodifyModify(); });
    OnUpdateCommandId(ID_ADDDELETEMODIFY_MODIFY,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateAdddeletemodifyModify(pCmdUI); });
}

void VKTKeySignaturesView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
    VKT_OnInitialUpdate();
}

// Runs at first display and again on each VKT_REINITIALISE, so an insertion or deletion changes
// the number of lines. Without a document the view has 0 lines but still gets its title.
void VKTKeySignaturesView::VKT_OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    VKTSetNLines(pDoc != nullptr ? pDoc->VKTGet_varray_key_signature()->GetNUsed() : 0);
    VKT_SetViewTitle("Key Signatures");
}

// VKT_REINITIALISE is answered here and does not reach the base class; other messages go on to it
// unchanged.
plat::LRESULT VKTKeySignaturesView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTVeltrinoTextScrollView::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKTKeySignaturesView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKT_OnInitialUpdate();
    return 0;
}

// The cast gives null both when no document is attached and when it is of another type, so callers
// test the result before using it.
VKTVeltrinoDoc* VKTKeySignaturesView::VKTGetDoc() const {
    VKT_ROUTINE_INFO();
    return dynamic_cast<VKTVeltrinoDoc*>(GetDocument());
}

// Without a document *pCString stays as it was. The bar position depends on the time signatures,
// so ppCursor carries the place reached in that list from one call to the next.
void VKTKeySignaturesView::VKTGetLine(int lineN, plat::String* pCString, const VKT_key_signature& record,
                                      const VKT_time_signature** ppCursor) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (pDoc == nullptr) {
        return;
    }
    plat::String position;
    VKT_dtFromStart2CString(&position, record.time_info.dt_from_start, *pDoc->VKTGet_varray_time_signature(),
                            ppCursor);
    plat::String key;
    VKT_KeySignatureToCString(&key, record.basic_info.Nsharps, record.basic_info.minor);
    *pCString = VKTTimeMapLineHead(lineN, record.time_info.DocTrackN);
    // The time is padded to nine characters so that the columns line up: 960 is printed after six
    // blanks. The text is appended because the line head is already in the string.
    pCString->AppendFormat("%s (dt_from_start %9i) - %s", position.c_str(), record.time_info.dt_from_start,
                           key.c_str());
}

bool VKTKeySignaturesView::Derived_VKTIsLineGreyed(int LineN) {
    VKT_ROUTINE_INFO();
    return LineN == 0;
}

void VKTKeySignaturesView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN,
                                                   int LastLineN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (pDoc == nullptr) {
        return;
    }
    // Two lists go in: the key signatures supply the records to print, and the time signatures
    // turn their times into positions.
    VKTProcessTimeMapLines(
        this, action, pData, FirstLineN, LastLineN, *pDoc->VKTGet_varray_key_signature(),
        *pDoc->VKTGet_varray_time_signature(),
        [this](int lineN, plat::String* pCString, const VKT_key_signature& record,
               const VKT_time_signature** ppCursor) { VKTGetLine(lineN, pCString, record, ppCursor); });
}

void VKTKeySignaturesView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN,
                                               int YForTopLineN) {
    VKT_ROUTINE_INFO();
    VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
}

// Without an application object the answer is false, so editing is off.
bool VKTKeySignaturesView::VKTFeaturesEnabled() {
    VKT_ROUTINE_INFO_STATIC();
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled();
}

void VKTKeySignaturesView::OnRButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    // The addresses of both members are passed so that the clicked line is stored for the menu
    // commands, which take no line number of their own.
    VKT_OnRButtonUp(nFlags, point, &VKTSelectedLineN, &VKTClickedAboveCentreOfLine, kAddDeleteModifyMenu);
    VKTVeltrinoTextScrollView::OnRButtonUp(nFlags, point);
}

void VKTKeySignaturesView::OnAdddeletemodifyAdd() {
    VKT_ROUTINE_INFO();
    VKTAdd();
}

void VKTKeySignaturesView::OnAdddeletemodifyDelete() {
    VKT_ROUTINE_INFO();
    VKTDelete(VKTSelectedLineN);
}

void VKTKeySignaturesView::OnAdddeletemodifyModify() {
    VKT_ROUTINE_INFO();
    VKTModify(VKTSelectedLineN);
}

void VKTKeySignaturesView::OnUpdateAdddeletemodifyAdd(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    pCmdUI->Enable(VKTTimeMapCanAdd(VKTGetDoc()));
}

void VKTKeySignaturesView::OnUpdateAdddeletemodifyDelete(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    // VKTSelectedLineN starts at 0, so the command is also disabled before the first right-click.
    pCmdUI->Enable(VKTSelectedLineN >= 1);
}

void VKTKeySignaturesView::OnUpdateAdddeletemodifyModify(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    pCmdUI->Enable(VKTSelectedLineN >= 1);
}

// This routine is public and can be called without the menu, so it tests the extra features switch
// and the document itself. VKTDelete and VKTModify do the same.
void VKTKeySignaturesView::VKTAdd() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (!VKTFeaturesEnabled() || pDoc == nullptr) {
        return;
    }
    VKTTimeMapAdd<VKT_key_signature>(
        pDoc, [pDoc](const VKT_key_signature& record) { pDoc->VKTInsertKeySignature(record); });
}

void VKTKeySignaturesView::VKTDelete(int LineN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (!VKTFeaturesEnabled() || pDoc == nullptr) {
        return;
    }
    // LineN serves directly as the record's index, since line n shows record n. The document is
    // told which record to delete by pointer, not by line number.
    VKTTimeMapDelete(*pDoc->VKTGet_varray_key_signature(), LineN,
                     [pDoc](const VKT_key_signature* pRecord) { pDoc->VKTDeleteKeySignature(pRecord); });
}

void VKTKeySignaturesView::VKTModify(int LineN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (!VKTFeaturesEnabled() || pDoc == nullptr) {
        return;
    }
    // The first callback gets the existing record together with its new values, and the second
    // gets the new values alone.
    VKTTimeMapModify(
        pDoc, *pDoc->VKTGet_varray_key_signature(), LineN,
        [pDoc](const VKT_key_signature* pOld, const VKT_key_signature& vNew) {
            pDoc->VKTModifyKeySignature(pOld, vNew);
        },
        [pDoc](const VKT_key_signature& vNew) { pDoc->VKTUpdateDataForKeySignature(vNew); });
}
