/*
 * Keeps a document, its views and the frames around them in step, and turns command ids into saves
 * and closes. A save runs from DoFileSave through DoSave, which asks for a path when there is
 * none, to OnSaveDocument; the path changes only after a successful store. OnCloseDocument empties
 * views_ by destroying frames, while closing_ stops the view-list notifications this causes from
 * starting a second close. With auto-delete on, closing the document or removing its last view
 * ends in delete this, so callers must not touch the document afterwards.
 */
#include "platform/framework/Document.h"

#include "platform/core/MessageBox.h"
#include "platform/core/StringTable.h"
#include "platform/framework/Application.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"

#include <algorithm>

namespace plat {

namespace {

String PromptText(UINT id, const char* fallback) {
    String text = LoadString(id);
    return text.IsEmpty() ? String(fallback) : text;
}

String ReplaceFirst(String text, const char* what, const String& with) {
    // For "Save changes to %1?" the marker is found at 16 and its two characters give way to the
    // name. Only the first marker is replaced, and text without one comes back unchanged.
    const int at = text.Find(what);
    if (at >= 0) {
        text.replace(static_cast<std::size_t>(at), std::char_traits<char>::length(what), with);
    }
    return text;
}

} // namespace

String AppTitle() {
    String title = LoadString(AFX_IDS_APP_TITLE);
    if (title.IsEmpty() && GetApp() != nullptr) {
        title = GetApp()->m_pszAppName;
    }
    return title;
}

Document::Document() {
    OnCommandId(ID_FILE_CLOSE, [this] {
        // A false answer, from Cancel or a failed save, leaves the document open. Nothing follows
        // OnCloseDocument, which may delete this.
        if (SaveModified()) {
            OnCloseDocument();
        }
    });
    OnCommandId(ID_FILE_SAVE, [this] { DoFileSave(); });
    OnCommandId(ID_FILE_SAVE_AS, [this] { DoSave(String(), true); });
}

Document::~Document() {
    // A document deleted while views still point to it leaves them without one.
    for (View* view : views_) {
        view->m_pDocument = nullptr;
    }
    if (template_ != nullptr) {
        template_->RemoveDocument(this);
    }
}

void Document::SetTitle(const String& title) {
    title_ = title;
    for (View* view : views_) {
        if (FrameWnd* frame = view->GetParentFrame()) {
            frame->OnUpdateFrameTitle(true);
        }
    }
}

void Document::SetPathName(const String& path, bool addToRecentFiles) {
    pathName_ = path;
    const auto slash = path.find_last_of('/');
    // "/home/a/song.mid" has its last slash at 7, so the title is "song.mid"; a path without a
    // slash becomes the title as a whole.
    SetTitle(slash == std::string::npos ? path : String(path.substr(slash + 1)));
    if (addToRecentFiles && GetApp() != nullptr) {
        GetApp()->AddToRecentFileList(path);
    }
}

void Document::AddView(View* view) {
    if (view == nullptr || std::find(views_.begin(), views_.end(), view) != views_.end()) {
        return;
    }
    if (view->m_pDocument != nullptr && view->m_pDocument != this) {
        // A view belongs to one document at a time. Leaving the old one may close and delete it if
        // this was its last view, so it is not used after this call.
        view->m_pDocument->RemoveView(view);
    }
    views_.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void Document::RemoveView(View* view) {
    const auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) {
        return;
    }
    views_.erase(it);
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void Document::UpdateAllViews(View* sender, LPARAM hint, Object* hintObject) {
    // A copy: an update may open or close views.
    const std::vector<View*> views = views_;
    for (View* view : views) {
        // The live list is searched by pointer value before each call, so a view removed by an
        // earlier update is skipped without being dereferenced. Views added meanwhile are not
        // called.
        if (view != sender && std::find(views_.begin(), views_.end(), view) != views_.end()) {
            view->OnUpdate(sender, hint, hintObject);
        }
    }
}

void Document::OnChangedViewList() {
    if (views_.empty() && autoDelete_ && !closing_) {
        OnCloseDocument();
        return;
    }
    for (View* view : views_) {
        if (FrameWnd* frame = view->GetParentFrame()) {
            frame->OnUpdateFrameTitle(true);
        }
    }
}

bool Document::OnNewDocument() {
    DeleteContents();
    pathName_.clear();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const String& path) {
    try {
        DiskFile file(path, DiskFile::modeRead);
        DeleteContents();
        SetModifiedFlag(true); // dirty while loading: a half-read document is never "unchanged"
        if (file.GetLength() != 0) {
            Archive archive(file, Archive::load);
            Serialize(archive);
        }
        file.Close();
    } catch (const std::exception& e) {
        ReportSaveLoadException(path, &e, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        // A failed load may have filled part of the document, so the contents are dropped again
        // and the flag set during loading is cleared.
        DeleteContents();
        SetModifiedFlag(false);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const String& path) {
    try {
        DiskFile file(path, DiskFile::modeWrite);
        try {
            Archive archive(file, Archive::store);
            Serialize(archive);
            file.Close();
        } catch (...) {
            // Whatever was thrown, not just a std::exception, the unfinished output is given up
            // before the error travels on.
            file.Abort();
            throw;
        }
    } catch (const std::exception& e) {
        ReportSaveLoadException(path, &e, true, AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void Document::OnCloseDocument() {
    if (closing_) {
        return;
    }
    closing_ = true;
    // Each frame's destruction removes its views from views_.
    while (!views_.empty()) {
        View* view = views_.front();
        FrameWnd* frame = view->GetParentFrame();
        // A frame already being destroyed would ignore another DestroyWindow and the loop would
        // never end, so its view is detached directly. The same is done for a view with no frame.
        if (frame != nullptr && !frame->IsBeingDestroyed()) {
            frame->DestroyWindow();
        } else {
            RemoveView(view);
        }
    }
    DeleteContents();
    if (autoDelete_) {
        delete this;
        return;
    }
    closing_ = false;
}

bool Document::CanCloseFrame(FrameWnd* frame) {
    for (View* view : views_) {
        FrameWnd* other = view->GetParentFrame();
        // Two views in the closing frame, such as splitter panes, do not count as another window.
        if (other != nullptr && other != frame) {
            return true; // another window still shows the document
        }
    }
    return SaveModified();
}

bool Document::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    String name = title_.IsEmpty() ? pathName_ : title_;
    const String text = ReplaceFirst(PromptText(AFX_IDP_ASK_TO_SAVE, "Save changes to %1?"), "%1", name);
    switch (MessageBox(NullHWND, text.c_str(), AppTitle().c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        // A cancelled Save As dialog also gives false here, so the caller's close is called off.
        return DoFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

void Document::Serialize(Archive&) {}

void Document::ReportSaveLoadException(const String& path, const std::exception* e, bool saving,
                                       UINT defaultPrompt) {
    String text;
    if (const auto* fe = dynamic_cast<const FileException*>(e)) {
        // An exception that names its file keeps its own report (a derived one may add to it).
        if (fe->FileName().IsEmpty()) {
            FileException copy = *fe;
            copy.SetFileName(path);
            text = copy.ErrorMessage();
        } else {
            text = fe->ErrorMessage();
        }
    } else if (const auto* pe = dynamic_cast<const Exception*>(e)) {
        text = pe->ErrorMessage();
    }
    // Still empty for exceptions of other kinds, or when ErrorMessage gave nothing.
    if (text.IsEmpty()) {
        text = PromptText(defaultPrompt, saving ? "Failed to save document." : "Failed to open document.");
    }
    MessageBox(NullHWND, text.c_str(), AppTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool Document::DoSave(const String& path, bool replace) {
    String target = path;
    if (target.IsEmpty()) {
        FileDialogRequest request;
        request.open = false;
        request.title = "Save As";
        request.initialPath = SaveAsInitialPath();
        if (template_ != nullptr) {
            const String filter = template_->GetDocString(DocTemplate::filterName);
            if (!filter.IsEmpty()) {
                request.filters.push_back(filter);
            }
            String ext = template_->GetDocString(DocTemplate::filterExt);
            if (!ext.empty() && ext.front() == '.') {
                // AddDefaultExtension puts in its own dot, so ".MID" must be passed on as "MID" to
                // avoid "song..MID".
                ext.erase(0, 1);
            }
            request.defaultExtension = ext;
        }
        if (!PromptFileName(request, target)) {
            return false;
        }
    }
    if (!OnSaveDocument(target)) {
        return false;
    }
    // With replace false the file is written and the modified flag cleared, but path, title and
    // recent-file list stay as they were.
    if (replace) {
        SetPathName(target);
    }
    return true;
}

String Document::SaveAsInitialPath() const {
    return pathName_.IsEmpty() ? title_ : pathName_;
}

bool Document::DoFileSave() {
    return DoSave(pathName_, true);
}

} // namespace plat
