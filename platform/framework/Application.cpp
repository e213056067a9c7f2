/*
 * Runs the program's main loop on Qt and ties together its main frame, document templates and
 * recent files. An event filter turns Qt key presses into MSG records for PreTranslateMessage,
 * which posted messages also reach through a hook; what it translates goes no further. Input, and
 * a message queue that has been emptied, restart a zero-interval timer whose ticks call OnIdle to
 * refresh the command UI. RunApplication gives the order: InitInstance, then Run if that
 * succeeded, and ExitInstance in either case.
 */
#include "platform/framework/Application.h"

#include "platform/core/MessageBox.h"
#include "platform/drawing/PrintSetup.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"
#include "platform/messages/KeyMapping.h"
#include "platform/messages/Messages.h"
#include "platform/messages/ModalBlocking.h"
#include "platform/messages/OwnerWindow.h"
#include "platform/messages/Thread.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace plat {

namespace {
// Set by the constructor and cleared by the destructor; the application is not owned here.
Application* current = nullptr;
} // namespace

Application* GetApp() {
    return current;
}

void Application::SetMainWnd(FrameWnd* frame) {
    m_pMainWnd = frame;
    // The messages layer keeps its own handle of the main window, so both change together; a null
    // frame clears both.
    SetMainWindowHandle(frame != nullptr ? frame->GetSafeHwnd() : NullHWND);
}

// Watches the application's events: input re-arms idle processing, and key presses go through
// the pre-dispatch hook first.
class AppEventFilter : public QObject {
public:
    explicit AppEventFilter(Application* app) : app_(app) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // The menu bar has the keyboard while the user moves across it (an item is current): its
        // keys (arrows, Enter, Escape, mnemonics) are the bar's own, as in a menu, never
        // accelerators.
        bool forMenuBar = false;
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            if (internal::IsBlockedByModalLoop(watched)) {
                // A window that a modal loop disables takes no keys: no accelerator, no menu
                // mnemonic, nothing for its widgets (Qt itself only refuses its mouse clicks and
                // the keys the window system sends, not those sent to its widgets directly, and
                // tries its shortcuts first). An accepted override keeps the shortcuts away.
                event->accept();
                return true;
            }
            const auto* bar = qobject_cast<QMenuBar*>(watched);
            forMenuBar = bar != nullptr && bar->activeAction() != nullptr;
        }
        switch (type) {
        case QEvent::ShortcutOverride: {
            // Qt offers a key press to its shortcuts (menu-bar and button mnemonics among them)
            // before the press itself is delivered, so an Alt key goes to PreTranslateMessage
            // here, first. A translated key is accepted: no shortcut fires and its press is
            // swallowed when it comes.
            auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers();
            const UINT vk = internal::VirtualKeyOf(key->key());
            // Keys without Alt are left for the KeyPress case, so they reach the hook once, there.
            // An open popup or an active menu bar keeps its Alt keys.
            if ((mods & Qt::AltModifier) == 0 || vk == 0 || QApplication::activePopupWidget() != nullptr ||
                forMenuBar) {
                return false;
            }
            app_->NoteMessage();
            // Must come before FilterKey: the message carries only Alt, and accelerator matching
            // asks GetKeyState for Shift and Ctrl.
            internal::SetKeyModifiers((mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0,
                                      true);
            offered_ = Offered{key->key(), mods, key->timestamp(), false};
            offered_.translated =
                app_->FilterKey(watched, WM_SYSKEYDOWN, vk, key->count(), key->isAutoRepeat(),
                                (mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0, true);
            offeredValid_ = true;
            if (offered_.translated) {
                key->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // A key that a widget ignores comes by again for each parent it propagates to; the
            // answer is the same each time (same key, same top-level window), and a translated
            // key is accepted here, which ends its propagation.
            app_->NoteMessage();
            auto* key = static_cast<QKeyEvent*>(event);
            const UINT vk = internal::VirtualKeyOf(key->key());
            const Qt::KeyboardModifiers mods = key->modifiers();
            const bool alt = (mods & Qt::AltModifier) != 0;
            // Stored before the early return below, so that releases and keys meant for menus keep
            // GetKeyState up to date as well.
            internal::SetKeyModifiers((mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0,
                                      alt);
            // Only presses become messages; a release goes on to its widget unfiltered.
            if (vk == 0 || QApplication::activePopupWidget() != nullptr || forMenuBar ||
                event->type() != QEvent::KeyPress) {
                return false;
            }
            if (offeredValid_ && offered_.key == key->key() && offered_.modifiers == mods &&
                offered_.timestamp == key->timestamp()) {
                // Already offered as a shortcut override: swallowed when it was translated, passed
                // on untouched otherwise.
                offeredValid_ = false;
                if (offered_.translated) {
                    key->accept();
                    return true;
                }
                return false;
            }
            offeredValid_ = false;
            // F10 counts as a system key even without Alt. The Alt flag still follows the real
            // key, so a plain F10 matches only accelerator entries without FALT.
            if (app_->FilterKey(watched, alt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, key->count(),
                                key->isAutoRepeat(), (mods & Qt::ShiftModifier) != 0,
                                (mods & Qt::ControlModifier) != 0, alt)) {
                key->accept();
                return true;
            }
            return false;
        }
        // These events only restart idle processing and are then delivered as usual. Mouse moves
        // are not among them, so hovering alone does not set off command UI updates.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
        case QEvent::Drop:
        case QEvent::WindowActivate:
            app_->NoteMessage();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The last Alt key offered as a shortcut override, with its answer. Key, modifiers and
    // timestamp together identify the press that follows; without this record the press would go
    // through FilterKey again and a translated command would run twice.
    struct Offered {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        quint64 timestamp = 0;
        bool translated = false;
    };
    Application* app_;
    Offered offered_;
    bool offeredValid_ = false;
};

struct Application::Impl {
    QTimer idleTimer;
    std::unique_ptr<AppEventFilter> filter;
    QEventLoop* loop = nullptr;
    // The receiver of the key now in FilterKey, null at other times. A QPointer, so it turns null
    // if the object is deleted meanwhile.
    QPointer<QObject> keyWidget;
    // A quit asked for while Run has no loop, for example from InitInstance.
    bool quitPosted = false;
    bool hooksSet = false;
};

Application::Application(const char* appName) : m_pszAppName(appName), impl_(std::make_unique<Impl>()) {
    current = this;
    // With interval 0 the timer fires once the event loop has dealt with its waiting events. After
    // NoteMessage the first tick calls OnIdle(0), which updates the command UI and returns true;
    // the second calls OnIdle(1), which returns false and stops the timer.
    impl_->idleTimer.setInterval(0);
    QObject::connect(&impl_->idleTimer, &QTimer::timeout, [this] {
        if (!OnIdle(idleCount_++)) {
            impl_->idleTimer.stop();
        }
    });
    // The filter can only be installed on an existing Qt application, so that one has to be
    // created first for keys to be translated.
    if (QCoreApplication::instance() != nullptr) {
        impl_->filter = std::make_unique<AppEventFilter>(this);
        QCoreApplication::instance()->installEventFilter(impl_->filter.get());
    }
    if (IsGuiThread()) {
        // Posted messages go through the pre-dispatch hook, and idle processing starts again
        // once the queue has been emptied.
        SetPreDispatchHook([this](const MSG& posted) {
            // PreTranslateMessage takes a message it may change, while the hook gets a const one.
            MSG copy = posted;
            return PreTranslateMessage(&copy);
        });
        SetQueueEmptyHook([this] { NoteMessage(); });
        impl_->hooksSet = true;
    }
    OnCommandId(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](UINT id) { OnOpenRecentFile(id); });
    OnUpdateCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](CmdUI* ui) {
        if (recentFiles_ == nullptr) {
            // Without a recent file list, the command is left to later handlers in the routing.
            ui->m_bContinueRouting = true;
            return;
        }
        if (ui->m_pMenu != nullptr) {
            recentFiles_->UpdateMenu(ui);
        } else {
            // Outside a menu there is no text to fill in, only a state: with 3 files listed, the
            // ids at offsets 0 to 2 are enabled and offset 3 is not.
            ui->Enable(static_cast<int>(ui->m_nID - ID_FILE_MRU_FILE1) < recentFiles_->GetCount());
        }
    });
    OnCommandId(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    OnCommandId(ID_APP_EXIT, [this] {
        if (m_pMainWnd != nullptr) {
            // Exit goes through the frame's own close handling; the loop is ended directly only
            // when there is no main frame.
            m_pMainWnd->OnClose();
        } else {
            PostQuitMessage(0);
        }
    });
}

Application::~Application() {
    // The filter, timer and hooks all call back into this object, so they are detached before the
    // documents and templates are torn down. The Qt application may already be gone, in which case
    // there is nothing to remove the filter from.
    if (impl_->filter && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(impl_->filter.get());
    }
    impl_->idleTimer.stop();
    if (impl_->hooksSet) {
        SetPreDispatchHook(nullptr);
        SetQueueEmptyHook(nullptr);
    }
    // Documents of the templates go before their templates.
    for (auto& t : templates_) {
        t->CloseAllDocuments();
    }
    templates_.clear();
    // An application constructed later may have taken the place, and then it stays current.
    if (current == this) {
        current = nullptr;
    }
}

int Application::ExitInstance() {
    if (recentFiles_ != nullptr) {
        recentFiles_->WriteList();
    }
    return exitCode_;
}

int Application::Run() {
    // A quit posted before the loop existed skips it altogether: after PostQuitMessage(3) in
    // InitInstance, Run goes straight to ExitInstance, which returns 3.
    if (!impl_->quitPosted) {
        QEventLoop loop;
        impl_->loop = &loop;
        // Starts idle processing at once, so the command UI gets its first update without waiting
        // for input.
        NoteMessage();
        exitCode_ = loop.exec();
        // The loop is a local object, so the pointer must not outlast this block; from here on
        // PostQuitMessage only sets the flag.
        impl_->loop = nullptr;
    }
    // Cleared so that an earlier quit does not end a later Run.
    impl_->quitPosted = false;
    impl_->idleTimer.stop();
    return ExitInstance();
}

void Application::PostQuitMessage(int code) {
    exitCode_ = code;
    if (impl_->loop != nullptr) {
        // Ends only the loop that Run started; a loop nested inside it has to return before Run
        // can.
        impl_->loop->exit(code);
    } else {
        impl_->quitPosted = true;
    }
}

void Application::NoteMessage() {
    // Reset even while the timer is running, so that input arriving between two ticks gets a fresh
    // UI update.
    idleCount_ = 0;
    if (!impl_->idleTimer.isActive()) {
        impl_->idleTimer.start();
    }
}

bool Application::IsIdleActive() const {
    return impl_->idleTimer.isActive();
}

bool Application::OnIdle(long count) {
    // The UI is updated only on the first pass after input, and not for a frame on its way out.
    if (count <= 0 && m_pMainWnd != nullptr && !m_pMainWnd->IsBeingDestroyed()) {
        m_pMainWnd->OnIdleUpdateCmdUI();
    }
    return count < 1;
}

// The two unnamed flags are Shift and Ctrl, which the message has no room for; they travel through
// SetKeyModifiers instead. `widget` must have been passed as a QObject pointer, because it is cast
// back from void to exactly that type.
bool Application::FilterKey(void* widget, UINT message, UINT vk, int repeat, bool autoRepeat, bool, bool,
                            bool alt) {
    impl_->keyWidget = static_cast<QObject*>(widget);
    MSG msg;
    msg.message = message;
    msg.wParam = vk;
    const LPARAM flags = (alt ? KF_ALTDOWN : 0) | (autoRepeat ? KF_REPEAT : 0);
    // The low word holds the repeat count, at least 1, and the high word the flags. The mask keeps
    // a large count out of the flags: a single Alt press gives 1 below and KF_ALTDOWN above, where
    // MatchAccelerator looks for it.
    msg.lParam = static_cast<LPARAM>((repeat < 1 ? 1 : repeat) & 0xFFFF) | (flags << 16);
    const bool translated = PreTranslateMessage(&msg);
    impl_->keyWidget = nullptr;
    return translated;
}

bool Application::PreTranslateMessage(MSG* msg) {
    if (m_pMainWnd == nullptr || m_pMainWnd->GetWidget() == nullptr) {
        return false;
    }
    // Posted messages arrive with no key widget, so the cast gives null and they pass on to the
    // main frame without the window check.
    auto* widget = qobject_cast<QWidget*>(impl_->keyWidget.data());
    if (widget != nullptr && widget->window() != m_pMainWnd->GetWidget()) {
        return false; // a key in another top-level window (a dialog) is its own business
    }
    return m_pMainWnd->PreTranslateMessage(msg);
}

void Application::AddDocTemplate(DocTemplate* docTemplate) {
    // The list takes ownership, so a template has to come from `new` and be added only once. The
    // order of adding matters too, as it settles ties in OpenDocumentFile.
    templates_.emplace_back(docTemplate);
}

Document* Application::OpenDocumentFile(const String& path) {
    const QFileInfo info(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
    // An existing file is named by its absolute path, so that a relative name and a full one reach
    // the templates alike. A path that does not exist is passed on as given.
    const String full = info.exists() ? String(info.absoluteFilePath().toLocal8Bit().toStdString()) : path;
    DocTemplate* best = nullptr;
    Document* open = nullptr;
    DocTemplate::Confidence bestMatch = DocTemplate::noAttempt;
    for (auto& t : templates_) {
        Document* match = nullptr;
        const DocTemplate::Confidence c = t->MatchDocType(full, match);
        // Strictly greater, so of two templates equally sure the one added first wins, and one
        // answering noAttempt is never chosen.
        if (c > bestMatch) {
            bestMatch = c;
            best = t.get();
            open = match;
        }
        if (c == DocTemplate::yesAlreadyOpen) {
            break;
        }
    }
    if (bestMatch == DocTemplate::yesAlreadyOpen && open != nullptr) {
        // An open document is returned as it is, not read again; its first view's frame is brought
        // forward when it has one.
        if (!open->GetViews().empty()) {
            if (FrameWnd* frame = open->GetViews().front()->GetParentFrame()) {
                frame->ActivateFrame();
            }
        }
        return open;
    }
    if (best == nullptr) {
        return nullptr;
    }
    return best->OpenDocumentFile(full);
}

bool Application::SaveAllModified() {
    for (auto& t : templates_) {
        // The first template that reports false ends the round: those after it are not asked,
        // while those before it may have saved already.
        if (!t->SaveAllModified()) {
            return false;
        }
    }
    return true;
}

void Application::CloseAllDocuments() {
    for (auto& t : templates_) {
        t->CloseAllDocuments();
    }
}

void Application::LoadStdProfileSettings(int maxRecentFiles, RecentFileStore* store) {
    // The default store belongs to the application. A store passed in stays the caller's, and it
    // must live as long as the list that reads and writes through it.
    if (store == nullptr) {
        ownStore_ = RecentFileStore::MakeDefault();
        store = ownStore_.get();
    }
    recentFiles_.reset();
    // With a maximum of 0 or less no list is made, and the recent file functions then do nothing.
    // Larger requests are cut to 16, so asking for 20 gives 16.
    if (maxRecentFiles > 0) {
        recentFiles_ =
            std::make_unique<RecentFileList>(ID_FILE_MRU_FILE1, std::min(maxRecentFiles, 16), store);
        recentFiles_->ReadList();
    }
}

void Application::AddToRecentFileList(const String& path) {
    if (recentFiles_ != nullptr) {
        recentFiles_->Add(path);
        // Written on every addition and not only in ExitInstance, so the list survives a run that
        // ends early.
        recentFiles_->WriteList();
    }
}

bool Application::DoPromptFileName(String& path, const String& title, bool open, DocTemplate* only) {
    FileDialogRequest request;
    request.open = open;
    request.title = title;
    for (auto& t : templates_) {
        // `only` narrows the choice to one template's filter; null offers the filters of all
        // templates that have a name for one.
        if (only != nullptr && t.get() != only) {
            continue;
        }
        const String filter = t->GetDocString(DocTemplate::filterName);
        if (!filter.IsEmpty()) {
            request.filters.push_back(filter);
        }
    }
    return PromptFileName(request, path);
}

void Application::OnFilePrintSetup() {
    DoPrintSetup(m_pMainWnd != nullptr ? m_pMainWnd->GetWidget() : nullptr);
}

void Application::OnFileOpen() {
    String path;
    if (DoPromptFileName(path, "Open", true, nullptr)) {
        OpenDocumentFile(path);
    }
}

bool Application::OnOpenRecentFile(UINT id) {
    if (recentFiles_ == nullptr) {
        return false;
    }
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    // The subtraction is unsigned, but the cast makes an id just below the range come out as -1,
    // which this test refuses.
    if (index < 0 || index >= recentFiles_->GetCount()) {
        return false;
    }
    // A copy, which stays valid whatever opening the document does to the list.
    const String path = (*recentFiles_)[index];
    if (OpenDocumentFile(path) == nullptr) {
        // Any failure to open drops the entry and saves the shortened list, even if the file still
        // exists.
        recentFiles_->Remove(index);
        recentFiles_->WriteList();
        return false;
    }
    return true;
}

void Application::ParseCommandLine(CommandLineInfo& info) {
    ParseCommandLineArguments(info, ProgramArguments());
}

int RunApplication(Application& app) {
    if (!app.InitInstance()) {
        // A failed start still runs ExitInstance, so the recent file list is written, but no event
        // loop is entered.
        return app.ExitInstance();
    }
    return app.Run();
}

} // namespace plat
