// A dialog built from a dialog template (platform/DialogTemplate.h): the framework's dialog.
//
// Modal: `DoModal` creates the window (no parent unless given), runs the initial-dialog hook, shows
// it and returns the code given to `EndDialog` (IDOK from OK, IDCANCEL from Cancel, Escape or the
// system close), destroying the window before it returns. Modeless: `Create` makes the window (shown
// when the template has WS_VISIBLE) and returns; the object lives on until its owner or itself
// destroys the window. Child dialogs (template style WS_CHILD) are created with a parent window.
//
// Initial-dialog hook: `OnInitDialog` runs after the controls exist and before the dialog is shown;
// the base loads the controls (`UpdateData(false)`) and returns true. When it returns true the focus
// goes to the first visible, enabled control with WS_TABSTOP; when false the hook has set it.
//
// Keys: `PreTranslateMessage` of a top-level dialog gives Escape as IDCANCEL and Enter as the
// focused push button's command, else the default button's (IDOK unless `SetDefID` changed it).
//
// Commands: a dialog is a command target. A button click (BN_CLICKED) or a command reaches the
// dialog's own command map (OnCommandId, OnCommandRange) before the defaults of IDOK and IDCANCEL.
// GUI thread only.
#pragma once

#include "platform/core/MessageBox.h"
#include "platform/messages/CmdTarget.h"
#include "platform/windows/Wnd.h"

#include <memory>
#include <vector>

namespace plat {

class DataExchange;
class Icon;
struct DialogTemplate;

class Dialog : public Wnd, public CmdTarget {
public:
    Dialog();
    Dialog(UINT templateId, Wnd* parent);
    ~Dialog() override;

    // Returns IDOK, IDCANCEL or the code given to EndDialog; -1 when the template is missing.
    virtual int DoModal();
    bool Create(UINT templateId, Wnd* parent = nullptr);
    void EndDialog(int result);
    bool IsModalRunning() const;

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange* dx);
    // Loads the controls (save false; no change notification is sent while loading) or reads and
    // validates them (save true). Returns false when a validation failed: its box has been shown and
    // the focus is on the failing control.
    bool UpdateData(bool save = true);

    void SetDefID(UINT id);
    UINT GetDefID() const;
    void NextDlgCtrl();
    void PrevDlgCtrl();
    void GotoDlgCtrl(Wnd* control);
    // The dialog's icon, from image file bytes (PNG, ICO, BMP); false when they are not an image.
    bool SetIconFromData(const unsigned char* data, int size, bool big);
    // The dialog's icon from a registered icon; the window manager shows one icon, whichever size
    // is set last. Returns false for an empty icon.
    bool SetIcon(const Icon& icon, bool big);
    bool HasIcon() const;
    // Tool tips for the controls: a hover asks the dialog for the text with TTN_NEEDTEXT (idFrom is
    // the control's handle, TTF_IDISHWND set).
    void EnableToolTips(bool enable = true);

    void MapDialogRect(Rect* rect) const;
    UINT GetTemplateId() const { return m_templateId; }

    bool PreTranslateMessage(MSG* msg) override;

protected:
    bool OnControlCommand(UINT id, UINT code) override;
    using CmdTarget::OnCommandId;
    using CmdTarget::OnCommandRange;
    using CmdTarget::OnUpdateCommandId;
    using CmdTarget::OnUpdateCommandRange;
    void OnClose() override;
    // The dialog's standard key handling (Escape, Enter); true when the key was used.
    bool IsDialogMessage(MSG* msg);

private:
    bool CreateFromTemplate(Wnd* parent);
    void SetInitialFocus();

    UINT m_templateId = 0;
    Wnd* m_parentForCreate = nullptr;
    UINT m_defId = 1;
    int m_result = 0;
    bool m_ended = false;
    bool m_toolTips = false;
    struct Run;
    std::unique_ptr<Run> m_run;
    std::vector<std::unique_ptr<Wnd>> m_controls; // the template's controls not taken over by the program
    friend class DialogAccess;
};

} // namespace plat
