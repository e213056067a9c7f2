// The main frame's toolbar: buttons from a toolbar template (command ids, 0 for a separator)
// that resources/ registers by id. Each button's tool tip is the text after "\n" in the string
// table entry of its command, and its prompt (the text before) shows in the status bar while the
// pointer is over it. The buttons' update handlers run at idle time (FrameWnd::OnIdleUpdateCmdUI).
// The button images are cut from the bitmap registered under the toolbar's id (Resources.h), one
// buttonWidth x buttonHeight image after the other from the left, for the buttons in order;
// without a bitmap, or past its end, a button shows its tool tip as text. GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

namespace plat {

class FrameWnd;

struct ToolBarTemplate {
    int buttonWidth = 16;
    int buttonHeight = 15;
    std::vector<UINT> buttons; // 0 = separator
};

void RegisterToolBarResource(UINT id, ToolBarTemplate toolBar);

// Bar styles the program passes (kept for its calls; the Qt toolbar always has tips and prompts).
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD CBRS_TOP = 0x2000;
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
    void EnableDocking(DWORD) {}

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
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
