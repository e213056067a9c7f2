#include "platform/framework/internal/ViewWidget.h"

#include "platform/drawing/Cursors.h"
#include "platform/drawing/DC.h"

#include "platform/framework/Frame.h"
#include "platform/framework/View.h"
#include "platform/framework/internal/MenuBarWidget.h"
#include "platform/messages/KeyMapping.h"
#include "platform/messages/MessageQueue.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

namespace plat::internal {

namespace {

UINT MouseFlags(const QMouseEvent* e) {
    UINT flags = 0;
    if (e->buttons() & Qt::LeftButton) {
        flags |= MK_LBUTTON;
    }
    if (e->buttons() & Qt::RightButton) {
        flags |= MK_RBUTTON;
    }
    if (e->modifiers() & Qt::ShiftModifier) {
        flags |= MK_SHIFT;
    }
    if (e->modifiers() & Qt::ControlModifier) {
        flags |= MK_CONTROL;
    }
    return flags;
}

Point PointOf(const QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    return Point{p.x(), p.y()};
}
} // namespace

ViewWidget::ViewWidget(View* view, QWidget* parent) : QAbstractScrollArea(parent), view_(view) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(p);
}

void ViewWidget::ReportLater(const std::exception& e) {
    ReportHandlerExceptionByPost(e);
}

ViewWidget::~ViewWidget() {
    if (view_ != nullptr) {
        view_->widget_ = nullptr;
    }
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    PaintDC dc(viewport(), event, false);
    if (view_ != nullptr && dc.NeedsContent()) {
        bool erased = false;
        Guarded([&] { erased = view_->OnEraseBkgnd(&dc); });
        if (!erased) {
            dc.EraseBackground();
        }
        if (view_ == nullptr) {
            return;
        }
        const Point origin = view_->GetPaintOrigin();
        dc.SetViewportOrg(origin.x, origin.y);
        Guarded([&] { view_->OnDraw(&dc); });
    }
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    const UINT vk = VirtualKeyOf(event->key());
    if (view_ == nullptr || vk == 0) {
        event->ignore();
        return;
    }
    // The Alt key itself is a system key, whatever modifiers Qt reports with its press (some
    // platforms already count it as held, others not yet), and it is held while it goes down.
    const bool alt = (event->modifiers() & Qt::AltModifier) || vk == VK_MENU;
    const UINT flags = (event->isAutoRepeat() ? KF_REPEAT : 0) | (alt ? KF_ALTDOWN : 0);
    const UINT repeat = static_cast<UINT>(event->count() < 1 ? 1 : event->count());
    const CursorWindowScope cursorWindow(viewport());
    Guarded([&] {
        if (alt) {
            view_->OnSysKeyDown(vk, repeat, flags);
        } else {
            view_->OnKeyDown(vk, repeat, flags);
        }
    });
}

void ViewWidget::keyReleaseEvent(QKeyEvent* event) {
    const UINT vk = VirtualKeyOf(event->key());
    if (view_ == nullptr || vk == 0) {
        event->ignore();
        return;
    }
    // The Alt key's own release is a system key's, Alt no longer held (Qt may say either).
    const UINT flags = KF_REPEAT | ((event->modifiers() & Qt::AltModifier) && vk != VK_MENU ? KF_ALTDOWN : 0);
    const CursorWindowScope cursorWindow(viewport());
    // Found first: the view's handler may close its window.
    const QPointer<MenuBarWidget> bar = vk == VK_MENU ? MenuBarWidget::Of(this) : nullptr;
    Guarded([&] {
        if ((event->modifiers() & Qt::AltModifier) || vk == VK_MENU) {
            view_->OnSysKeyUp(vk, 1, flags);
        } else {
            view_->OnKeyUp(vk, 1, flags);
        }
    });
    if (bar != nullptr) {
        // The view handled the release without its default: the menu bar stays as it is.
        bar->DropHeldAltRelease();
    }
}

namespace {

using ButtonHandler = void (View::*)(UINT, Point);

// A press or release of the left or right button goes to its handler; other buttons go nowhere.
void SendButton(View* view, const QMouseEvent* event, ButtonHandler left, ButtonHandler right) {
    if (view == nullptr) {
        return;
    }
    const CursorWindowScope cursorWindow(view->GetClientWidget());
    ViewWidget::Guarded([&] {
        if (event->button() == Qt::LeftButton) {
            (view->*left)(MouseFlags(event), PointOf(event));
        } else if (event->button() == Qt::RightButton) {
            (view->*right)(MouseFlags(event), PointOf(event));
        }
    });
}

} // namespace

void ViewWidget::ActivateOnPress() {
    NoteMouseWindow(viewport());
    if (view_ == nullptr) {
        return;
    }
    // As on the old system, a press of any button in an inactive frame activates that frame, and
    // the view pressed becomes its frame's active view, before the press is handled: commands the
    // press leads to (a popup's choice) are routed to the view pressed.
    FrameWnd* frame = view_->GetParentFrame();
    Guarded([&] {
        if (auto* child = dynamic_cast<MDIChildWnd*>(frame); child != nullptr &&
                                                             child->GetMDIFrame() != nullptr &&
                                                             child->GetMDIFrame()->MDIGetActive() != child) {
            child->MDIActivate();
        }
        if (view_ != nullptr && frame != nullptr && frame->GetActiveView() != view_) {
            frame->SetActiveView(view_);
        }
    });
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    ActivateOnPress();
    SendButton(view_, event, &View::OnLButtonDown, &View::OnRButtonDown);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    NoteMouseWindow(viewport());
    SendButton(view_, event, &View::OnLButtonUp, &View::OnRButtonUp);
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    ActivateOnPress();
    // The right button has no double click of its own: its second press is a press.
    SendButton(view_, event, &View::OnLButtonDblClk, &View::OnRButtonDown);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
    NoteMouseWindow(viewport());
    if (view_ == nullptr) {
        return;
    }
    const CursorWindowScope cursorWindow(viewport());
    const Point point = PointOf(event);
    // The old system asks the window under the pointer for its cursor before each move there,
    // except while a window holds the capture.
    const bool overClient = viewport()->rect().contains(point.x, point.y);
    if (overClient && !view_->HasCapture()) {
        bool keep = false;
        Guarded([&] { keep = view_->OnSetCursor(nullptr, HTCLIENT, WM_MOUSEMOVE); });
        if (!keep) {
            // The class cursor.
            viewport()->unsetCursor();
        }
    }
    if (view_ != nullptr) {
        Guarded([&] { view_->OnMouseMove(MouseFlags(event), PointOf(event)); });
    }
}

bool ViewWidget::viewportEvent(QEvent* event) {
    const bool result = QAbstractScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize && view_ != nullptr) {
        view_->OnSize(0, viewport()->width(), viewport()->height());
    }
    return result;
}

void ViewWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (view_ != nullptr && view_->GetParentFrame() != nullptr) {
        view_->GetParentFrame()->SetActiveView(view_);
    }
    if (view_ != nullptr) {
        view_->OnSetFocus(NullHWND);
    }
}

void ViewWidget::scrollContentsBy(int, int) {
    viewport()->update();
}

bool ViewWidget::ScrollCodeOfAction(int sliderAction, bool sliderDown, UINT* code) {
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepAdd:
        *code = SB_LINEDOWN;
        return true;
    case QAbstractSlider::SliderSingleStepSub:
        *code = SB_LINEUP;
        return true;
    case QAbstractSlider::SliderPageStepAdd:
        *code = SB_PAGEDOWN;
        return true;
    case QAbstractSlider::SliderPageStepSub:
        *code = SB_PAGEUP;
        return true;
    case QAbstractSlider::SliderToMinimum:
        *code = SB_TOP;
        return true;
    case QAbstractSlider::SliderToMaximum:
        *code = SB_BOTTOM;
        return true;
    case QAbstractSlider::SliderMove:
        *code = sliderDown ? SB_THUMBTRACK : SB_THUMBPOSITION;
        return true;
    default:
        return false;
    }
}

} // namespace plat::internal
