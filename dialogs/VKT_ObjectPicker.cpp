/*
 * Draws the current object as a framed line of text and, on a click, builds a menu of groups whose
 * command ids encode object numbers. A choice comes back through OnCommand, which turns the id
 * into a number, stores and repaints it, then calls the subclass hook. Painting, menu and command
 * all rely on the list given at initialisation, so that must come before the first paint or click.
 */
#include "dialogs/VKT_ObjectPicker.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKT_CSaveDC.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/framework/Menu.h"
#include "platform/messages/CommandIds.h"

plat::Font* VKT_GetDialogFont() {
    VKT_ROUTINE_INFO_STATIC();
    if (VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
        pApp != nullptr && pApp->VKTDialogFont.IsCreated()) {
        return &pApp->VKTDialogFont;
    }
    // The fallback is made once, on first need, and lasts until the program ends; callers share it
    // and must not delete it. The size is in tenths of a point, so 80 means 8 points.
    static plat::Font Standalone;
    if (!Standalone.IsCreated()) {
        Standalone.CreatePointFont(80, "MS Sans Serif");
    }
    return &Standalone;
}

VKT_ObjectPicker::VKT_ObjectPicker() {
    VKT_ROUTINE_INFO();
}

VKT_ObjectPicker::~VKT_ObjectPicker() {
    VKT_ROUTINE_INFO();
}

bool VKT_ObjectPicker::VKT_Create(plat::DWORD dwStyle, const plat::Rect& rect, plat::Wnd* pParentWnd,
                                  plat::UINT nID) {
    VKT_ROUTINE_INFO();
    // The rectangle's bottom is ignored: a top of 50 gives a bottom of 70.
    const plat::Rect At{rect.left, rect.top, rect.right, rect.top + VKT_ObjectPickerHeight};
    if (!CreatePlainWindow("", dwStyle, At, pParentWnd, nID)) {
        return false;
    }
    SetFont(VKT_GetDialogFont(), true);
    return true;
}

void VKT_ObjectPicker::VKT_ObjectPicker_Init(int ObjectN, int NObjects, const char* const* ObjectNames,
                                             int NGroups, const VKT_ObjectPickerGroup* Groups,
                                             bool ShowNumbers) {
    VKT_ROUTINE_INFO();
    VKT_NObjects = NObjects;
    // The names and groups are kept as pointers, not copied, so both arrays must outlive the
    // picker's use of them.
    VKT_ObjectNames = ObjectNames;
    VKT_NGroups = NGroups;
    VKT_Groups = Groups;
    VKT_ShowNumbers = ShowNumbers;
    int NObjectsInGroups = 0;
    for (int g = 0; g < VKT_NGroups; ++g) {
        NObjectsInGroups += VKT_Groups[g].Count;
    }
    // The menu numbers objects by running through the group counts. A larger sum would index past
    // the names, and a smaller one would leave objects out of the menu.
    vktcheck(NObjectsInGroups == VKT_NObjects);
    SetVKT_ObjectN(ObjectN);
}

void VKT_ObjectPicker::SetVKT_ObjectN(int ObjectN) {
    VKT_ROUTINE_INFO();
    VKT_ObjectN = ObjectN;
    vktcheck(VKT_ObjectN >= 0 && VKT_ObjectN < VKT_NObjects);
    vktcheck(IsWindow());
    Invalidate(true);
}

plat::String VKT_ObjectPicker::VKT_ObjectText(int ObjectN) const {
    VKT_ROUTINE_INFO();
    vktcheckarray(VKT_NObjects, ObjectN);
    plat::String Text;
    if (VKT_ShowNumbers) {
        Text.Format("%3i - ", ObjectN);
    }
    Text += VKT_ObjectNames[ObjectN];
    return Text;
}

plat::Brush* VKT_ObjectPicker::Derived_VKT_GetpCBrush() {
    VKT_ROUTINE_INFO();
    return nullptr;
}

void VKT_ObjectPicker::OnPaint(plat::PaintDC* pDC) {
    VKT_ROUTINE_INFO();
    VKT_CSaveDC Saved(pDC);
    plat::Rect Client;
    GetClientRect(&Client);
    if (plat::Brush* pBrush = Base_VKT_GetpCBrush()) {
        pDC->SelectObject(pBrush);
    }
    // A black frame filled with the brush (white by default).
    pDC->Rectangle(Client);
    pDC->SelectObject(VKT_GetDialogFont());
    vktcheck(VKT_ObjectN >= 0 && VKT_ObjectN < VKT_NObjects);
    // Keeps the text from painting its own background box over the brush's fill.
    pDC->SetBkMode(plat::TRANSPARENT);
    pDC->TextOut(4, 3, VKT_ObjectText(VKT_ObjectN));
}

void VKT_ObjectPicker::OnLButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    plat::Rect Window;
    GetWindowRect(&Window);
    plat::Menu Popup = plat::Menu::CreatePopupMenu();
    int ObjectN = 0;
    int CheckedGroup = 0;
    // ObjectN runs on across the groups while i restarts in each. With counts of 20 and 12, the
    // second group's first item has position 0 but object number 20, hence command 0x8014.
    for (int g = 0; g < VKT_NGroups; ++g) {
        plat::Menu Group = plat::Menu::CreatePopupMenu();
        for (int i = 0; i < VKT_Groups[g].Count; ++i, ++ObjectN) {
            Group.AppendMenu(plat::MF_STRING, VKT_ObjectPickerFirstCommand + static_cast<plat::UINT>(ObjectN),
                             VKT_ObjectText(ObjectN));
            if (ObjectN == VKT_ObjectN) {
                Group.CheckMenuItem(static_cast<plat::UINT>(i), plat::MF_BYPOSITION | plat::MF_CHECKED);
                CheckedGroup = g;
            }
        }
        Popup.AppendMenu(plat::MF_POPUP, Group, VKT_Groups[g].Name);
    }
    Popup.CheckMenuItem(static_cast<plat::UINT>(CheckedGroup), plat::MF_BYPOSITION | plat::MF_CHECKED);
    // The choice is not taken from this call; it reaches OnCommand as a menu command, because this
    // window is the menu's owner.
    Popup.TrackPopupMenu(plat::TPM_LEFTALIGN | plat::TPM_LEFTBUTTON, Window.left + 10, Window.top + 10,
                         GetSafeHwnd());
    plat::Wnd::OnLButtonDown(nFlags, point);
    // Built afresh for every click.
    Popup.DestroyMenu();
}

bool VKT_ObjectPicker::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const plat::UINT Id = plat::LOWORD(wParam);
    // Menu commands have a zero lParam, whereas notifications from controls carry a window handle
    // there. With 128 objects the accepted ids are 0x8000 to 0x807F.
    if (lParam == 0 && Id >= VKT_ObjectPickerFirstCommand &&
        Id < VKT_ObjectPickerFirstCommand + static_cast<plat::UINT>(VKT_NObjects)) {
        const int ObjectN = static_cast<int>(Id - VKT_ObjectPickerFirstCommand);
        // The new number is stored before the hook runs, so a subclass that asks for the current
        // object gets the chosen one.
        SetVKT_ObjectN(ObjectN);
        Base_VKT_ObjectNChosen(ObjectN);
    }
    return plat::Wnd::OnCommand(wParam, lParam);
}
