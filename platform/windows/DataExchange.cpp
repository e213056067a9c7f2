/*
 * Moves values between a dialog's controls and its variables, in the direction set by
 * m_bSaveAndValidate, and checks them on the way back. A DDX_ function first has the DataExchange
 * look up its control, which also records it as the last one prepared; a DDV_ check names no
 * control and relies on that record. On bad input the message box comes first, then Fail moves the
 * focus and throws, which skips the rest of the exchange. Variables written before the throw keep
 * their new values.
 */
#include "platform/windows/DataExchange.h"

#include "platform/core/MessageBox.h"
#include "platform/core/StringTable.h"
#include "platform/windows/Button.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Dialog.h"
#include "platform/windows/Edit.h"
#include "platform/windows/SliderCtrl.h"
#include "platform/windows/internal/DataExchangeFailure.h"
#include "platform/windows/internal/WndImpl.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <cerrno>
#include <cstdlib>

namespace plat {

namespace {
constexpr UINT kAppTitleStringId = 0xE000;

// Accepts one decimal number with optional blanks around it and leaves *out untouched on failure:
// " 42 " gives 42, while "42x" and an empty text are refused.
bool ParseInt(const String& text, long long* out, bool allowSign) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    // strtoll would take the minus sign itself, so unsigned input has to be turned away before the
    // call; even "-0" is refused.
    if (!allowSign && *p == '-') {
        return false;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number look too large.
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE) {
        return false;
    }
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    if (*end != '\0') {
        return false;
    }
    *out = v;
    return true;
}
} // namespace

DataExchange::DataExchange(Dialog* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

// Never returns null: a missing control ends the process, so callers use the result without a
// test.
Wnd* DataExchange::PrepareCtrl(int id) {
    Wnd* control = m_pDlgWnd->GetDlgItem(id);
    if (control == nullptr) {
        std::fprintf(stderr, "data exchange: dialog %u has no control %d\n", m_pDlgWnd->GetTemplateId(), id);
        std::abort();
    }
    m_idLastControl = id;
    m_bEditLastControl = false;
    return control;
}

Wnd* DataExchange::PrepareEditCtrl(int id) {
    Wnd* control = PrepareCtrl(id);
    // Must follow PrepareCtrl, which resets the flag.
    m_bEditLastControl = true;
    return control;
}

void DataExchange::Fail() {
    // An id of 0 means no control has been prepared yet; then, as when loading, the focus stays
    // where it is and only the throw happens.
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        if (Wnd* control = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            m_pDlgWnd->GotoDlgCtrl(control);
            if (m_bEditLastControl) {
                if (auto* edit = dynamic_cast<Edit*>(control)) {
                    edit->SetSel(0, -1);
                }
            }
        }
    }
    // Dialog::UpdateData catches this and returns false, so an exchange run outside it needs its
    // own handler.
    throw qt::DataExchangeFailure();
}

void DataExchangeMessage(DataExchange* dx, const char* text) {
    MessageBox(dx->m_pDlgWnd->GetSafeHwnd(), text, LoadString(kAppTitleStringId).c_str(),
               MB_OK | MB_ICONEXCLAMATION);
}

void DDX_Text(DataExchange* dx, int id, int& value) {
    Wnd* control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        control->SetWindowText(StringPrintf("%d", value).c_str());
        return;
    }
    long long v = 0;
    // The text is parsed in 64 bits, so 3000000000 parses but is then refused by the range test,
    // and the cast below cannot lose digits.
    if (!ParseInt(control->GetWindowText(), &v, true) || v < INT32_MIN || v > INT32_MAX) {
        DataExchangeMessage(dx, "Please enter an integer.");
        // Fail does not return, so value keeps its former content when the text is refused.
        dx->Fail();
    }
    value = static_cast<int>(v);
}

void DDX_Text(DataExchange* dx, int id, unsigned& value) {
    Wnd* control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        control->SetWindowText(StringPrintf("%u", value).c_str());
        return;
    }
    long long v = 0;
    // Accepts 0 to 4294967295.
    if (!ParseInt(control->GetWindowText(), &v, false) || v < 0 || v > UINT32_MAX) {
        DataExchangeMessage(dx, "Please enter a positive integer.");
        dx->Fail();
    }
    value = static_cast<unsigned>(v);
}

void DDX_Text(DataExchange* dx, int id, String& value) {
    Wnd* control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        control->SetWindowText(value.c_str());
    } else {
        value = control->GetWindowText();
    }
}

void DDX_Check(DataExchange* dx, int id, int& value) {
    // A control of another type leaves value as it was, in both directions.
    auto* button = dynamic_cast<Button*>(dx->PrepareCtrl(id));
    if (button == nullptr) {
        return;
    }
    if (!dx->m_bSaveAndValidate) {
        button->SetCheck(value);
    } else {
        value = button->GetCheck();
    }
}

void DDX_Radio(DataExchange* dx, int id, int& value) {
    Wnd* first = dx->PrepareCtrl(id);
    auto* radio = qobject_cast<QRadioButton*>(first->GetWidget());
    QButtonGroup* group = radio ? radio->group() : nullptr;
    if (group == nullptr) {
        return;
    }
    // The index counts through the whole button group that the control belongs to, in the order
    // the group lists its buttons.
    const QList<QAbstractButton*> buttons = group->buttons();
    if (!dx->m_bSaveAndValidate) {
        const qt::NotificationBlocker quiet;
        const bool exclusive = group->exclusive();
        // An exclusive group does not let its checked button be unchecked, so a value of -1 could
        // not clear it. With exclusivity off, each button takes its state directly: value 1 of
        // three gives off, on, off.
        group->setExclusive(false);
        for (int i = 0; i < buttons.size(); ++i) {
            buttons[i]->setChecked(i == value);
        }
        group->setExclusive(exclusive);
        return;
    }
    value = -1;
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            value = i;
            break;
        }
    }
}

void DDX_CBIndex(DataExchange* dx, int id, int& index) {
    auto* combo = dynamic_cast<ComboBox*>(dx->PrepareCtrl(id));
    if (combo == nullptr) {
        return;
    }
    if (!dx->m_bSaveAndValidate) {
        // An index outside the list, such as -1, leaves the combo box with no selection, and
        // saving then reads back -1.
        combo->SetCurSel(index);
    } else {
        index = combo->GetCurSel();
    }
}

void DDX_Slider(DataExchange* dx, int id, int& value) {
    auto* slider = dynamic_cast<SliderCtrl*>(dx->PrepareCtrl(id));
    if (slider == nullptr) {
        return;
    }
    if (!dx->m_bSaveAndValidate) {
        slider->SetPos(value);
    } else {
        value = slider->GetPos();
    }
}

void DDX_Control(DataExchange* dx, int id, Wnd& control) {
    // DoDataExchange runs for every load and save, but the control object is attached only on the
    // first pass. Later passes return before PrepareCtrl, so the last prepared control stays the
    // same.
    if (control.GetSafeHwnd() != NullHWND) {
        return;
    }
    dx->PrepareCtrl(id);
    control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

// Call this right after the DDX_ call for the same control, since a failure puts the focus on the
// control last prepared. Both limits are allowed: with 1 and 10, 10 passes and 11 fails. The
// variable already holds the refused value by then.
void DDV_MinMaxInt(DataExchange* dx, int value, int minValue, int maxValue) {
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        DataExchangeMessage(
            dx, StringPrintf("Please enter an integer between %d and %d.", minValue, maxValue).c_str());
        dx->Fail();
    }
}

void DDV_MinMaxUInt(DataExchange* dx, unsigned value, unsigned minValue, unsigned maxValue) {
    // Comparing as unsigned keeps values above the int range, such as 3000000000, in their right
    // order.
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        DataExchangeMessage(
            dx, StringPrintf("Please enter an integer between %u and %u.", minValue, maxValue).c_str());
        dx->Fail();
    }
}

void DDV_MaxChars(DataExchange* dx, const String& value, int maxChars) {
    // A text of exactly maxChars passes; loading is not checked, so a longer stored text still
    // reaches the control.
    if (dx->m_bSaveAndValidate && value.GetLength() > maxChars) {
        DataExchangeMessage(dx, StringPrintf("Enter no more than %d characters.", maxChars).c_str());
        dx->Fail();
    }
}

} // namespace plat
