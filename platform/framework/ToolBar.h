// The main frame's toolbar: buttons from a toolbar template (command ids, 0 for a separator)
// that resources/ registers by id. Each button's tool tip is the text after "\n" in the string
// table entry of its command, and its prompt (the text before) shows in the status bar while the
// pointer is over it. The buttons' update handlers run at idle time (FrameWnd::OnIdleUpdateCmdUI).
// The button images are cut from the bitmap registered under the toolbar's id (Resources.h), one
// buttonWidth x buttonHeight image after the other from the left, for the buttons in order;
// without a bitmap, or past its end, a button shows its tool tip as text.
//
// Docking: made with CBRS_GRIPPER the bar has a gripper at its start, by which the user drags it
// to another side of the frame or off it. It docks on the sides that both the bar and the frame
// allow (EnableDocking on each, CBRS_ALIGN_*; FrameWnd::DockControlBar puts it on one); with
// docking enabled it may float, as a small window whose caption is the bar's window text.
// GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

class QToolBar;

namespace plat {

class FrameWnd;

struct ToolBarTemplate {
    int buttonWidth = 16;
    int buttonHeight = 15;
    std::vector<UINT> buttons; // 0 = separator
};

void RegisterToolBarResource(UINT id, ToolBarTemplate toolBar);

// Bar styles the program passes (the Qt toolbar always has tips and prompts).
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0800;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0400;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;

class ToolBar {
public:
    ToolBar();
    ~ToolBar();
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;

    // On a main frame (its top edge). False when the frame has no window.
    bool Create(FrameWnd* parent, DWORD style = 0, UINT id = 59392);
    // Buttons from the template; false when none is registered under the id.
    bool LoadToolBar(UINT id);
    void SetWindowText(const String& text);
    String GetWindowText() const;
    // The sides the bar may dock on (CBRS_ALIGN_* bits; 0: it stays where it is and never floats).
    void EnableDocking(DWORD sides);
    // Docks the bar on one side (CBRS_ALIGN_*), when the bar and its frame allow it there.
    bool DockAt(DWORD side);
    // The side it is docked on (CBRS_ALIGN_*), 0 while it floats.
    DWORD GetDockSide() const;
    bool IsFloating() const;
    bool HasGripper() const;
    // The Qt toolbar (tests drag it by its gripper).
    QToolBar* GetQToolBar() const;

    int GetCount() const;
    // Command id of the button (0 for a separator).
    UINT GetItemID(int index) const;
    bool IsButtonEnabled(UINT id) const;
    bool IsButtonChecked(UINT id) const;
    String GetToolTip(UINT id) const;
    bool IsVisible() const;
    void Show(bool visible);
    // Runs the buttons' update handlers through the frame's routing.
    void OnUpdateCmdUI(FrameWnd* target, bool disableIfNoHandler);

    struct Impl;

private:
    friend class FrameWnd;
    void ApplyDockSides();
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
