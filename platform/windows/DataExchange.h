// Data exchange between a dialog's controls and its members, and validation.
//
// A dialog's DoDataExchange calls the DDX_ functions (one per control) and DDV_ checks; the same
// code loads the controls (m_bSaveAndValidate false) and reads them back (true). A failed read or
// check shows its box (exclamation, OK), puts the focus on the control last prepared (an edit's text
// selected) and ends the exchange: UpdateData returns false and the dialog stays open.
// Texts: "Please enter an integer.", "Please enter a positive integer." and
// "Please enter an integer between %d and %d." GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

namespace plat {

class Dialog;
class Wnd;

class DataExchange {
public:
    DataExchange(Dialog* dialog, bool saveAndValidate);

    bool m_bSaveAndValidate;
    Dialog* m_pDlgWnd;

    // The control with that id (a missing control fails the check); remembered for Fail.
    Wnd* PrepareCtrl(int id);
    Wnd* PrepareEditCtrl(int id);
    // Focus on the last prepared control, then ends the exchange (throws; UpdateData catches).
    [[noreturn]] void Fail();

private:
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

// Shows a validation box owned by the dialog (the caption is the string-table entry 0xE000, the
// application's title).
void DataExchangeMessage(DataExchange* dx, const char* text);

void DDX_Text(DataExchange* dx, int id, int& value);
void DDX_Text(DataExchange* dx, int id, unsigned& value);
void DDX_Text(DataExchange* dx, int id, String& value);
void DDX_Check(DataExchange* dx, int id, int& value);
// value: the index of the checked radio button in the group that starts at `id`, -1 for none.
void DDX_Radio(DataExchange* dx, int id, int& value);
void DDX_CBIndex(DataExchange* dx, int id, int& index);
void DDX_Slider(DataExchange* dx, int id, int& value);
// Attaches the program's control object to the template's control (once); its PreSubclassWindow
// hook runs then.
void DDX_Control(DataExchange* dx, int id, Wnd& control);

void DDV_MinMaxInt(DataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(DataExchange* dx, unsigned value, unsigned minValue, unsigned maxValue);
void DDV_MaxChars(DataExchange* dx, const String& value, int maxChars);

} // namespace plat
