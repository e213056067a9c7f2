// The framework's document: a path and a title, a modified flag, the list of its views, and the
// open and save paths through an Archive. It needs no window: a document can be created, opened,
// saved and given views in a test without any frame.
//
// Lifecycle: a DocTemplate creates it; OnOpenDocument reads it; views attach with AddView and
// detach with RemoveView (each change calls OnChangedViewList, which closes a document that has
// no view left). OnCloseDocument destroys the document's frames and then, while auto-delete is
// on (the default), the document itself. GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/framework/Archive.h"
#include "platform/framework/Object.h"
#include "platform/messages/CmdTarget.h"

#include <exception>
#include <vector>

namespace plat {

class DocTemplate;
class FrameWnd;
class View;

// Framework prompts used by the open and save paths (string table ids; the layer has texts of
// its own for those the table lacks).
inline constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF105;
inline constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF106;
inline constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF107;
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

class Document : public CmdTarget {
public:
    Document();
    ~Document() override;

    const String& GetTitle() const { return title_; }
    virtual void SetTitle(const String& title);
    const String& GetPathName() const { return pathName_; }
    // Stores the path; the title becomes its last element. addToRecentFiles puts the path at the
    // top of the application's recent-file list (when there is an application).
    virtual void SetPathName(const String& path, bool addToRecentFiles = true);

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    DocTemplate* GetDocTemplate() const { return template_; }
    bool GetAutoDelete() const { return autoDelete_; }
    void SetAutoDelete(bool on) { autoDelete_ = on; }

    // The views, in the order they were added.
    const std::vector<View*>& GetViews() const { return views_; }
    void AddView(View* view);
    void RemoveView(View* view);
    // Calls OnUpdate(sender, hint, hintObject) of every view except the sender.
    void UpdateAllViews(View* sender, LPARAM hint = 0, Object* hintObject = nullptr);

    // Framework overridables.
    // A fresh document: contents deleted, no path, not modified. True.
    virtual bool OnNewDocument();
    // Opens the file and, unless it is empty, has Serialize load it. A failure (a FileException
    // or any other exception from Serialize) is reported through ReportSaveLoadException and
    // gives false. An empty file is accepted without calling Serialize.
    virtual bool OnOpenDocument(const String& path);
    // Has Serialize store the document into a temporary beside the file, which replaces the file
    // only when the store succeeded: a failed save never empties or truncates the file on disk.
    virtual bool OnSaveDocument(const String& path);
    // Destroys every frame that shows the document, deletes the contents and, with auto-delete,
    // the document itself.
    virtual void OnCloseDocument();
    // Whether the frame may close: yes while another frame shows the document, else SaveModified.
    virtual bool CanCloseFrame(FrameWnd* frame);
    // Asks "Save changes to <title>?" when modified: Yes saves (false when that fails), No gives
    // true, Cancel false.
    virtual bool SaveModified();
    // A view was added or removed: with no view left and auto-delete on, the document closes.
    virtual void OnChangedViewList();
    virtual void DeleteContents() {}
    virtual void Serialize(Archive& archive);
    // Reports a failed open or save: a FileException's own text (with the path as its file name
    // when it has none), a plat::Exception's text, or the default prompt.
    virtual void ReportSaveLoadException(const String& path, const std::exception* e, bool saving,
                                         UINT defaultPrompt);

    // Save to the path; an empty path asks for one (Save As). replace makes it the document's path.
    bool DoSave(const String& path, bool replace = true);
    virtual bool DoFileSave();
    // The file the Save As dialog proposes: the document's path, or its title when it has none.
    virtual String SaveAsInitialPath() const;

private:
    friend class DocTemplate;
    String title_;
    String pathName_;
    bool modified_ = false;
    bool autoDelete_ = true;
    bool closing_ = false;
    DocTemplate* template_ = nullptr;
    std::vector<View*> views_;
};

// The application's title for captions (string AFX_IDS_APP_TITLE, else the application's name).
String AppTitle();

} // namespace plat
