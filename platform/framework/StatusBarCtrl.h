// The main frame's status bar: the first pane stretches and shows prompts ("Ready" while none);
// further indicator panes are not shown. It is the plat::StatusBar of the diagnostics.
// GUI thread only.
#pragma once

#include "platform/core/StatusBar.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <memory>

namespace plat {

class FrameWnd;

inline constexpr UINT ID_SEPARATOR = 0;

class StatusBarCtrl : public StatusBar {
public:
    StatusBarCtrl();
    ~StatusBarCtrl() override;
    StatusBarCtrl(const StatusBarCtrl&) = delete;
    StatusBarCtrl& operator=(const StatusBarCtrl&) = delete;

    bool Create(FrameWnd* parent, UINT id = 59393);
    // The panes; only the first (a separator: the stretching prompt pane) is shown.
    bool SetIndicators(const UINT* ids, int count);
    void SetPaneText(int index, const String& text);
    String GetPaneText(int index) const;
    void SetFirstPaneText(const String& text) override { SetPaneText(0, text); }
    bool IsVisible() const;
    void Show(bool visible);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
