// A window of the program: the framework's window object over a Qt widget.
//
// Every window has a handle (platform/Types.h: never reused), a control id, style bits, a parent,
// and a message procedure: `SendMessage` calls `WindowProc` at once, `PostMessage` queues the
// message for the window's own thread (a post to a window destroyed meanwhile is dropped).
// `WindowProc` dispatches the standard messages to the virtual handlers below; a subclass handles
// its own messages (WM_APP and up) in `OnMessage` and the standard ones by overriding handlers.
//
// Coordinates: a child's window rectangle in its parent's client coordinates is `GetWindowRectInParent`;
// `GetWindowRect` gives screen coordinates. The rule for "window size minus client size": only the
// window's own scroll bars (WS_HSCROLL, WS_VSCROLL, while shown) lie outside its client area; the frame
// and caption of a top-level window belong to the window manager and are never counted, so a
// top-level window's window size is its client size plus its shown scroll bars.
//
// Z-order and tab order: among siblings, the first in z-order is the topmost, as on Windows, and the
// tab order follows the z-order (a dialog's controls in template order). GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/messages/WindowMessages.h"

#include <memory>

class QWidget;

namespace plat {

class DC;
class Font;
class PaintDC;
class ScrollBar;

class Wnd {
public:
    Wnd();
    virtual ~Wnd();
    Wnd(const Wnd&) = delete;
    Wnd& operator=(const Wnd&) = delete;

    // Sentinels for SetWindowPos's insert-after argument (a null pointer means the top).
    static const Wnd wndTop;
    static const Wnd wndBottom;
    static const Wnd wndTopMost;
    static const Wnd wndNoTopMost;

    HWND GetSafeHwnd() const;
    bool IsWindow() const;
    static Wnd* FromHandle(HWND hwnd);
    QWidget* GetWidget() const;

    // Creates the window of a plain child or top-level widget (used by windows that are not
    // controls of a template, e.g. a tip window). The object does not own another window yet.
    bool CreateWindowOnWidget(QWidget* widget, Wnd* parent, UINT id, DWORD style, DWORD exStyle = 0);
    // Creates a control window of a template class (platform/DialogTemplate.h) for this object,
    // as a child of `parent` at `rect` (the parent's client coordinates, pixels), below its siblings.
    bool CreateControl(const char* className, const char* text, DWORD style, const Rect& rect, Wnd* parent,
                       UINT id);
    // Creates a plain window of no control class (a child with WS_CHILD) at `rect`: it draws itself
    // in OnPaint, through a PaintDC over its update region, on its parent's background.
    bool CreatePlainWindow(const char* text, DWORD style, const Rect& rect, Wnd* parent, UINT id);
    // Destroys the window: WM_DESTROY, the widget and its children, then PostNcDestroy.
    bool DestroyWindow();
    // Attaches this object to the existing window of the parent's control `id` (whose placeholder
    // object is dropped), then calls PreSubclassWindow. False when there is no such control.
    bool SubclassDlgItem(UINT id, Wnd* parent);

    // Radio buttons (any buttons) among the direct children with ids first .. last: CheckRadioButton
    // checks `check` and clears the others of the range, sending no BN_CLICKED (a `check` outside the
    // range clears them all); GetCheckedRadioButton is the lowest id of a checked one, 0 for none.
    void CheckRadioButton(int first, int last, int check);
    int GetCheckedRadioButton(int first, int last) const;

    // Ids, family, styles.
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    Wnd* GetDlgItem(int id) const; // a direct child with that control id, or null
    Wnd* GetParent() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    bool ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    bool ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);

    // Rectangles.
    void GetWindowRect(Rect* rect) const;         // screen coordinates
    void GetWindowRectInParent(Rect* rect) const; // the parent's client coordinates (screen for top-level)
    void GetClientRect(Rect* rect) const;
    void ScreenToClient(Point* p) const;
    void ScreenToClient(Rect* r) const;
    void ClientToScreen(Point* p) const;
    void ClientToScreen(Rect* r) const;

    // Position, size, z-order (the window rectangle, in the parent's client coordinates).
    void MoveWindow(int x, int y, int cx, int cy, bool repaint = true);
    void MoveWindow(const Rect& rect, bool repaint = true);
    // insertAfter: null or &wndTop (top), &wndBottom, &wndTopMost / &wndNoTopMost (top-level
    // windows), or a sibling, after which this window is placed in z-order and tab order.
    bool SetWindowPos(const Wnd* insertAfter, int x, int y, int cx, int cy, UINT flags);

    // Show states and activation.
    bool ShowWindow(int command); // returns whether it was visible before
    bool IsWindowVisible() const;
    bool IsIconic() const;
    bool IsZoomed() const;
    bool EnableWindow(bool enable = true); // returns whether it was disabled before
    bool IsWindowEnabled() const;
    Wnd* SetActiveWindow();
    static Wnd* GetActiveWindow();
    bool IsTopMost() const;
    Wnd* SetFocus(); // returns the window that had the focus
    static Wnd* GetFocus();
    Wnd* SetCapture(); // the mouse; returns the previous capture
    static Wnd* GetCapture();
    static void ReleaseCapture();

    // Painting.
    void Invalidate(bool erase = true);
    void InvalidateRect(const Rect* rect, bool erase = true);
    void UpdateWindow(); // repaints invalid parts at once

    // The window's font for its text; null means the system font (SYSTEM_FONT).
    void SetFont(const Font* font, bool redraw = true);
    // The font last set (not owned; it must outlive the window), or the system font when none was.
    const Font* GetFont() const;

    // The window under a point of the screen: the innermost window of the program there, or null.
    static Wnd* WindowFromPoint(Point screenPoint);

    // Text: the caption of a top-level window, a control's text (bytes shown as Latin-1).
    void SetWindowText(const char* text);
    String GetWindowText() const;
    int GetWindowTextLength() const;

    // The window's own scroll bars (WS_HSCROLL / WS_VSCROLL); bar is SB_HORZ or SB_VERT.
    int SetScrollInfo(int bar, const SCROLLINFO* info, bool redraw = true);
    bool GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    int SetScrollPos(int bar, int pos, bool redraw = true);
    int GetScrollPos(int bar) const;
    // Moves the child windows by (dx, dy) and repaints (contents scroll with them).
    void ScrollWindow(int dx, int dy);

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called for a key message aimed at this window or one of its descendants, from the innermost
    // window outwards; true consumes the message.
    virtual bool PreTranslateMessage(MSG* msg);

    // The parent's reflection of a child's notification: a control handles its own WM_COMMAND,
    // WM_NOTIFY or scroll notification here; true means handled (the parent's handler is not called).
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
    // Handlers of the standard messages; the defaults do what the framework's do.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // A command or control notification (WM_COMMAND) not taken by the control itself: id and
    // code. Not the framework's command routing (CmdTarget::OnCmdMsg), which a dialog reaches
    // from here.
    virtual bool OnControlCommand(UINT id, UINT code);
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnHScroll(UINT code, UINT pos, Wnd* scrollBar);
    virtual void OnVScroll(UINT code, UINT pos, Wnd* scrollBar);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnSizing(UINT side, Rect* rect);
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual UINT OnNcHitTest(Point screenPoint);
    virtual void OnWindowPosChanging(WINDOWPOS* pos);
    virtual void OnKillFocus(Wnd* newWnd);
    virtual void OnSetFocus(Wnd* oldWnd);
    virtual void OnRButtonDown(UINT flags, Point p);
    // The left button and the mouse over the window (or anywhere while it has the capture):
    // flags are the MK_ buttons held, the point is in client coordinates. The defaults pass the
    // message on to the control, which then handles the mouse as usual; a handler that does not
    // call the base keeps it from the control. Moves arrive while a button is held.
    virtual void OnLButtonDown(UINT flags, Point p);
    virtual void OnMouseMove(UINT flags, Point p);
    virtual void OnLButtonUp(UINT flags, Point p);
    // A key pressed while this window has the focus, after every PreTranslateMessage let it pass:
    // the virtual-key code, the repeat count and the key flags (KF_REPEAT for an auto-repeat,
    // KF_ALTDOWN while Alt is held). The key's own handling by the control follows.
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The character of a key pressed while this window has the focus (WM_CHAR), after OnKeyDown and
    // before the control takes it: its Latin-1 code, or a control code for a control key (8
    // Backspace, 9 Tab, 13 Return, 27 Escape, Ctrl+A .. Ctrl+Z as 1 .. 26, so Ctrl+V is 0x16).
    // Keys without a character (arrows, Delete, F-keys) and Alt combinations send none. The
    // default passes the character on to the control; a handler that does not call it drops it.
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The paint of a plain window (CreatePlainWindow) or of a control that paints itself
    // (SetPaintsItself); called only when the window's content is wanted (PaintDC::NeedsContent).
    virtual void OnPaint(PaintDC* dc);
    // Before OnPaint of a control that paints itself; the PaintDC has already filled the paint
    // region with the window's background, so the default has nothing left to do. True: erased.
    virtual bool OnEraseBkgnd(DC* dc);
    // A control that paints itself: each paint reaches WM_ERASEBKGND and WM_PAINT with a PaintDC
    // over its update region, and the widget's own painting is left out. Also before the window
    // exists (the object keeps it when it takes over a control).
    void SetPaintsItself(bool paintsItself);
    // WM_DRAWITEM from an owner-drawn child; the default gives it back to the control.
    virtual void OnDrawItem(int controlId, DRAWITEMSTRUCT* drawItem);
    virtual void OnClose();
    virtual void OnDestroy();
    virtual void PostNcDestroy();
    virtual void PreSubclassWindow();

public:
    struct Impl;
    Impl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace plat
