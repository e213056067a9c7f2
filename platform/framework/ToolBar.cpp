/*
 * Builds a QToolBar from a template registered by id and ties its buttons to a frame. Create puts
 * the bar into the frame's window; LoadToolBar needs that bar and makes one action per template
 * entry. A triggered action posts its command to the frame, and a hovered one sets the frame's
 * message text. The ids and actions run in parallel, separators included, so one index serves both
 * in the lookups and in OnUpdateCmdUI. Docking follows the sides that bar and frame have in
 * common.
 */
#include "platform/framework/ToolBar.h"

#include "platform/core/Latin1Text.h"
#include "platform/core/StringTable.h"
#include "platform/drawing/ResourceStore.h"
#include "platform/framework/Frame.h"
#include "platform/framework/internal/MenuBinding.h"
#include "platform/messages/CmdTarget.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <map>

namespace plat {

namespace {

// A static inside the function is built on first use, so a template can be registered during
// static initialization, whatever the order of the source files.
std::map<UINT, ToolBarTemplate>& Templates() {
    static std::map<UINT, ToolBarTemplate> templates;
    return templates;
}

// Parts count from 0, so part 1 is the tip: "Save the file\nSave" gives "Save".
String ToolTipOf(UINT id) {
    return ExtractSubString(LoadString(id), 1);
}

// The update of one button.
class ButtonCmdUI : public CmdUI {
public:
    ButtonCmdUI(QAction* action, UINT id) : CmdUI(id), action_(action) {}
    void Enable(bool on) override {
        // Marks that the state was set explicitly in this update, whether to enabled or disabled.
        m_bEnableChanged = true;
        action_->setEnabled(on);
    }
    void SetCheck(int check) override {
        // Buttons are loaded as plain actions, and Qt shows a check only on a checkable one, so
        // this comes first. Any nonzero check value counts as checked.
        action_->setCheckable(true);
        action_->setChecked(check != 0);
    }
    void SetText(const String&) override {} // buttons keep their images

private:
    QAction* action_;
};

} // namespace

void RegisterToolBarResource(UINT id, ToolBarTemplate toolBar) {
    // Registering an id again replaces its template; bars already loaded keep their buttons.
    Templates()[id] = std::move(toolBar);
}

// The window owns the bar and the bar owns its actions. dockSides starts at 0, so the bar cannot
// be moved to another side or float until EnableDocking.
struct ToolBar::Impl {
    FrameWnd* frame = nullptr;
    DWORD dockSides = 0;
    QPointer<QToolBar> bar;
    std::vector<UINT> ids;
    std::vector<QAction*> actions;
};

ToolBar::ToolBar() : impl_(std::make_unique<Impl>()) {}

ToolBar::~ToolBar() {
    // A frame destroyed before its toolbar has no list left to leave, so liveness is checked
    // before toolBars_ is touched.
    if (impl_->frame != nullptr && internal::IsLiveFrame(impl_->frame)) {
        auto& bars = impl_->frame->toolBars_;
        bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    }
}

namespace {

constexpr DWORD kAllSides = CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM;

// Turns a set of side bits into Qt areas: 0x3000 gives left and top, 0 gives none.
Qt::ToolBarAreas AreasOf(DWORD sides) {
    Qt::ToolBarAreas areas;
    if (sides & CBRS_ALIGN_LEFT) {
        areas |= Qt::LeftToolBarArea;
    }
    if (sides & CBRS_ALIGN_TOP) {
        areas |= Qt::TopToolBarArea;
    }
    if (sides & CBRS_ALIGN_RIGHT) {
        areas |= Qt::RightToolBarArea;
    }
    if (sides & CBRS_ALIGN_BOTTOM) {
        areas |= Qt::BottomToolBarArea;
    }
    return areas;
}

// The reverse of AreasOf for a single area; an area that is not one of the four sides gives 0.
DWORD SideOf(Qt::ToolBarArea area) {
    switch (area) {
    case Qt::LeftToolBarArea:
        return CBRS_ALIGN_LEFT;
    case Qt::TopToolBarArea:
        return CBRS_ALIGN_TOP;
    case Qt::RightToolBarArea:
        return CBRS_ALIGN_RIGHT;
    case Qt::BottomToolBarArea:
        return CBRS_ALIGN_BOTTOM;
    default:
        return 0;
    }
}

// Qt floats a bar as a frameless window; once the user has let go of it, it gets a caption of its
// own (the bar's window text), as a floating bar has on Windows.
class FloatingCaption : public QObject {
public:
    // The bar is the parent, so the filter lives exactly as long as the bar it watches.
    explicit FloatingCaption(QToolBar* bar) : QObject(bar), bar_(bar) { bar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The filter sees the release before the toolbar does, while the drag is still going
            // on. The zero timer lets the toolbar finish first, and with this object as context it
            // is dropped if the bar is deleted meanwhile.
            QTimer::singleShot(0, this, [this] { Apply(); });
        }
        return false;
    }
    void Apply() {
        // A docked bar needs no caption, and one that already has it is no longer frameless, so
        // later releases change nothing.
        if (!bar_->isFloating() || !bar_->windowFlags().testFlag(Qt::FramelessWindowHint)) {
            return;
        }
        // Changing the window flags hides the widget and may move it, so the position is saved,
        // then restored, and the bar is shown again.
        const QPoint at = bar_->pos();
        bar_->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        bar_->move(at);
        bar_->show();
    }

private:
    QToolBar* bar_;
};

// The fly-by prompt lasts while the pointer is over a button: leaving it shows "Ready" again.
class PromptEnd : public QObject {
public:
    PromptEnd(QObject* parent, FrameWnd* frame) : QObject(parent), frame_(frame) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // The frame pointer is a plain one, so it is checked on each event before use.
        if (event->type() == QEvent::Leave && internal::IsLiveFrame(frame_)) {
            frame_->SetMessageText(AFX_IDS_IDLEMESSAGE);
        }
        return false;
    }

private:
    FrameWnd* frame_;
};

} // namespace

bool ToolBar::Create(FrameWnd* parent, DWORD style, UINT) {
    auto* window = parent != nullptr ? qobject_cast<QMainWindow*>(parent->GetWidget()) : nullptr;
    if (window == nullptr) {
        return false;
    }
    impl_->frame = parent;
    impl_->bar = new QToolBar(window);
    impl_->bar->setObjectName(QStringLiteral("toolbar"));
    // Qt's handle of a movable bar is the gripper; without one the bar stays put.
    impl_->bar->setMovable((style & CBRS_GRIPPER) != 0);
    new FloatingCaption(impl_->bar);
    const DWORD side = style & kAllSides;
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    // When the style names several sides, the first in this order wins: left and bottom together
    // give bottom. With no side named, the top stays.
    for (const Qt::ToolBarArea a :
         {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea}) {
        if (side & SideOf(a)) {
            area = a;
            break;
        }
    }
    window->addToolBar(area, impl_->bar);
    parent->toolBars_.push_back(this);
    // Must follow addToolBar, since ApplyDockSides may ask the window which side the bar is on.
    // Sides set by EnableDocking before Create take effect here.
    ApplyDockSides();
    return true;
}

void ToolBar::EnableDocking(DWORD sides) {
    impl_->dockSides = sides & kAllSides;
    ApplyDockSides();
}

void ToolBar::ApplyDockSides() {
    if (impl_->bar.isNull()) {
        return;
    }
    // Only sides allowed by both count: 0xF000 on the bar and 0x3000 on the frame leave left and
    // top.
    const DWORD sides = impl_->dockSides & (impl_->frame != nullptr ? impl_->frame->GetDockSides() : 0);
    // Where neither allows docking the bar keeps its side, as a bar that cannot be moved.
    impl_->bar->setAllowedAreas(sides != 0 ? AreasOf(sides) : AreasOf(GetDockSide()));
    impl_->bar->setFloatable(sides != 0);
}

bool ToolBar::DockAt(DWORD side) {
    auto* window = impl_->frame != nullptr ? qobject_cast<QMainWindow*>(impl_->frame->GetWidget()) : nullptr;
    const DWORD allowed = impl_->dockSides & (impl_->frame != nullptr ? impl_->frame->GetDockSides() : 0);
    Qt::ToolBarArea area = Qt::NoToolBarArea;
    for (const Qt::ToolBarArea a :
         {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea}) {
        // The first side that is requested and allowed by both wins: a request for 0xF000 with
        // 0x5000 allowed docks left, as top and bottom drop out.
        if ((side & allowed & SideOf(a)) != 0) {
            area = a;
            break;
        }
    }
    if (window == nullptr || impl_->bar.isNull() || area == Qt::NoToolBarArea) {
        return false;
    }
    // For a bar already in the window this moves it, and it also docks a floating one. The show is
    // for a bar that was hidden.
    window->addToolBar(area, impl_->bar);
    impl_->bar->show();
    return true;
}

DWORD ToolBar::GetDockSide() const {
    auto* window = impl_->frame != nullptr ? qobject_cast<QMainWindow*>(impl_->frame->GetWidget()) : nullptr;
    if (window == nullptr || impl_->bar.isNull() || impl_->bar->isFloating()) {
        return 0;
    }
    return SideOf(window->toolBarArea(impl_->bar));
}

bool ToolBar::IsFloating() const {
    return !impl_->bar.isNull() && impl_->bar->isFloating();
}

bool ToolBar::HasGripper() const {
    return !impl_->bar.isNull() && impl_->bar->isMovable();
}

QToolBar* ToolBar::GetQToolBar() const {
    return impl_->bar.data();
}

bool ToolBar::LoadToolBar(UINT id) {
    const auto it = Templates().find(id);
    if (it == Templates().end() || impl_->bar.isNull()) {
        return false;
    }
    // Loading again replaces the buttons; all three are emptied together so that ids and actions
    // stay in step.
    impl_->bar->clear();
    impl_->ids.clear();
    impl_->actions.clear();
    const int width = it->second.buttonWidth;
    const int height = it->second.buttonHeight;
    impl_->bar->setIconSize(QSize(width, height));
    // The button images: the bitmap of the same id, one image after the other from the left,
    // for the buttons in order (separators take none).
    const QImage* strip = internal::FindBitmapResource(id);
    int imageN = 0;
    FrameWnd* frame = impl_->frame;
    for (UINT button : it->second.buttons) {
        impl_->ids.push_back(button);
        if (button == 0) {
            impl_->actions.push_back(impl_->bar->addSeparator());
            continue;
        }
        const String tip = ToolTipOf(button);
        QAction* action =
            impl_->bar->addAction(tip.IsEmpty() ? QString::number(button) : internal::ToQString(tip));
        action->setData(button);
        action->setToolTip(internal::ToQString(tip));
        // An icon is set only if the whole image lies inside the strip: at width 16 a strip 48
        // wide serves images 0 to 2, as (2 + 1) * 16 = 48, while image 3 would need 64. The wider
        // type keeps the product from overflowing.
        if (strip != nullptr && width > 0 && height <= strip->height() &&
            (static_cast<long long>(imageN) + 1) * width <= strip->width()) {
            action->setIcon(QIcon(QPixmap::fromImage(strip->copy(imageN * width, 0, width, height))));
        }
        // Advances even when no icon was set, so each button keeps its own place in the strip.
        ++imageN;
        // The lambdas copy the frame and the id rather than this object, so they do not depend on
        // the ToolBar's lifetime. With the bar as context, they are disconnected when it goes.
        QObject::connect(action, &QAction::hovered, impl_->bar, [frame, button] {
            if (internal::IsLiveFrame(frame)) {
                frame->SetMessageText(button);
            }
        });
        QObject::connect(action, &QAction::triggered, impl_->bar,
                         [frame, button] { internal::PostCommand(frame, button); });
        // Leave events reach the button's widget, not its action. The filter is a child of that
        // widget, so it is removed along with the button.
        if (QWidget* buttonWidget = impl_->bar->widgetForAction(action)) {
            buttonWidget->installEventFilter(new PromptEnd(buttonWidget, frame));
        }
        impl_->actions.push_back(action);
    }
    return true;
}

void ToolBar::SetWindowText(const String& text) {
    if (!impl_->bar.isNull()) {
        impl_->bar->setWindowTitle(internal::ToQString(text));
    }
}

String ToolBar::GetWindowText() const {
    return impl_->bar.isNull() ? String() : internal::FromQString(impl_->bar->windowTitle());
}

int ToolBar::GetCount() const {
    return static_cast<int>(impl_->ids.size());
}

UINT ToolBar::GetItemID(int index) const {
    // An index out of range gives 0, the same as a separator, so check against GetCount to tell
    // them apart.
    return index >= 0 && index < GetCount() ? impl_->ids[static_cast<std::size_t>(index)] : 0;
}

namespace {
// Id 0 is refused because every separator carries it. If a command appears twice, the first button
// answers.
QAction* ActionOf(const ToolBar::Impl& impl, UINT id) {
    for (std::size_t i = 0; i < impl.ids.size(); ++i) {
        if (impl.ids[i] == id && id != 0) {
            return impl.actions[i];
        }
    }
    return nullptr;
}
} // namespace

bool ToolBar::IsButtonEnabled(UINT id) const {
    QAction* a = ActionOf(*impl_, id);
    return a != nullptr && a->isEnabled();
}

bool ToolBar::IsButtonChecked(UINT id) const {
    QAction* a = ActionOf(*impl_, id);
    return a != nullptr && a->isChecked();
}

String ToolBar::GetToolTip(UINT id) const {
    QAction* a = ActionOf(*impl_, id);
    return a == nullptr ? String() : internal::FromQString(a->toolTip());
}

bool ToolBar::IsVisible() const {
    return !impl_->bar.isNull() && !impl_->bar->isHidden();
}

void ToolBar::Show(bool visible) {
    if (!impl_->bar.isNull()) {
        impl_->bar->setVisible(visible);
    }
}

void ToolBar::OnUpdateCmdUI(FrameWnd* target, bool disableIfNoHandler) {
    for (std::size_t i = 0; i < impl_->ids.size(); ++i) {
        if (impl_->ids[i] == 0) {
            continue;
        }
        // A new object for each button, so that a flag set for one command does not carry over to
        // the next.
        ButtonCmdUI ui(impl_->actions[i], impl_->ids[i]);
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

} // namespace plat
