/*
 * Runs the main window and its child frames on top of Qt's MDI widgets: creating them, routing
 * commands, switching the active child and taking everything down again. Posted commands arrive in
 * WindowProc, pass the enabled check in OnCommand and travel through OnCmdMsg from the active view
 * outwards. Activation goes through ChildActivated, which brings the menu and title into line with
 * the active child. Frames live on the heap and delete themselves in DestroyWindow, so a set of
 * live frames lets code that kept a frame pointer check it before use.
 */
#include "platform/framework/Frame.h"
#include "platform/framework/SplitterWnd.h"

#include "platform/core/Latin1Text.h"
#include "platform/core/StringTable.h"
#include "platform/drawing/Resources.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/framework/Application.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/StatusBarCtrl.h"
#include "platform/framework/ToolBar.h"
#include "platform/framework/View.h"
#include "platform/framework/internal/FrameWidgets.h"
#include "platform/framework/internal/MenuBinding.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <set>

namespace plat {

namespace {

// The set is made on first use, so it exists however early a frame is constructed.
std::set<const FrameWnd*>& LiveFrames() {
    static std::set<const FrameWnd*> frames;
    return frames;
}

// The main frame's default place: three quarters of the work area's width and height, centred.
QRect DefaultMainFrameGeometry() {
    const Rect work = GetWorkArea();
    // A work area of 1920 by 1080 gives 1440 by 810, placed 240 right of and 135 below its top
    // left corner.
    const int w = work.Width() * 3 / 4;
    const int h = work.Height() * 3 / 4;
    return QRect(work.left + (work.Width() - w) / 2, work.top + (work.Height() - h) / 2, w, h);
}

// The MDI client area's size. Until the main window is first shown Qt has not laid it out (the
// program opens the command line's files before it shows its frame), so its layout is run here.
QSize MdiClientSize(QMdiArea* area) {
    if (!area->isVisible()) {
        if (QLayout* layout = area->window()->layout()) {
            layout->activate();
        }
        return area->contentsRect().size();
    }
    return area->viewport()->size();
}

// One cascade step: the height of a child frame's caption.
int CascadeStep(QMdiSubWindow* sub) {
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    // At least 1, since CascadeGeometry divides by the step.
    return std::max(1, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
}

// Where a child frame stands when the framework places and sizes it: step `index` of the
// cascade, counted modulo the steps that leave at least half the client area's width and height,
// reaching to the area's bottom right corner.
QRect CascadeGeometry(const QSize& client, int step, std::size_t index) {
    // For a client area of 800 by 600 and a step of 24, steps is 600 / 48 + 1 = 13. Index 12 gives
    // offset 288 and a size of 512 by 312; index 13 starts again at the corner.
    const int steps = std::min(client.width(), client.height()) / (2 * step) + 1;
    const int offset = static_cast<int>(index % static_cast<std::size_t>(std::max(1, steps))) * step;
    return QRect(offset, offset, std::max(1, client.width() - offset), std::max(1, client.height() - offset));
}

} // namespace

namespace internal {

bool IsLiveFrame(const FrameWnd* frame) {
    // Looks the pointer up without dereferencing it, so it can be asked about a frame that has
    // already been deleted.
    return frame != nullptr && LiveFrames().count(frame) != 0;
}

void PostCommand(FrameWnd* frame, UINT id) {
    if (IsLiveFrame(frame)) {
        // Posted, not called, so the command reaches WindowProc as a message and does not run
        // inside the caller's own handler.
        plat::PostMessage(frame->GetSafeHwnd(), WM_COMMAND, id, 0);
    }
}

} // namespace internal

// ---- FrameWnd ----

FrameWnd::FrameWnd() {
    LiveFrames().insert(this);
}

FrameWnd::~FrameWnd() {
    LiveFrames().erase(this);
}

void FrameWnd::DestroyWindow() {
    if (destroying_) {
        return;
    }
    // Set before the views go, so that a nested call returns at once and WindowProc drops messages
    // that still arrive.
    destroying_ = true;
    // Views first: each leaves its document, which may close (and close its other frames).
    while (!views_.empty()) {
        View* view = views_.back();
        delete view; // takes itself off views_
    }
    activeView_ = nullptr;
    Window::Destroy();
    if (widget_ != nullptr) {
        widget_->hide();
        widget_->deleteLater(); // the window may be inside one of its own event handlers
        widget_ = nullptr;
    }
    // The frame must come from new, and no caller may use it after this call.
    delete this;
}

void FrameWnd::RemoveViewRecord(View* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
    // The first remaining view takes over without an OnActivateView call.
    if (activeView_ == view) {
        activeView_ = views_.empty() ? nullptr : views_.front();
    }
}

void FrameWnd::SetActiveView(View* view, bool notify) {
    View* old = activeView_;
    if (old == view) {
        return;
    }
    // Stored before the notifications, so handlers that ask the frame already see the new view.
    // The old view hears of the change first, and either side may be null.
    activeView_ = view;
    if (notify) {
        if (old != nullptr) {
            old->OnActivateView(false, view, old);
        }
        if (view != nullptr) {
            view->OnActivateView(true, view, old);
        }
    }
}

QWidget* FrameWnd::GetTopLevelWidget() const {
    return widget_ != nullptr ? widget_->window() : nullptr;
}

Document* FrameWnd::GetActiveDocument() {
    return activeView_ != nullptr ? activeView_->GetDocument() : nullptr;
}

bool FrameWnd::OnCmdMsg(UINT id, int code, CmdUI* pCmdUI) {
    // The active view is asked before the frame's own handlers, and the first one to handle the
    // command ends the search. Only a top-level frame goes on to the application; for others the
    // search ends with false and the caller may continue it.
    if (activeView_ != nullptr && activeView_->OnCmdMsg(id, code, pCmdUI)) {
        return true;
    }
    if (DispatchOwn(id, code, pCmdUI)) {
        return true;
    }
    if (IsTopLevel() && GetApp() != nullptr && GetApp()->OnCmdMsg(id, code, pCmdUI)) {
        return true;
    }
    return false;
}

LRESULT FrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (destroying_) {
        return 0;
    }
    if (message == WM_COMMAND) {
        // The id is the low word: a wParam of 0x00011234 gives 0x1234.
        OnCommand(static_cast<UINT>(wParam & 0xFFFF));
        return 0;
    }
    if (message == WM_SYSCOMMAND) {
        OnSysCommand(static_cast<UINT>(wParam), lParam);
        return 0;
    }
    if (message == WM_CLOSE) {
        // May delete this frame, so no member is touched afterwards.
        OnClose();
        return 0;
    }
    return Window::WindowProc(message, wParam, lParam);
}

bool FrameWnd::OnSysCommand(UINT, LPARAM) {
    return false;
}

bool FrameWnd::OnCommand(UINT id) {
    // Commands posted by id reach this point without passing through a menu item, so a disabled
    // one is stopped here.
    if (!IsCommandEnabled(id)) {
        return false;
    }
    return OnCmdMsg(id, CN_COMMAND, nullptr);
}

bool FrameWnd::PreTranslateMessage(MSG* msg) {
    return TranslateAccelerator(this, accel_, msg);
}

bool FrameWnd::PreCreateWindow(CreateStruct&) {
    return true;
}

int FrameWnd::OnCreate() {
    return 0;
}

void FrameWnd::OnClose() {
    Document* doc = GetActiveDocument();
    if (doc != nullptr && !doc->CanCloseFrame(this)) {
        return;
    }
    // Deleting the views here also closes the document when no other view is left and auto-delete
    // is on.
    DestroyWindow();
}

void FrameWnd::OnUpdateFrameTitle(bool) {}

void FrameWnd::InitialUpdateFrame(Document*, bool makeVisible) {
    if (activeView_ == nullptr && !views_.empty()) {
        // Made active without notice, because the views have not had OnInitialUpdate yet; if the
        // frame is to be visible, the view is told below, after it is shown.
        SetActiveView(views_.front(), false);
    }
    // A copy, since OnInitialUpdate may add views to this frame.
    const std::vector<View*> views = views_;
    for (View* view : views) {
        view->OnInitialUpdate();
    }
    if (makeVisible) {
        ActivateFrame();
        if (activeView_ != nullptr) {
            activeView_->OnActivateView(true, activeView_, activeView_);
        }
    }
    OnUpdateFrameTitle(true);
}

void FrameWnd::ActivateFrame(int nCmdShow) {
    // The value -1 ends in plain show(), which keeps a maximised or minimised state, where
    // SW_SHOWNORMAL would undo it.
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
}

void FrameWnd::ShowWindow(int nCmdShow) {
    if (widget_ == nullptr) {
        return;
    }
    switch (nCmdShow) {
    case SW_HIDE:
        widget_->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        widget_->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget_->showMaximized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        widget_->showNormal();
        break;
    default:
        widget_->show();
        break;
    }
}

void FrameWnd::BringWindowToTop() {
    if (widget_ != nullptr) {
        widget_->raise();
        widget_->activateWindow();
    }
}

void FrameWnd::RedrawWindow(UINT flags) {
    if (widget_ == nullptr) {
        return;
    }
    std::vector<QWidget*> widgets{widget_};
    if ((flags & RDW_ALLCHILDREN) != 0) {
        const QList<QWidget*> children = widget_->findChildren<QWidget*>();
        widgets.insert(widgets.end(), children.begin(), children.end());
    }
    const bool now = (flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0;
    for (QWidget* w : widgets) {
        // repaint() paints before it returns; a hidden widget, or a call without the NOW flags,
        // gets update(), which Qt merges and paints later from the event loop.
        if (now && w->isVisible()) {
            w->repaint();
        } else {
            w->update();
        }
    }
}

bool FrameWnd::IsIconic() const {
    return widget_ != nullptr && widget_->isMinimized();
}
Rect FrameWnd::GetClientRectOnScreen() const {
    if (widget_ == nullptr) {
        return Rect{};
    }
    // Only a visible menu bar is left out of the rectangle. With a widget 600 high at y 100 and a
    // menu bar 24 high, top is 24 and the result runs from 124 to 700.
    int top = 0;
    if (auto* window = qobject_cast<QMainWindow*>(widget_);
        window != nullptr && window->menuWidget() != nullptr && window->menuWidget()->isVisible()) {
        top = window->menuWidget()->geometry().bottom() + 1;
    }
    const QPoint topLeft = widget_->mapToGlobal(QPoint(0, top));
    return Rect{topLeft.x(), topLeft.y(), topLeft.x() + widget_->width(),
                topLeft.y() + widget_->height() - top};
}

bool FrameWnd::IsZoomed() const {
    return widget_ != nullptr && widget_->isMaximized();
}
bool FrameWnd::IsWindowVisible() const {
    return widget_ != nullptr && widget_->isVisible();
}

void FrameWnd::SetWindowText(const String& text) {
    if (widget_ != nullptr) {
        widget_->setWindowTitle(internal::ToQString(text));
    }
}

String FrameWnd::GetWindowText() const {
    return widget_ != nullptr ? internal::FromQString(widget_->windowTitle()) : String();
}

void FrameWnd::LoadAccelTable(UINT id) {
    accel_ = LoadAccelerators(id);
}

void FrameWnd::SetMessageText(UINT id) {
    String text = ExtractSubString(LoadString(id), 0);
    if (id == AFX_IDS_IDLEMESSAGE && text.IsEmpty()) {
        text = "Ready";
    }
    SetMessageText(text);
}

void FrameWnd::SetMessageText(const String& text) {
    if (statusBar_ != nullptr) {
        statusBar_->SetPaneText(0, text);
    }
}

void FrameWnd::OnIdleUpdateCmdUI() {
    for (ToolBar* bar : toolBars_) {
        bar->OnUpdateCmdUI(this, true);
    }
}

void FrameWnd::EnableDocking(DWORD sides) {
    dockSides_ = sides;
    for (ToolBar* bar : toolBars_) {
        bar->ApplyDockSides();
    }
}

bool FrameWnd::DockControlBar(ToolBar* bar, DWORD side) {
    return bar != nullptr && bar->DockAt(side != 0 ? side : CBRS_ALIGN_TOP);
}

View* FrameWnd::CreateView(const CreateContext& context) {
    if (!context.newView) {
        return nullptr;
    }
    View* view = context.newView();
    // Order matters: AddView refreshes the title of the view's parent frame, so the view must have
    // its parent by then. Once in views_ the view belongs to the frame, which deletes it in
    // DestroyWindow.
    view->Create(this);
    views_.push_back(view);
    if (context.currentDoc != nullptr) {
        context.currentDoc->AddView(view);
    }
    return view;
}

// ---- MDIFrameWnd ----

MDIFrameWnd::MDIFrameWnd() {
    systemMenu_ = Menu::CreatePopupMenu();
    OnCommandId(ID_WINDOW_NEW, [this] { OnWindowNew(); });
    OnCommandId(ID_WINDOW_CASCADE, [this] { MDICascade(); });
    OnCommandId(ID_WINDOW_TILE_HORZ, [this] { MDITile(true); });
    OnCommandId(ID_WINDOW_TILE_VERT, [this] { MDITile(false); });
    OnCommandId(ID_WINDOW_ARRANGE, [this] { MDIIconArrange(); });
    // One handler covers every id from the first to the last, so the range depends on how the ids
    // are numbered; its commands are disabled while no child is active.
    OnUpdateCommandRange(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT,
                         [this](CmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); });
    OnCommandId(ID_VIEW_TOOLBAR, [this] {
        for (ToolBar* bar : GetToolBars()) {
            // Each bar flips its own state, while the check mark below follows the first bar
            // alone.
            bar->Show(!bar->IsVisible());
        }
    });
    OnUpdateCommandId(ID_VIEW_TOOLBAR, [this](CmdUI* ui) {
        ui->SetCheck(!GetToolBars().empty() && GetToolBars().front()->IsVisible() ? 1 : 0);
        ui->Enable(!GetToolBars().empty());
    });
    OnCommandId(ID_VIEW_STATUS_BAR, [this] {
        if (GetMessageBar() != nullptr) {
            GetMessageBar()->Show(!GetMessageBar()->IsVisible());
        }
    });
    OnUpdateCommandId(ID_VIEW_STATUS_BAR, [this](CmdUI* ui) {
        ui->SetCheck(GetMessageBar() != nullptr && GetMessageBar()->IsVisible() ? 1 : 0);
        ui->Enable(GetMessageBar() != nullptr);
    });
}

MDIFrameWnd::~MDIFrameWnd() {}

bool MDIFrameWnd::LoadFrame(UINT resourceId, UINT style) {
    CreateStruct cs;
    cs.style = style;
    // PreCreateWindow may change style, place and size; a refusal comes before anything is
    // created, so there is nothing to undo.
    if (!PreCreateWindow(cs)) {
        return false;
    }
    style_ = cs.style;
    Window::Create();
    auto* window = new internal::MainWindow(this);
    auto* area = new QMdiArea(window);
    window->setCentralWidget(area);
    QRect place = DefaultMainFrameGeometry();
    // Size and position are taken over in pairs. With cx 800, cy 600 and a default x, the window
    // keeps the default top left corner and only its size changes.
    if (cs.cx != CW_USEDEFAULT && cs.cy != CW_USEDEFAULT) {
        place.setSize(QSize(std::max(1, cs.cx), std::max(1, cs.cy)));
    }
    if (cs.x != CW_USEDEFAULT && cs.y != CW_USEDEFAULT) {
        place.moveTopLeft(QPoint(cs.x, cs.y));
    }
    window->setGeometry(place);
    // The program's icon: the main window's, and the one every window without its own shows.
    const Icon icon = LoadIcon(resourceId);
    if (!icon.IsNull()) {
        window->setWindowIcon(icon.ToQIcon());
        QApplication::setWindowIcon(icon.ToQIcon());
    }
    widget_ = window;
    clientArea_ = area;
    mdiArea_ = area;
    QObject::connect(area, &QMdiArea::subWindowActivated, window, [this, window](QMdiSubWindow* sub) {
        // Checked first: a window without a frame may still signal, and this must not be used
        // then.
        if (window->Frame() == nullptr) {
            return;
        }
        auto* child = dynamic_cast<internal::ChildWindow*>(sub);
        if (child != nullptr && child->Frame() != nullptr) {
            ChildActivated(child->Frame());
        }
    });
    caption_ = ExtractSubString(LoadString(resourceId), 0);
    default_.LoadMenu(resourceId);
    current_ = default_;
    // Needs widget_ and current_, both set above; without the widget it would return without
    // building anything.
    RebuildMenuBar();
    accel_ = LoadAccelerators(resourceId);
    OnUpdateFrameTitle(true);
    if (OnCreate() == -1) {
        // Undone by hand, without deleting this: unlike a child frame, the main frame stays the
        // caller's after a failed load. Deleting the window takes the MDI area, its child, with
        // it.
        window->Detach();
        delete window;
        widget_ = nullptr;
        clientArea_ = nullptr;
        mdiArea_ = nullptr;
        Window::Destroy();
        return false;
    }
    return true;
}

MDIChildWnd* MDIFrameWnd::MDIGetActive(bool* maximized) const {
    // Written even when no child is active, so the caller need not preset it.
    if (maximized != nullptr) {
        *maximized = activeChild_ != nullptr && activeChild_->widget_ != nullptr &&
                     activeChild_->widget_->isMaximized();
    }
    return activeChild_;
}

void MDIFrameWnd::MDIActivate(MDIChildWnd* child) {
    if (child == nullptr || mdiArea_ == nullptr) {
        return;
    }
    auto* sub = static_cast<QMdiSubWindow*>(child->GetWidget());
    if (sub != nullptr) {
        // Qt may signal the change at once and run ChildActivated; the call below then finds the
        // child already active and returns.
        static_cast<QMdiArea*>(mdiArea_)->setActiveSubWindow(sub);
    }
    // Activation follows the request even where the window system keeps the focus elsewhere.
    ChildActivated(child);
}

void MDIFrameWnd::ChildActivated(MDIChildWnd* child) {
    if (child == activeChild_) {
        return;
    }
    MDIChildWnd* old = activeChild_;
    // Changed before the calls below, so a nested activation of the same child stops at the check
    // above.
    activeChild_ = child;
    if (old != nullptr && internal::IsLiveFrame(old)) {
        old->OnMDIActivate(false, child, old);
    }
    if (child != nullptr) {
        child->OnMDIActivate(true, child, old);
    } else {
        SetMenu(default_);
    }
    OnUpdateFrameTitle(true);
}

void MDIFrameWnd::MDICascade() {
    if (mdiArea_ != nullptr) {
        static_cast<QMdiArea*>(mdiArea_)->cascadeSubWindows();
    }
}

void MDIFrameWnd::MDITile(bool horizontal) {
    auto* area = static_cast<QMdiArea*>(mdiArea_);
    if (area == nullptr) {
        return;
    }
    const QList<QMdiSubWindow*> subs = area->subWindowList();
    const int n = static_cast<int>(subs.size());
    if (n == 0) {
        return;
    }
    // Tile Horizontally stacks the windows one above the other; Tile Vertically puts them side by side.
    const QSize size = area->viewport()->size();
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = subs[i];
        // A minimised or maximised window is restored first, as the geometry set below is meant
        // for the normal state.
        sub->showNormal();
        if (horizontal) {
            // Integer division: three windows in a height of 500 get 166 each, at 0, 166 and 332,
            // and the last 2 pixels stay free.
            const int h = size.height() / n;
            sub->setGeometry(0, i * h, size.width(), h);
        } else {
            const int w = size.width() / n;
            sub->setGeometry(i * w, 0, w, size.height());
        }
    }
}

void MDIFrameWnd::MDIIconArrange() {
    auto* area = static_cast<QMdiArea*>(mdiArea_);
    if (area == nullptr) {
        return;
    }
    // Minimised windows in a row along the bottom edge.
    int x = 0;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->isMinimized()) {
            const QSize s = sub->size();
            sub->move(x, area->viewport()->height() - s.height());
            x += s.width();
        }
    }
}

void MDIFrameWnd::MDINext() {
    if (mdiArea_ != nullptr) {
        static_cast<QMdiArea*>(mdiArea_)->activateNextSubWindow();
    }
}

FrameWnd* MDIFrameWnd::GetActiveFrame() {
    return activeChild_ != nullptr ? static_cast<FrameWnd*>(activeChild_) : this;
}

Document* MDIFrameWnd::GetActiveDocument() {
    return activeChild_ != nullptr ? activeChild_->GetActiveDocument() : nullptr;
}

bool MDIFrameWnd::OnCmdMsg(UINT id, int code, CmdUI* pCmdUI) {
    // The active child, and through it its view, comes before the main frame's own handlers and
    // the application.
    if (activeChild_ != nullptr && activeChild_->OnCmdMsg(id, code, pCmdUI)) {
        return true;
    }
    return FrameWnd::OnCmdMsg(id, code, pCmdUI);
}

bool MDIFrameWnd::PreTranslateMessage(MSG* msg) {
    // The active child's own table first, then the main frame's; the command goes to the main
    // frame, which routes it to the active child.
    if (activeChild_ != nullptr && TranslateAccelerator(this, activeChild_->accel_, msg)) {
        return true;
    }
    return TranslateAccelerator(this, accel_, msg);
}

void MDIFrameWnd::OnClose() {
    Application* app = GetApp();
    if (app != nullptr && app->GetMainWnd() == this) {
        // A false answer ends the close here, before CloseAllDocuments has run.
        if (!app->SaveAllModified()) {
            return;
        }
        app->CloseAllDocuments();
    }
    // A document that refused to close keeps its frames: the main frame stays too.
    if (!children_.empty()) {
        return;
    }
    DestroyWindow();
}

void MDIFrameWnd::OnUpdateFrameTitle(bool) {
    String title = caption_.IsEmpty() ? AppTitle() : caption_;
    if ((style_ & FWS_ADDTOTITLE) != 0) {
        if (Document* doc = GetActiveDocument()) {
            // With the caption "Player" and a document titled "song.mid" this gives "Player -
            // song.mid".
            title += " - " + doc->GetTitle();
        }
    }
    SetWindowText(title);
}

void MDIFrameWnd::DestroyWindow() {
    if (IsBeingDestroyed()) {
        return;
    }
    // Each child takes itself off children_, so the loop runs over a copy; a child that has gone
    // before its turn is skipped by the live check.
    const std::vector<MDIChildWnd*> children = children_;
    for (MDIChildWnd* child : children) {
        if (internal::IsLiveFrame(child)) {
            child->DestroyWindow();
        }
    }
    if (auto* window = static_cast<internal::MainWindow*>(widget_)) {
        window->Detach();
    }
    Application* app = GetApp();
    if (app != nullptr && app->GetMainWnd() == this) {
        // Done before the base call, which deletes this. The application must not keep a pointer
        // to the dead frame, and the loss of its main window ends the message loop.
        app->SetMainWnd(nullptr);
        app->PostQuitMessage(0);
    }
    FrameWnd::DestroyWindow();
}

void MDIFrameWnd::SetMenu(const Menu& menu) {
    // A null menu leaves the bar as it is, so a child frame without a menu of its own does not
    // blank it. The comparison saves a rebuild when the menu is unchanged.
    if (menu.IsNull() || menu == current_) {
        return;
    }
    current_ = menu;
    RebuildMenuBar();
}

void MDIFrameWnd::DrawMenuBar() {
    RebuildMenuBar();
}

void MDIFrameWnd::RebuildMenuBar() {
    auto* window = static_cast<QMainWindow*>(widget_);
    if (window == nullptr) {
        return;
    }
    QMenuBar* bar = window->menuBar();
    internal::FillMenuBar(bar, current_, this);
    QMenu* windowMenu = nullptr;
    for (QAction* action : bar->actions()) {
        // Compared without the "&", so "&Window" and "W&indow" are both found; if there is no such
        // popup, an empty one is added below to hold the child list.
        if (action->menu() != nullptr && action->text().remove('&') == QStringLiteral("Window")) {
            windowMenu = action->menu();
        }
    }
    if (windowMenu == nullptr) {
        windowMenu = bar->addMenu(QStringLiteral("&Window"));
    }
    QObject::connect(windowMenu, &QMenu::aboutToShow, windowMenu, [this, windowMenu] {
        // Filled when the popup opens, so titles, the active mark and the set of children are
        // current.
        AddChildFrameItems(windowMenu);
        AddSystemMenuItems(windowMenu);
    });
}

void MDIFrameWnd::AddChildFrameItems(QMenu* windowMenu) {
    // The child frames after the popup's own items, numbered in the order they were made, the
    // active one checked; choosing one activates it.
    if (children_.empty()) {
        return;
    }
    windowMenu->addSeparator();
    int number = 0;
    for (MDIChildWnd* child : children_) {
        ++number;
        // A first child titled "song.mid" becomes "&1 song.mid", with 1 as its shortcut key.
        const String text = StringPrintf("&%d ", number) + child->GetWindowText();
        QAction* action = windowMenu->addAction(internal::ToQString(text));
        action->setProperty("vktChildFrame", number);
        action->setCheckable(true);
        action->setChecked(child == activeChild_);
        QObject::connect(action, &QAction::triggered, windowMenu, [this, child] {
            // The item holds bare pointers, and either frame may have gone since the menu was
            // filled.
            if (internal::IsLiveFrame(this) && internal::IsLiveFrame(child)) {
                MDIActivate(child);
            }
        });
    }
}

void MDIFrameWnd::AddSystemMenuItems(QMenu* windowMenu) {
    // The window menu's items (the system menu has no programmable form on Linux) are a group at
    // the end of the "Window" popup, sent as system commands.
    for (int i = 0; i < systemMenu_.GetMenuItemCount(); ++i) {
        const UINT id = systemMenu_.GetMenuItemID(i);
        // Id 0 is taken as a separator and sends nothing.
        if (id == 0) {
            windowMenu->addSeparator();
            continue;
        }
        QAction* action = windowMenu->addAction(
            internal::ToQString(systemMenu_.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION)));
        action->setData(QVariant());
        action->setProperty("vktSysCommand", id);
        QObject::connect(action, &QAction::triggered, windowMenu,
                         [this, id] { plat::PostMessage(GetSafeHwnd(), WM_SYSCOMMAND, id, 0); });
    }
}

bool MDIFrameWnd::OnSysCommand(UINT nID, LPARAM lParam) {
    return FrameWnd::OnSysCommand(nID, lParam);
}

void MDIFrameWnd::DragAcceptFiles(bool accept) {
    acceptDrops_ = accept;
    if (widget_ != nullptr) {
        widget_->setAcceptDrops(accept);
    }
}

void MDIFrameWnd::OnDropFiles(const std::vector<String>& paths) {
    ActivateFrame();
    Application* app = GetApp();
    if (app == nullptr) {
        return;
    }
    for (const String& path : paths) {
        app->OpenDocumentFile(path);
    }
}

void MDIFrameWnd::OnWindowNew() {
    MDIChildWnd* active = MDIGetActive();
    Document* doc = active != nullptr ? active->GetActiveDocument() : nullptr;
    if (doc == nullptr || doc->GetDocTemplate() == nullptr) {
        return;
    }
    DocTemplate* docTemplate = doc->GetDocTemplate();
    // A further frame for the document already open, not a new document; once two frames show it,
    // GetWindowNumber starts to number their titles.
    MDIChildWnd* frame = docTemplate->CreateNewFrame(doc, active);
    if (frame != nullptr) {
        docTemplate->InitialUpdateFrame(frame, doc);
    }
}

void MDIFrameWnd::AddChild(MDIChildWnd* child) {
    children_.push_back(child);
}

void MDIFrameWnd::RemoveChild(MDIChildWnd* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    if (activeChild_ == child) {
        // Cleared first, so ChildActivated sees no old child and does not call the one being
        // destroyed. The child made last among those left becomes active.
        activeChild_ = nullptr;
        MDIChildWnd* next = children_.empty() ? nullptr : children_.back();
        if (next != nullptr) {
            MDIActivate(next);
        } else {
            SetMenu(default_);
            OnUpdateFrameTitle(true);
        }
    }
}

// ---- MDIChildWnd ----

MDIChildWnd::MDIChildWnd() {
    for (const UINT id : {ID_NEXT_PANE, ID_PREV_PANE}) {
        OnCommandId(id, [this, id] {
            if (splitter_ != nullptr) {
                // Both ids share this handler; the argument is true for ID_PREV_PANE alone.
                splitter_->ActivateNext(id == ID_PREV_PANE);
            }
        });
        OnUpdateCommandId(id, [this](CmdUI* ui) { ui->Enable(splitter_ != nullptr); });
    }
}

bool MDIChildWnd::OnCreateClient(const CreateContext* context) {
    if (context != nullptr) {
        if (View* view = CreateView(*context)) {
            SetClientWidget(view->GetWidget());
            // No notification yet: OnActivateView follows in InitialUpdateFrame or when the frame
            // is activated.
            SetActiveView(view, false);
        }
    }
    return true;
}

void MDIChildWnd::SetClientWidget(QWidget* widget) {
    if (auto* sub = static_cast<internal::ChildWindow*>(widget_)) {
        sub->setWidget(widget);
    }
}

MDIChildWnd::~MDIChildWnd() {}

bool MDIChildWnd::LoadFrame(UINT resourceId, UINT style, MDIFrameWnd* parent, const CreateContext* context) {
    if (parent == nullptr || parent->GetMdiArea() == nullptr) {
        // A child frame that fails to load deletes itself, here and on each later failure, so
        // after false the caller's pointer is dead.
        delete this;
        return false;
    }
    CreateStruct cs;
    cs.style = style;
    if (!PreCreateWindow(cs)) {
        delete this;
        return false;
    }
    style_ = cs.style;
    mdiFrame_ = parent;
    Window::Create(parent->GetSafeHwnd());
    auto* sub = new internal::ChildWindow(this);
    // The frame decides when the widget goes, through deleteLater in DestroyWindow, so Qt must not
    // delete it on close.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    widget_ = sub;
    // A missing table leaves the accelerators the frame already has.
    if (const std::vector<ACCEL>* table = LoadAccelerators(resourceId)) {
        accel_ = table;
    }
    const Icon icon = LoadIcon(resourceId);
    sub->setWindowIcon(!icon.IsNull() ? icon.ToQIcon() : parent->GetWidget()->windowIcon());
    const bool clientMade = OnCreateClient(context);
    auto* area = static_cast<QMdiArea*>(parent->GetMdiArea());
    area->addSubWindow(sub);
    // The frame's own place and size where PreCreateWindow set them, the cascade's elsewhere.
    QRect place = CascadeGeometry(MdiClientSize(area), CascadeStep(sub), parent->GetChildren().size());
    if (cs.cx != CW_USEDEFAULT && cs.cy != CW_USEDEFAULT) {
        place.setSize(QSize(std::max(1, cs.cx), std::max(1, cs.cy)));
    }
    if (cs.x != CW_USEDEFAULT && cs.y != CW_USEDEFAULT) {
        place.moveTopLeft(QPoint(cs.x, cs.y));
    }
    sub->setGeometry(place);
    parent->AddChild(this);
    // Judged only after AddChild, so one DestroyWindow call can undo everything: the views, the
    // MDI window and the entry in the parent's list.
    if (!clientMade || OnCreate() == -1) {
        DestroyWindow();
        return false;
    }
    return true;
}

void MDIChildWnd::MDIActivate() {
    if (mdiFrame_ != nullptr) {
        mdiFrame_->MDIActivate(this);
    }
}

void MDIChildWnd::MDIMaximize() {
    if (widget_ != nullptr) {
        widget_->showMaximized();
    }
}

void MDIChildWnd::MDIRestore() {
    if (widget_ != nullptr) {
        widget_->showNormal();
    }
}

void MDIChildWnd::OnMDIActivate(bool activate, MDIChildWnd*, MDIChildWnd*) {
    active_ = activate;
    View* view = GetActiveView();
    if (activate) {
        if (mdiFrame_ != nullptr) {
            mdiFrame_->SetMenu(sharedMenu_);
        }
        if (view != nullptr) {
            view->OnActivateView(true, view, view);
        }
    } else if (view != nullptr) {
        view->OnActivateView(false, view, view);
    }
}

void MDIChildWnd::OnClose() {
    FrameWnd::OnClose();
}

int MDIChildWnd::GetWindowNumber() const {
    Document* doc = GetActiveView() != nullptr ? GetActiveView()->GetDocument() : nullptr;
    if (doc == nullptr) {
        return 0;
    }
    std::vector<const FrameWnd*> frames;
    for (View* view : doc->GetViews()) {
        const FrameWnd* f = view->GetParentFrame();
        // Frames count once each, in the order of the document's views. Views in frames A, A and B
        // give the list A, B, so B is number 2. One frame alone gives 0, which means no number.
        if (f != nullptr && std::find(frames.begin(), frames.end(), f) == frames.end()) {
            frames.push_back(f);
        }
    }
    if (frames.size() < 2) {
        return 0;
    }
    const auto it = std::find(frames.begin(), frames.end(), this);
    return it == frames.end() ? 0 : static_cast<int>(it - frames.begin()) + 1;
}

void MDIChildWnd::OnUpdateFrameTitle(bool) {
    Document* doc = GetActiveDocument();
    if ((style_ & FWS_ADDTOTITLE) != 0 && doc != nullptr) {
        String title = doc->GetTitle();
        if (const int n = GetWindowNumber(); n > 0) {
            title += StringPrintf(":%d", n);
        }
        SetWindowText(title);
    }
    if (mdiFrame_ != nullptr && internal::IsLiveFrame(mdiFrame_)) {
        // The main caption can name the active document too, so it is refreshed along with the
        // child's.
        mdiFrame_->OnUpdateFrameTitle(true);
    }
}

void MDIChildWnd::DestroyWindow() {
    if (IsBeingDestroyed()) {
        return;
    }
    if (auto* sub = static_cast<internal::ChildWindow*>(widget_)) {
        sub->Detach();
    }
    MDIFrameWnd* parent = mdiFrame_;
    QWidget* sub = widget_;
    // Views first (their documents may close), then the window leaves the MDI area.
    destroying_ = true;
    // The flag set above makes a nested DestroyWindow return while the documents close.
    while (!views_.empty()) {
        delete views_.back();
    }
    if (parent != nullptr && internal::IsLiveFrame(parent)) {
        if (sub != nullptr && parent->GetMdiArea() != nullptr) {
            static_cast<QMdiArea*>(parent->GetMdiArea())->removeSubWindow(sub);
        }
        parent->RemoveChild(this);
    }
    // Cleared again, because the base DestroyWindow returns at once when the flag is set and would
    // then neither release the widget nor delete this.
    destroying_ = false;
    FrameWnd::DestroyWindow();
}

void MDIChildWnd::ActivateFrame(int nCmdShow) {
    // Shown before it is activated; MDIActivate then switches the main frame over to this child,
    // unless it is the active one already.
    FrameWnd::ActivateFrame(nCmdShow);
    MDIActivate();
}

} // namespace plat
