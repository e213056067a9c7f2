// The spin control of VKT_CEditWithSpinner: it tells its buddy of every press by posting
// VKT_SPINNERBUDDYDELTAPOS (delta, proposed position) and lets the control move. GUI thread only.
#pragma once

#include "platform/windows/SpinButtonCtrl.h"

class VKT_CSpinButtonCtrlBuddy : public plat::SpinButtonCtrl {
public:
    void VKT_SetBuddyWindow(plat::Wnd* pCWnd);
    bool OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                       plat::LRESULT* pResult) override;
    void ParentNotify(plat::UINT message, plat::LPARAM lParam);

protected:
    void OnDeltapos(plat::NMHDR* pNMHDR, plat::LRESULT* pResult);

private:
    plat::Wnd* pBuddyWindow = nullptr;
};
