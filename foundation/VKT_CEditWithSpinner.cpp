/*
 * Joins an edit field to an up-down control that it creates beside itself, under the same parent.
 * A step arrives as a message carrying a signed delta, and the handler reads the number in the
 * field, adds the delta and writes the result back as text. Most of the field's own notifications
 * stop here, while text changes go on to the parent.
 */
#include "foundation/VKT_CEditWithSpinner.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"

#include "platform/core/String.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <cstdlib>

VKT_CEditWithSpinner::VKT_CEditWithSpinner() {
    VKT_ROUTINE_INFO();
}

VKT_CEditWithSpinner::~VKT_CEditWithSpinner() {
    VKT_ROUTINE_INFO();
    // The spinner is the parent's child, so destroying the edit does not destroy it. The handle is
    // null if the window is already gone.
    if (Spinner.GetSafeHwnd() != plat::NullHWND) {
        Spinner.DestroyWindow();
    }
}

void VKT_CEditWithSpinner::PreSubclassWindow() {
    VKT_ROUTINE_INFO();
    plat::Wnd* pParent = GetParent();
    vktcheck(pParent != NULL);
    // Without UDS_SETBUDDYINT the up-down control does not write its position into the edit; the
    // delta message does that work.
    vktcheck(Spinner.CreateControl(plat::UPDOWN_CLASS, "",
                                   plat::WS_CHILD | plat::WS_VISIBLE | plat::UDS_ALIGNRIGHT |
                                       plat::UDS_ARROWKEYS | plat::UDS_NOTHOUSANDS,
                                   plat::Rect{0, 0, 20, 20}, pParent, 0));
    Spinner.SetRange(11, 22);
    // Puts the spinner right after the edit in the window order; position and size stay.
    Spinner.SetWindowPos(this, 0, 0, 0, 0, plat::SWP_NOMOVE | plat::SWP_NOSIZE);
    Spinner.SetBuddy(this);
    Spinner.VKT_SetBuddyWindow(this);
    SetWindowText("123");
    plat::Edit::PreSubclassWindow();
}

bool VKT_CEditWithSpinner::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                         plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == plat::WM_COMMAND) {
        const plat::UINT Code = plat::HIWORD(wParam);
        if (Code != plat::EN_CHANGE && Code != plat::EN_UPDATE) {
            return true; // focus, space, limit and scroll notifications stay here
        }
        // False lets EN_CHANGE and EN_UPDATE travel on to the parent.
        return false;
    }
    if (message == plat::WM_NOTIFY) {
        return true;
    }
    return plat::Edit::OnChildNotify(message, wParam, lParam, pResult);
}

bool VKT_CEditWithSpinner::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                     plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SPINNERBUDDYDELTAPOS) {
        *pResult = OnVKT_SPINNERBUDDYDELTAPOS(wParam, lParam);
        return true;
    }
    return plat::Edit::OnMessage(message, wParam, lParam, pResult);
}

plat::LRESULT VKT_CEditWithSpinner::OnVKT_SPINNERBUDDYDELTAPOS(plat::WPARAM wparam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    const plat::String Text = GetWindowText();
    // wparam is unsigned, so it is made signed at full width first: a step down of 1 arrives here
    // as -1.
    const int Delta = static_cast<int>(static_cast<plat::LPARAM>(wparam));
    // atoi gives 0 for empty or non-numeric text: "12" with delta 1 becomes 13, and an empty field
    // with delta -1 becomes -1.
    const int Value = std::atoi(Text.c_str()) + Delta;
    SetWindowText(plat::StringPrintf("%i", Value).c_str());
    return 0;
}
