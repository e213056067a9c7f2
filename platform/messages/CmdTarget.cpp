/*
 * Routes command ids and user-interface updates to handlers kept in two tables per target, one for
 * commands and one for updates. An update starts in DoUpdate, which sends the CmdUI through the
 * virtual OnCmdMsg. If no handler called Enable, the same id goes through again as a command
 * inside a CmdProbe, so that routing reports a handler without running it. IsCommandEnabled does
 * this with a TestCmdUI and reads the result back.
 */
#include "platform/messages/CmdTarget.h"

namespace plat {

namespace {
// A count, not a flag, so that a probe ending inside another leaves the outer one in force.
thread_local int probeDepth = 0;
} // namespace

CmdProbe::CmdProbe() {
    ++probeDepth;
}
CmdProbe::~CmdProbe() {
    --probeDepth;
}
bool CmdProbe::Active() {
    return probeDepth > 0;
}

void CmdUI::Enable(bool) {
    m_bEnableChanged = true;
}
void CmdUI::SetCheck(int) {}
void CmdUI::SetText(const String&) {}

void CmdUI::DoUpdate(CmdTarget* target, bool disableIfNoHandler) {
    m_bEnableChanged = false;
    if (target != nullptr) {
        target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    }
    // An update handler that set only the check mark or text leaves the enable state to the
    // presence of a command handler.
    if (!m_bEnableChanged && disableIfNoHandler) {
        const bool hasHandler = target != nullptr && target->HasCommandHandler(m_nID);
        Enable(hasHandler);
    }
}

void TestCmdUI::Enable(bool on) {
    m_bEnabled = on;
    m_bEnableChanged = true;
}
void TestCmdUI::SetCheck(int check) {
    m_nCheck = check;
}
void TestCmdUI::SetText(const String& text) {
    m_bTextSet = true;
    m_strText = text;
}

bool CmdTarget::OnCmdMsg(UINT id, int code, CmdUI* pCmdUI) {
    return DispatchOwn(id, code, pCmdUI);
}

bool CmdTarget::DispatchOwn(UINT id, int code, CmdUI* pCmdUI) {
    if (code == CN_UPDATE_COMMAND_UI) {
        if (pCmdUI == nullptr) {
            return false;
        }
        // Searched newest first: with a range 100 to 110 added first and id 105 added later, 105
        // reaches the later entry and 106 the range.
        for (auto it = updates_.rbegin(); it != updates_.rend(); ++it) {
            const Entry& e = *it;
            if (id >= e.first && id <= e.last) {
                // Cleared before the handler runs, as a handler tried earlier on the route may
                // have left it set.
                pCmdUI->m_bContinueRouting = false;
                e.update(pCmdUI);
                // A handler may ask for the routing to go on (the framework's ContinueRouting).
                return !pCmdUI->m_bContinueRouting;
            }
        }
        return false;
    }
    if (code != CN_COMMAND) {
        return false;
    }
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        const Entry& e = *it;
        if (id >= e.first && id <= e.last) {
            if (!CmdProbe::Active()) {
                // Copied: a handler may destroy this target (File Close, Window Close).
                RangeHandler handler = e.command;
                handler(id);
            }
            return true;
        }
    }
    return false;
}

bool CmdTarget::HasCommandHandler(UINT id) {
    CmdProbe probe;
    return OnCmdMsg(id, CN_COMMAND, nullptr);
}

bool CmdTarget::IsCommandEnabled(UINT id) {
    TestCmdUI state(id);
    // m_bEnabled starts out true, so it is the second argument that makes an id without handlers
    // come out disabled.
    state.DoUpdate(this, true);
    return state.m_bEnabled;
}

void CmdTarget::OnCommandId(UINT id, Handler handler) {
    commands_.push_back(Entry{id, id, [h = std::move(handler)](UINT) { h(); }, {}});
}

void CmdTarget::OnCommandRange(UINT first, UINT last, RangeHandler handler) {
    commands_.push_back(Entry{first, last, std::move(handler), {}});
}

void CmdTarget::OnUpdateCommandId(UINT id, UpdateHandler handler) {
    updates_.push_back(Entry{id, id, {}, std::move(handler)});
}

void CmdTarget::OnUpdateCommandRange(UINT first, UINT last, UpdateHandler handler) {
    updates_.push_back(Entry{first, last, {}, std::move(handler)});
}

} // namespace plat
