// Window handles, posted messages and the translation of Qt events into window messages.
#include "platform/windows/internal/WndImpl.h"

#include "platform/drawing/DC.h"
#include "platform/messages/KeyMapping.h"
#include "platform/messages/Messages.h"
#include "platform/messages/ModalBlocking.h"
#include "platform/messages/Window.h"
#include "platform/windows/WindowStyles.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QToolTip>

#include <algorithm>
#include <cstdint>

#include <memory>
#include <unordered_map>
#include <vector>

namespace plat::qt {

namespace {

const char kHandleProperty[] = "vktHwnd";

// A Wnd's identity among the layer's windows: the handle, the queue its posts go through and the
// guarded dispatch. It passes every posted message to the Wnd that owns the handle now (a control
// taken over by the program's object keeps its handle).
class WndIdentity : public Window {
public:
    explicit WndIdentity(Wnd* owner) : m_owner(owner) {}
    ~WndIdentity() override { Destroy(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        return m_owner != nullptr ? m_owner->SendMessage(message, wParam, lParam) : 0;
    }
    QWidget* GetTopLevelWidget() const override {
        QWidget* w = m_owner != nullptr ? m_owner->GetWidget() : nullptr;
        return w != nullptr ? w->window() : nullptr;
    }
    Wnd* m_owner;
};

std::unordered_map<HWND, std::unique_ptr<WndIdentity>>& Registry() {
    static std::unordered_map<HWND, std::unique_ptr<WndIdentity>> registry;
    return registry;
}
int g_blockers = 0;

// What identifies one key press on its way through the widgets: Qt hands a key that a widget
// does not use on to its parent, the same press once more, and so on up to the window.
struct KeyPressIdentity {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false;
    int count = 0;
    quint32 scanCode = 0;
    quint64 timestamp = 0;
    bool operator==(const KeyPressIdentity&) const = default;
};

KeyPressIdentity IdentityOf(const QKeyEvent* key) {
    return {key->key(),   key->modifiers(),      key->isAutoRepeat(),
            key->count(), key->nativeScanCode(), static_cast<quint64>(key->timestamp())};
}

// The character a key press gives, as WM_CHAR carries it: the Latin-1 code of the text typed, or
// the control code of a control key (Ctrl+A .. Ctrl+Z are 1 .. 26); 0 for a key that gives no
// character (arrows, Delete, function keys) and for Alt combinations, which Windows sends as
// system characters.
UINT CharacterOf(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const int k = key->key();
    if (modifiers & Qt::ControlModifier) {
        if (modifiers & Qt::AltModifier) {
            return 0;
        }
        if (k >= Qt::Key_A && k <= Qt::Key_Z) {
            return static_cast<UINT>(k - Qt::Key_A + 1);
        }
        switch (k) {
        case Qt::Key_BracketLeft:
            return 0x1B;
        case Qt::Key_Backslash:
            return 0x1C;
        case Qt::Key_BracketRight:
            return 0x1D;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 0x0A;
        case Qt::Key_Backspace:
            return 0x7F;
        default:
            return 0;
        }
    }
    if (modifiers & Qt::AltModifier) {
        return 0;
    }
    switch (k) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty()) {
        return 0;
    }
    const char16_t c = text.at(0).unicode();
    return (c >= 0x20 && c != 0x7F && c <= 0xFF) ? c : 0;
}

// Key presses are translated once, for the widget that received them first: Qt hands an unused
// key on to the parents, and the walk below already covers them.
//
// A delivery is that hand-on when it reaches the parent of the widget the same press reached
// last (and that widget is no window, where Qt stops). Event objects are never compared: a new
// press may well be made at the address of the one before. A press that is handled while another
// is still on its way (a key handler that runs a modal loop) is a chain of its own; chains stay
// until the key is released, a new press of the key is offered to the shortcuts (Qt does that
// before every press it delivers) or more chains start than nesting ever needs.
class KeyTranslator : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
            !obj->isWidgetType()) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (internal::IsBlockedByModalLoop(obj)) {
            // A window that a modal loop disables takes no keys (Qt lets through those sent to
            // its widgets directly).
            event->accept();
            return true;
        }
        auto* widget = static_cast<QWidget*>(obj);
        if (type != QEvent::KeyPress) {
            EndChains(key);
            return false;
        }
        if (ContinuesChain(widget, IdentityOf(key))) {
            return false;
        }
        const UINT vk = internal::VirtualKeyOf(key->key());
        const UINT character = CharacterOf(key);
        Wnd* target = WndFromWidget(widget);
        if ((vk == 0 && character == 0) || target == nullptr) {
            return false;
        }
        const UINT flags =
            (key->isAutoRepeat() ? KF_REPEAT : 0) | ((key->modifiers() & Qt::AltModifier) ? KF_ALTDOWN : 0);
        const LPARAM keyData = static_cast<LPARAM>((std::max(key->count(), 1) & 0xFFFF) | (flags << 16));
        const HWND targetHandle = target->GetSafeHwnd();
        if (vk != 0) {
            MSG msg{target->GetSafeHwnd(), WM_KEYDOWN, vk, keyData};
            for (Wnd* w = target; w != nullptr; w = w->GetParent()) {
                const HWND h = w->GetSafeHwnd();
                if (w->PreTranslateMessage(&msg)) {
                    return true;
                }
                if (LookupHandle(h) == nullptr || LookupHandle(targetHandle) == nullptr) {
                    return true; // the window went away while handling the key
                }
            }
        }
        // The window's own key handlers, when the key is for the window itself (not for an inner
        // widget of it): the key, then its character, which the window may keep from the control;
        // the widget then handles the key as usual.
        if (target->GetWidget() != obj) {
            return false;
        }
        if (vk != 0) {
            target->SendMessage(WM_KEYDOWN, vk, keyData);
            if (LookupHandle(targetHandle) != target) {
                return true;
            }
        }
        if (character != 0) {
            target->GetImpl()->passCharOn = false;
            target->SendMessage(WM_CHAR, character, keyData);
            if (LookupHandle(targetHandle) != target) {
                return true;
            }
            if (!target->GetImpl()->passCharOn) {
                event->accept();
                return true; // the window dropped the character
            }
        }
        return false;
    }

private:
    struct Chain {
        QPointer<QWidget> reached; // the widget the press reached last
        KeyPressIdentity identity;
    };
    static constexpr std::size_t kMaxChains = 16;

    // True when the press is a chain's press handed on to the parent of the widget it reached
    // last; otherwise the press starts a chain of its own.
    bool ContinuesChain(QWidget* widget, const KeyPressIdentity& identity) {
        for (std::size_t i = m_chains.size(); i-- > 0;) {
            Chain& chain = m_chains[i];
            QWidget* reached = chain.reached.data();
            if (reached != nullptr && !reached->isWindow() && reached->parentWidget() == widget &&
                chain.identity == identity) {
                chain.reached = widget;
                m_chains.resize(i + 1); // the presses that started after it have ended
                return true;
            }
        }
        if (m_chains.size() >= kMaxChains) {
            m_chains.erase(m_chains.begin());
        }
        m_chains.push_back({widget, identity});
        return false;
    }

    // A release of the key, or a new press of it offered to the shortcuts: its presses are over.
    void EndChains(const QKeyEvent* key) {
        std::erase_if(m_chains, [key](const Chain& chain) {
            return chain.reached.isNull() || chain.identity.key == key->key();
        });
    }

    std::vector<Chain> m_chains;
};

// A top-level window's tracking sizes (WM_GETMINMAXINFO) become its widget's size limits: the
// window manager then keeps the user's resizing within them, as WM_SIZING would.
void ApplyTrackingSizes(Wnd* wnd, QWidget* widget) {
    MINMAXINFO info;
    info.ptMaxTrackSize = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    wnd->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (info.ptMinTrackSize.x > 0 || info.ptMinTrackSize.y > 0) {
        widget->setMinimumSize(std::max(info.ptMinTrackSize.x, 0), std::max(info.ptMinTrackSize.y, 0));
    }
    if (info.ptMaxTrackSize.x < QWIDGETSIZE_MAX || info.ptMaxTrackSize.y < QWIDGETSIZE_MAX) {
        widget->setMaximumSize(std::min(info.ptMaxTrackSize.x, QWIDGETSIZE_MAX),
                               std::min(info.ptMaxTrackSize.y, QWIDGETSIZE_MAX));
    }
}

// The MK_ flags of the buttons held during a mouse event.
UINT MouseFlags(const QMouseEvent* mouse) {
    const Qt::MouseButtons held = mouse->buttons();
    return ((held & Qt::LeftButton) ? MK_LBUTTON : 0u) | ((held & Qt::RightButton) ? MK_RBUTTON : 0u);
}

// Sends a left-button or move message to the window; true when its handler let the message go on
// to the control (the default handlers do), so that Qt's own handling follows.
bool SendMouse(Wnd* wnd, UINT message, const QMouseEvent* mouse) {
    const HWND hwnd = wnd->GetSafeHwnd();
    const QPoint p = mouse->position().toPoint();
    const auto packed =
        static_cast<LPARAM>(MAKEWPARAM(static_cast<std::uint16_t>(p.x()), static_cast<std::uint16_t>(p.y())));
    wnd->GetImpl()->passMouseOn = false;
    wnd->SendMessage(message, MouseFlags(mouse), packed);
    if (LookupHandle(hwnd) != wnd) {
        return false; // the window went away in its handler
    }
    return wnd->GetImpl()->passMouseOn;
}

class EventTranslator : public QObject {
public:
    explicit EventTranslator(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* obj, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(obj);
        const HWND hwnd = widget->property(kHandleProperty).value<HWND>();
        Wnd* wnd = LookupHandle(hwnd);
        if (wnd == nullptr || wnd->GetWidget() != widget) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Resize:
            ReportSize(wnd);
            return false;
        case QEvent::Show:
            if (widget->isWindow()) {
                ApplyTrackingSizes(wnd, widget);
            }
            return false;
        case QEvent::ToolTip: {
            // A control of a window with tool tips asks that window for its text.
            Wnd* parent = wnd->GetParent();
            if (parent == nullptr || !parent->GetImpl()->toolTips) {
                return false;
            }
            TOOLTIPTEXT tip;
            tip.hdr.hwndFrom = hwnd;
            tip.hdr.idFrom = hwnd;
            tip.hdr.code = TTN_NEEDTEXT;
            tip.uFlags = TTF_IDISHWND;
            parent->SendMessage(WM_NOTIFY, hwnd, reinterpret_cast<LPARAM>(&tip));
            const char* text = tip.lpszText ? tip.lpszText : tip.szText;
            if (text[0] != '\0') {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), QString::fromLatin1(text),
                                   widget);
            } else {
                QToolTip::hideText();
            }
            return true;
        }
        case QEvent::Close:
            if (widget->isWindow()) {
                event->ignore();
                wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
                return true;
            }
            return false;
        case QEvent::FocusIn: {
            Wnd::Impl* impl = wnd->GetImpl();
            wnd->SendMessage(WM_SETFOCUS, 0, 0);
            if (impl->setFocusCode != 0xFFFF && LookupHandle(hwnd) != nullptr) {
                NotifyCommand(wnd, impl->setFocusCode);
            }
            return false;
        }
        case QEvent::FocusOut: {
            Wnd::Impl* impl = wnd->GetImpl();
            Wnd* newFocus = WndFromWidget(QApplication::focusWidget());
            wnd->SendMessage(WM_KILLFOCUS, newFocus ? newFocus->GetSafeHwnd() : 0, 0);
            if (impl->killFocusCode != 0xFFFF && LookupHandle(hwnd) != nullptr) {
                NotifyCommand(wnd, impl->killFocusCode);
            }
            return false;
        }
        case QEvent::MouseButtonDblClick: {
            // Radio buttons, owner-drawn buttons and BS_NOTIFY buttons say BN_DOUBLECLICKED.
            const DWORD style = wnd->GetStyle();
            const DWORD type = style & BS_TYPEMASK;
            if (qobject_cast<QAbstractButton*>(widget) != nullptr &&
                ((style & BS_NOTIFY) || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
                 type == BS_OWNERDRAW)) {
                NotifyCommand(wnd, BN_DOUBLECLICKED);
            }
            return false;
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                const QPoint p = mouse->position().toPoint();
                wnd->SendMessage(WM_RBUTTONDOWN, 0, static_cast<LPARAM>(MAKEWPARAM(p.x(), p.y())));
                return false;
            }
            if (mouse->button() == Qt::LeftButton) {
                return !SendMouse(wnd, WM_LBUTTONDOWN, mouse);
            }
            return false;
        }
        case QEvent::MouseMove:
            return !SendMouse(wnd, WM_MOUSEMOVE, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                return !SendMouse(wnd, WM_LBUTTONUP, mouse);
            }
            return false;
        }
        case QEvent::Paint: {
            if (!wnd->GetImpl()->paintsItself) {
                // A static that a client DC drew on shows its surface, marks and all.
                return PaintThroughSurface(widget, static_cast<QPaintEvent*>(event));
            }
            // The control paints itself: the widget's own painting is left out.
            PaintDC dc(widget, static_cast<QPaintEvent*>(event));
            if (dc.NeedsContent()) {
                wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<DC*>(&dc)), 0);
                if (LookupHandle(hwnd) == wnd) {
                    wnd->SendMessage(WM_PAINT, 0, reinterpret_cast<LPARAM>(&dc));
                }
            }
            return true;
        }
        default:
            return false;
        }
    }
};

void EnsureKeyTranslator() {
    static QPointer<KeyTranslator> translator;
    if (translator.isNull() && QCoreApplication::instance() != nullptr) {
        translator = new KeyTranslator;
        translator->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(translator);
    }
}

} // namespace

HWND AllocateHandle(Wnd* wnd) {
    auto identity = std::make_unique<WndIdentity>(wnd);
    if (!identity->Create(NullHWND)) {
        return NullHWND;
    }
    const HWND h = identity->GetSafeHwnd();
    Registry()[h] = std::move(identity);
    return h;
}

void ReleaseHandle(HWND hwnd) {
    auto it = Registry().find(hwnd);
    if (it != Registry().end()) {
        std::unique_ptr<WndIdentity> identity = std::move(it->second);
        Registry().erase(it);
        identity->m_owner = nullptr;
    }
}

void RebindHandle(HWND hwnd, Wnd* wnd) {
    auto it = Registry().find(hwnd);
    if (it != Registry().end()) {
        it->second->m_owner = wnd;
    }
}

Wnd* LookupHandle(HWND hwnd) {
    if (hwnd == NullHWND) {
        return nullptr;
    }
    auto it = Registry().find(hwnd);
    return it == Registry().end() ? nullptr : it->second->m_owner;
}

Wnd* WndFromWidget(const QWidget* w) {
    for (; w != nullptr; w = w->parentWidget()) {
        const QVariant v = w->property(kHandleProperty);
        if (v.isValid()) {
            if (Wnd* wnd = LookupHandle(v.value<HWND>())) {
                return wnd;
            }
        }
    }
    return nullptr;
}

void BindWidget(QWidget* widget, HWND hwnd) {
    EnsureKeyTranslator();
    widget->setProperty(kHandleProperty, QVariant::fromValue<HWND>(hwnd));
    widget->installEventFilter(new EventTranslator(widget));
}

bool PostToHandle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessage(hwnd, message, wParam, lParam) != 0;
}

void ReportSize(Wnd* wnd) {
    QWidget* widget = wnd->GetWidget();
    if (widget == nullptr) {
        return;
    }
    Rect client;
    wnd->GetClientRect(&client);
    Wnd::Impl* impl = wnd->GetImpl();
    if (client.Width() == impl->reportedCx && client.Height() == impl->reportedCy) {
        return;
    }
    impl->reportedCx = client.Width();
    impl->reportedCy = client.Height();
    const UINT type =
        widget->isMinimized() ? SIZE_MINIMIZED : (widget->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED);
    wnd->SendMessage(WM_SIZE, type, static_cast<LPARAM>(MAKEWPARAM(client.Width(), client.Height())));
}

NotificationBlocker::NotificationBlocker() {
    ++g_blockers;
}
NotificationBlocker::~NotificationBlocker() {
    --g_blockers;
}
bool NotificationBlocker::Active() {
    return g_blockers > 0;
}

void NotifyCommand(Wnd* control, UINT code) {
    if (NotificationBlocker::Active() || control == nullptr) {
        return;
    }
    if (Wnd* parent = control->GetParent()) {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(control->GetDlgCtrlID()), code),
                            static_cast<LPARAM>(control->GetSafeHwnd()));
    }
}

LRESULT NotifyParent(Wnd* control, NMHDR* header, UINT code) {
    if (NotificationBlocker::Active() || control == nullptr) {
        return 0;
    }
    header->hwndFrom = control->GetSafeHwnd();
    header->idFrom = static_cast<UINT>(control->GetDlgCtrlID());
    header->code = code;
    Wnd* parent = control->GetParent();
    if (parent == nullptr) {
        return 0;
    }
    return parent->SendMessage(WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

void NotifyScroll(Wnd* control, bool vertical, UINT code, int pos) {
    if (NotificationBlocker::Active() || control == nullptr) {
        return;
    }
    if (Wnd* parent = control->GetParent()) {
        parent->SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<unsigned>(pos)),
                            static_cast<LPARAM>(control->GetSafeHwnd()));
    }
}

UINT ScrollCodeOf(int sliderAction) {
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return SB_ENDSCROLL;
    }
}

void ActivateNow(QWidget* w) {
    if (w == nullptr) {
        return;
    }
    QWidget* top = w->window();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        top->raise(); // the offscreen platform has no stacking of its own
    }
    top->activateWindow();
    if (QApplication::activeWindow() != top && top->isVisible()) {
        QApplication::setActiveWindow(top);
    }
}

} // namespace plat::qt
