// Arrange views in a real main frame for the tests: the menus, the ".MID" template, named-track fixtures,
// mouse input.
#include "ArrangeViewTestSupport.h"

#include "platform/core/Clipboard.h"
#include "platform/framework/View.h"
#include "platform/messages/Messages.h"
#include "platform/messages/WindowMessages.h"
#include "resources/VKTMenus.h"
#include "support/GuiTestKit.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace vkt_test {

// Builds MIDI files in memory and shows them in arrange views inside a real main frame, then
// drives those views with mouse events and copies. An ArrangeShell must exist first: its
// constructor registers the menus and the document template that Open and NewWindow rely on, and
// its destructor closes the documents. Open and NewWindow run the message queues before they
// return a view, so that posted work has been handled by the time a test uses it. The free helpers
// keep no state and work on the view or document passed in.
Bytes NamedTracks(const std::vector<std::string>& names, const std::vector<bool>& withNotes) {
    SmfBuilder smf(1, 96);
    for (std::size_t t = 0; t < names.size(); ++t) {
        TrackBuilder track;
        if (!names[t].empty()) {
            track.TrackName(0, names[t]);
        }
        if (t == 0) {
            track.Tempo(0, 500000).TimeSignature(0, 4, 2);
        }
        // withNotes is indexed without a check, so it needs an entry for each name. The remainder
        // keeps channels within 0 to 8: track 10 plays on channel 1 at pitch 70.
        if (withNotes[t]) {
            track.NoteOn(0, static_cast<int>(t % 9), 60 + static_cast<int>(t), 90)
                .NoteOff(96, static_cast<int>(t % 9), 60 + static_cast<int>(t));
        }
        // These are deltas: 384 ticks at 96 per quarter make one 4/4 bar. Track 0 ends at 384
        // without a note, and at 96 + 384 = 480 with one.
        track.EndOfTrack(t == 0 ? 384 : 0);
        smf.Track(track);
    }
    return smf.Build();
}

std::string TrackNames(const VKTVeltrinoDoc& doc) {
    std::string out;
    for (int t = 0; t < doc.VKTGetNDocTracks__int16(); ++t) {
        const char* name = doc.GetDocTrackName(t);
        if (t > 0) {
            out += ' ';
        }
        out += name != nullptr && *name != '\0' ? name : "-";
    }
    return out;
}

ArrangeShell::ArrangeShell(ViewMaker viewMaker) {
    VKTRegisterMenus();
    if (!viewMaker) {
        viewMaker = [] { return new VKTArrangeView; };
    }
    template_ = new plat::DocTemplate(
        171, [] { return new VKTVeltrinoDoc; }, [] { return new plat::MDIChildWnd; }, std::move(viewMaker));
    env_.App().AddDocTemplate(template_);
    main_ = new plat::MDIFrameWnd;
    if (!main_->LoadFrame(128)) {
        delete main_;
        main_ = nullptr;
        return;
    }
    env_.App().SetMainWnd(main_);
    main_->GetWidget()->resize(1024, 720);
    main_->ShowWindow(plat::SW_SHOW);
}

ArrangeShell::~ArrangeShell() {
    // The main window is unset when LoadFrame failed in the constructor. Otherwise the documents
    // close while their frames still have a parent window.
    if (env_.App().GetMainWnd() != nullptr) {
        env_.App().CloseAllDocuments();
        env_.App().GetMainWnd()->DestroyWindow();
        env_.App().SetMainWnd(nullptr);
    }
    plat::ProcessPostedMessages();
    // Qt keeps deleteLater objects until an event loop takes them up, so they are deleted here by
    // an explicit send.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

plat::View* ArrangeShell::Open(const std::string& name, const Bytes& bytes) {
    plat::Document* doc = env_.App().OpenDocumentFile(env_.Write(name, bytes));
    if (doc == nullptr || doc->GetViews().empty()) {
        return nullptr;
    }
    plat::ProcessPostedMessages();
    guitest::RunFor(20);
    return doc->GetViews().front();
}

plat::View* ArrangeShell::NewWindow(plat::Document* doc) {
    plat::MDIChildWnd* frame = template_->CreateNewFrame(doc, nullptr);
    if (frame == nullptr) {
        return nullptr;
    }
    template_->InitialUpdateFrame(frame, doc);
    guitest::RunFor(20);
    return frame->GetActiveView();
}

void ArrangeShell::SizeView(plat::View* view, int cx, int cy) {
    QWidget* frame = view->GetParentFrame()->GetWidget();
    const QSize client = view->GetClientWidget()->size();
    // Grows the frame by what the client area lacks: a 320 wide frame with a 300 wide client and
    // cx 400 becomes 320 + 400 - 300 = 420.
    frame->resize(frame->width() + cx - client.width(), frame->height() + cy - client.height());
    guitest::RunFor(30);
}

void Mouse(plat::View* view, QEvent::Type type, plat::Point point, Qt::MouseButton button) {
    QWidget* client = view->GetClientWidget();
    const QPointF local(point.x, point.y);
    // Qt's convention: a released button is no longer among those held, while a move names no
    // button of its own but still reports the held one.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, client->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &event);
}

std::string CopiedText(VKTTextScrollView* view) {
    view->VKTCopySelectionToClipboard();
    plat::OpenClipboard();
    std::string text = plat::GetClipboardText();
    plat::CloseClipboard();
    // Trailing NULs would make the text differ from a plain string literal in a comparison.
    while (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    return text;
}

} // namespace vkt_test
