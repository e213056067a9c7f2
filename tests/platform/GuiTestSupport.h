// Shared pieces of the GUI layer's tests: an event-loop runner, a main frame with toolbar and
// status bar, a recording view and document, and the resources they are loaded from.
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

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <map>
#include <string>

namespace guitest {

using namespace plat;

// Runs the event loop until the condition holds or the time is up; returns the condition.
inline bool RunUntil(const std::function<bool()>& done, int ms = 2000) {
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
// ".MID.TXT" with menu 226).
struct Shell {
    Shell();
    ~Shell();
    TestChild* ActiveChild() const;
    TestView* ActiveView() const;
    TestApp app;
    TestMain* main = nullptr;
    DocTemplate* midTemplate = nullptr;
    DocTemplate* textTemplate = nullptr;
};

} // namespace guitest
