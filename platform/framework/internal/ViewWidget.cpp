#include "platform/framework/internal/ViewWidget.h"

#include "platform/drawing/DC.h"

#include "platform/framework/Frame.h"
#include "platform/framework/View.h"
#include "platform/messages/KeyMapping.h"
#include "platform/messages/MessageQueue.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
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
    const UINT flags =
        (event->isAutoRepeat() ? KF_REPEAT : 0) | ((event->modifiers() & Qt::AltModifier) ? KF_ALTDOWN : 0);
    const UINT repeat = static_cast<UINT>(event->count() < 1 ? 1 : event->count());
    Guarded([&] {
        if (event->modifiers() & Qt::AltModifier) {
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
    const UINT flags = KF_REPEAT | ((event->modifiers() & Qt::AltModifier) ? KF_ALTDOWN : 0);
    Guarded([&] {
        if ((event->modifiers() & Qt::AltModifier) || vk == VK_MENU) {
            view_->OnSysKeyUp(vk, 1, flags);
        } else {
            view_->OnKeyUp(vk, 1, flags);
        }
    });
}

namespace {

using ButtonHandler = void (View::*)(UINT, Point);

// A press or release of the left or right button goes to its handler; other buttons go nowhere.
void SendButton(View* view, const QMouseEvent* event, ButtonHandler left, ButtonHandler right) {
    if (view == nullptr) {
        return;
    }
    ViewWidget::Guarded([&] {
        if (event->button() == Qt::LeftButton) {
            (view->*left)(MouseFlags(event), PointOf(event));
        } else if (event->button() == Qt::RightButton) {
            (view->*right)(MouseFlags(event), PointOf(event));
        }
    });
}

} // namespace

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    SendButton(view_, event, &View::OnLButtonDown, &View::OnRButtonDown);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    SendButton(view_, event, &View::OnLButtonUp, &View::OnRButtonUp);
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The right button has no double click of its own: its second press is a press.
    SendButton(view_, event, &View::OnLButtonDblClk, &View::OnRButtonDown);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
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
