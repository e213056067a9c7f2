/*
 * Adds up sent and received messages and shows the totals. Counts arrive either as direct calls
 * through the counter interface or as window messages in OnMessage; both ways change the same
 * fields and end in VKT_AskForRefresh. That posts one refresh message and sets RefreshAsked, which
 * holds back further ones until OnMessage handles it.
 */
#include "dialogs/VKT_Messages_Dialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds_Diagnostics.h"

#include "platform/messages/Messages.h"
#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

namespace {
// The window's own reminder to show its counts, queued behind the messages being counted.
constexpr plat::UINT kRefreshMessage = plat::WM_USER + 0x101;
} // namespace

VKT_Messages_Dialog::VKT_Messages_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent,
                                         VKTVeltrinoDoc* pDoc)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddMessages, pParent), pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    OnCommandId(kIdcMessagesReset, [this] { VKT_Reset(); });
    vktcheck(Create(kIddMessages, pParent));
    // The document gets its counter only once the window exists, since each count posts a message
    // to the window's handle.
    if (pVKTVeltrinoDoc != nullptr) {
        pVKTVeltrinoDoc->VKT_SetMessagesCounter(this);
    }
    ShowWindow(plat::SW_SHOW);
}

VKT_Messages_Dialog::~VKT_Messages_Dialog() {
    VKT_ROUTINE_INFO();
    // Takes the pointer back before the window is gone. The document must therefore still exist
    // when this dialog is destroyed.
    if (pVKTVeltrinoDoc != nullptr) {
        pVKTVeltrinoDoc->VKT_SetMessagesCounter(nullptr);
    }
}

void VKT_Messages_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Text(pDX, kIdcMessagesSent, NSent);
    plat::DDX_Text(pDX, kIdcMessagesReceived, NReceived);
    plat::DDX_Text(pDX, kIdcMessagesInTransit, NInTransit);
}

void VKT_Messages_Dialog::VKT_MessagesSent(int N) {
    VKT_ROUTINE_INFO();
    NSent += N;
    VKT_AskForRefresh();
}

void VKT_Messages_Dialog::VKT_MessageSent(plat::UINT) {
    VKT_ROUTINE_INFO();
    ++NSent;
    VKT_AskForRefresh();
}

void VKT_Messages_Dialog::VKT_MessageReceived(plat::UINT) {
    VKT_ROUTINE_INFO();
    ++NReceived;
    VKT_AskForRefresh();
}

void VKT_Messages_Dialog::VKT_Reset() {
    VKT_ROUTINE_INFO();
    NSent = 0;
    NReceived = 0;
    VKT_Refresh();
}

void VKT_Messages_Dialog::VKT_AskForRefresh() {
    VKT_ROUTINE_INFO();
    if (!RefreshAsked) {
        // The flag is set only if the post succeeds. When it fails, for example on a full queue,
        // the counts are shown directly and the next count tries to post again.
        RefreshAsked = plat::PostMessage(GetSafeHwnd(), kRefreshMessage, 0, 0) != 0;
        if (!RefreshAsked) {
            VKT_Refresh();
        }
    }
}

void VKT_Messages_Dialog::VKT_Refresh() {
    VKT_ROUTINE_INFO();
    NInTransit = NSent - NReceived;
    // Without a window the counts still add up; only the edits are skipped.
    if (GetSafeHwnd() != plat::NullHWND) {
        UpdateData(false);
    }
}

bool VKT_Messages_Dialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                    plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_MESSAGESENT:
        // One such message can stand for many: wParam is the number sent, so a broadcast to 12
        // windows can add 12 at once. A receipt counts for one.
        NSent += static_cast<int>(wParam);
        VKT_AskForRefresh();
        *pResult = 0;
        return true;
    case VKT_MESSAGERECEIVED:
        ++NReceived;
        VKT_AskForRefresh();
        *pResult = 0;
        return true;
    case kRefreshMessage:
        // Cleared before the refresh, so that any count made from here on asks for a new one.
        RefreshAsked = false;
        VKT_Refresh();
        *pResult = 0;
        return true;
    default:
        return VKT_GenericModelessDialog::OnMessage(message, wParam, lParam, pResult);
    }
}
