// What the eight event editors share: a modal dialog with its own controls, OK, Cancel and a time
// editor in group box 1316 over the whole document. The caller's record is written only when OK
// succeeds as a whole: the time editor reports into the dialog, and the record's time (and mode,
// for the records that carry one) is set together with the dialog's own values, so a refused OK
// followed by Cancel leaves the record as it was. GUI thread only.
#pragma once

#include "dialogs/VKT_TimeInfo_ChildDialog.h"
#include "foundation/VKT_GenericModalDialog.h"

class VKTVeltrinoDoc;

class VKTEventEditorDialog : public VKT_GenericModalDialog {
public:
    // pRecorddt is the record's dt from start; pRecordMode its mode, or null for a record without
    // one (the time-map records: their callers move the event whatever mode is chosen).
    VKTEventEditorDialog(plat::UINT TemplateId, int* pRecorddt, int* pRecordMode, VKTVeltrinoDoc* pDocument,
                         plat::Wnd* pParent);
    ~VKTEventEditorDialog() override;

    VKT_TimeInfo_ChildDialog* VKTGetTimeInfo() { return &vTimeInfo; }

protected:
    // The framework's initialisation, the time editor, the dialog's own members from the record,
    // the members into the controls; returns VKTPlaceInitialFocus().
    bool OnInitDialog() override;
    // The data exchange (the dialog's own checks), the time editor's results, the dialog's own
    // values; closes with IDOK only when all three succeed.
    void OnOK() override;

    // The dialog's members from the record, before they are loaded into the controls.
    virtual void VKTShowRecord() = 0;
    // After a good data exchange: false keeps the dialog open with the record untouched; true
    // writes the record's own values.
    virtual bool VKTAcceptValues() = 0;
    // True leaves the focus to the dialog manager; false when the dialog has placed it.
    virtual bool VKTPlaceInitialFocus();

    VKTVeltrinoDoc* pVKTDocument = nullptr;

private:
    int* pVKTRecorddt = nullptr;
    int* pVKTRecordMode = nullptr;
    int VKTdt = 0;
    int VKTMode = 0;
    VKT_TimeInfo_ChildDialog vTimeInfo;
};
