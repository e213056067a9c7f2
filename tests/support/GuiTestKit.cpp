// The GUI tests' kit: the event-loop runners and a small program's resources, application, frames, documents
// and views.
#include "support/GuiTestKit.h"

#include "platform/framework/Accelerator.h"
#include "platform/messages/CommandIds.h"
#include "platform/sound/TestAudioMixer.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

namespace guitest {

namespace {

// No GUI test reaches the machine's own volume: every binary with the kit has a recording mixer
// (Master and SW Synth, each with its volume and mute) until a test installs its own over it.
plat::RecordingAudioMixer g_recordingMixer;

} // namespace

// Number of TestDoc objects now in existence: the constructor adds one and the destructor takes
// one away, so a test can see whether a closed document was really deleted.
int TestDoc::alive = 0;

// Can be called repeatedly, and each Shell does so. The strings are set on every call, while the
// menus, accelerators and toolbar are registered on the first call only.
void RegisterTestResources() {
    static bool done = false;
    SetString(AFX_IDS_APP_TITLE, "Veltrino");
    SetString(kMainMenu, "Veltrino");
    // Seven fields separated by newlines, the first one empty. The fifth, ".MID", is the extension
    // that tells this template from the text one, whose fifth field is ".MID.TXT".
    SetString(kDocMenu,
              "\nVKTVeltrinoApp\nVKTVeltrinoApp\nMIDI files (*.MID)\n.MID\nVKTVeltrinoApp.Document\n"
              "VKTVeltrinoApp Document");
    SetString(kTextDocMenu, "\nVKTVeltrinoApp\nVKTVeltrinoApp\nMidi text files (*.MID.TXT)\n.MID.TXT\n"
                            "VKTVeltrinoApp.Document\nVKTVeltrinoApp Document");
    SetString(ID_PLAY, "Play the active MIDI file\nPlay");
    SetString(ID_FILE_OPEN, "Open an existing document\nOpen");
    if (done) {
        return;
    }
    done = true;
    const MenuTemplateItem bar{"", 0, MF_SEPARATOR, {}};
    const MenuTemplateItem window{"&Window",
                                  0,
                                  MF_POPUP,
                                  {{"&New Window", ID_WINDOW_NEW, 0, {}},
                                   {"&Cascade", ID_WINDOW_CASCADE, 0, {}},
                                   {"Tile &Horizontally", ID_WINDOW_TILE_HORZ, 0, {}},
                                   {"Tile &Vertically", ID_WINDOW_TILE_VERT, 0, {}},
                                   {"&Arrange Icons", ID_WINDOW_ARRANGE, 0, {}}}};
    RegisterMenuResource(kMainMenu, {{"&File",
                                      0,
                                      MF_POPUP,
                                      {{"&New\tCtrl+N", ID_FILE_NEW, 0, {}},
                                       {"&Open...\tCtrl+O", ID_FILE_OPEN, 0, {}},
                                       bar,
                                       {"Recent File", ID_FILE_MRU_FILE1, 0, {}},
                                       bar,
                                       {"E&xit", ID_APP_EXIT, 0, {}}}},
                                     window});
    // No class of the kit handles ID_NOBODY, so its item shows what becomes of a command without a
    // handler, unless a test adds one through Handle().
    RegisterMenuResource(
        kDocMenu,
        {{"&File",
          0,
          MF_POPUP,
          {{"&Open...\tCtrl+O", ID_FILE_OPEN, 0, {}},
           {"&Close", ID_FILE_CLOSE, 0, {}},
           bar,
           {"Recent File", ID_FILE_MRU_FILE1, 0, {}}}},
         {"MIDI",
          0,
          MF_POPUP,
          {{"Play...", ID_PLAY, 0, {}}, {"Follow score", ID_FOLLOW, 0, {}}, {"Nobody's", ID_NOBODY, 0, {}}}},
         {"&Bigger!", ID_BIGGER, 0, {}},
         window});
    RegisterMenuResource(kTextDocMenu, {{"&File", 0, MF_POPUP, {{"&Close", ID_FILE_CLOSE, 0, {}}}},
                                        {"Text", 0, MF_POPUP, {{"Follow score", ID_FOLLOW, 0, {}}}},
                                        window});
    RegisterMenuResource(
        kPopupMenu,
        {{"popup", 0, MF_POPUP, {{"Edit this event", ID_POPUP_CMD, 0, {}}, {"Nobody's", ID_NOBODY, 0, {}}}}});
    // The table has the main menu's id, as do the main frame's title string and toolbar, so one
    // number, 128, names them all.
    RegisterAcceleratorTable(kMainMenu, {{FVIRTKEY | FALT, 'B', ID_BIGGER},
                                         {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                                         {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW}});
    RegisterToolBarResource(kMainMenu,
                            ToolBarTemplate{16, 15, {ID_FILE_NEW, ID_FILE_OPEN, 0, ID_PLAY, ID_FOLLOW}});
}

// The handlers capture `this`, so they belong to this one view. `follow` starts as true: the item
// is checked at first, and the first ID_FOLLOW clears it.
TestView::TestView() {
    OnCommandId(ID_BIGGER, [this] { ++bigger; });
    OnCommandId(ID_POPUP_CMD, [this] { ++popupCommands; });
    OnCommandId(ID_FOLLOW, [this] { follow = !follow; });
    OnUpdateCommandId(ID_FOLLOW, [this](CmdUI* ui) { ui->SetCheck(follow ? 1 : 0); });
}

// Keeps only the last hint and a bare pointer to its object, which the view does not own. A test
// may compare the pointer, but may follow it only while the sender's object lives.
void TestView::OnUpdate(View*, LPARAM hint, Object* hintObject) {
    ++updates;
    lastHint = hint;
    lastObject = hintObject;
}

void TestView::OnActivateView(bool activate, View*, View*) {
    if (activate) {
        ++activations;
    }
}

TestDoc::TestDoc() {
    ++alive;
    // An empty handler: the document answers ID_PLAY, with no effect.
    OnCommandId(ID_PLAY, [] {});
}
TestDoc::~TestDoc() {
    --alive;
}

// Loading appends blocks of up to 64 bytes until a read returns 0, so with full reads 150 bytes
// arrive as 64, 64 and 22. Storing writes nothing.
void TestDoc::Serialize(Archive& ar) {
    if (ar.IsLoading()) {
        char block[64];
        while (UINT n = ar.Read(block, sizeof block)) {
            bytes.append(block, n);
        }
    }
}

int TestMain::OnCreate() {
    // The toolbar's buttons come from the resource registered under kMainMenu, so
    // RegisterTestResources must have run before. A result of -1 reports that creation failed.
    if (!toolBar.Create(this, TBSTYLE_FLAT | CBRS_TOP) || !toolBar.LoadToolBar(kMainMenu)) {
        return -1;
    }
    static const UINT indicators[] = {ID_SEPARATOR};
    if (!statusBar.Create(this) || !statusBar.SetIndicators(indicators, 1)) {
        return -1;
    }
    toolBar.SetWindowText("Veltrino");
    return 0;
}

// Records the command without calling the base class, so a test sees what was sent and the frame
// does not act on it.
bool TestMain::OnSysCommand(UINT nID, LPARAM) {
    sysCommands.push_back(nID);
    return true;
}

namespace {

// An empty maker gives a TestView. Otherwise only the view differs: documents and child frames
// stay TestDoc and TestChild, which ActiveChild relies on for its cast.
DocTemplate* MakeTemplate(UINT menuId, Shell::ViewMaker view) {
    if (!view) {
        return DocTemplate::Make<TestDoc, TestChild, TestView>(menuId);
    }
    return new DocTemplate(
        menuId, [] { return new TestDoc; }, [] { return new TestChild; }, std::move(view));
}

} // namespace

Shell::Shell(ViewMaker midView, ViewMaker textView) {
    // Comes first because the templates and LoadFrame below use these resources by id.
    RegisterTestResources();
    midTemplate = MakeTemplate(kDocMenu, std::move(midView));
    textTemplate = MakeTemplate(kTextDocMenu, std::move(textView));
    app.AddDocTemplate(midTemplate);
    app.AddDocTemplate(textTemplate);
    main = new TestMain;
    if (main->LoadFrame(kMainMenu)) {
        app.SetMainWnd(main);
        main->ShowWindow(SW_SHOW);
    } else {
        // The application has not been given this frame yet, so it is deleted here. `main` is then
        // null, and ActiveChild and ActiveView return null.
        delete main;
        main = nullptr;
    }
}

Shell::~Shell() {
    // Asks the application rather than `main`, so nothing is closed when the frame failed to load.
    // Documents are closed while the main frame still exists.
    if (app.GetMainWnd() != nullptr) {
        app.CloseAllDocuments();
        app.GetMainWnd()->DestroyWindow();
    }
    // The frames' windows are deleted later, as the event loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TestChild* Shell::ActiveChild() const {
    return main ? static_cast<TestChild*>(main->MDIGetActive()) : nullptr;
}

TestView* Shell::ActiveView() const {
    TestChild* child = ActiveChild();
    // The cast is checked because a view maker may have supplied another class of view.
    return child ? dynamic_cast<TestView*>(child->GetActiveView()) : nullptr;
}

View* Shell::Open(DocTemplate* docTemplate, const char* title) {
    // The empty path asks for a new document instead of one read from a file.
    Document* doc = docTemplate->OpenDocumentFile("");
    if (doc == nullptr || doc->GetViews().empty()) {
        return nullptr;
    }
    doc->SetTitle(title);
    return doc->GetViews().front();
}

HostDialog::HostDialog(int cx, int cy) {
    DialogTemplate host;
    host.id = kHostDialog;
    host.style = WS_POPUP;
    host.cx = cx;
    host.cy = cy;
    // The template must be registered before Create looks it up by id. The null parent makes the
    // dialog top-level.
    RegisterDialogTemplate(host);
    Create(kHostDialog, nullptr);
}

} // namespace guitest
