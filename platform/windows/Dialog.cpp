#include "platform/windows/Dialog.h"

#include "platform/drawing/Resources.h"
#include "platform/drawing/SystemMetrics.h"

#include "platform/core/MessageBox.h"
#include "platform/messages/OwnerWindow.h"
#include "platform/windows/Button.h"
#include "platform/windows/DataExchange.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/SpinButtonCtrl.h"
#include "platform/windows/WindowStyles.h"
#include "platform/windows/internal/ControlFactory.h"
#include "platform/windows/internal/DataExchangeFailure.h"
#include "platform/windows/internal/WndImpl.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QIcon>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace plat {

namespace {

// Where a new top-level window opens when its program gives it no place: its frame centred on
// its owner's frame, moved inside the work area where that would leave it (its top left corner
// first). Its frame is not known before it is mapped; the owner's, under the same window manager,
// stands in for it. The point is the frame's corner, as Qt's move takes it.
QPoint CentredOnOwner(const QSize& size, const QWidget* owner) {
    const QRect ownerFrame = owner->frameGeometry();
    const QRect ownerClient = owner->geometry();
    const QSize frame(size.width() + ownerFrame.width() - ownerClient.width(),
                      size.height() + ownerFrame.height() - ownerClient.height());
    int x = ownerFrame.left() + (ownerFrame.width() - frame.width()) / 2;
    int y = ownerFrame.top() + (ownerFrame.height() - frame.height()) / 2;
    const Rect work = GetWorkArea();
    x = std::max(work.left, std::min(x, work.right - frame.width()));
    y = std::max(work.top, std::min(y, work.bottom - frame.height()));
    return QPoint(x, y);
}

// Centres a top-level dialog on its owner when it is first shown, unless the program has placed
// it by then: its initial-dialog hook may still have changed its size (the mixer widens itself
// to its strips). The show event comes before the window is mapped, so it opens in its place.
class PlaceOnFirstShow : public QObject {
public:
    PlaceOnFirstShow(QWidget* dialog, QWidget* owner) : QObject(dialog), owner_(owner) {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* dialog = static_cast<QWidget*>(watched);
            dialog->removeEventFilter(this);
            if (!dialog->testAttribute(Qt::WA_Moved) && owner_ != nullptr) {
                dialog->move(CentredOnOwner(dialog->size(), owner_));
            }
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> owner_;
};

} // namespace

struct Dialog::Run {
    QEventLoop* loop = nullptr;
};

Dialog::Dialog() : m_run(std::make_unique<Run>()) {}

Dialog::Dialog(UINT templateId, Wnd* parent)
    : m_templateId(templateId), m_parentForCreate(parent), m_run(std::make_unique<Run>()) {}

Dialog::~Dialog() {
    if (GetSafeHwnd() != NullHWND) {
        DestroyWindow();
    }
}

bool Dialog::CreateFromTemplate(Wnd* parent) {
    const DialogTemplate* t = FindDialogTemplate(m_templateId);
    if (t == nullptr || IsWindow()) {
        return false;
    }
    const bool child = (t->style & WS_CHILD) != 0;
    if (child && (parent == nullptr || parent->GetWidget() == nullptr)) {
        return false;
    }
    QWidget* parentWidget = parent ? parent->GetWidget() : nullptr;
    if (!child) {
        // A top-level dialog belongs to its owner's top-level window, and one made with no owner
        // to the application's main window: the window manager keeps it above that window.
        parentWidget = parentWidget != nullptr ? parentWidget->window() : DefaultOwnerWidget();
    }
    auto* w = new QWidget(parentWidget, child ? Qt::Widget : Qt::Dialog);
    w->setFont(qt::DialogFont());
    w->setAutoFillBackground(true);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!child) {
        w->setWindowTitle(QString::fromLatin1(t->caption.c_str()));
    }
    const qt::NotificationBlocker quiet; // a template's initial texts and values notify nobody
    CreateWindowOnWidget(w, parent, 0, t->style, t->exStyle);
    w->resize(DialogUnitsToPixelsX(t->cx), DialogUnitsToPixelsY(t->cy));
    if (child) {
        w->move(DialogUnitsToPixelsX(t->x), DialogUnitsToPixelsY(t->y));
    } else if (parentWidget != nullptr) {
        new PlaceOnFirstShow(w, parentWidget);
    }
    qt::ReportSize(this); // the creation size, before the initial-dialog hook, as on Windows
    m_defId = IDOK;
    qt::RadioGroupState radios;
    Wnd* previous = nullptr;
    for (const DialogItemTemplate& item : t->items) {
        const Rect pixels{DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y),
                          DialogUnitsToPixelsX(item.x) + DialogUnitsToPixelsX(item.cx),
                          DialogUnitsToPixelsY(item.y) + DialogUnitsToPixelsY(item.cy)};
        std::unique_ptr<Wnd> control = qt::NewControlObject(item.className);
        if (control == nullptr || !qt::CreateControlWindow(control.get(), item, pixels, this, &radios)) {
            continue;
        }
        if ((item.style & WS_GROUP) && String(item.className) != WC_BUTTON) {
            radios.group = nullptr;
        }
        if (String(item.className) == WC_BUTTON && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            m_defId = static_cast<UINT>(item.id);
        }
        if (auto* spin = dynamic_cast<SpinButtonCtrl*>(control.get());
            spin && (item.style & UDS_AUTOBUDDY) && previous) {
            spin->SetBuddy(previous);
        }
        previous = control.get();
        m_controls.push_back(std::move(control));
    }
    return true;
}

void Dialog::SetInitialFocus() {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return;
    }
    QWidget* candidate = w->nextInFocusChain();
    while (candidate != nullptr && candidate != w) {
        if (w->isAncestorOf(candidate) && candidate->isEnabled() && !candidate->isHidden() &&
            (candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            bool shown = true;
            for (QWidget* p = candidate; p != nullptr && p != w; p = p->parentWidget()) {
                shown = shown && !p->isHidden();
            }
            if (shown) {
                candidate->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        candidate = candidate->nextInFocusChain();
    }
}

int Dialog::DoModal() {
    if (!CreateFromTemplate(m_parentForCreate)) {
        return -1;
    }
    m_ended = false;
    m_result = IDCANCEL;
    if (OnInitDialog()) {
        SetInitialFocus();
    }
    if (!m_ended && IsWindow()) {
        QEventLoop loop;
        m_run->loop = &loop;
        GetWidget()->setWindowModality(Qt::ApplicationModal);
        GetWidget()->show();
        qt::ActivateNow(GetWidget());
        loop.exec();
        m_run->loop = nullptr;
    }
    if (IsWindow()) {
        DestroyWindow();
    }
    return m_result;
}

bool Dialog::Create(UINT templateId, Wnd* parent) {
    m_templateId = templateId;
    if (!CreateFromTemplate(parent)) {
        return false;
    }
    const HWND h = GetSafeHwnd();
    const bool focus = OnInitDialog();
    if (FromHandle(h) != this) {
        return false;
    }
    if (focus) {
        SetInitialFocus();
    }
    if ((GetImpl()->style & WS_VISIBLE) && GetWidget() != nullptr) {
        GetWidget()->show();
        if (!(GetImpl()->style & WS_CHILD)) {
            qt::ActivateNow(GetWidget());
        }
    }
    return true;
}

void Dialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (m_run->loop != nullptr) {
        if (QWidget* w = GetWidget()) {
            w->hide();
        }
        m_run->loop->exit(0);
    } else if (QWidget* w = GetWidget(); w != nullptr && !(GetImpl()->style & WS_CHILD)) {
        w->hide();
    }
}

bool Dialog::IsModalRunning() const {
    return m_run->loop != nullptr;
}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void Dialog::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    EndDialog(IDOK);
}

void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void Dialog::DoDataExchange(DataExchange*) {}

bool Dialog::UpdateData(bool save) {
    DataExchange dx(this, save);
    std::unique_ptr<qt::NotificationBlocker> quiet;
    if (!save) {
        quiet = std::make_unique<qt::NotificationBlocker>();
    }
    try {
        DoDataExchange(&dx);
    } catch (const qt::DataExchangeFailure&) {
        return false;
    }
    return true;
}

void Dialog::SetDefID(UINT id) {
    if (Wnd* old = GetDlgItem(static_cast<int>(m_defId))) {
        if (auto* b = qobject_cast<QPushButton*>(old->GetWidget())) {
            b->setDefault(false);
        }
    }
    m_defId = id;
    if (Wnd* now = GetDlgItem(static_cast<int>(id))) {
        if (auto* b = qobject_cast<QPushButton*>(now->GetWidget())) {
            b->setDefault(true);
        }
    }
}

UINT Dialog::GetDefID() const {
    return m_defId;
}

namespace {
// Moves the focus from the dialog's focused control to the next (or previous) control of the
// dialog that takes Tab focus, is shown and is enabled; nothing when the focus is elsewhere.
void MoveDialogFocus(QWidget* dialog, bool forward) {
    QWidget* f = QApplication::focusWidget();
    if (f == nullptr || dialog == nullptr || !dialog->isAncestorOf(f)) {
        return;
    }
    auto step = [forward](QWidget* w) { return forward ? w->nextInFocusChain() : w->previousInFocusChain(); };
    QWidget* n = step(f);
    while (n != f && (!(n->focusPolicy() & Qt::TabFocus) || !n->isVisible() || !n->isEnabled() ||
                      !dialog->isAncestorOf(n))) {
        n = step(n);
    }
    n->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
} // namespace

void Dialog::NextDlgCtrl() {
    MoveDialogFocus(GetWidget(), true);
}

void Dialog::PrevDlgCtrl() {
    MoveDialogFocus(GetWidget(), false);
}

void Dialog::GotoDlgCtrl(Wnd* control) {
    if (control != nullptr) {
        control->SetFocus();
    }
}

bool Dialog::SetIconFromData(const unsigned char* data, int size, bool) {
    QPixmap pixmap;
    if (GetWidget() == nullptr || data == nullptr || size <= 0 ||
        !pixmap.loadFromData(data, static_cast<uint>(size))) {
        return false;
    }
    GetWidget()->setWindowIcon(QIcon(pixmap));
    return true;
}

bool Dialog::SetIcon(const Icon& icon, bool) {
    if (GetWidget() == nullptr || icon.IsNull()) {
        return false;
    }
    GetWidget()->setWindowIcon(icon.ToQIcon());
    return true;
}

bool Dialog::HasIcon() const {
    // Its own icon: without one a window shows its owner's or the application's.
    return GetWidget() != nullptr && GetWidget()->testAttribute(Qt::WA_SetWindowIcon) &&
           !GetWidget()->windowIcon().isNull();
}

void Dialog::EnableToolTips(bool enable) {
    m_toolTips = enable;
    GetImpl()->toolTips = enable;
}

void Dialog::MapDialogRect(Rect* rect) const {
    MapDialogUnits(rect);
}

bool Dialog::PreTranslateMessage(MSG* msg) {
    // A child dialog leaves the dialog keys to the top-level dialog that holds it.
    if (GetImpl()->style & WS_CHILD) {
        return false;
    }
    return IsDialogMessage(msg);
}

bool Dialog::IsDialogMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) {
        return false;
    }
    if (msg->wParam == VK_ESCAPE) {
        Wnd* cancel = GetDlgItem(IDCANCEL);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    cancel ? static_cast<LPARAM>(cancel->GetSafeHwnd()) : 0);
        return true;
    }
    if (msg->wParam == VK_RETURN) {
        Wnd* focus = FromHandle(msg->hwnd);
        if (focus != nullptr) {
            if (auto* edit = qobject_cast<QPlainTextEdit*>(focus->GetWidget());
                edit && (focus->GetStyle() & ES_WANTRETURN)) {
                return false;
            }
        }
        UINT id = m_defId;
        Wnd* button = nullptr;
        if (focus != nullptr && qobject_cast<QPushButton*>(focus->GetWidget()) != nullptr) {
            id = static_cast<UINT>(focus->GetDlgCtrlID());
            button = focus;
        } else {
            button = GetDlgItem(static_cast<int>(id));
        }
        if (button != nullptr && !button->IsWindowEnabled()) {
            return true;
        }
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    button ? static_cast<LPARAM>(button->GetSafeHwnd()) : 0);
        return true;
    }
    return false;
}

bool Dialog::OnControlCommand(UINT id, UINT code) {
    if (code != BN_CLICKED) {
        return false;
    }
    if (CmdTarget::OnCmdMsg(id, CN_COMMAND, nullptr)) {
        return true;
    }
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void Dialog::OnClose() {
    // The system close of a dialog is its Cancel.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

} // namespace plat
