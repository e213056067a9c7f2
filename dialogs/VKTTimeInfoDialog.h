// "Veltrino - Time Info": a modal dialog that holds nothing but a time editor; it asks for the end
// of a track and for an exact time on a score. On IDOK the caller's dt (and mode, when it gave a
// pointer) hold the chosen values; Cancel writes nothing. GUI thread only.
#pragma once

#include "dialogs/VKT_TimeInfo_ChildDialog.h"
#include "foundation/VKT_GenericModalDialog.h"

class VKTVeltrinoDoc;

class VKTTimeInfoDialog : public VKT_GenericModalDialog {
public:
    // The five values are the time editor's (VKT_TimeInfo_ChildDialog).
    VKTTimeInfoDialog(int* pdt, int* pMode, VKTVeltrinoDoc* pDocument, int FirstdtFromStart,
                      int LastdtFromStart, plat::Wnd* pParent = nullptr);
    ~VKTTimeInfoDialog() override;

    VKT_TimeInfo_ChildDialog* VKTGetTimeInfo() { return &vTimeInfo; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    VKT_TimeInfo_ChildDialog vTimeInfo;
};
