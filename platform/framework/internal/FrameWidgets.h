// The Qt windows of the frames: the main window (QMainWindow with a QMdiArea) and the child
// window (QMdiSubWindow). They hand closing and dropped files to their frame objects.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>

namespace plat {
class MDIChildWnd;
class MDIFrameWnd;
} // namespace plat

namespace plat::internal {

class MainWindow : public QMainWindow {
public:
    // The window's menu bar is the layer's (see MenuBarWidget.h).
    explicit MainWindow(MDIFrameWnd* frame);
    MDIFrameWnd* Frame() const { return frame_; }
    void Detach() { frame_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    MDIFrameWnd* frame_;
};

class ChildWindow : public QMdiSubWindow {
public:
    explicit ChildWindow(MDIChildWnd* frame) : frame_(frame) {}
    MDIChildWnd* Frame() const { return frame_; }
    void Detach() { frame_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MDIChildWnd* frame_;
};

} // namespace plat::internal
