// The keyboard window (at most one, kept by the application): a piano whose keys light while
// notes on them sound, for whichever document plays; "Extended" shows all 128 keys instead of the
// 88 and widens the window by the difference. A start of playing clears every key; stopping
// leaves the keys still counted lit. Close and the close box destroy it. GUI thread only.
#pragma once

#include "dialogs/VKT_CStatic_Keyboard.h"
#include "dialogs/VKT_Keyboard_Dialog_MessageRouter.h"
#include "foundation/VKT_GenericModelessDialog.h"

class VKT_Keyboard_Dialog : public VKT_GenericModelessDialog {
public:
    // Stores itself in the owner's slot, creates its window from its template and shows it.
    VKT_Keyboard_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent);
    ~VKT_Keyboard_Dialog() override;

    void VKT_StartingToPlay_Dn();
    void OnVKT_ExtendedKeyboard_Checkbox();

    VKT_CStatic_Keyboard* VKT_GetKeyboard() { return &VKTKeyboard; }

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    VKT_CStatic_Keyboard VKTKeyboard;
    int VKTExtended = 0;
    VKT_Keyboard_Dialog_MessageRouter vRouter;
};
