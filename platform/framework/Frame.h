// Frames: the framework's frame window, the MDI main frame over QMainWindow with a QMdiArea, and
// the MDI child frame over QMdiSubWindow that holds a document's view.
//
// Routing of commands: the main frame hands a command to its active child frame, whose active
// view tries it, then the view's document (and its template), then the child frame itself; then
// the main frame, then the application. The first target that handles it ends the routing.
//
// Lifetime: frames are made with new and delete themselves in DestroyWindow (after their views),
// as the framework's frames do. Closing a child frame asks its document (CanCloseFrame); closing
// the main frame asks every document (SaveAllModified) and closes them all. GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/StatusBar.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/framework/Accelerator.h"
#include "platform/framework/Menu.h"
#include "platform/messages/CmdTarget.h"
#include "platform/messages/Window.h"
#include "platform/messages/WindowMessages.h"

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace plat {

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;

class Document;
class DocTemplate;
class MDIChildWnd;
class MDIFrameWnd;
class SplitterWnd;
class StatusBarCtrl;
class ToolBar;
class View;

// Frame styles the program changes in PreCreateWindow.
inline constexpr UINT FWS_ADDTOTITLE = 0x00008000;

// What a frame is created with: the view to make (if any) and its document.
struct CreateContext {
    std::function<View*()> newView;
    Document* currentDoc = nullptr;
    DocTemplate* newDocTemplate = nullptr;
    FrameWnd* lastFrame = nullptr;
};

// A position or size the frame leaves to the framework: the main frame opens at three quarters of
// the work area, centred; a child frame at the next cascade step of the MDI client area, reaching
// to its bottom right corner (see MDIChildWnd::LoadFrame).
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// What PreCreateWindow may change: the style, and the place (x, y) and size (cx, cy) in pixels;
// a frame that sets them keeps them (a child frame's place is in its MDI client area).
struct CreateStruct {
    UINT style = FWS_ADDTOTITLE;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int cy = CW_USEDEFAULT;
};

// A frame is a window: WM_COMMAND (wParam: the command id in the low word) and WM_SYSCOMMAND
// posted to its handle reach OnCommand and OnSysCommand.
class FrameWnd : public CmdTarget, public Window {
public:
    FrameWnd();
    ~FrameWnd() override;

    // Destroys the views (which leave their documents), the window and then this object.
    virtual void DestroyWindow();
    bool IsBeingDestroyed() const { return destroying_; }

    View* GetActiveView() const { return activeView_; }
    void SetActiveView(View* view, bool notify = true);
    // The document of the active view (for the main frame: of the active child's view).
    virtual Document* GetActiveDocument();
    // For the main frame: the active child frame (or itself when there is none).
    virtual FrameWnd* GetActiveFrame() { return this; }
    // The views this frame made, in order.
    const std::vector<View*>& GetViews() const { return views_; }

    bool OnCmdMsg(UINT id, int code, CmdUI* pCmdUI) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A system-menu command; the base handles none of them. True when handled.
    virtual bool OnSysCommand(UINT nID, LPARAM lParam);
    // A command from a menu, an accelerator or a toolbar: ignored when an update handler
    // disables it, else routed. True when some target handled it.
    virtual bool OnCommand(UINT id);
    // The pre-dispatch hook for keys: the frame's accelerator table. True when translated.
    virtual bool PreTranslateMessage(MSG* msg);

    virtual bool PreCreateWindow(CreateStruct& cs);
    // After the window exists: 0, or -1 to abandon the frame.
    virtual int OnCreate();
    // The user asks the frame to close.
    virtual void OnClose();
    // Caption from the document's title when FWS_ADDTOTITLE is in the style.
    virtual void OnUpdateFrameTitle(bool addToTitle);
    // Sends the initial update to the frame's views and shows the frame.
    void InitialUpdateFrame(Document* doc, bool makeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    void ShowWindow(int nCmdShow);
    // Brings the window in front of the other windows and activates it, without moving or
    // resizing it.
    void BringWindowToTop();
    // RedrawWindow's flags (RDW_*): with RDW_ALLCHILDREN every window inside the frame is
    // invalidated too; RDW_UPDATENOW or RDW_ERASENOW paints at once instead of at the next pass.
    void RedrawWindow(UINT flags);
    bool IsIconic() const;
    bool IsZoomed() const;
    bool IsWindowVisible() const;
    // The client area in screen coordinates: the window inside its border, below its menu bar.
    Rect GetClientRectOnScreen() const;

    void SetWindowText(const String& text);
    String GetWindowText() const;
    UINT GetStyle() const { return style_; }

    // The accelerator table used by PreTranslateMessage (resource id; 0 for none).
    void LoadAccelTable(UINT id);
    // The status bar's first pane: the prompt of a command (the string-table text before "\n"),
    // or "Ready" for AFX_IDS_IDLEMESSAGE.
    virtual void SetMessageText(UINT id);
    virtual void SetMessageText(const String& text);
    // Runs the update handlers of the frame's toolbars (the idle-time update).
    virtual void OnIdleUpdateCmdUI();

    QWidget* GetWidget() const { return widget_; }
    // The main window's widget (for a child frame: the main frame's), which the top-level windows
    // this frame owns are transient for.
    QWidget* GetTopLevelWidget() const override;

    // The status bar and toolbars the frame holds (set when they are created on it).
    StatusBarCtrl* GetMessageBar() const { return statusBar_; }
    const std::vector<ToolBar*>& GetToolBars() const { return toolBars_; }

    // The sides on which the frame lets control bars dock (CBRS_ALIGN_* bits of ToolBar.h).
    void EnableDocking(DWORD sides);
    DWORD GetDockSides() const { return dockSides_; }
    // Docks the bar on a side (CBRS_ALIGN_*; 0: the top); false when the bar or the frame refuses it.
    bool DockControlBar(ToolBar* bar, DWORD side = 0);

    // Makes the frame's view from the context, as a child of the frame's client area.
    View* CreateView(const CreateContext& context);

protected:
    // The frame's top-level route: its active view, itself (the main frame adds its children
    // and the application).
    virtual bool IsTopLevel() const { return true; }

    QWidget* widget_ = nullptr;
    QWidget* clientArea_ = nullptr;
    UINT style_ = FWS_ADDTOTITLE;
    const std::vector<ACCEL>* accel_ = nullptr;

private:
    friend class StatusBarCtrl;
    friend class ToolBar;
    friend class View;
    friend class MDIChildWnd;
    friend class MDIFrameWnd;
    void RemoveViewRecord(View* view);

    View* activeView_ = nullptr;
    std::vector<View*> views_;
    std::vector<ToolBar*> toolBars_;
    StatusBarCtrl* statusBar_ = nullptr;
    DWORD dockSides_ = 0;
    bool destroying_ = false;
};

class MDIFrameWnd : public FrameWnd {
public:
    MDIFrameWnd();
    ~MDIFrameWnd() override;

    // Makes the main window: caption from string id, menu, accelerator table and icon id all
    // the resource id (the icon is also the application's, shown by every top-level window that
    // has none of its own). Unless PreCreateWindow set them, the window takes three quarters of
    // the work area's width and height, centred in it. Calls OnCreate; false when it fails.
    virtual bool LoadFrame(UINT resourceId, UINT style = FWS_ADDTOTITLE);

    MDIChildWnd* MDIGetActive(bool* maximized = nullptr) const;
    void MDIActivate(MDIChildWnd* child);
    void MDICascade();
    void MDITile(bool horizontal);
    void MDIIconArrange();
    void MDINext();
    const std::vector<MDIChildWnd*>& GetChildren() const { return children_; }

    FrameWnd* GetActiveFrame() override;
    Document* GetActiveDocument() override;
    bool OnCmdMsg(UINT id, int code, CmdUI* pCmdUI) override;
    bool PreTranslateMessage(MSG* msg) override;
    void OnClose() override;
    void OnUpdateFrameTitle(bool addToTitle) override;
    void DestroyWindow() override;

    // The menu bar now shown, and the one shown while no child frame is active.
    Menu* GetMenu() { return &current_; }
    Menu* GetDefaultMenu() { return &default_; }
    // Shows a menu on the menu bar (an empty menu keeps the bar as it is).
    void SetMenu(const Menu& menu);
    // Redraws the menu bar after top-level items changed.
    void DrawMenuBar();
    // The window menu (system menu): the items the program appends (see platform/README.md).
    Menu* GetSystemMenu() { return &systemMenu_; }
    bool OnSysCommand(UINT nID, LPARAM lParam) override;

    // Dropped files: accepting them, and what happens (the frame is activated and each file is
    // opened through the application's OpenDocumentFile).
    void DragAcceptFiles(bool accept = true);
    bool AcceptsDroppedFiles() const { return acceptDrops_; }
    virtual void OnDropFiles(const std::vector<String>& paths);

    // Window > New Window: another frame of the active document from its template.
    void OnWindowNew();

    // Internal: the child frames announce themselves.
    void AddChild(MDIChildWnd* child);
    void RemoveChild(MDIChildWnd* child);
    void ChildActivated(MDIChildWnd* child);
    QWidget* GetMdiArea() const { return mdiArea_; }

private:
    void RebuildMenuBar();
    // The "Window" popup's groups after its own items: the child frames, then the system menu's items.
    void AddChildFrameItems(QMenu* windowMenu);
    void AddSystemMenuItems(QMenu* windowMenu);

    QWidget* mdiArea_ = nullptr;
    String caption_;
    Menu default_;
    Menu current_;
    Menu systemMenu_;
    std::vector<MDIChildWnd*> children_;
    MDIChildWnd* activeChild_ = nullptr;
    bool acceptDrops_ = false;
};

class MDIChildWnd : public FrameWnd {
public:
    MDIChildWnd();
    ~MDIChildWnd() override;

    // Makes the child window inside the main frame with the context's view. The menu is the
    // template's shared menu; the icon is the resource id's, else the main frame's. A place or
    // size left to the framework is the desktop's cascade: with n child frames open already, the
    // new one stands at step n (counted modulo the steps that fit), each step one caption height
    // right and down, and reaches to the client area's bottom right corner; a step that would
    // leave less than half of the area's width or height starts again at the top left. False
    // when the window cannot be made.
    virtual bool LoadFrame(UINT resourceId, UINT style, MDIFrameWnd* parent, const CreateContext* context);

    MDIFrameWnd* GetMDIFrame() const { return mdiFrame_; }
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    // The menu the main frame shows while this frame is active (the template's).
    void SetSharedMenu(const Menu& menu) { sharedMenu_ = menu; }
    const Menu& GetSharedMenu() const { return sharedMenu_; }

    // The frame becomes active (activate true) or inactive: swaps the main frame's menu bar and
    // tells the view.
    virtual void OnMDIActivate(bool activate, MDIChildWnd* activated, MDIChildWnd* deactivated);
    void OnClose() override;
    void OnUpdateFrameTitle(bool addToTitle) override;
    void DestroyWindow() override;
    void ActivateFrame(int nCmdShow = -1) override;

    // The frame's number among the frames of its document (1, 2, ...; 0 while it is the only one).
    int GetWindowNumber() const;

    // Makes the frame's client: by default the context's view, made the active view. False
    // abandons the frame. A frame with panes makes a SplitterWnd here instead.
    virtual bool OnCreateClient(const CreateContext* context);
    // Internal: the widget that fills the frame (a splitter), and the splitter whose panes the
    // next and previous pane commands cycle through (null: none).
    void SetClientWidget(QWidget* widget);
    void SetSplitter(SplitterWnd* splitter) { splitter_ = splitter; }
    SplitterWnd* GetSplitter() const { return splitter_; }

protected:
    bool IsTopLevel() const override { return false; }

private:
    SplitterWnd* splitter_ = nullptr;
    MDIFrameWnd* mdiFrame_ = nullptr;
    Menu sharedMenu_;
    bool active_ = false;
};

} // namespace plat
