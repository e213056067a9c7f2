#include "platform/framework/internal/MenuBarWidget.h"

#include "platform/framework/internal/ViewWidget.h"

#include <QActionEvent>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

namespace plat::internal {

MenuBarWidget::MenuBarWidget(QWidget* parent) : QMenuBar(parent) {}

MenuBarWidget* MenuBarWidget::Of(const QWidget* widget) {
    const auto* window = widget != nullptr ? qobject_cast<const QMainWindow*>(widget->window()) : nullptr;
    return window != nullptr ? dynamic_cast<MenuBarWidget*>(window->menuWidget()) : nullptr;
}

bool MenuBarWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt &&
        dynamic_cast<ViewWidget*>(QApplication::focusWidget()) != nullptr) {
        // Qt's bar would enter its keyboard mode here, before the view sees the release.
        altReleaseHeld_ = true;
        return false;
    }
    return QMenuBar::eventFilter(watched, event);
}

void MenuBarWidget::AltReleaseDefault() {
    if (!altReleaseHeld_) {
        return;
    }
    altReleaseHeld_ = false;
    // Qt's bar enters its keyboard mode on the release only after a tap of Alt alone, which it has
    // followed since the press; this is that release.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QMenuBar::eventFilter(this, &release);
}

void MenuBarWidget::DropHeldAltRelease() {
    if (!altReleaseHeld_) {
        return;
    }
    altReleaseHeld_ = false;
    // To Qt's bar a focus change ends a tap of Alt without entering the keyboard mode.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QMenuBar::eventFilter(this, &out);
}

void MenuBarWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool moves =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    // An arrow that an open popup hands on to the bar: the bar keeps the keyboard for the next
    // one, whatever item it reaches.
    if (moves && activeAction() != nullptr && !hasFocus()) {
        TakeKeyboard();
    }
    QMenuBar::keyPressEvent(event);
    if (activeAction() == nullptr) {
        GiveKeyboardBack(); // a command was sent, or Escape left the bar
    }
}

void MenuBarWidget::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::MenuBarFocusReason) {
        returnFocus_ = nullptr; // the user went elsewhere: that keeps the keyboard
    }
    QMenuBar::focusOutEvent(event);
}

void MenuBarWidget::leaveEvent(QEvent* event) {
    if (hasFocus() && activeAction() != nullptr) {
        return; // the keyboard's item stays when the pointer leaves the bar
    }
    QMenuBar::leaveEvent(event);
}

void MenuBarWidget::actionEvent(QActionEvent* event) {
    QMenuBar::actionEvent(event);
    if (event->type() != QEvent::ActionAdded || event->action()->menu() == nullptr) {
        return;
    }
    // A popup closed by a click outside it, with no item of the bar left: the move is over. The
    // bar decides what stays current after the popup has gone, so the check comes after it.
    QObject::connect(event->action()->menu(), &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (activeAction() == nullptr) {
                GiveKeyboardBack();
            }
        });
    });
}

void MenuBarWidget::TakeKeyboard() {
    QWidget* previous = window()->focusWidget();
    if (previous != this) {
        returnFocus_ = previous;
    }
    setFocus(Qt::MenuBarFocusReason);
}

void MenuBarWidget::GiveKeyboardBack() {
    QPointer<QWidget> previous = returnFocus_;
    returnFocus_ = nullptr;
    if (previous != nullptr && hasFocus()) {
        previous->setFocus(Qt::MenuBarFocusReason);
    }
}

} // namespace plat::internal
