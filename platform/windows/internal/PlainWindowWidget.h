// The widget of a plain window (Wnd::CreatePlainWindow): no control of its own; each paint that
// needs content reaches the window's OnPaint with a PaintDC (as WM_PAINT, the DC in lParam).
#pragma once

#include <QWidget>

namespace plat::qt {

class PlainWindowWidget : public QWidget {
public:
    explicit PlainWindowWidget(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace plat::qt
