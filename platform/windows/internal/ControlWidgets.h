// The Qt widgets behind the controls whose Windows behaviour Qt's own widgets lack.
#pragma once

#include "platform/windows/SpinButtonCtrl.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace plat::qt {

// A trackbar: Windows keys, a report of every user move, the minimum at the top when vertical,
// and a thumb that TBS_NOTHUMB hides.
class SliderWidget : public QSlider {
public:
    SliderWidget(Qt::Orientation orientation, QWidget* parent);
    int lineSize = 1;
    int pageSize = 0; // 0: (max - min) / 5

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Report(UINT code, int pos);
};

// A scroll bar control: like Windows', a bar without a range (as it is made) still reports a click
// on its arrows or its channel, where Qt's ignores it.
class ScrollBarWidget : public QScrollBar {
public:
    ScrollBarWidget(Qt::Orientation orientation, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// An up-down control: two arrows, the range, the position and the buddy live here.
class SpinWidget : public QWidget {
public:
    SpinWidget(bool horizontal, QWidget* parent);
    int lower = 100; // Windows' default range runs from 100 down to 0
    int upper = 0;
    int pos = 0;
    HWND buddy = NullHWND;
    std::vector<UDACCEL> accel{{0, 1}, {2, 5}, {5, 20}};
    bool horizontal = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Step();
    QTimer m_repeat;
    QElapsedTimer m_held;
    bool m_up = true;
};

// A push button that, while its window has BS_OWNERDRAW, paints nothing itself and asks its
// parent (WM_DRAWITEM) to draw it through a DC on it.
class ButtonWidget : public QPushButton {
public:
    ButtonWidget(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The property that holds a combo box's height with its list opened, in pixels, as the template
// or SetWindowPos gave it: the opened list shows as many items as fit below the box.
inline constexpr char kDroppedHeightProperty[] = "vktDroppedHeight";

// A combo box that says CBN_DROPDOWN before its list opens.
class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(QWidget* parent) : QComboBox(parent) {}
    void showPopup() override;
    bool dropped = false;
    void hidePopup() override;
};

} // namespace plat::qt
