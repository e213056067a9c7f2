#include "platform/DC.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "platform/internal/qt/ViewWidget.h"

#include <QPaintEvent>

namespace plat::internal {

void PaintViewThroughDC(View& view, QWidget& surface, const QRect& dirty) {
    const QPaintEvent event(dirty);
    PaintDC dc(&surface, &event);
    if (!dc.NeedsContent()) {
        return;
    }
    // A scroll view draws in its own coordinates: the window shows them from the scroll position.
    if (const auto* scrollView = dynamic_cast<const ScrollView*>(&view)) {
        const Point pos = scrollView->GetDeviceScrollPosition();
        dc.SetViewportOrg(-pos.x, -pos.y);
    }
    view.OnDraw(&dc);
}

} // namespace plat::internal
