// The widget of a plat::View: a QAbstractScrollArea whose viewport is the drawing surface (plain
// views keep their scroll bars off). It hands paint, key, mouse, size and focus events to the view.
// An exception that leaves the view's paint, key, mouse or scroll handler is caught here, as the
// dispatch catches one that leaves a message handler, and reported by a post: no box opens inside
// a paint, and nothing reaches Qt's event loop.
#pragma once

#include "platform/core/Types.h"
#include "platform/messages/WindowMessages.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <exception>

namespace plat {
class View;
}

namespace plat::internal {

class ViewWidget : public QAbstractScrollArea {
public:
    ViewWidget(View* view, QWidget* parent);
    ~ViewWidget() override;
    View* GetView() const { return view_; }
    // Runs a call into the view, reporting an exception that leaves it by a post.
    template <class F> static void Guarded(F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportLater(e);
        }
    }
    // The view is going away first: no more calls into it.
    void Detach() { view_ = nullptr; }

protected:
    // Hands one of the widget's bars' user actions to the view V (a view with ScrollBarAction and
    // GetScrollPos) as the framework's codes, guarded like every call into the view: a drag is
    // SB_THUMBTRACK while the thumb is held, then SB_THUMBPOSITION and SB_ENDSCROLL at its release.
    // The view decides the position: the bar ends there, not where Qt's step put it.
    template <class V> void ConnectScrollBar(QScrollBar* bar, int which) {
        QObject::connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, which](int action) {
            auto* view = static_cast<V*>(GetView());
            UINT code = 0;
            if (view == nullptr || !ScrollCodeOfAction(action, bar->isSliderDown(), &code)) {
                return;
            }
            Guarded([&] { view->ScrollBarAction(which, code, bar->sliderPosition()); });
            bar->setSliderPosition(view->GetScrollPos(which));
        });
        QObject::connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, which] {
            if (auto* view = static_cast<V*>(GetView())) {
                Guarded([&] {
                    view->ScrollBarAction(which, SB_THUMBPOSITION, bar->sliderPosition());
                    view->ScrollBarAction(which, SB_ENDSCROLL, bar->sliderPosition());
                });
            }
        });
    }
    // The framework's scroll code of a Qt slider action; false for an action that has none.
    static bool ScrollCodeOfAction(int sliderAction, bool sliderDown, UINT* code);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Qt sends press, release, double click, release, as Windows does with its double-click message.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The viewport's size is the view's client size: its changes reach OnSize.
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key like any other

private:
    static void ReportLater(const std::exception& e);
    // Before a press is handled: its frame and the view become the active ones.
    void ActivateOnPress();

    View* view_;
};

} // namespace plat::internal
