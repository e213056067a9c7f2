/*
 * Joins a view object to the Qt widget that shows it. Create records the frame and makes the
 * window handle and the widget; after that, painting, size, focus and capture calls go to the
 * widget or its viewport, and the widget's events come back through the virtual handlers. While
 * widget_ is null, the calls that need it do nothing or return an empty result.
 */
#include "platform/framework/View.h"

#include "platform/drawing/Cursors.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/framework/internal/MenuBarWidget.h"
#include "platform/framework/internal/ViewWidget.h"

namespace plat {

View::View() {}

// Detach comes before the delete so that events Qt sends during the widget's teardown find no view
// to call. If Qt deleted the widget first, its destructor has already cleared widget_, so it is
// not deleted twice.
View::~View() {
    Window::Destroy();
    if (frame_ != nullptr) {
        frame_->RemoveViewRecord(this);
    }
    if (widget_ != nullptr) {
        widget_->Detach();
        delete widget_;
        widget_ = nullptr;
    }
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}

internal::ViewWidget* View::MakeWidget() {
    return new internal::ViewWidget(this, nullptr);
}

// A second call switches the frame but keeps an existing handle and widget. MakeWidget is virtual,
// so it runs here and not in the constructor, which would not reach a derived class's override.
void View::Create(FrameWnd* frame) {
    frame_ = frame;
    if (GetSafeHwnd() == NullHWND) {
        Window::Create(frame != nullptr ? frame->GetSafeHwnd() : NullHWND);
    }
    if (widget_ == nullptr) {
        widget_ = MakeWidget();
    }
}

QWidget* View::GetWidget() const {
    return widget_;
}

QWidget* View::GetClientWidget() const {
    return widget_ != nullptr ? widget_->viewport() : nullptr;
}

bool View::OnCmdMsg(UINT id, int code, CmdUI* pCmdUI) {
    // A command handler that sets the cursor (a new mouse mode) sets this view's.
    const CursorWindowScope cursorWindow(GetClientWidget());
    if (DispatchOwn(id, code, pCmdUI)) {
        return true;
    }
    if (m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, code, pCmdUI)) {
        return true;
    }
    return false;
}

void View::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void View::OnUpdate(View*, LPARAM, Object*) {
    Invalidate(true);
}

void View::OnDraw(DC*) {}

bool View::OnEraseBkgnd(DC*) {
    return false;
}

void View::OnActivateView(bool, View*, View*) {}
void View::OnKeyDown(UINT, UINT, UINT) {}
void View::OnKeyUp(UINT, UINT, UINT) {}
void View::OnSysKeyDown(UINT, UINT, UINT) {}
void View::OnSysKeyUp(UINT nChar, UINT, UINT) {
    // The default for a tap of Alt alone: the menu bar takes the keyboard, as on the old system.
    if (nChar == VK_MENU && widget_ != nullptr) {
        // The bar acts only on a release it has held back, and the widget's keyReleaseEvent drops
        // that one once this handler returns, so the call cannot be put off.
        if (internal::MenuBarWidget* bar = internal::MenuBarWidget::Of(widget_)) {
            bar->AltReleaseDefault();
        }
    }
}
void View::OnLButtonDown(UINT, Point) {}
void View::OnLButtonUp(UINT, Point) {}
void View::OnLButtonDblClk(UINT, Point) {}
void View::OnRButtonDown(UINT, Point) {}
void View::OnRButtonUp(UINT, Point) {}
void View::OnMouseMove(UINT, Point) {}

bool View::OnSetCursor(Wnd*, UINT, UINT) {
    return false;
}
void View::OnSize(UINT, int, int) {}
void View::OnSetFocus(HWND) {}

void View::Invalidate(bool) {
    if (widget_ != nullptr) {
        widget_->viewport()->update();
    }
}

void View::UpdateWindow() {
    if (widget_ != nullptr) {
        // Paints before returning, whereas the update in Invalidate only queues a paint for the
        // event loop.
        widget_->viewport()->repaint();
    }
}

Rect View::GetClientRect() const {
    if (widget_ == nullptr) {
        return Rect{};
    }
    return Rect{0, 0, widget_->viewport()->width(), widget_->viewport()->height()};
}

void View::ScreenToClient(Point* point) const {
    if (widget_ != nullptr && point != nullptr) {
        const QPoint p = widget_->viewport()->mapFromGlobal(QPoint(point->x, point->y));
        *point = Point{p.x(), p.y()};
    }
}

void View::ClientToScreen(Point* point) const {
    if (widget_ != nullptr && point != nullptr) {
        const QPoint p = widget_->viewport()->mapToGlobal(QPoint(point->x, point->y));
        *point = Point{p.x(), p.y()};
    }
}

void View::SetFocus() {
    if (widget_ != nullptr) {
        widget_->setFocus();
    }
}

void View::SetCapture() {
    if (widget_ != nullptr) {
        widget_->viewport()->grabMouse();
    }
}

// Compares with the viewport because that is what SetCapture grabs; the widget's mouseMoveEvent
// skips OnSetCursor while this is true.
bool View::HasCapture() const {
    return widget_ != nullptr && QWidget::mouseGrabber() == widget_->viewport();
}

void View::ReleaseCapture() {
    if (QWidget* w = QWidget::mouseGrabber()) {
        w->releaseMouse();
    }
}

} // namespace plat
