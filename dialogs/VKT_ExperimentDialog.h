// The experiment window (template 225, "Dialog"): buttons of many small sizes, spin edits, plain
// spin controls, and three kinds of toggle button, among them the icon button. Created and shown by
// its constructor; the caption's close box destroys it, Escape and OK do nothing; every use makes a
// window of its own. Nothing it does leaves the window. GUI thread only.
#pragma once

#include "dialogs/VKT_CButtonPlus.h"
#include "dialogs/VKT_ToggleButton_WithIcons.h"
#include "foundation/VKTToggleButton.h"
#include "foundation/VKT_CEditWithSpinner.h"
#include "foundation/VKT_GenericModelessDialog.h"

class VKT_ExperimentDialog : public VKT_GenericModelessDialog {
public:
    VKT_ExperimentDialog(VKT_GenericModelessDialog** ppOwnerSlot = nullptr, plat::Wnd* pParent = nullptr);

    VKT_CButtonPlus& VKTGetButtonPlus() { return m_VKT_CButtonPlus; }
    VKT_ToggleButton_WithIcons& VKTGetToggleWithIcons() { return m_VKT_ToggleButton_WithIcons; }
    VKTToggleButton& VKTGetToggle() { return m_VKTToggleButton; }

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) override;
    bool OnControlCommand(plat::UINT id, plat::UINT code) override;
    void OnDeltaposSpin(plat::NMHDR* pNMHDR, plat::LRESULT* pResult);
    void OnChangeEdit();
    void OnUpdateEdit();

private:
    VKTToggleButton m_VKTToggleButton;
    VKT_CEditWithSpinner m_VKT_CEditWithSpinner1117;
    VKT_CEditWithSpinner m_VKT_CEditWithSpinner1119;
    VKT_CEditWithSpinner m_VKT_CEditWithSpinner1121;
    VKT_CButtonPlus m_VKT_CButtonPlus;
    VKT_ToggleButton_WithIcons m_VKT_ToggleButton_WithIcons;
};
