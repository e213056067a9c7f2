// The GUI tests' kit, shared by every GUI test folder: the event-loop runners, the type a test's
// receiver records messages in, the menus, strings, accelerators and toolbar of a small program,
// its application, main frame (toolbar and status bar), child frames, documents and views, and
// a shell that sets them up with the two document templates. GUI thread only.
#pragma once

#include "platform/core/StringTable.h"
#include "platform/framework/Application.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Menu.h"
#include "platform/framework/StatusBarCtrl.h"
#include "platform/framework/ToolBar.h"
#include "platform/framework/View.h"
#include "platform/messages/Messages.h"
#include "platform/windows/Dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace guitest {

using namespace plat;

// Runs the event loop (which also wakes on the layer's message queues) until the condition holds
// or the time is up; returns the condition.
inline bool RunUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

inline void RunFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Runs only the layer's posted messages of this thread (the tests with threads keep Qt's event
// loop out) until done() holds, failing the test after two seconds; then what is left of them.
template <class Done> void RunPostedUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        ProcessPostedMessages();
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "timed out";
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ProcessPostedMessages();
}

// One message as a test's receiver saw it. `receiver` is the test's label for the receiver: its
// handle, or its own number when several receivers write one log. Equality leaves out the thread.
struct RecordedMessage {
    std::int64_t receiver;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::thread::id thread;
    bool operator==(const RecordedMessage& o) const {
        return receiver == o.receiver && message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

// Ids of the test resources.
inline constexpr UINT kMainMenu = 128;
inline constexpr UINT kDocMenu = 171;
inline constexpr UINT kTextDocMenu = 226;
inline constexpr UINT kPopupMenu = 183;
inline constexpr UINT ID_PLAY = 32902;
inline constexpr UINT ID_BIGGER = 32784;
inline constexpr UINT ID_FOLLOW = 32852;
inline constexpr UINT ID_NOBODY = 32900;
inline constexpr UINT ID_POPUP_CMD = 32901;

void RegisterTestResources();

// Every handler call, by target name.
using CallLog = std::vector<std::string>;

class TestView : public View {
public:
    TestView();
    void OnUpdate(View* sender, LPARAM hint, Object* hintObject) override;
    void OnActivateView(bool activate, View* activateView, View* deactiveView) override;
    void OnSysKeyDown(UINT nChar, UINT, UINT) override { sysKeys.push_back(nChar); }
    void Handle(UINT id, CallLog* log) {
        OnCommandId(id, [log] { log->push_back("view"); });
    }
    int updates = 0;
    LPARAM lastHint = -1;
    Object* lastObject = nullptr;
    int activations = 0;
    int bigger = 0;
    int popupCommands = 0;
    bool follow = true;
    std::vector<UINT> sysKeys;
};

class TestDoc : public Document {
public:
    TestDoc();
    ~TestDoc() override;
    void Serialize(Archive& ar) override;
    void Handle(UINT id, CallLog* log) {
        OnCommandId(id, [log] { log->push_back("document"); });
    }
    std::string bytes;
    static int alive;
};

class TestChild : public MDIChildWnd {
public:
    void Handle(UINT id, CallLog* log) {
        OnCommandId(id, [log] { log->push_back("frame"); });
    }
};

class TestMain : public MDIFrameWnd {
public:
    int OnCreate() override;
    bool OnSysCommand(UINT nID, LPARAM lParam) override;
    void Handle(UINT id, CallLog* log) {
        OnCommandId(id, [log] { log->push_back("main frame"); });
    }
    ToolBar toolBar;
    StatusBarCtrl statusBar;
    std::vector<UINT> sysCommands;
};

class TestApp : public Application {
public:
    void Handle(UINT id, CallLog* log) {
        OnCommandId(id, [log] { log->push_back("application"); });
    }
};

// An application with a main frame and the two registered templates (".MID" with menu 171,
// ".MID.TXT" with menu 226); their documents are TestDocs in TestChild frames, their views
// TestViews unless the shell is given a view maker for each template.
struct Shell {
    using ViewMaker = std::function<View*()>;
    Shell(ViewMaker midView = {}, ViewMaker textView = {});
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
    TestChild* ActiveChild() const;
    // The active child's view when it is a TestView, else null.
    TestView* ActiveView() const;
    // A new, empty document of the template, titled `title`; returns its first view or null.
    View* Open(DocTemplate* docTemplate, const char* title);
    TestApp app;
    TestMain* main = nullptr;
    DocTemplate* midTemplate = nullptr;
    DocTemplate* textTemplate = nullptr;
};

// A plain, empty top-level dialog of cx x cy dialog units (template kHostDialog) to create child
// dialogs in; its window exists from construction.
inline constexpr UINT kHostDialog = 60000;
class HostDialog : public Dialog {
public:
    HostDialog(int cx, int cy);
};

} // namespace guitest
