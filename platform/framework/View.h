// The framework's view: the window that shows a document inside a frame. A view belongs to at
// most one document and one frame; its window is made when its frame creates it (Create), so a
// view can also live without any window (tests of documents and updates).
//
// Commands reach a view first when its frame is active; a command the view does not handle goes
// on to its document (and the document's template). GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"
#include "platform/framework/Accelerator.h"
#include "platform/framework/Object.h"
#include "platform/messages/CmdTarget.h"
#include "platform/messages/Window.h"
#include "platform/messages/WindowMessages.h"

#include <memory>

class QWidget;

namespace plat {

class DC;
class Document;
class FrameWnd;
class Wnd;
namespace internal {
class ViewWidget;
}

// Mouse key states of the mouse handlers: MK_ in platform/messages/WindowMessages.h.

// A view with a window has a window identity (made in Create), so that messages can be posted to it.
class View : public CmdTarget, public Window {
public:
    View();
    ~View() override;

    Document* GetDocument() const { return m_pDocument; }
    FrameWnd* GetParentFrame() const { return frame_; }

    // Makes the view's window inside the frame. Called by the frame.
    void Create(FrameWnd* frame);
    // The widget (null before Create).
    QWidget* GetWidget() const;
    // The client area's widget, the surface that child windows (controls) stand on; null before
    // Create. A control made on it sees the view as its parent through windows/HostWnd.h.
    QWidget* GetClientWidget() const;
    bool HasWindow() const { return GetWidget() != nullptr; }

    // The view's own message map, then the document's routing.
    bool OnCmdMsg(UINT id, int code, CmdUI* pCmdUI) override;

    // Framework overridables.
    // Once, after the frame and the document are ready: OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed: the base repaints the whole view.
    virtual void OnUpdate(View* sender, LPARAM hint, Object* hintObject);
    // Painting. The device context comes from the drawing layer (a view without one gets null
    // and must not draw).
    virtual void OnDraw(DC* pDC);
    // Before OnDraw, on the paint's DC in window coordinates: true when the view has seen to the
    // background itself (erased it, or needs none because OnDraw covers every pixel it repaints);
    // false lets the paint fill the update region with the window's background. The base answers
    // false. Either way the update rectangle reaches OnDraw as the DC's clip box.
    virtual bool OnEraseBkgnd(DC* pDC);
    // Where the view's origin lies on its window when painting (a scroll view: minus its position).
    virtual Point GetPaintOrigin() const { return Point{0, 0}; }
    // The view becomes (activate true) or stops being its frame's active view.
    virtual void OnActivateView(bool activate, View* activateView, View* deactiveView);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // A key while Alt is held, and the Alt key itself (VK_MENU, KF_ALTDOWN, KF_REPEAT for its
    // auto-repeats) whatever modifiers Qt reports with it.
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The release of a key while Alt is held, and of the Alt key itself (KF_REPEAT set). The base,
    // for Alt tapped alone, lets the menu bar take the keyboard; a view that uses the release (Alt
    // with the mouse) keeps it from the bar by not calling the base.
    virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnLButtonDown(UINT nFlags, Point point);
    virtual void OnLButtonUp(UINT nFlags, Point point);
    // The second press of a double click, after the first press and its release; its own
    // release follows as OnLButtonUp.
    virtual void OnLButtonDblClk(UINT nFlags, Point point);
    virtual void OnRButtonDown(UINT nFlags, Point point);
    virtual void OnRButtonUp(UINT nFlags, Point point);
    virtual void OnMouseMove(UINT nFlags, Point point);
    // Before each mouse move over the client area (nHitTest HTCLIENT, message WM_MOUSEMOVE), just
    // before its OnMouseMove; not while the view holds the capture (SetCapture) nor for moves
    // outside the client area. True keeps the cursor the view has set (plat::SetCursor, which
    // changes this view's window while its handlers run); false, the base, shows the view's class
    // cursor, the arrow. pWnd stands for the window under the pointer; frames and views are no Wnd
    // here, so it is null.
    virtual bool OnSetCursor(Wnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnSize(UINT nType, int cx, int cy);
    // The view's window got the keyboard focus (oldWnd: NullHWND, the layer does not say who had it).
    virtual void OnSetFocus(HWND oldWnd);

    // Repaints the whole view (erase ignored: every paint starts from the background).
    void Invalidate(bool erase = true);
    void UpdateWindow();
    Rect GetClientRect() const;
    // Screen pixels to the client area's and back (unchanged before Create).
    void ScreenToClient(Point* point) const;
    void ClientToScreen(Point* point) const;
    void SetFocus();
    // The mouse: while captured, every mouse event goes to this view, wherever the pointer is.
    void SetCapture();
    bool HasCapture() const;
    // Releases the capture, whoever holds it.
    static void ReleaseCapture();

protected:
    // The widget the frame shows; ScrollView makes one with scroll bars.
    virtual internal::ViewWidget* MakeWidget();

private:
    friend class Document;
    friend class FrameWnd;
    Document* m_pDocument = nullptr;
    FrameWnd* frame_ = nullptr;
    // Owned here; a widget deleted by its Qt parent first clears this pointer.
    friend class internal::ViewWidget;
    internal::ViewWidget* widget_ = nullptr;
};

} // namespace plat
