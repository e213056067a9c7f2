// The main frame's menu bar, moved across by the keyboard as on the desktop: Left and Right go
// over every item of the bar, popups and commands alike, and Enter on a command item sends it.
//
// Qt's own bar gives the keyboard back to the window when the arrows from an open popup reach a
// command item (unless that popup was opened by its mnemonic), so the next arrow goes to the
// window; and it forgets a command item when the pointer leaves the bar. This bar keeps the
// keyboard while the user moves across it and hands it back to the widget that had it when the
// move ends: a command sent, Escape, every popup closed with no item left, or a click elsewhere.
//
// The Alt key tapped alone enters the bar's keyboard mode, as Qt's bar does; but while a view has
// the keyboard, the release is the view's first: the bar holds it back and enters the mode only
// when the view's default handling asks it to (View::OnSysKeyUp), so a view that uses Alt with
// the mouse keeps its release from the bar.
#pragma once

#include <QMenuBar>
#include <QPointer>

namespace plat::internal {

class MenuBarWidget : public QMenuBar {
public:
    explicit MenuBarWidget(QWidget* parent);

    // The bar of `widget`'s top-level window, null when it has none of this kind.
    static MenuBarWidget* Of(const QWidget* widget);
    // The view's default for the Alt release held back: the bar does what it would have done.
    void AltReleaseDefault();
    // The view kept the Alt release: the bar forgets it, and the tap.
    void DropHeldAltRelease();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    // The bar takes the keyboard from the window's focus widget, which gets it back later.
    void TakeKeyboard();
    void GiveKeyboardBack();

    QPointer<QWidget> returnFocus_;
    bool altReleaseHeld_ = false;
};

} // namespace plat::internal
