/*
 * Passes close requests and dropped files from the Qt windows to their frame objects, and stops
 * doing so once Detach has cleared frame_, when a close event just leaves the window open.
 */
#include "platform/framework/internal/FrameWidgets.h"

#include "platform/framework/Frame.h"
#include "platform/framework/internal/MenuBarWidget.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace plat::internal {

MainWindow::MainWindow(MDIFrameWnd* frame) : frame_(frame) {
    // The main window owns the bar from here on, and MenuBarWidget::Of finds it through this
    // window.
    setMenuBar(new MenuBarWidget(this));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The frame decides; when it agrees it destroys the window itself.
    event->ignore();
    if (frame_ != nullptr) {
        frame_->OnClose();
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (frame_ != nullptr && frame_->AcceptsDroppedFiles() && event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (frame_ == nullptr || !frame_->AcceptsDroppedFiles() || !event->mimeData()->hasUrls()) {
        return;
    }
    std::vector<String> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Only files; the path's bytes are the file system's, whatever their encoding.
        if (url.isLocalFile()) {
            // The fully encoded path is plain ASCII, and decoding it gives raw bytes: /a%20b
            // becomes /a b.
            paths.emplace_back(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
        }
    }
    event->acceptProposedAction();
    // A drop of web links alone is accepted but never reaches the frame.
    if (!paths.empty()) {
        frame_->OnDropFiles(paths);
    }
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (frame_ != nullptr) {
        frame_->OnClose();
    }
}

} // namespace plat::internal
