/*
 * Answers queries for system metrics, colours and the work area from Qt's primary screen, widget
 * style and application palette. Sizes that are not taken from Qt are fixed numbers, and an
 * unknown index gives 0 in both lookup functions. Each query reads Qt afresh, so a changed style,
 * palette or screen shows in the next call. The one piece of state is the work area override for
 * tests, which GetWorkArea consults before the screen.
 */
#include "platform/drawing/SystemMetrics.h"

#include "platform/drawing/internal/GdiData.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>

namespace plat {

namespace {

// Without a screen the rectangle is empty, so widths and heights come out as 0 and GetWorkArea
// gives an all-zero Rect.
QRect ScreenRect(bool available) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return QRect();
    }
    return available ? screen->availableGeometry() : screen->geometry();
}

int StyleMetric(QStyle::PixelMetric metric, int fallback) {
    const QStyle* style = QApplication::style();
    return style != nullptr ? style->pixelMetric(metric) : fallback;
}

// Sizes the old system uses where the style has no equivalent.
constexpr int kCaptionHeight = 19;
constexpr int kMenuHeight = 19;
constexpr int kScrollBarFallback = 16;

} // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return ScreenRect(false).width();
    case SM_CYSCREEN:
        return ScreenRect(false).height();
    // All four scroll bar numbers share one extent: Qt's metric is the bar's thickness, with no
    // separate arrow button size.
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return StyleMetric(QStyle::PM_ScrollBarExtent, kScrollBarFallback);
    case SM_CYCAPTION:
        return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return kMenuHeight;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index) {
    const QPalette palette = QGuiApplication::palette();
    QPalette::ColorRole role;
    QPalette::ColorGroup group = QPalette::Active;
    switch (index) {
    case COLOR_WINDOW:
        role = QPalette::Base;
        break;
    case COLOR_WINDOWTEXT:
        role = QPalette::Text;
        break;
    case COLOR_HIGHLIGHT:
        role = QPalette::Highlight;
        break;
    case COLOR_HIGHLIGHTTEXT:
        role = QPalette::HighlightedText;
        break;
    case COLOR_BTNFACE:
        role = QPalette::Button;
        break;
    case COLOR_BTNSHADOW:
        role = QPalette::Dark;
        break;
    case COLOR_GRAYTEXT:
        // Grey text is the ordinary text role taken from the disabled group, the only case here
        // that leaves the active group.
        role = QPalette::Text;
        group = QPalette::Disabled;
        break;
    case COLOR_BTNTEXT:
        role = QPalette::ButtonText;
        break;
    case COLOR_BTNHIGHLIGHT:
        role = QPalette::Light;
        break;
    default:
        return 0;
    }
    // Only red, green and blue are carried over; the palette colour's alpha is dropped.
    return internal::FromQRgb(palette.color(group, role).rgb());
}

namespace {
bool g_workAreaSet = false;
Rect g_workArea;
} // namespace

Rect GetWorkArea() {
    // A separate flag marks the override, so an all-zero Rect can be a test's work area too.
    if (g_workAreaSet) {
        return g_workArea;
    }
    return internal::ToRect(ScreenRect(true));
}

void SetWorkAreaForTesting(const Rect* area) {
    g_workAreaSet = area != nullptr;
    // The area is copied, so the caller's Rect need not outlive the call.
    g_workArea = area != nullptr ? *area : Rect{};
}

} // namespace plat
