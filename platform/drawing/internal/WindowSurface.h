// The retained picture of one window: what the window shows. PaintDC redraws the update region
// into it and shows it; ClientDC draws into it outside painting and marks what it changed, so that
// the paint that follows only shows the picture (platform/README.md, "Drawing on a window").
#pragma once

#include <QImage>
#include <QObject>
#include <QRegion>

class QWidget;

namespace plat::internal {

class WindowSurface : public QObject {
public:
    // The window's surface, made on first use as a child object of the window.
    static WindowSurface* For(QWidget* window);
    static WindowSurface* Find(QWidget* window);

    // Starts a paint of `region`: the picture follows the window's size, and the return value says
    // whether the window must draw its content (false when the region holds only what client DCs
    // changed since the last paint).
    bool BeginPaint(const QRegion& region);
    // Shows the picture in `region` on the window (inside its paint event).
    void Present(const QRegion& region);
    // A client DC changed `region` (device pixels): ask the window to show it.
    void ClientDrew(const QRegion& region);
    // Moves the picture by (dx, dy); the uncovered part is painted by the window's next paint.
    void Scroll(int dx, int dy);
    // Makes sure the picture exists at the window's size (for a client DC before the first paint).
    void EnsureImage();
    // Whether the window's content has been drawn into the picture since it last grew.
    bool HasContent() const { return painted_; }
    // The window's content was drawn into the whole picture outside a paint.
    void ContentDrawn() { painted_ = true; }
    // The window's own painting drew its content on the screen, not into the picture.
    void ContentLost() { painted_ = false; }

    QImage& Image() { return image_; }
    bool busy = false;
    int contentPaints = 0;

private:
    explicit WindowSurface(QWidget* window);
    QWidget* window_;
    QImage image_;
    // Changed by client DCs and not yet shown.
    QRegion pending_;
    bool painted_ = false;
};

} // namespace plat::internal
