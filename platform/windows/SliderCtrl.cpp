/*
 * Drives a qt::SliderWidget, which holds all the state. Range and position are Qt's own; line and
 * page sizes are kept in the widget's lineSize and pageSize and copied to Qt's steps. Without such
 * a widget the number getters return 0 and the setters do nothing. Range and position changes are
 * made with signals blocked, so slots do not take them for the user's moves.
 */
#include "platform/windows/SliderCtrl.h"

#include "platform/windows/WindowStyles.h"
#include "platform/windows/internal/ControlWidgets.h"

#include <QStyleOptionSlider>

#include <algorithm>

namespace plat {

namespace {
qt::SliderWidget* SliderOf(const Wnd* w) {
    return dynamic_cast<qt::SliderWidget*>(w->GetWidget());
}
} // namespace

void SliderCtrl::GetRange(int& min, int& max) const {
    qt::SliderWidget* s = SliderOf(this);
    min = s ? s->minimum() : 0;
    max = s ? s->maximum() : 0;
}

int SliderCtrl::GetRangeMin() const {
    qt::SliderWidget* s = SliderOf(this);
    return s ? s->minimum() : 0;
}

int SliderCtrl::GetRangeMax() const {
    qt::SliderWidget* s = SliderOf(this);
    return s ? s->maximum() : 0;
}

void SliderCtrl::SetRange(int min, int max, bool redraw) {
    if (qt::SliderWidget* s = SliderOf(this)) {
        const QSignalBlocker quiet(s);
        // SetRange(10, 0) gives 0 to 10. Unsorted, Qt would make 10 the only legal value.
        s->setRange(std::min(min, max), std::max(min, max));
        if (redraw) {
            s->update();
        }
    }
}

void SliderCtrl::SetRangeMin(int min, bool redraw) {
    // The other end is read back and the pair sorted, so the order of calls matters. To get from
    // 0..10 to 20..30, set the maximum first: setting the minimum to 20 first gives 10..20, and
    // the maximum then makes it 10..30.
    SetRange(min, GetRangeMax(), redraw);
}

void SliderCtrl::SetRangeMax(int max, bool redraw) {
    SetRange(GetRangeMin(), max, redraw);
}

int SliderCtrl::GetPos() const {
    qt::SliderWidget* s = SliderOf(this);
    return s ? s->value() : 0;
}

void SliderCtrl::SetPos(int pos) {
    if (qt::SliderWidget* s = SliderOf(this)) {
        const QSignalBlocker quiet(s);
        s->setValue(std::clamp(pos, s->minimum(), s->maximum()));
        s->update();
    }
}

int SliderCtrl::SetLineSize(int size) {
    qt::SliderWidget* s = SliderOf(this);
    if (s == nullptr) {
        return 0;
    }
    const int old = s->lineSize;
    s->lineSize = size;
    s->setSingleStep(size);
    return old;
}

int SliderCtrl::GetLineSize() const {
    qt::SliderWidget* s = SliderOf(this);
    return s ? s->lineSize : 0;
}

int SliderCtrl::SetPageSize(int size) {
    qt::SliderWidget* s = SliderOf(this);
    if (s == nullptr) {
        return 0;
    }
    // Read through GetPageSize before the assignment, so a size never set is reported as the
    // derived default instead of 0.
    const int old = GetPageSize();
    s->pageSize = size;
    // Zero or less is stored as it is and brings the derived default back in GetPageSize; Qt's own
    // step stays at least 1.
    s->setPageStep(std::max(size, 1));
    return old;
}

int SliderCtrl::GetPageSize() const {
    qt::SliderWidget* s = SliderOf(this);
    if (s == nullptr) {
        return 0;
    }
    // Worked out at each call, so the default follows later range changes: 0 to 100 gives 20, and
    // 0 to 3 gives 3 / 5 = 0, raised to 1.
    return s->pageSize > 0 ? s->pageSize : std::max((s->maximum() - s->minimum()) / 5, 1);
}

void SliderCtrl::SetTicFreq(int frequency) {
    if (qt::SliderWidget* s = SliderOf(this)) {
        s->setTickInterval(frequency);
    }
}

void SliderCtrl::GetThumbRect(Rect* rect) const {
    *rect = Rect();
    qt::SliderWidget* s = SliderOf(this);
    if (s == nullptr || (GetStyle() & TBS_NOTHUMB)) {
        return;
    }
    // QSlider's initStyleOption is protected, so the option is filled by hand. The style places
    // the handle from these values; one left out would shift the result.
    QStyleOptionSlider option;
    option.initFrom(s);
    option.orientation = s->orientation();
    option.minimum = s->minimum();
    option.maximum = s->maximum();
    option.sliderPosition = s->sliderPosition();
    option.sliderValue = s->value();
    // An ordinary vertical QSlider has its minimum at the bottom, which styles call upside down,
    // so the flag is the opposite of invertedAppearance there.
    option.upsideDown =
        (s->orientation() == Qt::Horizontal) ? s->invertedAppearance() : !s->invertedAppearance();
    option.tickPosition = s->tickPosition();
    option.tickInterval = s->tickInterval();
    option.pageStep = s->pageStep();
    option.singleStep = s->singleStep();
    option.subControls = QStyle::SC_SliderHandle;
    const QRect r = s->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, s);
    // QRect::right() is the last pixel inside, while Rect takes the edge after it. A handle at 10
    // that is 11 wide ends at 21, where right() would say 20.
    rect->SetRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

} // namespace plat
