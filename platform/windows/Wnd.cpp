/*
 * Carries the Windows window model on Qt widgets: a Wnd object holds a handle, a guarded pointer
 * to its widget, and the styles and scroll bar state Qt does not keep. A window begins with
 * CreateWindowOnWidget or is taken over from another object by SubclassDlgItem, and ends in
 * DestroyWindow. Messages run from SendMessage through WindowProc to the virtual handlers;
 * notifications from a control are offered back to that control first through OnChildNotify. A
 * handler may destroy the window it runs for, so SetWindowPos and the scroll bar callbacks look
 * again after sending. Without a widget, calls do nothing or return an empty value.
 */
#include "platform/windows/Wnd.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/WidgetFont.h"

#include "platform/windows/WindowStyles.h"
#include "platform/windows/internal/ControlFactory.h"
#include "platform/windows/internal/ControlWidgets.h"
#include "platform/windows/internal/EditText.h"
#include "platform/windows/internal/PlainWindowWidget.h"
#include "platform/windows/internal/WndImpl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace plat {

using qt::LookupHandle;

// Markers only: SetWindowPos compares their addresses to choose the z-order step, so a copy of one
// would not be recognised.
const Wnd Wnd::wndTop;
const Wnd Wnd::wndBottom;
const Wnd Wnd::wndTopMost;
const Wnd Wnd::wndNoTopMost;

namespace {

// Takes a destroyed window's widget out of its parent until its deferred deletion. A child stays
// inside its top-level window, under a hidden holder: leaving the window would make Qt walk the
// window's whole focus chain, once for every child destroyed (seconds for a view of thousands of
// buttons).
void DetachDestroyedWidget(QWidget* w) {
    QWidget* top = w->window();
    if (top == w || w->parentWidget() == nullptr) {
        w->setParent(nullptr);
        return;
    }
    static const char kHolderName[] = "plat-destroyed-windows";
    // One holder serves a whole top-level window and is found again by its name. As it is hidden,
    // nothing moved under it can show, and if the top-level window dies first, the holder takes
    // its widgets along.
    auto* holder = top->findChild<QWidget*>(kHolderName, Qt::FindDirectChildrenOnly);
    if (holder == nullptr) {
        holder = new QWidget(top);
        holder->setObjectName(kHolderName);
        holder->hide();
    }
    w->setParent(holder);
}

} // namespace

namespace {
// Moves w and its descendants, in their present order, right after `after` (and its descendants)
// in the focus chain: the tab order follows the z-order.
void PlaceInTabOrderAfter(QWidget* w, QWidget* after) {
    // The focus chain is a ring, so the walk ends on coming back to w. The list is complete before
    // the first link is made, because setTabOrder rearranges the very chain being walked.
    std::vector<QWidget*> moved{w};
    for (QWidget* n = w->nextInFocusChain(); n != nullptr && n != w; n = n->nextInFocusChain()) {
        if (w->isAncestorOf(n)) {
            moved.push_back(n);
        }
    }
    // The anchor becomes the last of the descendants that directly follow `after`. With a chain of
    // after, a1, a2, x the anchor is a2, so w lands between a2 and x and does not split the group.
    QWidget* anchor = after;
    for (QWidget* n = after->nextInFocusChain(); n != nullptr && n != after && after->isAncestorOf(n);
         n = n->nextInFocusChain()) {
        anchor = n;
    }
    // Qt leaves widgets without focus out of setTabOrder; give both a focus policy for the call.
    auto link = [](QWidget* a, QWidget* b) {
        const Qt::FocusPolicy pa = a->focusPolicy(), pb = b->focusPolicy();
        a->setFocusPolicy(pa == Qt::NoFocus ? Qt::TabFocus : pa);
        b->setFocusPolicy(pb == Qt::NoFocus ? Qt::TabFocus : pb);
        QWidget::setTabOrder(a, b);
        a->setFocusPolicy(pa);
        b->setFocusPolicy(pb);
    };
    for (QWidget* m : moved) {
        if (m != anchor) {
            link(anchor, m);
        }
        anchor = m;
    }
}

// A mouse message's point: signed 16-bit x and y.
Point MousePoint(LPARAM lParam) {
    // The signed step matters while the mouse is captured and leaves the window to the left or
    // above: a low word of 0xFFF6 is x = -10, not 65526.
    const auto packed = static_cast<WPARAM>(lParam);
    return {static_cast<int>(static_cast<std::int16_t>(LOWORD(packed))),
            static_cast<int>(static_cast<std::int16_t>(HIWORD(packed)))};
}

int ScrollBarExtent(QWidget* w) {
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}
} // namespace

Wnd::Wnd() : m_impl(std::make_unique<Impl>()) {
    m_impl->self = this;
}

// The handle must still name this object: after SubclassDlgItem the window belongs to another one
// and has to survive this destructor. Virtual calls made from here reach the handlers of Wnd
// itself, as the derived part is already gone; a class that needs its own OnDestroy or
// PostNcDestroy must have DestroyWindow called earlier.
Wnd::~Wnd() {
    if (m_impl->hwnd != NullHWND && LookupHandle(m_impl->hwnd) == this) {
        DestroyWindow();
    }
}

HWND Wnd::GetSafeHwnd() const {
    return m_impl->hwnd;
}

// Both halves are needed. Qt may delete the widget along with its parent, which clears the guarded
// pointer while the handle is still set.
bool Wnd::IsWindow() const {
    return m_impl->hwnd != NullHWND && !m_impl->widget.isNull();
}

Wnd* Wnd::FromHandle(HWND hwnd) {
    return LookupHandle(hwnd);
}

QWidget* Wnd::GetWidget() const {
    return m_impl->widget.data();
}

// Ties a ready widget to this object and gives it a handle. On false nothing has been taken over
// and the widget is still the caller's to delete. Of the styles, only WS_EX_TOPMOST and
// WS_DISABLED act on the widget here; text, place and visibility are left to the caller.
bool Wnd::CreateWindowOnWidget(QWidget* widget, Wnd* parent, UINT id, DWORD style, DWORD exStyle) {
    if (widget == nullptr || IsWindow()) {
        return false;
    }
    m_impl->widget = widget;
    m_impl->parent = parent;
    m_impl->id = static_cast<int>(id);
    m_impl->style = style;
    m_impl->exStyle = exStyle;
    m_impl->hwnd = qt::AllocateHandle(this);
    qt::BindWidget(widget, m_impl->hwnd);
    if (exStyle & WS_EX_TOPMOST) {
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    if (style & WS_DISABLED) {
        widget->setEnabled(false);
    }
    return true;
}

bool Wnd::CreateControl(const char* className, const char* text, DWORD style, const Rect& rect, Wnd* parent,
                        UINT id) {
    DialogItemTemplate item;
    item.className = className ? className : "";
    item.id = static_cast<int>(id);
    item.text = text ? text : "";
    item.style = style;
    qt::RadioGroupState radios;
    return qt::CreateControlWindow(this, item, rect, parent, &radios);
}

bool Wnd::CreatePlainWindow(const char* text, DWORD style, const Rect& rect, Wnd* parent, UINT id) {
    QWidget* parentWidget = parent != nullptr ? parent->GetWidget() : nullptr;
    // Only a child needs a parent with a live widget; a popup or top-level window may do without.
    if (IsWindow() || ((style & WS_CHILD) && parentWidget == nullptr)) {
        return false;
    }
    auto* widget = new qt::PlainWindowWidget(parentWidget);
    widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    widget->setWindowTitle(QString::fromLatin1(text != nullptr ? text : ""));
    if (!CreateWindowOnWidget(widget, parent, id, style)) {
        delete widget;
        return false;
    }
    // Shown only after the binding, so that events caused by showing can already be traced to this
    // object.
    widget->setVisible((style & WS_VISIBLE) != 0);
    return true;
}

// Takes the window down in a fixed order: WM_DESTROY while handle and widget still work, then the
// children, then the handle, then the widget, and PostNcDestroy at the very end. The `destroying`
// flag makes a second call from inside a handler return false instead of starting over.
bool Wnd::DestroyWindow() {
    if (m_impl->hwnd == NullHWND || m_impl->destroying) {
        return false;
    }
    m_impl->destroying = true;
    SendMessage(WM_DESTROY, 0, 0);
    // Children first, as Windows does: their objects hear WM_DESTROY and end their PostNcDestroy.
    if (QWidget* w = m_impl->widget.data()) {
        // findChildren returns a list of its own, which stays intact while each destroyed child
        // leaves its parent for the holder. Only a widget that is the main widget of another Wnd
        // is destroyed here; helper widgets go with their parent.
        const auto children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            if (Wnd* c = qt::WndFromWidget(child); c != nullptr && c != this && c->GetWidget() == child) {
                c->DestroyWindow();
            }
        }
    }
    const HWND h = m_impl->hwnd;
    // The handle goes before the widget is hidden: with m_impl->hwnd null, SendMessage drops
    // whatever the hiding would still report to this window.
    qt::ReleaseHandle(h);
    m_impl->hwnd = NullHWND;
    // A borrowed widget is only let go, neither hidden nor deleted, since its owner goes on using
    // it.
    if (QWidget* w = m_impl->widget.data(); w != nullptr && m_impl->borrowedWidget) {
        m_impl->widget = nullptr;
    } else if (w != nullptr) {
        m_impl->widget = nullptr;
        w->hide();
        // Deletion waits for the event loop, because the call may come from one of this widget's
        // own events, such as a click on a button that closes its window.
        w->deleteLater();
        DetachDestroyedWidget(w);
    }
    // Reset before PostNcDestroy, since no member may be touched after it.
    m_impl->destroying = false;
    PostNcDestroy(); // may delete this
    return true;
}

// Moves an existing control from the object that stands for it now to this one; the Qt widget
// itself stays as it is. It fails if this object already has a window or if the parent has no
// control with that id.
bool Wnd::SubclassDlgItem(UINT id, Wnd* parent) {
    if (parent == nullptr || IsWindow()) {
        return false;
    }
    Wnd* placeholder = parent->GetDlgItem(static_cast<int>(id));
    if (placeholder == nullptr || placeholder == this) {
        return false;
    }
    // Take over the control's window: its handle now names this object.
    Impl* from = placeholder->m_impl.get();
    m_impl->hwnd = from->hwnd;
    m_impl->widget = from->widget;
    m_impl->parent = from->parent;
    m_impl->id = from->id;
    m_impl->style = from->style;
    m_impl->exStyle = from->exStyle;
    m_impl->setFocusCode = from->setFocusCode;
    m_impl->killFocusCode = from->killFocusCode;
    // The former object loses handle and widget, so its destructor will not take down the window
    // that now lives on here.
    from->hwnd = NullHWND;
    from->widget = nullptr;
    // The handle is bound again before PreSubclassWindow, so that an override already finds a
    // complete window and messages sent by handle arrive here.
    qt::RebindHandle(m_impl->hwnd, this);
    PreSubclassWindow();
    return true;
}

int Wnd::GetDlgCtrlID() const {
    return m_impl->id;
}

int Wnd::SetDlgCtrlID(int id) {
    const int old = m_impl->id;
    m_impl->id = id;
    return old;
}

namespace {
// Sets a button's check as BM_SETCHECK does, quietly; an exclusive group lets go of its checked
// button for the moment, since Qt would refuse to clear it.
void SetButtonChecked(QAbstractButton* b, bool checked) {
    // A button already in the wanted state is left alone, which also spares the group the switch
    // below.
    if (!b->isCheckable() || b->isChecked() == checked) {
        return;
    }
    const qt::NotificationBlocker quiet;
    QButtonGroup* group = b->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive && !checked) {
        group->setExclusive(false);
        b->setChecked(false);
        group->setExclusive(true);
    } else {
        b->setChecked(checked);
    }
}
} // namespace

// Clears every button in the range except `check` and then sets that one. If `check` lies outside
// first .. last or names no button, the range ends up with none checked.
void Wnd::CheckRadioButton(int first, int last, int check) {
    // The others first, so that a group never shows two at once on the way.
    QAbstractButton* checked = nullptr;
    // A 64-bit counter, because with `last` at the largest int an int counter would overflow on
    // its final step.
    for (std::int64_t id = first; id <= last; ++id) {
        Wnd* item = GetDlgItem(static_cast<int>(id));
        auto* b = item != nullptr ? qobject_cast<QAbstractButton*>(item->GetWidget()) : nullptr;
        if (b == nullptr) {
            continue;
        }
        if (id == check) {
            checked = b;
        } else {
            SetButtonChecked(b, false);
        }
    }
    if (checked != nullptr) {
        SetButtonChecked(checked, true);
    }
}

// Returns the lowest id whose button is checked. 0 means none, so a button with id 0 cannot be
// told from no result.
int Wnd::GetCheckedRadioButton(int first, int last) const {
    for (std::int64_t id = first; id <= last; ++id) {
        Wnd* item = GetDlgItem(static_cast<int>(id));
        auto* b = item != nullptr ? qobject_cast<QAbstractButton*>(item->GetWidget()) : nullptr;
        if (b != nullptr && b->isChecked()) {
            return static_cast<int>(id);
        }
    }
    return 0;
}

Wnd* Wnd::GetDlgItem(int id) const {
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return nullptr;
    }
    // From the top of the z-order down, as the system walks it: a control is made below its
    // siblings (Qt's children run from the bottom up), so of two with one id the first made is found.
    const QObjectList& children = w->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QObject* o = *it;
        if (!o->isWidgetType()) {
            continue;
        }
        Wnd* c = qt::WndFromWidget(static_cast<QWidget*>(o));
        // Scroll bars, the holder of destroyed windows and other helpers are children too. Only a
        // widget that is the main widget of its Wnd, with this object recorded as parent, answers
        // to an id; grandchildren are not searched.
        if (c != nullptr && c != this && c->GetWidget() == o && c->GetParent() == this &&
            c->GetDlgCtrlID() == id) {
            return c;
        }
    }
    return nullptr;
}

Wnd* Wnd::GetParent() const {
    return m_impl->parent;
}

// Visibility and enabling are read from the widget each time, since Qt may change them without the
// stored style knowing; the stored copies of those two bits are masked out.
DWORD Wnd::GetStyle() const {
    DWORD s = m_impl->style & ~(WS_VISIBLE | WS_DISABLED);
    if (QWidget* w = m_impl->widget.data()) {
        // A child counts as visible by its own flag even while its parent is hidden, as the
        // Windows style bit does. A top-level window counts only when really shown.
        if (w->isVisible() || (!w->isWindow() && !w->isHidden())) {
            s |= WS_VISIBLE;
        }
        if (!w->isEnabled()) {
            s |= WS_DISABLED;
        }
    }
    return s;
}

DWORD Wnd::GetExStyle() const {
    return m_impl->exStyle;
}

// Bits are removed first and added second, so a bit in both masks ends up set: 0x3 with 0x1
// removed and 0x4 added gives 0x6. WS_VISIBLE and WS_DISABLED passed here neither show nor disable
// anything; ShowWindow and EnableWindow do that. The result tells whether the stored style
// changed.
bool Wnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    const DWORD old = m_impl->style;
    m_impl->style = (old & ~remove) | add;
    if (QWidget* w = m_impl->widget.data()) {
        // A push button made an icon button shows its image instead of its text: none until one is set.
        if (auto* b = qobject_cast<QAbstractButton*>(w);
            b != nullptr && (add & BS_ICON) != 0 && b->icon().isNull()) {
            b->setText(QString());
        }
        w->update();
    }
    return old != m_impl->style;
}

bool Wnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    const DWORD old = m_impl->exStyle;
    m_impl->exStyle = (old & ~remove) | add;
    return old != m_impl->exStyle;
}

void Wnd::GetWindowRect(Rect* rect) const {
    *rect = Rect();
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return;
    }
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    // Right and bottom lie one past the last pixel, so that width is right minus left: a widget of
    // 100 by 30 at (10, 20) gives 10, 20, 110, 50.
    rect->SetRect(origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height());
}

void Wnd::GetWindowRectInParent(Rect* rect) const {
    *rect = Rect();
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return;
    }
    if (w->isWindow()) {
        GetWindowRect(rect);
        return;
    }
    const QRect g = w->geometry();
    rect->SetRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
}

// The window's own scroll bars are widgets lying on top of it, so their width is taken off here:
// 200 by 100 with a 17-pixel vertical bar leaves 183 by 100. isHidden is asked instead of
// isVisible, so the result is right before the window has been shown as well. A window smaller
// than its bars gives 0, never a negative size.
void Wnd::GetClientRect(Rect* rect) const {
    *rect = Rect();
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return;
    }
    int cx = w->width();
    int cy = w->height();
    if (m_impl->bars[SB_VERT] && !m_impl->bars[SB_VERT]->isHidden()) {
        cx -= ScrollBarExtent(w);
    }
    if (m_impl->bars[SB_HORZ] && !m_impl->bars[SB_HORZ]->isHidden()) {
        cy -= ScrollBarExtent(w);
    }
    rect->SetRect(0, 0, std::max(cx, 0), std::max(cy, 0));
}

void Wnd::ScreenToClient(Point* p) const {
    if (QWidget* w = m_impl->widget.data()) {
        const QPoint q = w->mapFromGlobal(QPoint(p->x, p->y));
        *p = {q.x(), q.y()};
    }
}

void Wnd::ScreenToClient(Rect* r) const {
    Point a = r->TopLeft(), b = r->BottomRight();
    ScreenToClient(&a);
    ScreenToClient(&b);
    r->SetRect(a.x, a.y, b.x, b.y);
}

void Wnd::ClientToScreen(Point* p) const {
    if (QWidget* w = m_impl->widget.data()) {
        const QPoint q = w->mapToGlobal(QPoint(p->x, p->y));
        *p = {q.x(), q.y()};
    }
}

void Wnd::ClientToScreen(Rect* r) const {
    Point a = r->TopLeft(), b = r->BottomRight();
    ClientToScreen(&a);
    ClientToScreen(&b);
    r->SetRect(a.x, a.y, b.x, b.y);
}

void Wnd::MoveWindow(int x, int y, int cx, int cy, bool repaint) {
    SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | (repaint ? 0u : SWP_NOREDRAW));
}

void Wnd::MoveWindow(const Rect& rect, bool repaint) {
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

// Offers the request to WM_WINDOWPOSCHANGING before anything happens; the handler may rewrite any
// field of `pos`, which is why the values used below come from it and not from the parameters. The
// steps then run in order: place, size, z-order, show or hide, repaint. Returns false when there
// is no window or a handler has ended it on the way.
bool Wnd::SetWindowPos(const Wnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return false;
    }
    WINDOWPOS pos{m_impl->hwnd, insertAfter, x, y, cx, cy, flags};
    SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // The handler may have destroyed the window; `w` would then already be waiting for its
    // deletion.
    if (!IsWindow()) {
        return false;
    }
    flags = pos.flags;
    if (!(flags & SWP_NOMOVE)) {
        if (w->isWindow()) {
            // A top-level window's rectangle is its client area (the frame is the window
            // manager's), so the point given is where the client area goes, as GetWindowRect
            // reports it; move() would put the frame's corner there.
            w->setGeometry(pos.x, pos.y, w->width(), w->height());
        } else {
            w->move(pos.x, pos.y);
        }
    }
    if (!(flags & SWP_NOSIZE)) {
        int cy = std::max(pos.cy, 0);
        if (qobject_cast<QComboBox*>(w) != nullptr) {
            // A combo box's height is that of its opened list; the box itself keeps its own.
            w->setProperty(qt::kDroppedHeightProperty, cy);
            cy = w->height();
        }
        w->resize(std::max(pos.cx, 0), cy);
        // Reporting the size can run the window's handlers, so the window may be gone afterwards.
        qt::ReportSize(this);
        if (!IsWindow()) {
            return false;
        }
    }
    if (!(flags & SWP_NOZORDER)) {
        // Null counts as the top, so a caller who wants the z-order left alone must pass
        // SWP_NOZORDER.
        if (pos.insertAfter == nullptr || pos.insertAfter == &wndTop) {
            w->raise();
        } else if (pos.insertAfter == &wndBottom) {
            w->lower();
        } else if (pos.insertAfter == &wndTopMost || pos.insertAfter == &wndNoTopMost) {
            // Qt hides a widget when one of its window flags changes, so a window that was visible
            // is shown again below. The extended style follows the flag, which keeps GetExStyle
            // and IsTopMost in agreement.
            const bool wasVisible = w->isVisible();
            w->setWindowFlag(Qt::WindowStaysOnTopHint, pos.insertAfter == &wndTopMost);
            if (pos.insertAfter == &wndTopMost) {
                m_impl->exStyle |= WS_EX_TOPMOST;
            } else {
                m_impl->exStyle &= ~WS_EX_TOPMOST;
            }
            if (wasVisible) {
                w->show();
            }
        } else if (QWidget* after = pos.insertAfter->GetWidget(); after != nullptr && after != w) {
            // Only a place behind a named window moves the tab order as well; raising and lowering
            // leave it as it was.
            w->stackUnder(after);
            PlaceInTabOrderAfter(w, after);
        }
    }
    if (flags & SWP_SHOWWINDOW) {
        w->show();
    }
    if (flags & SWP_HIDEWINDOW) {
        w->hide();
    }
    if (!(flags & SWP_NOREDRAW)) {
        w->update();
    }
    return true;
}

bool Wnd::ShowWindow(int command) {
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return false;
    }
    // The result is the widget's own flag from before the call, not a success code: a shown child
    // of a hidden parent gives true.
    const bool wasVisible = !w->isHidden();
    switch (command) {
    case SW_HIDE:
        w->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        w->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        w->showMaximized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        // A child has no window state to restore, so it is just shown.
        if (w->isWindow()) {
            w->showNormal();
        } else {
            w->show();
        }
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        // The attribute holds for this one show only; left on, it would keep later shows from
        // activating the window too.
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    default:
        w->show();
        break;
    }
    return wasVisible;
}

bool Wnd::IsWindowVisible() const {
    QWidget* w = m_impl->widget.data();
    return w != nullptr && w->isVisible();
}

bool Wnd::IsIconic() const {
    QWidget* w = m_impl->widget.data();
    return w != nullptr && w->isMinimized();
}

bool Wnd::IsZoomed() const {
    QWidget* w = m_impl->widget.data();
    return w != nullptr && w->isMaximized();
}

// As on Windows, the result says whether the window was disabled before, not whether the call
// succeeded.
bool Wnd::EnableWindow(bool enable) {
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return false;
    }
    const bool wasDisabled = !w->isEnabled();
    w->setEnabled(enable);
    return wasDisabled;
}

bool Wnd::IsWindowEnabled() const {
    QWidget* w = m_impl->widget.data();
    return w != nullptr && w->isEnabled();
}

Wnd* Wnd::SetActiveWindow() {
    Wnd* previous = GetActiveWindow();
    qt::ActivateNow(m_impl->widget.data());
    return previous;
}

Wnd* Wnd::GetActiveWindow() {
    return qt::WndFromWidget(QApplication::activeWindow());
}

bool Wnd::IsTopMost() const {
    QWidget* w = m_impl->widget.data();
    return w != nullptr && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

Wnd* Wnd::SetFocus() {
    Wnd* previous = GetFocus();
    if (QWidget* w = m_impl->widget.data()) {
        // Qt lets a widget have the keyboard focus only in the active window, so a visible window
        // is activated first. In a hidden one, setFocus just notes the widget, which gets the
        // focus once its window becomes active.
        if (w->window()->isVisible() && QApplication::activeWindow() != w->window()) {
            qt::ActivateNow(w);
        }
        w->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

Wnd* Wnd::GetFocus() {
    return qt::WndFromWidget(QApplication::focusWidget());
}

Wnd* Wnd::SetCapture() {
    Wnd* previous = GetCapture();
    if (QWidget* w = m_impl->widget.data()) {
        w->grabMouse();
    }
    return previous;
}

Wnd* Wnd::GetCapture() {
    return qt::WndFromWidget(QWidget::mouseGrabber());
}

// Works on whichever widget holds the mouse, not on a particular window, and does nothing when
// none does.
void Wnd::ReleaseCapture() {
    if (QWidget* w = QWidget::mouseGrabber()) {
        w->releaseMouse();
    }
}

void Wnd::Invalidate(bool) {
    if (QWidget* w = m_impl->widget.data()) {
        w->update();
    }
}

void Wnd::InvalidateRect(const Rect* rect, bool erase) {
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return;
    }
    if (rect == nullptr) {
        Invalidate(erase);
        return;
    }
    w->update(QRect(rect->left, rect->top, rect->Width(), rect->Height()));
}

// repaint() draws before it returns, whereas the update() behind Invalidate waits for the event
// loop and merges several requests into one.
void Wnd::UpdateWindow() {
    if (QWidget* w = m_impl->widget.data()) {
        w->repaint();
    }
}

// The widget's type decides where the text goes: caption, title, label or edit field, and
// otherwise the window title. Null counts as empty. Bytes are read as Latin-1, and GetWindowText
// writes them back the same way, so a character outside Latin-1 typed by the user does not survive
// the way out.
void Wnd::SetWindowText(const char* text) {
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return;
    }
    const QString s = QString::fromLatin1(text ? text : "");
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(s);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(s);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        // A static repaints at once, the same text too, so what a client DC draws next stays.
        l->setText(s);
        if (!m_impl->paintsItself) {
            RedrawSurfaceNow(l);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != s) { // an unchanged text is left alone and notifies nothing
            e->setText(s);
        }
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (qt::WindowsTextOf(p) != s) {
            qt::SetWindowsText(p, s);
        }
    } else if (auto* c = qobject_cast<QComboBox*>(w); c != nullptr && c->isEditable()) {
        c->setEditText(s);
    } else {
        w->setWindowTitle(s);
    }
}

String Wnd::GetWindowText() const {
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return String();
    }
    QString s;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        s = b->text();
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        s = g->title();
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        s = l->text();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        s = e->text();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        s = qt::WindowsTextOf(p);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Any combo box gives its current entry here, while SetWindowText reaches the text of an
        // editable one only.
        s = c->currentText();
    } else {
        s = w->windowTitle();
    }
    return String(s.toLatin1().toStdString());
}

int Wnd::GetWindowTextLength() const {
    return GetWindowText().GetLength();
}

namespace {
// Lays the bars along the right and bottom edges and leaves the corner free when both show. In a
// window of 200 by 100 with 17-pixel bars the vertical one gets x 183 and height 83, the
// horizontal one y 83 and width 183. Raising them keeps the window's children from covering them.
void PlaceBars(Wnd::Impl* impl) {
    QWidget* w = impl->widget.data();
    if (w == nullptr) {
        return;
    }
    const int e = ScrollBarExtent(w);
    QScrollBar* v = impl->bars[SB_VERT].data();
    QScrollBar* h = impl->bars[SB_HORZ].data();
    const bool vShown = v && !v->isHidden();
    const bool hShown = h && !h->isHidden();
    if (v) {
        v->setGeometry(w->width() - e, 0, e, w->height() - (hShown ? e : 0));
        v->raise();
    }
    if (h) {
        h->setGeometry(0, w->height() - e, w->width() - (vShown ? e : 0), e);
        h->raise();
    }
}

// A window scroll bar reports the user's actions and leaves its position to the window, as on
// Windows: the bar's own movement is undone and the window sets the position it wants.
QScrollBar* EnsureBar(Wnd::Impl* impl, int bar) {
    // A bar is made on first use and starts hidden; SetScrollInfo decides whether it shows.
    if (QScrollBar* b = impl->bars[bar].data()) {
        return b;
    }
    QWidget* w = impl->widget.data();
    auto* b = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, w);
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
    impl->bars[bar] = b;
    // The callbacks keep the handle, not a pointer: after SubclassDlgItem it leads to the new
    // object, and after DestroyWindow a lookup can tell that the window is gone.
    const HWND hwnd = impl->hwnd;
    const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    QObject::connect(b, &QAbstractSlider::actionTriggered, b, [b, hwnd, message](int action) {
        const int wanted = b->sliderPosition();
        const UINT code = qt::ScrollCodeOf(action);
        if (code == SB_ENDSCROLL) {
            return;
        }
        // When the action is signalled, the slider position is already the new one and the value
        // still the old one. With value 10 and a page of 5, `wanted` is 15 and the slider goes
        // back to 10, where it stays until the window's handler sets 15 itself.
        b->setSliderPosition(b->value());
        if (Wnd* wnd = LookupHandle(hwnd)) {
            // An lParam of 0 marks the window's own bar; a scroll bar control would pass its
            // handle.
            wnd->SendMessage(message, MAKEWPARAM(code, static_cast<unsigned>(wanted)), 0);
        }
    });
    QObject::connect(b, &QAbstractSlider::sliderReleased, b, [b, hwnd, message] {
        if (Wnd* wnd = LookupHandle(hwnd)) {
            wnd->SendMessage(message,
                             MAKEWPARAM(SB_THUMBPOSITION, static_cast<unsigned>(b->sliderPosition())), 0);
            // The SB_THUMBPOSITION handler may have closed the window, so the handle is looked up
            // again before SB_ENDSCROLL.
            if (LookupHandle(hwnd) != nullptr) {
                wnd->SendMessage(message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
            }
        }
    });
    return b;
}
} // namespace

// Takes over only the fields named in fMask, then brings position, Qt bar and visibility into line
// with the whole stored state. The result is the position after clamping, which may differ from
// the one asked for.
int Wnd::SetScrollInfo(int bar, const SCROLLINFO* info, bool redraw) {
    if ((bar != SB_HORZ && bar != SB_VERT) || info == nullptr || m_impl->widget.isNull()) {
        return 0;
    }
    SCROLLINFO& s = m_impl->barInfo[bar];
    if (info->fMask & SIF_RANGE) {
        s.nMin = info->nMin;
        s.nMax = info->nMax;
    }
    if (info->fMask & SIF_PAGE) {
        s.nPage = info->nPage;
    }
    if (info->fMask & SIF_POS) {
        s.nPos = info->nPos;
    }
    // Windows keeps the position within nMin .. nMax - page + 1.
    const int range = s.nMax - s.nMin + 1;
    // With a range of 0 to 99 and a page of 10 the last position is 90, where the page shows 90 to
    // 99. A page of 0 counts as 1 and allows 99; a page larger than the range leaves only nMin.
    const int maxPos = std::max(s.nMin, s.nMax - std::max(static_cast<int>(s.nPage), 1) + 1);
    s.nPos = std::clamp(s.nPos, s.nMin, maxPos);
    QScrollBar* b = EnsureBar(m_impl.get(), bar);
    // Signals are off while the program sets the bar, so a change of its own is not heard as an
    // action of the user.
    b->blockSignals(true);
    b->setRange(s.nMin, maxPos);
    b->setPageStep(std::max(static_cast<int>(s.nPage), 1));
    b->setValue(s.nPos);
    b->blockSignals(false);
    // A bar is needed only when the page does not cover the range: for 0 to 99, a page of 99 shows
    // it and a page of 100 does not. Then it is hidden, or with SIF_DISABLENOSCROLL shown
    // disabled, which keeps the client size steady.
    const bool needed = s.nPage == 0 ? range > 1 : static_cast<int>(s.nPage) < range;
    if (needed) {
        b->setEnabled(true);
        b->show();
    } else if (info->fMask & SIF_DISABLENOSCROLL) {
        b->setEnabled(false);
        b->show();
    } else {
        b->hide();
    }
    PlaceBars(m_impl.get());
    if (redraw) {
        b->update();
    }
    qt::ReportSize(this); // a bar shown or hidden changes the client size
    // Read again after the size report, whose handlers may have set this bar anew.
    return m_impl->barInfo[bar].nPos;
}

// The `mask` argument chooses the fields, not the fMask found in `info`, which is overwritten.
// Fields not asked for keep their values. Without a bar widget the track position is the stored
// position.
bool Wnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const {
    if ((bar != SB_HORZ && bar != SB_VERT) || info == nullptr) {
        return false;
    }
    const SCROLLINFO& s = m_impl->barInfo[bar];
    if (mask & SIF_RANGE) {
        info->nMin = s.nMin;
        info->nMax = s.nMax;
    }
    if (mask & SIF_PAGE) {
        info->nPage = s.nPage;
    }
    if (mask & SIF_POS) {
        info->nPos = s.nPos;
    }
    if (mask & SIF_TRACKPOS) {
        QScrollBar* b = m_impl->bars[bar].data();
        info->nTrackPos = b ? b->sliderPosition() : s.nPos;
    }
    info->fMask = mask;
    return true;
}

// Goes through SetScrollInfo, so the position is clamped and the bar updated in the same way, but
// the result is the position before the call.
int Wnd::SetScrollPos(int bar, int pos, bool redraw) {
    const int old = GetScrollPos(bar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(bar, &info, redraw);
    return old;
}

int Wnd::GetScrollPos(int bar) const {
    if (bar != SB_HORZ && bar != SB_VERT) {
        return 0;
    }
    return m_impl->barInfo[bar].nPos;
}

void Wnd::ScrollWindow(int dx, int dy) {
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return;
    }
    for (QObject* o : w->children()) {
        // The window's own bars stay at its edges and top-level children such as popups have
        // screen positions, so neither moves with the contents.
        if (!o->isWidgetType() || o == m_impl->bars[0].data() || o == m_impl->bars[1].data()) {
            continue;
        }
        auto* c = static_cast<QWidget*>(o);
        if (c->isWindow()) {
            continue;
        }
        c->move(c->pos() + QPoint(dx, dy));
    }
    // No pixels are shifted: the whole window is painted again, and its painting has to take the
    // new scroll position into account.
    w->update();
}

// Runs the handler at once on the caller's stack. When it returns, the window, and with a
// self-deleting class the object too, may be gone.
LRESULT Wnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_impl->hwnd == NullHWND) {
        return 0;
    }
    return WindowProc(message, wParam, lParam);
}

bool Wnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return qt::PostToHandle(m_impl->hwnd, message, wParam, lParam);
}

// Unpacks the two parameters and calls the handler that fits, so overrides work with points, sizes
// and objects. A message without a case goes to OnMessage and, if that declines it, to
// DefWindowProc. To treat a listed message differently, override its handler, since OnMessage does
// not see it.
LRESULT Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
    case 0:
        return 0;
    case WM_COMMAND:
        return OnCommand(wParam, lParam) ? 1 : 0;
    case WM_NOTIFY:
        if (!OnNotify(wParam, lParam, &result)) {
            // A handler may have written a result and still declined the message; that value must
            // not reach the sender.
            result = 0;
        }
        return result;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        Wnd* bar = FromHandle(static_cast<HWND>(lParam));
        const UINT code = LOWORD(wParam);
        const UINT pos = HIWORD(wParam);
        if (message == WM_HSCROLL) {
            OnHScroll(code, pos, bar);
        } else {
            OnVScroll(code, pos, bar);
        }
        return 0;
    }
    case WM_SIZE:
        // The bars are laid out for the new size first, so that OnSize finds them in place.
        PlaceBars(m_impl.get());
        OnSize(static_cast<UINT>(wParam), static_cast<int>(LOWORD(static_cast<WPARAM>(lParam))),
               static_cast<int>(HIWORD(static_cast<WPARAM>(lParam))));
        return 0;
    case WM_SIZING:
        OnSizing(static_cast<UINT>(wParam), reinterpret_cast<Rect*>(lParam));
        return 1;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_NCHITTEST:
        // Screen coordinates are negative on a monitor left of or above the primary one, hence the
        // signed 16-bit step.
        return static_cast<LRESULT>(
            OnNcHitTest({static_cast<int>(static_cast<std::int16_t>(LOWORD(static_cast<WPARAM>(lParam)))),
                         static_cast<int>(static_cast<std::int16_t>(HIWORD(static_cast<WPARAM>(lParam))))}));
    case WM_WINDOWPOSCHANGING:
        // The pointer leads to a local variable of SetWindowPos: changes made through it count,
        // but it must not be kept after the handler returns.
        OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(static_cast<HWND>(wParam)));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(static_cast<HWND>(wParam)));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)),
                  HIWORD(static_cast<WPARAM>(lParam)));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)),
               HIWORD(static_cast<WPARAM>(lParam)));
        return 0;
    case WM_PAINT:
        // Here lParam carries a pointer to the PaintDC, and for WM_ERASEBKGND wParam carries one
        // to the DC; they are objects of this layer, not system handles.
        OnPaint(reinterpret_cast<PaintDC*>(lParam));
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<DC*>(wParam)) ? 1 : 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), MousePoint(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), MousePoint(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), {static_cast<int>(LOWORD(static_cast<WPARAM>(lParam))),
                                                  static_cast<int>(HIWORD(static_cast<WPARAM>(lParam)))});
        return 0;
    case WM_DRAWITEM:
        OnDrawItem(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return 1;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        if (OnMessage(message, wParam, lParam, &result)) {
            return result;
        }
        return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT Wnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    // Windows uses the low four bits of a system command itself, so they are masked off: 0xF063
    // still counts as SC_CLOSE, 0xF060. Closing goes through WM_CLOSE, which gives an OnClose
    // override its say.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        SendMessage(WM_CLOSE, 0, 0);
    }
    return 0;
}

bool Wnd::PreTranslateMessage(MSG*) {
    return false;
}

bool Wnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return false;
}

bool Wnd::OnMessage(UINT, WPARAM, LPARAM, LRESULT*) {
    return false;
}

bool Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A nonzero lParam is the handle of the sending control. That control may settle its own
    // notification in OnChildNotify; only if it declines does this window get it, split into id
    // and notification code.
    if (lParam != 0) {
        if (Wnd* child = FromHandle(static_cast<HWND>(lParam))) {
            LRESULT r = 0;
            if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) {
                return true;
            }
        }
    }
    return OnControlCommand(LOWORD(wParam), HIWORD(wParam));
}

bool Wnd::OnControlCommand(UINT, UINT) {
    return false;
}

bool Wnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr) {
        return false;
    }
    // The sending control is asked first, and if it takes the notification, the value it puts in
    // `result` becomes the return value of WM_NOTIFY. An override that wants this order kept has
    // to call this version.
    if (Wnd* child = FromHandle(header->hwndFrom)) {
        if (child->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) {
            return true;
        }
    }
    return false;
}

void Wnd::OnHScroll(UINT code, UINT pos, Wnd* scrollBar) {
    // Hands the message back to the scroll bar or slider that sent it. The window's own bars
    // arrive as null and stop here, and the test against `this` keeps a window from being notified
    // of its own message.
    if (scrollBar != nullptr && scrollBar != this) {
        LRESULT r = 0;
        scrollBar->OnChildNotify(WM_HSCROLL, MAKEWPARAM(code, pos),
                                 static_cast<LPARAM>(scrollBar->GetSafeHwnd()), &r);
    }
}

void Wnd::OnVScroll(UINT code, UINT pos, Wnd* scrollBar) {
    if (scrollBar != nullptr && scrollBar != this) {
        LRESULT r = 0;
        scrollBar->OnChildNotify(WM_VSCROLL, MAKEWPARAM(code, pos),
                                 static_cast<LPARAM>(scrollBar->GetSafeHwnd()), &r);
    }
}

void Wnd::OnSize(UINT, int, int) {}
void Wnd::OnSizing(UINT, Rect*) {}
void Wnd::OnGetMinMaxInfo(MINMAXINFO*) {}

UINT Wnd::OnNcHitTest(Point screenPoint) {
    Rect r;
    GetWindowRect(&r);
    // The window has no border areas of its own, so a point is either in the client area or
    // outside the window.
    return r.PtInRect(screenPoint) ? HTCLIENT : HTNOWHERE;
}

void Wnd::OnWindowPosChanging(WINDOWPOS*) {}
void Wnd::OnKillFocus(Wnd*) {}
void Wnd::OnSetFocus(Wnd*) {}
void Wnd::OnRButtonDown(UINT, Point) {}
void Wnd::OnLButtonDown(UINT, Point) {
    // Notes that the message reached this default. An override that does not call it leaves the
    // flag as it was, so calling or not calling the base version makes a difference; the other two
    // mouse handlers work alike.
    m_impl->passMouseOn = true;
}

void Wnd::OnMouseMove(UINT, Point) {
    m_impl->passMouseOn = true;
}

void Wnd::OnLButtonUp(UINT, Point) {
    m_impl->passMouseOn = true;
}

void Wnd::OnKeyDown(UINT, UINT, UINT) {}

void Wnd::OnChar(UINT, UINT, UINT) {
    // The same mark as for the mouse, kept apart for typed characters. OnKeyDown sets none.
    m_impl->passCharOn = true;
}
void Wnd::OnPaint(PaintDC*) {}

bool Wnd::OnEraseBkgnd(DC*) {
    return true;
}

void Wnd::SetPaintsItself(bool paintsItself) {
    m_impl->paintsItself = paintsItself;
    if (QWidget* w = m_impl->widget.data()) {
        w->update();
    }
}

void Wnd::SetFont(const Font* font, bool redraw) {
    QWidget* w = m_impl->widget.data();
    if (w == nullptr) {
        return;
    }
    // A null font, or one not yet created, stands for the system font.
    const Font* use = font != nullptr && font->IsCreated() ? font : GetStockFont(SYSTEM_FONT);
    const std::optional<QFont> qfont = use != nullptr ? WidgetFontOf(*use) : std::nullopt;
    // If no widget font can be made from it, the window keeps the font it had, and GetFont goes on
    // reporting that one.
    if (!qfont) {
        return;
    }
    w->setFont(*qfont);
    // Only the pointer is kept, so the Font must live as long as this window may be asked for it.
    m_impl->font = use;
    if (redraw) {
        w->update();
        if (!m_impl->paintsItself) {
            RedrawSurfaceNow(w); // a static that takes marks shows its new text at once
        }
    }
}

const Font* Wnd::GetFont() const {
    return m_impl->font != nullptr ? m_impl->font : GetStockFont(SYSTEM_FONT);
}

Wnd* Wnd::WindowFromPoint(Point screenPoint) {
    return qt::WndFromWidget(QApplication::widgetAt(QPoint(screenPoint.x, screenPoint.y)));
}

void Wnd::OnDrawItem(int, DRAWITEMSTRUCT* drawItem) {
    if (drawItem == nullptr) {
        return;
    }
    // Passes the drawing back to the control itself, so that a control class can draw its items in
    // OnChildNotify without help from its parent.
    if (Wnd* control = FromHandle(drawItem->hwndItem); control != nullptr && control != this) {
        LRESULT r = 0;
        control->OnChildNotify(WM_DRAWITEM, drawItem->CtlID, reinterpret_cast<LPARAM>(drawItem), &r);
    }
}

// Closing means destroying unless a class overrides this, for instance to ask first or only hide.
void Wnd::OnClose() {
    DestroyWindow();
}

void Wnd::OnDestroy() {}
// Empty here, so the object outlives its window and may be given a new one. A class made with new
// can override this to delete itself, as it is the last thing DestroyWindow calls.
void Wnd::PostNcDestroy() {}
void Wnd::PreSubclassWindow() {}

} // namespace plat
