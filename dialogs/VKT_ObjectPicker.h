// A small control that shows one object of a fixed, numbered list (a controller, a program) and
// offers the others in a popup menu of named groups, each a submenu of its objects. A click opens
// the menu; a choice (even of the object already shown) is shown and reported through the
// subclass, which posts it to the parent. Setting the object by code tells nobody.
// The window is made by VKT_Create, then VKT_ObjectPicker_Init gives it its list. GUI thread only.
#pragma once

#include "dialogs/VKT_ObjectPickerGroups.h"

#include "platform/core/String.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/windows/Wnd.h"

// Menu command of object n: VKT_ObjectPickerFirstCommand + n.
inline constexpr plat::UINT VKT_ObjectPickerFirstCommand = 0x8000;
// The picker's height, whatever the rectangle it is made at.
inline constexpr int VKT_ObjectPickerHeight = 20;

class VKT_ObjectPicker : public plat::Wnd {
public:
    VKT_ObjectPicker();
    ~VKT_ObjectPicker() override;

    // At rect's left, top and width, 20 pixels high, with the application's dialog font.
    bool VKT_Create(plat::DWORD dwStyle, const plat::Rect& rect, plat::Wnd* pParentWnd, plat::UINT nID);
    // The group counts must add up to NObjects; the window must exist.
    void VKT_ObjectPicker_Init(int ObjectN, int NObjects, const char* const* ObjectNames, int NGroups,
                               const VKT_ObjectPickerGroup* Groups, bool ShowNumbers);

    int GetVKT_ObjectN() const { return VKT_ObjectN; }
    void SetVKT_ObjectN(int ObjectN);
    // What the picker and its menu show for an object: "%3i - " and the number first when
    // numbers are shown, then the name.
    plat::String VKT_ObjectText(int ObjectN) const;

    void Base_VKT_ObjectNChosen(int ObjectN) { Derived_VKT_ObjectNChosen(ObjectN); }
    plat::Brush* Base_VKT_GetpCBrush() { return Derived_VKT_GetpCBrush(); }

protected:
    virtual void Derived_VKT_ObjectNChosen(int ObjectN) = 0;
    // The background's brush; none keeps the white default.
    virtual plat::Brush* Derived_VKT_GetpCBrush();

    void OnPaint(plat::PaintDC* pDC) override;
    void OnLButtonDown(plat::UINT nFlags, plat::Point point) override;
    bool OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    int VKT_ObjectN = 0;
    int VKT_NObjects = 0;
    const char* const* VKT_ObjectNames = nullptr;
    int VKT_NGroups = 0;
    const VKT_ObjectPickerGroup* VKT_Groups = nullptr;
    bool VKT_ShowNumbers = false;
};

// The application's 8-point dialog font (a font of the same kind while no application runs).
plat::Font* VKT_GetDialogFont();
