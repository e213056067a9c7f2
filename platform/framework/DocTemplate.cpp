/*
 * Builds a document, its frame and its view from three factories, and keeps a list of the
 * documents made. OpenDocumentFile drives the sequence: create and register the document, make the
 * frame around it, fill the document, then run the frame's first update. The list and each
 * document's template_ pointer refer to each other, so AddDocument and RemoveDocument change both
 * together.
 */
#include "platform/framework/DocTemplate.h"

#include "platform/core/StringTable.h"
#include "platform/framework/Application.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"

#include <algorithm>

namespace plat {

DocTemplate::DocTemplate(UINT resourceId, DocFactory newDocument, FrameFactory newFrame, ViewFactory newView)
    : resourceId_(resourceId), newDocument_(std::move(newDocument)), newFrame_(std::move(newFrame)),
      newView_(std::move(newView)) {
    menu_.LoadMenu(resourceId);
}

DocTemplate::~DocTemplate() {
    CloseAllDocuments();
    // Documents that outlive the template (auto-delete off) forget it.
    for (Document* doc : documents_) {
        doc->template_ = nullptr;
    }
}

String DocTemplate::GetDocString(DocStringIndex index) const {
    // The enumerator's value is the field's position in the string, so docName reads field 1 and
    // filterExt field 4; reordering the enum would break the lookup.
    return ExtractSubString(LoadString(resourceId_), static_cast<int>(index));
}

Document* DocTemplate::CreateNewDocument() {
    Document* doc = newDocument_ ? newDocument_() : nullptr;
    if (doc != nullptr) {
        AddDocument(doc);
    }
    return doc;
}

MDIChildWnd* DocTemplate::CreateNewFrame(Document* doc, FrameWnd* other) {
    // Frames are made only inside an MDI main frame; with no application, or another kind of main
    // window, the result is null.
    auto* main = GetApp() != nullptr ? dynamic_cast<MDIFrameWnd*>(GetApp()->GetMainWnd()) : nullptr;
    if (main == nullptr || !newFrame_) {
        return nullptr;
    }
    CreateContext context;
    context.newView = newView_;
    context.currentDoc = doc;
    context.newDocTemplate = this;
    context.lastFrame = other;
    MDIChildWnd* frame = newFrame_();
    frame->SetSharedMenu(menu_);
    if (!frame->LoadFrame(resourceId_, FWS_ADDTOTITLE, main, &context)) {
        return nullptr; // LoadFrame has destroyed the frame
    }
    return frame;
}

void DocTemplate::InitialUpdateFrame(FrameWnd* frame, Document* doc, bool makeVisible) {
    frame->InitialUpdateFrame(doc, makeVisible);
}

Document* DocTemplate::OpenDocumentFile(const String& path, bool makeVisible) {
    Document* doc = CreateNewDocument();
    if (doc == nullptr) {
        return nullptr;
    }
    // The document must not close itself while its first frame is being made.
    const bool autoDelete = doc->GetAutoDelete();
    doc->SetAutoDelete(false);
    MDIChildWnd* frame = CreateNewFrame(doc, nullptr);
    // Restored before the document is filled, because the failure paths below count on the frame's
    // destruction to close it.
    doc->SetAutoDelete(autoDelete);
    if (frame == nullptr) {
        // With no frame there is no view whose removal could close the document, so it is deleted
        // directly.
        delete doc;
        return nullptr;
    }
    if (path.IsEmpty()) {
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow();
            return nullptr;
        }
        const String name = GetDocString(docName);
        doc->SetTitle(name.IsEmpty() ? String("Untitled") : name);
    } else {
        if (!doc->OnOpenDocument(path)) {
            // Destroying the frame removes the last view, which closes the document.
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(path);
    }
    // Comes last so that the views' first update finds the document already filled and titled.
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

DocTemplate::Confidence DocTemplate::MatchDocType(const String& path, Document*& match) {
    match = nullptr;
    for (Document* doc : documents_) {
        if (doc->GetPathName() == path) {
            match = doc;
            return yesAlreadyOpen;
        }
    }
    const String ext = GetDocString(filterExt);
    // An empty extension would match every path, and the length check keeps the subtraction from
    // wrapping. For "song.mid" and ".MID", 8 - 4 gives the tail ".mid", which matches.
    if (!ext.IsEmpty() && path.size() >= ext.size() &&
        String(path.substr(path.size() - ext.size())).CompareNoCase(ext) == 0) {
        return yesAttemptNative;
    }
    return maybeAttemptForeign;
}

void DocTemplate::AddDocument(Document* doc) {
    if (std::find(documents_.begin(), documents_.end(), doc) == documents_.end()) {
        documents_.push_back(doc);
        doc->template_ = this;
    }
}

void DocTemplate::RemoveDocument(Document* doc) {
    documents_.erase(std::remove(documents_.begin(), documents_.end(), doc), documents_.end());
    // The document may have been added to another template since; that newer link must survive.
    if (doc->template_ == this) {
        doc->template_ = nullptr;
    }
}

bool DocTemplate::SaveAllModified() {
    // Iterates over a copy, as saving may alter the list. The first refusal ends the loop, leaving
    // later documents unasked.
    const std::vector<Document*> docs = documents_;
    for (Document* doc : docs) {
        if (!doc->SaveModified()) {
            return false;
        }
    }
    return true;
}

void DocTemplate::CloseAllDocuments() {
    // OnCloseDocument takes each document off the list (or the document refuses to go and is
    // left alone: the copy keeps this loop finite).
    const std::vector<Document*> docs = documents_;
    for (Document* doc : docs) {
        // Closing one document may remove others, so a copied pointer is used only while it is
        // still listed.
        if (std::find(documents_.begin(), documents_.end(), doc) != documents_.end()) {
            doc->OnCloseDocument();
        }
    }
}

bool DocTemplate::OnCmdMsg(UINT id, int code, CmdUI* pCmdUI) {
    // The template's own map, then the application's document manager has nothing more.
    return DispatchOwn(id, code, pCmdUI);
}

} // namespace plat
