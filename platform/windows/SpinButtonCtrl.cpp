/*
 * Pairs two arrows with a number that may also be shown in another control, the buddy. Range,
 * position, buddy handle and acceleration table live in the qt::SpinWidget. With UDS_SETBUDDYINT,
 * SetPos writes the number to the buddy and GetPos reads it back, so a typed number counts as the
 * position. Press makes a step: it asks the parent, wraps or clamps, calls SetPos and then
 * reports. The lower end may exceed the upper, so clamping sorts the two first.
 */
#include "platform/windows/SpinButtonCtrl.h"

#include "platform/core/String.h"
#include "platform/windows/WindowStyles.h"
#include "platform/windows/internal/ControlWidgets.h"
#include "platform/windows/internal/WndImpl.h"

#include <QKeyEvent>

#include <algorithm>
#include <cstdlib>

namespace plat {

namespace {
qt::SpinWidget* SpinOf(const Wnd* w) {
    return dynamic_cast<qt::SpinWidget*>(w->GetWidget());
}

// A comma goes before a digit when the digits left, itself included, are a multiple of 3: 1234567
// has 6 left at index 1 and 3 left at index 4, giving 1,234,567. The sign is added last, so -123
// does not become -,123.
String WithThousands(int value) {
    String digits = StringPrintf("%d", value < 0 ? -value : value);
    String out;
    const int n = digits.GetLength();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out += ',';
        }
        out += digits[static_cast<size_t>(i)];
    }
    return value < 0 ? String("-" + out) : out;
}

// Up/Down in the buddy press the arrows (UDS_ARROWKEYS).
class ArrowKeys : public QObject {
public:
    // The parent owns the filter and deletes it. The spin control is held by handle because it may
    // be destroyed before the buddy.
    ArrowKeys(QObject* parent, HWND spin) : QObject(parent), m_spin(spin) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down) {
            return false;
        }
        auto* spin = dynamic_cast<SpinButtonCtrl*>(Wnd::FromHandle(m_spin));
        // Control and style are looked up at each key press, so a destroyed control or a cleared
        // style lets the key through to the buddy.
        if (spin == nullptr || !(spin->GetStyle() & UDS_ARROWKEYS)) {
            return false;
        }
        spin->Press(key == Qt::Key_Up);
        // Consumes the key, so the buddy does not move its caret or line as well.
        return true;
    }

private:
    HWND m_spin;
};
} // namespace

void SpinButtonCtrl::SetRange(int lower, int upper) {
    // Only the low 16 bits of each end count, as a signed number: 40000 arrives as -25536. Larger
    // ranges need SetRange32.
    SetRange32(static_cast<std::int16_t>(lower), static_cast<std::int16_t>(upper));
}

void SpinButtonCtrl::SetRange32(int lower, int upper) {
    if (qt::SpinWidget* s = SpinOf(this)) {
        s->lower = lower;
        s->upper = upper;
        // The ends stay in the order given because Press takes its direction from it. The buddy's
        // text is not rewritten here.
        s->pos = std::clamp(s->pos, std::min(lower, upper), std::max(lower, upper));
    }
}

void SpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    qt::SpinWidget* s = SpinOf(this);
    lower = s ? s->lower : 0;
    upper = s ? s->upper : 0;
}

int SpinButtonCtrl::SetPos(int pos) {
    qt::SpinWidget* s = SpinOf(this);
    if (s == nullptr) {
        return 0;
    }
    // The stored position, which can differ from a number typed into the buddy since.
    const int old = s->pos;
    s->pos = std::clamp(pos, std::min(s->lower, s->upper), std::max(s->lower, s->upper));
    if ((GetStyle() & UDS_SETBUDDYINT) != 0) {
        if (Wnd* buddy = GetBuddy()) {
            const String text =
                (GetStyle() & UDS_NOTHOUSANDS) ? StringPrintf("%d", s->pos) : WithThousands(s->pos);
            buddy->SetWindowText(text.c_str());
        }
    }
    return old;
}

int SpinButtonCtrl::GetPos() const {
    qt::SpinWidget* s = SpinOf(this);
    if (s == nullptr) {
        return 0;
    }
    if ((GetStyle() & UDS_SETBUDDYINT) != 0) {
        if (Wnd* buddy = GetBuddy()) {
            String text = buddy->GetWindowText();
            // Undoes the grouping SetPos writes: 1,234 must reach strtol as 1234, or parsing would
            // stop at the comma.
            text.erase(std::remove(text.begin(), text.end(), ','), text.end());
            char* end = nullptr;
            const long v = std::strtol(text.c_str(), &end, 10);
            // The whole text must be a number. Empty text or 12a falls through to the stored
            // position, and 250 in a range of 0 to 100 reads as 100. Reading does not update the
            // stored position.
            if (!text.empty() && end != nullptr && *end == '\0') {
                return static_cast<int>(
                    std::clamp<long>(v, std::min(s->lower, s->upper), std::max(s->lower, s->upper)));
            }
        }
    }
    return s->pos;
}

Wnd* SpinButtonCtrl::SetBuddy(Wnd* buddy) {
    qt::SpinWidget* s = SpinOf(this);
    if (s == nullptr) {
        return nullptr;
    }
    Wnd* old = Wnd::FromHandle(s->buddy);
    s->buddy = buddy ? buddy->GetSafeHwnd() : NullHWND;
    if (buddy != nullptr && buddy->GetWidget() != nullptr) {
        // One key filter per buddy and spin control, however often the buddy is set.
        QWidget* bw = buddy->GetWidget();
        const QByteArray mark = "vktArrowKeysOf" + QByteArray::number(static_cast<qulonglong>(GetSafeHwnd()));
        if (!bw->property(mark.constData()).toBool()) {
            bw->setProperty(mark.constData(), true);
            bw->installEventFilter(new ArrowKeys(bw, GetSafeHwnd()));
        }
        const DWORD style = GetStyle();
        if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
            // The control takes the buddy's height and sits inside its right (left) edge; the buddy
            // narrows by the control's width.
            Rect r;
            // Taken before either window moves, since both new places derive from it. For a buddy
            // at 10, 60 wide, and a control 16 wide, right alignment leaves the buddy 44 wide and
            // puts the control at 54; left alignment moves the buddy to 26 and puts the control at
            // 10.
            buddy->GetWindowRectInParent(&r);
            const int w = GetWidget()->width();
            if (style & UDS_ALIGNRIGHT) {
                // SWP_NOMOVE makes the two zeros ignored: the buddy's left edge stays and just its
                // width shrinks.
                buddy->SetWindowPos(nullptr, 0, 0, r.Width() - w, r.Height(), SWP_NOMOVE | SWP_NOZORDER);
                SetWindowPos(nullptr, r.right - w, r.top, w, r.Height(), SWP_NOZORDER);
            } else {
                buddy->SetWindowPos(nullptr, r.left + w, r.top, r.Width() - w, r.Height(), SWP_NOZORDER);
                SetWindowPos(nullptr, r.left, r.top, w, r.Height(), SWP_NOZORDER);
            }
        }
    }
    return old;
}

Wnd* SpinButtonCtrl::GetBuddy() const {
    qt::SpinWidget* s = SpinOf(this);
    return s ? Wnd::FromHandle(s->buddy) : nullptr;
}

bool SpinButtonCtrl::SetAccel(int count, const UDACCEL* accel) {
    qt::SpinWidget* s = SpinOf(this);
    if (s == nullptr || count <= 0 || accel == nullptr) {
        return false;
    }
    // The entries are copied, so the caller's array need not outlive the call.
    s->accel.assign(accel, accel + count);
    return true;
}

void SpinButtonCtrl::Press(bool up, int heldSeconds) {
    qt::SpinWidget* s = SpinOf(this);
    if (s == nullptr) {
        return;
    }
    int step = 1;
    // The last entry whose time has come wins, so entries must be in rising nSec order. With steps
    // 1 at 0 s, 5 at 2 s and 20 at 5 s, holding for 3 seconds steps by 5. An empty table steps by
    // 1.
    for (const UDACCEL& a : s->accel) {
        if (heldSeconds >= static_cast<int>(a.nSec)) {
            step = static_cast<int>(a.nInc);
        }
    }
    // "Up" runs towards the upper end of the range as given.
    const int direction = (s->upper >= s->lower) ? 1 : -1;
    NMUPDOWN notify;
    // GetPos, not s->pos, so the step starts from a number typed into the buddy.
    notify.iPos = GetPos();
    // In a range given as 10 to 0, up with step 1 yields -1.
    notify.iDelta = (up ? 1 : -1) * direction * step;
    const HWND self = GetSafeHwnd();
    // A nonzero answer refuses the step. The handler may also destroy this control, so the saved
    // handle is checked before members or s are touched again.
    if (qt::NotifyParent(this, &notify.hdr, UDN_DELTAPOS) != 0 || Wnd::FromHandle(self) != this) {
        return;
    }
    const int lo = std::min(s->lower, s->upper), hi = std::max(s->lower, s->upper);
    // Both values are read after the notification, so changes the parent made to them count. The
    // wider type keeps the sum from overflowing near the int limits.
    long long next = static_cast<long long>(notify.iPos) + notify.iDelta;
    if (GetStyle() & UDS_WRAP) {
        // Wrapping lands on the opposite end and drops the excess: in 0 to 10, 9 plus 5 gives 0,
        // not 3.
        if (next > hi) {
            next = lo;
        } else if (next < lo) {
            next = hi;
        }
    }
    next = std::clamp<long long>(next, lo, hi);
    // At the end of the range nothing is sent, provided the buddy agrees. If 100 was typed at the
    // top of 0 to 100 while 50 is stored, the step goes on, so the stored position catches up and
    // the parent hears of it.
    if (static_cast<int>(next) == s->pos && GetPos() == s->pos) {
        return;
    }
    // Set before the message goes out, so a parent that calls GetPos in its handler sees the new
    // position.
    SetPos(static_cast<int>(next));
    qt::NotifyScroll(this, (GetStyle() & UDS_HORZ) == 0, SB_THUMBPOSITION, static_cast<int>(next));
}

} // namespace plat
