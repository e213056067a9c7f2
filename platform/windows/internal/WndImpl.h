// The widget side of a plat::Wnd: its handle, widget, styles and own scroll bars.
#pragma once

#include "platform/windows/Wnd.h"

#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace plat {

struct Wnd::Impl {
    Wnd* self = nullptr;
    HWND hwnd = NullHWND;
    QPointer<QWidget> widget;
    Wnd* parent = nullptr;
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    // Notification codes sent to the parent when the control gains or loses the focus (0xFFFF: none).
    UINT setFocusCode = 0xFFFF;
    UINT killFocusCode = 0xFFFF;
    // The window's own scroll bars (SB_HORZ, SB_VERT) and their state.
    QPointer<QScrollBar> bars[2];
    SCROLLINFO barInfo[2];
    bool destroying = false;
    // The widget belongs to someone else (a view's client area under a HostWnd): destroying the
    // window destroys its child windows and its handle, never the widget.
    bool borrowedWidget = false;
    // Controls of this window ask it for tool-tip texts (TTN_NEEDTEXT).
    bool toolTips = false;
    // The control paints itself (Wnd::SetPaintsItself): its widget's own painting is left out.
    bool paintsItself = false;
    // The font given to SetFont (null: the system font).
    const Font* font = nullptr;
    // Set by the default mouse handlers: the message goes on to the control.
    bool passMouseOn = false;
    // Set by the default OnChar: the character goes on to the control.
    bool passCharOn = false;
    // The client size last reported by WM_SIZE (-1: none yet).
    int reportedCx = -1;
    int reportedCy = -1;
};

namespace qt {

// Handles and the objects that own them (GUI thread).
HWND AllocateHandle(Wnd* wnd);
void ReleaseHandle(HWND hwnd);
void RebindHandle(HWND hwnd, Wnd* wnd);
Wnd* LookupHandle(HWND hwnd);
// The window whose widget is `w` or the nearest ancestor of it, or null.
Wnd* WndFromWidget(const QWidget* w);
// Marks `widget` as the widget of `hwnd` and installs the event translation.
void BindWidget(QWidget* widget, HWND hwnd);
// Sends WM_SIZE when the window's client size differs from the one last reported. Windows reports
// a size change at once, also for hidden windows, for which Qt delays its resize event.
void ReportSize(Wnd* wnd);
// Queues (message, w, l) for the window; dropped when the window is gone by then.
bool PostToHandle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// While a blocker lives, control notifications (WM_COMMAND, WM_NOTIFY, scroll) caused by code that
// sets a control's value are not sent: data loading and the setters that Windows keeps silent.
class NotificationBlocker {
public:
    NotificationBlocker();
    ~NotificationBlocker();
    NotificationBlocker(const NotificationBlocker&) = delete;
    NotificationBlocker& operator=(const NotificationBlocker&) = delete;
    static bool Active();
};

// Sends WM_COMMAND (id, code) from the control to its parent, unless notifications are blocked.
void NotifyCommand(Wnd* control, UINT code);
// Sends WM_NOTIFY from the control to its parent with the record (whose header is filled here);
// returns the parent's result (0 when blocked or without parent).
LRESULT NotifyParent(Wnd* control, NMHDR* header, UINT code);
// Sends WM_HSCROLL or WM_VSCROLL (code, pos) from the control to its parent.
void NotifyScroll(Wnd* control, bool vertical, UINT code, int pos);

// The SB_ code of a scroll bar's action (QAbstractSlider::SliderAction): line, page, top, bottom,
// SB_THUMBTRACK for a move of the thumb; SB_ENDSCROLL for an action that reports nothing.
UINT ScrollCodeOf(int sliderAction);

// Makes the top-level window of `w` the active window at once (the offscreen platform and some
// window managers activate only later, which would leave the focus nowhere meanwhile).
void ActivateNow(QWidget* w);

} // namespace qt
} // namespace plat
