// "Messages": counts of a document's routed messages while the window is open: sent to or from
// its routers, the receipts its windows report, and the difference (in transit, or lost). The
// document counts through it while it exists and not before or after; the counts start at 0 with
// the window and with Reset. The counts are exact at every message; the edits show them once per
// pass of the GUI thread's loop, so a broadcast to many windows costs one refresh. GUI thread only.
#pragma once

#include "document/VKT_MessagesCounter.h"
#include "foundation/VKT_GenericModelessDialog.h"

class VKTVeltrinoDoc;

class VKT_Messages_Dialog : public VKT_GenericModelessDialog, public VKT_MessagesCounter {
public:
    // Stores itself in the slot, becomes the document's counter (when given one), creates its
    // window from its template and shows it.
    VKT_Messages_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent,
                        VKTVeltrinoDoc* pDoc = nullptr);
    // The document no longer counts through it.
    ~VKT_Messages_Dialog() override;

    void VKT_MessagesSent(int N) override;
    void VKT_MessageSent(plat::UINT message) override;
    void VKT_MessageReceived(plat::UINT message) override;
    // All three counts to 0, shown at once.
    void VKT_Reset();

    int VKTGetNSent() const { return NSent; }
    int VKTGetNReceived() const { return NReceived; }
    int VKTGetNInTransit() const { return NSent - NReceived; }

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    // In transit from the other two, then the edits; asked for at most once until it runs.
    void VKT_Refresh();
    void VKT_AskForRefresh();

private:
    int NSent = 0;
    int NReceived = 0;
    int NInTransit = 0;
    bool RefreshAsked = false;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
