// The About box: the program's icon, OK, and a button that opens the home page and leaves the
// box open. GUI thread only.
#pragma once

#include "foundation/VKT_GenericModalDialog.h"

class VKTCAboutDlg : public VKT_GenericModalDialog {
public:
    VKTCAboutDlg();

    void OnVisitVeltrinoWebSite();
};
