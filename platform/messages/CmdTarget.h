// Command targets: objects that handle command ids and keep the state of their menu items,
// toolbar buttons and dialog controls up to date.
//
// A target maps ids (or ranges of ids) to handlers in its constructor. A command reaches targets
// in the routing order (active view, its document, its frame, the main frame, the application,
// as FrameWnd::OnCmdMsg walks them) and stops at the first target that handles it. An update
// handler sets the enable state, check mark and text of a user-interface item through a CmdUI;
// when no update handler calls Enable (none exists, or it set only the check mark or text), the
// item is enabled exactly when some target on the route has a command handler for the id.
// GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/messages/CommandIds.h"

#include <functional>
#include <vector>

namespace plat {

class Menu;

// One user-interface item being updated: a menu item, a toolbar button or a dialog control.
// The base records what the update handler asked for; each kind of item applies it.
class CmdUI {
public:
    explicit CmdUI(UINT id) : m_nID(id) {}
    virtual ~CmdUI() = default;

    virtual void Enable(bool on = true);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
    virtual void SetText(const String& text);

    // Runs the update through the target's routing. When nobody handled the update and
    // disableIfNoHandler is set, the item is disabled unless some target handles the command.
    void DoUpdate(class CmdTarget* target, bool disableIfNoHandler);

    UINT m_nID;
    // Set when a handler called Enable (the routing stops there).
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;
    // For menu items: the popup and the item's position (handlers that rebuild the popup, such
    // as the recent-file list, change m_nIndexMax and m_nIndex).
    Menu* m_pMenu = nullptr;
    int m_nIndex = 0;
    int m_nIndexMax = 0;
};

// The state an update handler left: used to test whether a command is enabled.
class TestCmdUI : public CmdUI {
public:
    explicit TestCmdUI(UINT id) : CmdUI(id) {}
    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetText(const String& text) override;
    bool m_bEnabled = true;
    int m_nCheck = 0;
    bool m_bTextSet = false;
    String m_strText;
};

class CmdTarget {
public:
    CmdTarget() = default;
    virtual ~CmdTarget() = default;
    CmdTarget(const CmdTarget&) = delete;
    CmdTarget& operator=(const CmdTarget&) = delete;

    // Routes one command (code CN_COMMAND, pCmdUI null) or one update (CN_UPDATE_COMMAND_UI).
    // Returns true when a target handled it. The base looks only at this target's own maps;
    // views, documents and frames override it to route further.
    virtual bool OnCmdMsg(UINT id, int code, CmdUI* pCmdUI);

    // Whether some target on this target's route has a command handler for the id.
    bool HasCommandHandler(UINT id);
    // Whether the command is enabled for the user: its update handlers decide; with no update
    // handler, it is enabled when some target handles it.
    bool IsCommandEnabled(UINT id);

protected:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(UINT id)>;
    using UpdateHandler = std::function<void(CmdUI*)>;

    // The message map. An entry made later wins over an earlier one for the same id, so a derived
    // class (whose constructor runs after its base's) overrides its base's handler.
    void OnCommandId(UINT id, Handler handler);
    void OnCommandRange(UINT first, UINT last, RangeHandler handler);
    void OnUpdateCommandId(UINT id, UpdateHandler handler);
    void OnUpdateCommandRange(UINT first, UINT last, UpdateHandler handler);

    // The own maps only (what OnCmdMsg of the base does).
    bool DispatchOwn(UINT id, int code, CmdUI* pCmdUI);

private:
    struct Entry {
        UINT first;
        UINT last;
        RangeHandler command;
        UpdateHandler update;
    };
    std::vector<Entry> commands_;
    std::vector<Entry> updates_;
    // A probe for HasCommandHandler: CN_COMMAND with this set only reports, never runs.
    friend class CmdProbe;
};

// The routing probe: while a probe is alive on this thread, CN_COMMAND routing reports whether a
// handler exists without running it.
class CmdProbe {
public:
    CmdProbe();
    ~CmdProbe();
    CmdProbe(const CmdProbe&) = delete;
    CmdProbe& operator=(const CmdProbe&) = delete;
    static bool Active();
};

} // namespace plat
