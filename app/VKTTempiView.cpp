/*
 * Shows the document's tempo records as text, one line per record, and edits them from a context
 * menu. Lines are built from the record list on each request, with a time-signature cursor carried
 * from one line to the next. The right-click handler passes VKTSelectedLineN by address to the
 * menu routine, and Delete and Modify later act on that line. Add, Delete and Modify do nothing
 * unless the features are on and there is a document; then the shared time-map helpers run and
 * call the document to make the change.
 */
#include "app/VKTTempiView.h"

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

VKTTempiView::VKTTempiView() {
    VKT_ROUTINE_INFO();
    // Each command is paired with an update handler that sets its enabled state. The lambdas hold
    // a bare this, so the registrations must not outlive the view.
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

void VKTTempiView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
    VKT_OnInitialUpdate();
}

// Takes the line count from the tempo list as it is now, so it has to run again after records are
// added or removed; VKT_REINITIALISE does that. Without a document the view has no lines.
void VKTTempiView::VKT_OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    VKTSetNLines(pDoc != nullptr ? pDoc->VKTGet_varray_set_tempo()->GetNUsed() : 0);
    VKT_SetViewTitle("Tempi");
}

plat::LRESULT VKTTempiView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTVeltrinoTextScrollView::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKTTempiView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKT_OnInitialUpdate();
    return 0;
}

VKTVeltrinoDoc* VKTTempiView::VKTGetDoc() const {
    VKT_ROUTINE_INFO();
    // Gives null both when there is no document and when it is of another class, so callers have
    // to test the result.
    return dynamic_cast<VKTVeltrinoDoc*>(GetDocument());
}

// Writes the whole line for one record, replacing what the string held. Without a document the
// string is left as it was.
void VKTTempiView::VKTGetLine(int lineN, plat::String* pCString, const VKT_set_tempo& record,
                              const VKT_time_signature** ppCursor) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (pDoc == nullptr) {
        return;
    }
    plat::String position;
    // The cursor is both input and output: it is carried over from the line before, which is why
    // lines are built in rising order.
    VKT_dtFromStart2CString(&position, record.time_info.dt_from_start, *pDoc->VKTGet_varray_time_signature(),
                            ppCursor);
    plat::String tempo;
    VKT_UsPerQnToCString(&tempo, record.basic_info.UsPerQn);
    *pCString = VKTTimeMapLineHead(lineN, record.time_info.DocTrackN);
    pCString->AppendFormat("%s (dt_from_start %9i) - %s", position.c_str(), record.time_info.dt_from_start,
                           tempo.c_str());
}

bool VKTTempiView::Derived_VKTIsLineGreyed(int LineN) {
    VKT_ROUTINE_INFO();
    return LineN == 0;
}

void VKTTempiView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (pDoc == nullptr) {
        return;
    }
    VKTProcessTimeMapLines(
        this, action, pData, FirstLineN, LastLineN, *pDoc->VKTGet_varray_set_tempo(),
        *pDoc->VKTGet_varray_time_signature(),
        [this](int lineN, plat::String* pCString, const VKT_set_tempo& record,
               const VKT_time_signature** ppCursor) { VKTGetLine(lineN, pCString, record, ppCursor); });
}

void VKTTempiView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) {
    VKT_ROUTINE_INFO();
    VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
}

// A missing application object counts as features off, so no edit goes ahead.
bool VKTTempiView::VKTFeaturesEnabled() {
    VKT_ROUTINE_INFO_STATIC();
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled();
}

void VKTTempiView::OnRButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    // VKTSelectedLineN goes by address so that it can be set before a menu command reads it.
    VKT_OnRButtonUp(nFlags, point, &VKTSelectedLineN, &VKTClickedAboveCentreOfLine, kAddDeleteModifyMenu);
    VKTVeltrinoTextScrollView::OnRButtonUp(nFlags, point);
}

void VKTTempiView::OnAdddeletemodifyAdd() {
    VKT_ROUTINE_INFO();
    VKTAdd();
}

void VKTTempiView::OnAdddeletemodifyDelete() {
    VKT_ROUTINE_INFO();
    VKTDelete(VKTSelectedLineN);
}

void VKTTempiView::OnAdddeletemodifyModify() {
    VKT_ROUTINE_INFO();
    VKTModify(VKTSelectedLineN);
}

void VKTTempiView::OnUpdateAdddeletemodifyAdd(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    // This looks only at whether the document has a track to add to; the features setting is
    // tested in VKTAdd.
    pCmdUI->Enable(VKTTimeMapCanAdd(VKTGetDoc()));
}

void VKTTempiView::OnUpdateAdddeletemodifyDelete(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    // Only the lower bound is tested here. VKTTimeMapDelete checks the line against the list's
    // length and the record's file offset before it acts.
    pCmdUI->Enable(VKTSelectedLineN >= 1);
}

void VKTTempiView::OnUpdateAdddeletemodifyModify(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    pCmdUI->Enable(VKTSelectedLineN >= 1);
}

void VKTTempiView::VKTAdd() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (!VKTFeaturesEnabled() || pDoc == nullptr) {
        return;
    }
    // The lambda runs only if the editor is confirmed, and receives the edited record.
    VKTTimeMapAdd<VKT_set_tempo>(pDoc,
                                 [pDoc](const VKT_set_tempo& record) { pDoc->VKTInsertSetTempo(record); });
}

void VKTTempiView::VKTDelete(int LineN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (!VKTFeaturesEnabled() || pDoc == nullptr) {
        return;
    }
    // The lambda gets a pointer taken from the document's own list, so it should not be kept
    // beyond the deletion, which may change that list.
    VKTTimeMapDelete(*pDoc->VKTGet_varray_set_tempo(), LineN,
                     [pDoc](const VKT_set_tempo* pRecord) { pDoc->VKTDeleteSetTempo(pRecord); });
}

void VKTTempiView::VKTModify(int LineN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (!VKTFeaturesEnabled() || pDoc == nullptr) {
        return;
    }
    // One of the two lambdas runs after a confirmed edit. Moving a record from 960 to 1440 calls
    // the first with the old record and the new one; changing just the tempo at 960 calls the
    // second with the new record alone.
    VKTTimeMapModify(
        pDoc, *pDoc->VKTGet_varray_set_tempo(), LineN,
        [pDoc](const VKT_set_tempo* pOld, const VKT_set_tempo& vNew) { pDoc->VKTModifySetTempo(pOld, vNew); },
        [pDoc](const VKT_set_tempo& vNew) { pDoc->VKTUpdateDataForSetTempo(vNew); });
}
