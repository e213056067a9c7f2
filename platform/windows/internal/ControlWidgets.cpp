/*
 * Gives Qt widgets the behaviour of Windows trackbars, scroll bars, up-down controls, owner-drawn
 * buttons and combo boxes. User input is caught in event overrides or Qt signals, turned into
 * Windows codes and passed to the control's Wnd. The widgets that talk to a Wnd look it up with
 * WndFromWidget at that moment and go on only if its widget is this very one. ScrollBarWidget
 * instead emits Qt's own action signal and leaves the report to whoever is connected to it.
 */
#include "platform/windows/internal/ControlWidgets.h"

#include "platform/drawing/DC.h"
#include "platform/windows/SliderCtrl.h"
#include "platform/windows/WindowStyles.h"
#include "platform/windows/internal/WndImpl.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStyleOptionSlider>
#include <QStylePainter>

#include <algorithm>

namespace plat::qt {

namespace {
constexpr int kRepeatDelayMs = 400;    // first repeat of a held spin arrow
constexpr int kRepeatIntervalMs = 100; // later repeats
} // namespace

// Drags, releases and channel clicks are reported from the signals connected here. Keys do not
// pass through them: keyPressEvent moves the value with signals blocked and reports by itself.
SliderWidget::SliderWidget(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
    // Vertical trackbars have their minimum at the top.
    setInvertedAppearance(orientation == Qt::Vertical);
    setTracking(true);
    // Qt tells of a drag before it moves the value; a trackbar has moved when it reports, so a parent
    // that reads the position (or writes it back) in its scroll handler sees where the thumb is.
    connect(this, &QAbstractSlider::sliderMoved, this, [this](int p) {
        setValue(p);
        Report(TB_THUMBTRACK, p);
    });
    // The end of a drag gives two reports, the final position and then the end of tracking.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        Report(TB_THUMBPOSITION, value());
        Report(TB_ENDTRACK, value());
    });
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // Drags trigger an action too, but sliderMoved already reports those; letting them through
        // would report them twice.
        if (action != SliderPageStepAdd && action != SliderPageStepSub) {
            return;
        }
        // Clicks in the channel: the value is applied after this signal; report it then.
        const UINT code = action == SliderPageStepAdd ? TB_PAGEDOWN : TB_PAGEUP;
        // With value 40 and a page step of 20, value() is still 40 while this signal runs and 60
        // once the queued call runs. The slider is the call's context, so the call is dropped if
        // the slider is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, code] {
                Report(code, value());
                Report(TB_ENDTRACK, value());
            },
            Qt::QueuedConnection);
    });
}

ScrollBarWidget::ScrollBarWidget(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

// Takes over only a left click on a bar whose minimum equals its maximum; all else goes to Qt. The
// style says which part was hit, and that part becomes the action Qt would have triggered.
void ScrollBarWidget::mousePressEvent(QMouseEvent* event) {
    if (minimum() != maximum() || event->button() != Qt::LeftButton) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, event->position().toPoint(), this);
    SliderAction action = SliderNoAction;
    switch (hit) {
    case QStyle::SC_ScrollBarAddLine:
        action = SliderSingleStepAdd;
        break;
    case QStyle::SC_ScrollBarSubLine:
        action = SliderSingleStepSub;
        break;
    case QStyle::SC_ScrollBarAddPage:
        action = SliderPageStepAdd;
        break;
    case QStyle::SC_ScrollBarSubPage:
        action = SliderPageStepSub;
        break;
    case QStyle::SC_ScrollBarSlider: {
        // Without a range Windows shows no thumb: Qt's fills the channel, whose halves page.
        const QPoint at = event->position().toPoint();
        // A click in the exact middle counts as after: on a bar 100 wide, x = 50 pages forward and
        // x = 49 pages back.
        const bool after = orientation() == Qt::Horizontal ? at.x() >= width() / 2 : at.y() >= height() / 2;
        action = after ? SliderPageStepAdd : SliderPageStepSub;
        break;
    }
    default:
        break;
    }
    event->accept();
    if (action != SliderNoAction) {
        // The same report a click on a bar with a range gives (the owner moves the bar).
        actionTriggered(action);
    }
}

// Every report of the trackbar goes through here. Only the two thumb codes carry a position; for
// the others 0 is sent, and the owner reads the position from the control.
void SliderWidget::Report(UINT code, int p) {
    Wnd* wnd = WndFromWidget(this);
    if (wnd == nullptr || wnd->GetWidget() != this) {
        return;
    }
    const bool thumb = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
    NotifyScroll(wnd, orientation() == Qt::Vertical, code, thumb ? p : 0);
}

void SliderWidget::keyPressEvent(QKeyEvent* event) {
    // A range of 0 to 100 gives a page of 20. For 0 to 3 the division gives 0, so the lower limit
    // of 1 keeps the page keys working.
    const int page = pageSize > 0 ? pageSize : std::max((maximum() - minimum()) / 5, 1);
    int target = value();
    UINT code = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        code = TB_LINEUP, target -= lineSize;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        code = TB_LINEDOWN, target += lineSize;
        break;
    case Qt::Key_PageUp:
        code = TB_PAGEUP, target -= page;
        break;
    case Qt::Key_PageDown:
        code = TB_PAGEDOWN, target += page;
        break;
    case Qt::Key_Home:
        code = TB_TOP, target = minimum();
        break;
    case Qt::Key_End:
        code = TB_BOTTOM, target = maximum();
        break;
    default:
        // Calls QWidget's handler and not QSlider's, so Qt's own slider keys stay out of play and
        // unhandled keys can go on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    {
        // Blocks Qt's signals for the move, so the reports below are the only news of it. At 95 a
        // page of 20 asks for 115 and is held at 100; a key pressed at the end of the range is
        // still reported.
        const QSignalBlocker block(this);
        setValue(std::clamp(target, minimum(), maximum()));
    }
    update();
    Report(code, value());
    Report(TB_ENDTRACK, value());
}

// The wheel does not move a trackbar here; the ignored event goes on to the parent, which may
// scroll.
void SliderWidget::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void SliderWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks) {
        option.subControls |= QStyle::SC_SliderTickmarks;
    }
    Wnd* wnd = WndFromWidget(this);
    // The style is read at each paint, so a change of TBS_NOTHUMB shows at the next repaint.
    if (wnd != nullptr && wnd->GetWidget() == this && (wnd->GetStyle() & TBS_NOTHUMB)) {
        option.subControls &= ~QStyle::SC_SliderHandle;
    }
    painter.drawComplexControl(QStyle::CC_Slider, option);
}

// One repeating timer serves both delays: mousePressEvent starts it with the long one and the
// first timeout shortens it. A held arrow thus steps at about 0, 400, 500 and 600 ms.
SpinWidget::SpinWidget(bool horiz, QWidget* parent) : QWidget(parent), horizontal(horiz) {
    // A click on an arrow leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        m_repeat.setInterval(kRepeatIntervalMs);
        Step();
    });
}

void SpinWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const int w = width(), h = height();
    QRect first = horizontal ? QRect(0, 0, w / 2, h) : QRect(0, 0, w, h / 2);
    // The second half takes the odd pixel, so no gap is left: a width of 17 splits into 8 and 9.
    QRect second = horizontal ? QRect(w / 2, 0, w - w / 2, h) : QRect(0, h / 2, w, h - h / 2);
    for (const QRect& r : {first, second}) {
        QStyleOptionButton b;
        b.initFrom(this);
        b.rect = r;
        style()->drawControl(QStyle::CE_PushButtonBevel, &b, &painter, this);
    }
    option.rect = first;
    style()->drawPrimitive(horizontal ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowUp, &option,
                           &painter, this);
    option.rect = second;
    style()->drawPrimitive(horizontal ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowDown,
                           &option, &painter, this);
}

void SpinWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        return;
    }
    const QPoint p = event->position().toPoint();
    // Up is the top half; for a horizontal control the right half is "up".
    m_up = horizontal ? p.x() >= width() / 2 : p.y() < height() / 2;
    // The clock starts before the first step, because Step derives the holding time from it.
    m_held.start();
    Step();
    m_repeat.start(kRepeatDelayMs);
}

void SpinWidget::mouseReleaseEvent(QMouseEvent*) {
    m_repeat.stop();
}

// Runs once at the press and once per timeout. The control gets the direction and the whole
// seconds held, 2 after 2500 ms, which is the unit UDACCEL entries count in. Without a matching
// SpinButtonCtrl the timer is stopped so that it does not run on for nothing.
void SpinWidget::Step() {
    Wnd* wnd = WndFromWidget(this);
    auto* spin = dynamic_cast<SpinButtonCtrl*>(wnd);
    if (spin == nullptr || spin->GetWidget() != this) {
        m_repeat.stop();
        return;
    }
    const QPointer<SpinWidget> guard(this);
    spin->Press(m_up, static_cast<int>(m_held.elapsed() / 1000));
    if (guard.isNull()) {
        return;
    }
}

void ButtonWidget::paintEvent(QPaintEvent* event) {
    Wnd* wnd = WndFromWidget(this);
    // BS_OWNERDRAW is one of the button type numbers, so it is compared after masking. Any other
    // type is painted by Qt.
    if (wnd == nullptr || wnd->GetWidget() != this || (wnd->GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW) {
        QPushButton::paintEvent(event);
        return;
    }
    PaintDC dc(this, event);
    if (!dc.NeedsContent()) {
        return;
    }
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(wnd->GetDlgCtrlID());
    item.itemAction = ODA_DRAWENTIRE;
    // The state flags add up: a pressed button with the focus gives ODS_SELECTED and ODS_FOCUS
    // together.
    item.itemState =
        (isDown() ? ODS_SELECTED : 0u) | (hasFocus() ? ODS_FOCUS : 0u) | (isEnabled() ? 0u : ODS_DISABLED);
    item.hwndItem = wnd->GetSafeHwnd();
    item.pDC = &dc;
    item.rcItem = Rect{0, 0, width(), height()};
    if (Wnd* parent = wnd->GetParent()) {
        // The structure and the DC live on this stack frame, so the parent has to draw during the
        // call and must not keep either pointer.
        parent->SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    }
}

// CBN_DROPDOWN goes out first, so a list the owner fills in its handler is already counted when
// the height is worked out below.
void ComboWidget::showPopup() {
    if (Wnd* wnd = WndFromWidget(this); wnd != nullptr && wnd->GetWidget() == this) {
        NotifyCommand(wnd, CBN_DROPDOWN);
    }
    dropped = true;
    // The window's height with the list opened sets how many items the list shows, at least one.
    const QVariant droppedHeight = property(kDroppedHeightProperty);
    // The first row's height stands for all rows. An empty list gives 0, which skips both size
    // limits and avoids a division by zero.
    const int itemHeight = count() > 0 ? view()->sizeHintForRow(0) : 0;
    if (droppedHeight.isValid() && itemHeight > 0) {
        // With a stored height of 100, a box of 22 and rows of 16, (100 - 22) / 16 shows 4 items.
        setMaxVisibleItems(std::max(1, (droppedHeight.toInt() - height()) / itemHeight));
    }
    QComboBox::showPopup();
    // Qt's popup may still grow past that many items (on the offscreen platform it does): keep
    // it to them, so the rest scroll.
    if (QWidget* popup = view()->window(); popup != this && itemHeight > 0) {
        const int shown = std::min(count(), maxVisibleItems());
        // The popup's height outside the viewport, plus the rows to show. A popup of 200 with a
        // viewport of 196 and 4 rows of 16 comes to 4 + 64 = 68. The popup is only ever made
        // smaller.
        const int wanted = popup->height() - view()->viewport()->height() + shown * itemHeight;
        if (popup->height() > wanted) {
            popup->resize(popup->width(), wanted);
        }
    }
}

void ComboWidget::hidePopup() {
    dropped = false;
    QComboBox::hidePopup();
}

} // namespace plat::qt
