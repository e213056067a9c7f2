#include "platform/windows/ProgressCtrl.h"

#include <QProgressBar>

namespace plat {

namespace {
QProgressBar* BarOf(const Wnd* w) {
    return qobject_cast<QProgressBar*>(w->GetWidget());
}
const char kStep[] = "vktStep";
} // namespace

void ProgressCtrl::SetRange32(int lower, int upper) {
    if (QProgressBar* b = BarOf(this)) {
        b->setRange(lower, upper);
    }
}

void ProgressCtrl::GetRange(int& lower, int& upper) const {
    QProgressBar* b = BarOf(this);
    lower = b ? b->minimum() : 0;
    upper = b ? b->maximum() : 0;
}

int ProgressCtrl::SetPos(int pos) {
    QProgressBar* b = BarOf(this);
    if (b == nullptr) {
        return 0;
    }
    const int old = b->value();
    const int now = std::clamp(pos, b->minimum(), b->maximum());
    if (now == old) {
        return old;
    }
    // As PBM_SETPOS: the bar is invalidated and repaints with the next paint, merged with the
    // other changes before it; Qt's bar would repaint at once, with its siblings, for each value.
    const bool updates = b->updatesEnabled();
    b->setUpdatesEnabled(false);
    b->setValue(now);
    b->setUpdatesEnabled(updates);
    return old;
}

int ProgressCtrl::GetPos() const {
    QProgressBar* b = BarOf(this);
    return b ? b->value() : 0;
}

int ProgressCtrl::OffsetPos(int delta) {
    return SetPos(GetPos() + delta);
}

int ProgressCtrl::SetStep(int step) {
    QProgressBar* b = BarOf(this);
    if (b == nullptr) {
        return 0;
    }
    const QVariant old = b->property(kStep);
    b->setProperty(kStep, step);
    return old.isValid() ? old.toInt() : 10;
}

int ProgressCtrl::StepIt() {
    QProgressBar* b = BarOf(this);
    if (b == nullptr) {
        return 0;
    }
    const QVariant s = b->property(kStep);
    const int step = s.isValid() ? s.toInt() : 10;
    const int old = b->value();
    int next = old + step;
    if (next > b->maximum()) {
        next = b->minimum() + (next - b->maximum()); // wraps past the upper end, as on Windows
    }
    b->setValue(std::clamp(next, b->minimum(), b->maximum()));
    return old;
}

} // namespace plat
