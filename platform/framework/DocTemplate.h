// Document templates: a resource id (its strings, its menu), and the document, frame and view
// classes to make. A registered template is added to the application (File > Open, the recent
// files, dropped files and the command line find it by the file's ending); a private one is kept
// by the program to open further windows of a document. GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/framework/Menu.h"
#include "platform/messages/CmdTarget.h"

#include <functional>
#include <vector>

namespace plat {

class Document;
class FrameWnd;
class MDIChildWnd;
class View;

class DocTemplate : public CmdTarget {
public:
    // The fields of the template's string, separated by "\n".
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    using DocFactory = std::function<Document*()>;
    using FrameFactory = std::function<MDIChildWnd*()>;
    using ViewFactory = std::function<View*()>;

    DocTemplate(UINT resourceId, DocFactory newDocument, FrameFactory newFrame, ViewFactory newView);
    ~DocTemplate() override;

    template <class D, class F, class V> static DocTemplate* Make(UINT resourceId) {
        return new DocTemplate(
            resourceId, [] { return new D; }, [] { return new F; }, [] { return new V; });
    }

    UINT GetResourceId() const { return resourceId_; }
    // A field of string resourceId (empty when absent).
    String GetDocString(DocStringIndex index) const;
    // The template's menu (menu resource resourceId), null when there is none: its frames keep
    // whatever menu bar is showing.
    const Menu& GetSharedMenu() const { return menu_; }

    Document* CreateNewDocument();
    // A frame with a new view of the document, inside the application's main frame. Null (with
    // nothing left behind) when the frame cannot be made.
    MDIChildWnd* CreateNewFrame(Document* doc, FrameWnd* other);
    void InitialUpdateFrame(FrameWnd* frame, Document* doc, bool makeVisible = true);
    // Opens the file in a new document with its frame; null when the document cannot be read
    // (the document has reported why). An empty path makes a new, empty document.
    virtual Document* OpenDocumentFile(const String& path, bool makeVisible = true);

    // How well the file suits the template: the file ends with the template's extension (case
    // ignored), or a document of the template already has that path.
    virtual Confidence MatchDocType(const String& path, Document*& match);

    const std::vector<Document*>& GetDocuments() const { return documents_; }
    void AddDocument(Document* doc);
    void RemoveDocument(Document* doc);
    bool SaveAllModified();
    void CloseAllDocuments();

    // Routing goes from a document to its template.
    bool OnCmdMsg(UINT id, int code, CmdUI* pCmdUI) override;

private:
    UINT resourceId_;
    DocFactory newDocument_;
    FrameFactory newFrame_;
    ViewFactory newView_;
    Menu menu_;
    std::vector<Document*> documents_;
};

} // namespace plat
