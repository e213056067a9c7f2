/*
 * Shows content larger than the window in one of two modes: scrolled by an offset in pos_, or
 * stretched to fit the client area. Bar actions and keys pass through OnHScroll or OnVScroll to
 * OnScroll, which works out a target, and OnScrollBy, which clamps it and moves. pos_ is the
 * authority and the Qt bars only follow it: MoveTo changes it and shifts the child windows, then
 * UpdateBars brings the bars into line. While updatingBars_ is set, reports from the bars are
 * ignored, since they come from code and not from the user.
 */
#include "platform/framework/ScrollView.h"

#include "platform/core/Arithmetic.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/framework/internal/ViewWidget.h"

#include <QScrollBar>

#include <algorithm>

namespace plat {

namespace {

// The scroll-view widget: the bars' user actions go to the view as the framework's codes. In
// scale-to-fit the view draws on a picture of its logical size, shown stretched over the client.
class ScrollViewWidget : public internal::ViewWidget {
public:
    ScrollViewWidget(ScrollView* view) : internal::ViewWidget(view, nullptr) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ConnectScrollBar<ScrollView>(horizontalScrollBar(), SB_HORZ);
        ConnectScrollBar<ScrollView>(verticalScrollBar(), SB_VERT);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        auto* view = static_cast<ScrollView*>(GetView());
        if (view == nullptr || !view->IsScaleToFit()) {
            internal::ViewWidget::paintEvent(event);
            return;
        }
        PaintDC dc(viewport(), event, false);
        if (!dc.NeedsContent()) {
            return;
        }
        const Size logical = view->GetTotalSize();
        Bitmap picture;
        // Without a picture to draw on, only the background is painted.
        if (!picture.CreateCompatibleBitmap(logical.cx, logical.cy)) {
            dc.EraseBackground();
            return;
        }
        {
            MemoryDC content;
            content.SelectObject(&picture);
            Guarded([&] { view->OnEraseBkgnd(&content); }); // the picture starts white either way
            // The erase handler may have ended the view, so the widget's link is tested again
            // before the view pointer is used for drawing.
            if (GetView() == nullptr) {
                return;
            }
            Guarded([&] { view->OnDraw(&content); });
            // The picture is taken out of the memory DC before it is drawn to the window.
            content.SelectObject(static_cast<Bitmap*>(nullptr));
        }
        const QSize client = viewport()->size();
        dc.DrawBitmap(0, 0, picture, std::max(client.width(), 1), std::max(client.height(), 1));
    }
};

// Fills in a zero extent with a tenth of the other size, each axis by itself. For a total width of
// 1000, a page of 0 becomes 100, and a line of 0 then becomes 10.
Size Defaulted(Size given, Size from) {
    return Size{given.cx == 0 ? from.cx / 10 : given.cx, given.cy == 0 ? from.cy / 10 : given.cy};
}

} // namespace

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

internal::ViewWidget* ScrollView::MakeWidget() {
    return new ScrollViewWidget(this);
}

void ScrollView::SetScrollSizes(int mapMode, Size total, Size page, Size line) {
    // Leaving scale-to-fit has to give the bars back their as-needed policy, because
    // SetScaleToFitSize turned them off.
    if (scaleToFit_) {
        scaleToFit_ = false;
        if (auto* w = static_cast<QAbstractScrollArea*>(GetWidget())) {
            w->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            w->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
    }
    mapMode_ = mapMode;
    total_ = Size{std::max(0, total.cx), std::max(0, total.cy)};
    page_ = Defaulted(page, total_);
    line_ = Defaulted(line, page_);
    // Clamp reads total_, so the new size must be stored first. The old position is kept as far as
    // the content allows: at 500, with a new total of 600 and a client of 200, it becomes 400.
    MoveTo(Clamp(pos_));
    UpdateBars();
    Invalidate(true);
}

bool ScrollView::SetScaleToFitSize(Size total) {
    // A refused size leaves the view as it was. The lower bound of 1 also keeps LPtoDP from
    // dividing by zero.
    if (total.cx < 1 || total.cy < 1 || total.cx > kMaxScaleToFitExtent || total.cy > kMaxScaleToFitExtent) {
        return false;
    }
    // Scrolling back to the origin returns the child windows to their unscrolled places before the
    // offset goes out of use.
    MoveTo(Point{0, 0});
    scaleToFit_ = true;
    total_ = total;
    page_ = line_ = Size{0, 0};
    if (auto* w = static_cast<QAbstractScrollArea*>(GetWidget())) {
        // Emptying the ranges can change the bars' values; the flag keeps those changes from
        // arriving as scroll actions.
        updatingBars_ = true;
        w->horizontalScrollBar()->setRange(0, 0);
        w->verticalScrollBar()->setRange(0, 0);
        w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        updatingBars_ = false;
    }
    Invalidate(true);
    return true;
}

// Converts client to content coordinates in place; a null array is left alone. Scrolled to 300, x
// 50 becomes 350. Fitted, with a total of 1000 in a client 200 wide, x 50 becomes 250.
void ScrollView::DPtoLP(Point* points, int count) const {
    const Size client = ClientSize();
    for (int i = 0; points != nullptr && i < count; ++i) {
        Point& p = points[i];
        if (scaleToFit_) {
            p = Point{MulDiv(p.x, total_.cx, std::max(client.cx, 1)),
                      MulDiv(p.y, total_.cy, std::max(client.cy, 1))};
        } else {
            p = Point{p.x + pos_.x, p.y + pos_.y};
        }
    }
}

// The reverse of DPtoLP. In scale-to-fit, rounding can lose detail on a round trip: with total 100
// and client 1000, device 54 becomes 5 and comes back as 50.
void ScrollView::LPtoDP(Point* points, int count) const {
    const Size client = ClientSize();
    for (int i = 0; points != nullptr && i < count; ++i) {
        Point& p = points[i];
        if (scaleToFit_) {
            p = Point{MulDiv(p.x, client.cx, total_.cx), MulDiv(p.y, client.cy, total_.cy)};
        } else {
            p = Point{p.x - pos_.x, p.y - pos_.y};
        }
    }
}

void ScrollView::GetDeviceScrollSizes(int& mapMode, Size& total, Size& page, Size& line) const {
    mapMode = mapMode_;
    total = total_;
    page = page_;
    line = line_;
}

Size ScrollView::ClientSize() const {
    const Rect r = GetClientRect();
    return Size{r.Width(), r.Height()};
}

// Limits a position so that the client area stays within the content: total 1000 and client 300
// allow 0 to 700. Content smaller than the client allows only 0.
Point ScrollView::Clamp(Point p) const {
    const Size client = ClientSize();
    const int maxX = std::max(0, total_.cx - client.cx);
    const int maxY = std::max(0, total_.cy - client.cy);
    return Point{std::clamp(p.x, 0, maxX), std::clamp(p.y, 0, maxY)};
}

void ScrollView::ScrollToPosition(Point point) {
    if (scaleToFit_) {
        return; // nothing scrolls while the whole view fits the window
    }
    const Point to = Clamp(point);
    if (to == pos_) {
        return;
    }
    MoveTo(to);
    UpdateBars();
    Invalidate(true);
}

// Sets the position without clamping, repainting or touching the bars; callers do those steps. The
// position is stored even when there is no widget yet.
void ScrollView::MoveTo(Point to) {
    // Old minus new, since content moves against the scroll: going from 0 to 40 shifts the
    // children by -40.
    const QPoint delta(pos_.x - to.x, pos_.y - to.y);
    pos_ = to;
    // The child windows (controls on the view) stand on the content, as ScrollWindow moves them.
    QWidget* surface = GetClientWidget();
    if (surface == nullptr || delta.isNull()) {
        return;
    }
    for (QObject* o : surface->children()) {
        // Top-level windows that are children of the surface are left out, as their positions are
        // not relative to the content.
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow()) {
            auto* child = static_cast<QWidget*>(o);
            child->move(child->pos() + delta);
        }
    }
}

bool ScrollView::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const {
    if (info == nullptr) {
        return false;
    }
    // Any bar other than SB_HORZ is answered as the vertical one.
    const bool horz = bar == SB_HORZ;
    const Size client = ClientSize();
    info->fMask = mask;
    info->nMin = 0;
    // The maximum is the last content unit, with the client extent as page: total 1000 gives 0 to
    // 999. The Qt bar's own maximum is lower, as it leaves out the page.
    info->nMax = std::max(0, (horz ? total_.cx : total_.cy) - 1);
    info->nPage = static_cast<UINT>(std::max(0, horz ? client.cx : client.cy));
    info->nPos = horz ? pos_.x : pos_.y;
    info->nTrackPos = info->nPos;
    if (auto* w = static_cast<QAbstractScrollArea*>(GetWidget())) {
        QScrollBar* sb = horz ? w->horizontalScrollBar() : w->verticalScrollBar();
        // During a drag the thumb can be ahead of pos_, so its own position is reported as the
        // track position.
        if (sb->isSliderDown()) {
            info->nTrackPos = sb->sliderPosition();
        }
    }
    return true;
}

// Takes one code per axis, horizontal in the low byte and vertical in the next. The result tells
// whether the clamped position differs from the current one.
bool ScrollView::OnScroll(UINT nScrollCode, UINT nPos, bool bDoScroll) {
    const Size client = ClientSize();
    Point to = pos_;
    const UINT hCode = nScrollCode & 0xFF;
    const UINT vCode = (nScrollCode >> 8) & 0xFF;
    auto step = [&](UINT code, int& coord, int page, int line, int total, int clientExtent) {
        switch (code) {
        case SB_LINEUP:
            coord -= line;
            break;
        case SB_LINEDOWN:
            coord += line;
            break;
        case SB_PAGEUP:
            coord -= page;
            break;
        case SB_PAGEDOWN:
            coord += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            coord = static_cast<int>(nPos);
            break;
        case SB_TOP:
            coord = 0;
            break;
        case SB_BOTTOM:
            // Negative when the content is smaller than the client; OnScrollBy clamps it to 0.
            coord = total - clientExtent;
            break;
        default:
            break;
        }
    };
    step(hCode, to.x, page_.cx, line_.cx, total_.cx, client.cx);
    step(vCode, to.y, page_.cy, line_.cy, total_.cy, client.cy);
    return OnScrollBy(Size{to.x - pos_.x, to.y - pos_.y}, bDoScroll);
}

// With bDoScroll false this only tests whether the scroll would move anything. It returns false at
// an edge and in scale-to-fit.
bool ScrollView::OnScrollBy(Size sizeScroll, bool bDoScroll) {
    if (scaleToFit_) {
        return false;
    }
    const Point to = Clamp(Point{pos_.x + sizeScroll.cx, pos_.y + sizeScroll.cy});
    if (to == pos_) {
        return false;
    }
    if (bDoScroll) {
        MoveTo(to);
        UpdateBars();
        Invalidate(true);
    }
    return true;
}

void ScrollView::OnHScroll(UINT nSBCode, UINT nPos) {
    // 0xFF in the other axis's byte matches no scroll code, so that axis stays put: a horizontal
    // SB_LINEDOWN is passed as 0xFF01.
    OnScroll(0xFF00 | (nSBCode & 0xFF), nPos, true);
}
void ScrollView::OnVScroll(UINT nSBCode, UINT nPos) {
    OnScroll(((nSBCode & 0xFF) << 8) | 0xFF, nPos, true);
}

void ScrollView::ScrollBarAction(int bar, UINT code, int trackPos) {
    if (updatingBars_) {
        return;
    }
    const UINT pos = static_cast<UINT>(std::max(0, trackPos));
    if (bar == SB_HORZ) {
        OnHScroll(code, pos);
    } else {
        OnVScroll(code, pos);
    }
}

// True means the key is a scrolling key, even if the view is already at the edge and nothing
// moves. Home and End act on the vertical axis only.
bool ScrollView::ScrollForKey(UINT nChar) {
    switch (nChar) {
    case VK_PRIOR:
        OnVScroll(SB_PAGEUP, 0);
        return true;
    case VK_NEXT:
        OnVScroll(SB_PAGEDOWN, 0);
        return true;
    case VK_HOME:
        OnVScroll(SB_TOP, 0);
        return true;
    case VK_END:
        OnVScroll(SB_BOTTOM, 0);
        return true;
    case VK_UP:
        OnVScroll(SB_LINEUP, 0);
        return true;
    case VK_DOWN:
        OnVScroll(SB_LINEDOWN, 0);
        return true;
    case VK_LEFT:
        OnHScroll(SB_LINELEFT, 0);
        return true;
    case VK_RIGHT:
        OnHScroll(SB_LINERIGHT, 0);
        return true;
    default:
        return false;
    }
}

void ScrollView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // A repeat count of 0 still scrolls once. Whether a key scrolls depends on nChar alone, so any
    // other key goes to the base in the first round, once and with its full count.
    for (UINT i = 0; i < std::max<UINT>(1, nRepCnt); ++i) {
        if (!ScrollForKey(nChar)) {
            View::OnKeyDown(nChar, nRepCnt, nFlags);
            return;
        }
    }
}

void ScrollView::OnSize(UINT nType, int cx, int cy) {
    View::OnSize(nType, cx, cy);
    if (scaleToFit_) {
        Invalidate(true); // the whole picture takes the new size
        return;
    }
    // A larger client lowers the furthest position: with total 1000 scrolled to 700, growing from
    // 300 to 500 pulls it back to 500.
    MoveTo(Clamp(pos_));
    UpdateBars();
}

// Copies sizes and position to the bars; pos_ must already be clamped, or the bars would show a
// different value.
void ScrollView::UpdateBars() {
    auto* w = static_cast<QAbstractScrollArea*>(GetWidget());
    if (w == nullptr || scaleToFit_) {
        return;
    }
    updatingBars_ = true;
    const Size client = ClientSize();
    QScrollBar* h = w->horizontalScrollBar();
    QScrollBar* v = w->verticalScrollBar();
    h->setRange(0, std::max(0, total_.cx - client.cx));
    v->setRange(0, std::max(0, total_.cy - client.cy));
    h->setPageStep(std::max(1, page_.cx));
    v->setPageStep(std::max(1, page_.cy));
    h->setSingleStep(std::max(1, line_.cx));
    v->setSingleStep(std::max(1, line_.cy));
    // A thumb being dragged is left where the user holds it; setting the value would pull it away.
    if (!h->isSliderDown()) {
        h->setValue(pos_.x);
    }
    if (!v->isSliderDown()) {
        v->setValue(pos_.y);
    }
    updatingBars_ = false;
}

} // namespace plat
