#include "platform/drawing/internal/WindowSurface.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <cstring>

namespace plat::internal {

namespace {
const char* const kName = "plat.windowSurface";
}

WindowSurface::WindowSurface(QWidget* window) : QObject(window), window_(window) {
    setObjectName(kName);
}

WindowSurface* WindowSurface::Find(QWidget* window) {
    return window != nullptr ? window->findChild<WindowSurface*>(kName, Qt::FindDirectChildrenOnly) : nullptr;
}

WindowSurface* WindowSurface::For(QWidget* window) {
    if (window == nullptr) {
        return nullptr;
    }
    WindowSurface* surface = Find(window);
    return surface != nullptr ? surface : new WindowSurface(window);
}

void WindowSurface::EnsureImage() {
    const QSize size = window_->size().expandedTo(QSize(1, 1));
    if (image_.size() == size) {
        return;
    }
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(window_->palette().color(window_->backgroundRole()));
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = grown;
    // Newly uncovered pixels need the window's content.
    painted_ = false;
}

bool WindowSurface::BeginPaint(const QRegion& region) {
    EnsureImage();
    const bool onlyShow = painted_ && !pending_.isEmpty() && pending_.intersected(region) == region;
    pending_ -= region;
    painted_ = true;
    if (!onlyShow) {
        ++contentPaints;
    }
    return !onlyShow;
}

void WindowSurface::Present(const QRegion& region) {
    QPainter p(window_);
    p.setClipRegion(region);
    p.drawImage(0, 0, image_);
}

void WindowSurface::Scroll(int dx, int dy) {
    if (!image_.isNull() && dy == 0 && dx != 0) {
        // A sideways scroll moves each row in place: a scrolling view moves a pixel at a time,
        // and a copy of the whole picture each time cost more than painting the new column.
        const int w = image_.width();
        const int keep = w - (dx > 0 ? dx : -dx);
        if (keep > 0) {
            const std::size_t bytes = static_cast<std::size_t>(keep) * 4;
            const std::size_t shift = static_cast<std::size_t>(w - keep) * 4;
            for (int y = 0; y < image_.height(); ++y) {
                uchar* row = image_.scanLine(y);
                if (dx > 0) {
                    std::memmove(row + shift, row, bytes);
                } else {
                    std::memmove(row, row + shift, bytes);
                }
            }
        }
    } else if (!image_.isNull()) {
        const QImage old = image_.copy();
        QPainter p(&image_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(dx, dy, old);
    }
    pending_.translate(dx, dy);
    pending_ &= QRect(QPoint(0, 0), image_.size());
    // Qt moves what the window shows the same way and paints only the uncovered part.
    window_->scroll(dx, dy);
}

void WindowSurface::ClientDrew(const QRegion& region) {
    const QRegion inside = region.intersected(QRect(QPoint(0, 0), image_.size()));
    if (inside.isEmpty()) {
        return;
    }
    pending_ += inside;
    window_->update(inside);
}

} // namespace plat::internal
