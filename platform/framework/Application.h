// The application object: start-up (InitInstance), the message loop with idle processing and a
// hook before each message is dispatched, exit (ExitInstance); the document templates, opening
// files, the recent-file list, and the application's own commands (File Open, the recent files,
// Exit).
//
// Idle processing keeps the framework's contract: once no message is waiting, OnIdle is called
// with 0, 1, 2, ... for as long as it returns true; after it returns false it is not called again
// until a new message (input, a posted message, a command) has been handled, and then the count
// starts again at 0. The base OnIdle updates the main frame's toolbars at count 0 and asks for no
// more time after that.
//
// There is one application object at a time (GetApp). GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/framework/Accelerator.h"
#include "platform/framework/CommandLineInfo.h"
#include "platform/framework/RecentFileList.h"
#include "platform/messages/CmdTarget.h"

#include <memory>
#include <vector>

namespace plat {

class DocTemplate;
class Document;
class FrameWnd;

class Application : public CmdTarget {
public:
    explicit Application(const char* appName = "Veltrino");
    ~Application() override;

    // Framework overridables.
    virtual bool InitInstance() { return true; }
    // The exit code.
    virtual int ExitInstance();
    // The message loop until the main frame is destroyed or PostQuitMessage; returns ExitInstance().
    virtual int Run();
    virtual bool OnIdle(long count);
    // Before a key message is dispatched: true when it was translated (and is not dispatched).
    // The base offers it to the frame the focus is in (the main frame for its child frames);
    // a key in another top-level window (a modeless dialog) is not translated.
    virtual bool PreTranslateMessage(MSG* msg);

    FrameWnd* GetMainWnd() const { return m_pMainWnd; }
    // The main frame also becomes the owner of the dialogs made with no owner.
    void SetMainWnd(FrameWnd* frame);

    // Templates added here are owned and searched by OpenDocumentFile.
    void AddDocTemplate(DocTemplate* docTemplate);
    const std::vector<std::unique_ptr<DocTemplate>>& GetDocTemplates() const { return templates_; }
    // Opens the file with the best template; a file already open activates its first view's frame.
    virtual Document* OpenDocumentFile(const String& path);
    bool SaveAllModified();
    void CloseAllDocuments();

    void SetRegistryKey(const String& maker) { maker_ = maker; }
    const String& GetRegistryKey() const { return maker_; }
    // Reads the recent-file list of maxRecentFiles entries (through store, or the default store
    // under the registry key and application name when null).
    void LoadStdProfileSettings(int maxRecentFiles = 4, RecentFileStore* store = nullptr);
    virtual void AddToRecentFileList(const String& path);
    RecentFileList* GetRecentFileList() const { return recentFiles_.get(); }

    // File > Open: the file dialog with the registered templates' filters.
    void OnFileOpen();
    // File > Print Setup: the set-up dialog on the printer that later print jobs use.
    void OnFilePrintSetup();
    bool DoPromptFileName(String& path, const String& title, bool open, DocTemplate* only);
    // A recent-file command: opens that file, or drops it from the list when it cannot be opened.
    bool OnOpenRecentFile(UINT id);

    // Hands each of the program's arguments (ProgramArguments) to info.ParseParam in order.
    void ParseCommandLine(CommandLineInfo& info);

    // Ends the message loop with the code.
    void PostQuitMessage(int code);
    // A message was handled: idle processing starts again from count 0.
    void NoteMessage();
    long GetIdleCount() const { return idleCount_; }
    bool IsIdleActive() const;

    const char* m_pszAppName;

private:
    friend class AppEventFilter;
    bool FilterKey(void* widget, UINT message, UINT vk, int repeat, bool autoRepeat, bool shift, bool ctrl,
                   bool alt);

    FrameWnd* m_pMainWnd = nullptr;
    std::vector<std::unique_ptr<DocTemplate>> templates_;
    String maker_;
    std::unique_ptr<RecentFileStore> ownStore_;
    std::unique_ptr<RecentFileList> recentFiles_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    long idleCount_ = 0;
    int exitCode_ = 0;
};

// The application object, null when there is none.
Application* GetApp();

// Runs the application: InitInstance, then (when it returned true) the message loop, then
// ExitInstance. Returns the exit code.
int RunApplication(Application& app);

} // namespace plat
