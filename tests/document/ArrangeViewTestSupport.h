// Arrange views in a real main frame: the program's menus, a ".MID" template whose documents are
// VKTVeltrinoDocs shown in arrange views, fixtures with named tracks, and mouse input sent to a
// view's client area as Qt delivers it.
#pragma once

#include "app/VKTArrangeView.h"
#include "platform/core/Geometry.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Frame.h"
#include "support/program/DocumentTestSupport.h"

#include <QEvent>

#include <functional>
#include <string>
#include <vector>

namespace vkt_test {

// Tracks named by `names` ("" for none); those marked in `withNotes` hold a note.
Bytes NamedTracks(const std::vector<std::string>& names, const std::vector<bool>& withNotes);
// The track names of a document in file order, "-" for an unnamed one, joined by spaces.
std::string TrackNames(const VKTVeltrinoDoc& doc);

class ArrangeShell {
public:
    using ViewMaker = std::function<plat::View*()>;
    explicit ArrangeShell(ViewMaker viewMaker = {});
    ~ArrangeShell();
    ArrangeShell(const ArrangeShell&) = delete;
    ArrangeShell& operator=(const ArrangeShell&) = delete;

    // Opens the bytes as `name` and returns the document's first view (null when it did not open).
    plat::View* Open(const std::string& name, const Bytes& bytes);
    VKTArrangeView* OpenArrange(const std::string& name, const Bytes& bytes) {
        return dynamic_cast<VKTArrangeView*>(Open(name, bytes));
    }
    // Another frame on the document ("New Window"); its view.
    plat::View* NewWindow(plat::Document* doc);
    // Sizes the view's frame so that its client area is about cx x cy.
    static void SizeView(plat::View* view, int cx, int cy);

    DocumentEnvironment& Env() { return env_; }
    plat::MDIFrameWnd* Main() const { return main_; }
    plat::DocTemplate* Template() const { return template_; }

private:
    DocumentEnvironment env_;
    plat::DocTemplate* template_ = nullptr;
    plat::MDIFrameWnd* main_ = nullptr;
};

// A mouse event of the left button (or a move with it held) at a point of the view's client area.
void Mouse(plat::View* view, QEvent::Type type, plat::Point point, Qt::MouseButton button = Qt::LeftButton);
// The text that Copy puts on the clipboard.
std::string CopiedText(VKTTextScrollView* view);

} // namespace vkt_test
