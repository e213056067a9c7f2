// An edit with a spin control at its right edge: each press of the spin adds its change to the
// edit's number ("%i"; a text without leading digits counts as 0). Only EN_CHANGE and EN_UPDATE of
// the edit reach the parent. Bound to a template's edit by data exchange. GUI thread only.
#pragma once

#include "foundation/VKT_CSpinButtonCtrlBuddy.h"

#include "platform/windows/Edit.h"

class VKT_CEditWithSpinner : public plat::Edit {
public:
    VKT_CEditWithSpinner();
    ~VKT_CEditWithSpinner() override;

    bool OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                       plat::LRESULT* pResult) override;
    VKT_CSpinButtonCtrlBuddy& VKTGetSpinner() { return Spinner; }

protected:
    void PreSubclassWindow() override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    plat::LRESULT OnVKT_SPINNERBUDDYDELTAPOS(plat::WPARAM wparam, plat::LPARAM lparam);

private:
    VKT_CSpinButtonCtrlBuddy Spinner;
};
