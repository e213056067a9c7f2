// The frame test shell: the program's frames set up as start-up makes them, for the frame and command tests.
#include "support/program/FrameTestShell.h"

#include "playback/MidiInOut.h"
#include "resources/VKTAccelerators.h"
#include "resources/VKTBinaryResources.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTMenus.h"
#include "resources/VKTStringTable.h"
#include "resources/VKTToolBar.h"

#include "platform/messages/Messages.h"
#include "platform/messages/WindowMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <fstream>

namespace frametest {

// Brings up the program's frames inside a test and takes them down again, with a plain view in
// each document window. Shell's constructor fills the resource tables, adds the templates, loads
// the main frame and then gives its window to the MIDI layer; the destructor stops playing, closes
// the documents and destroys the window before it releases the MIDI devices. In between, Open and
// Command handle the posted messages before they return, so a test sees the results at once. This
// constructor binds command 32782 to a counter that shows whether the command reached the view.
TrackNamesView::TrackNamesView() {
    OnCommandId(32782, [this] { ++deletes; });
}

void TrackNamesView::OnInitialUpdate() {
    plat::View::OnInitialUpdate();
    // A view without a frame or a document leaves the caption alone.
    if (GetParentFrame() != nullptr && GetDocument() != nullptr) {
        GetParentFrame()->SetWindowText(GetDocument()->GetTitle() + " -- Track Names");
    }
}

void TrackNamesView::OnUpdate(plat::View* sender, plat::LPARAM hint, plat::Object* hintObject) {
    // This hint is a question, not a change: the sender passes a pointer to a counter and each
    // such view adds one. The cast relies on the hint to tell the object's type, so it must stay
    // behind this test.
    if (hint == VKT_HINT_COUNTARRANGEVIEWS) {
        ++*static_cast<VKT_ArrangeViewInfo*>(hintObject)->pNArrangeViews;
        return;
    }
    plat::View::OnUpdate(sender, hint, hintObject);
}

vkt_test::Bytes LongPiece() {
    // The times are deltas. The note lasts 96 * 60 = 5760 ticks, or 60 quarter notes of 500000
    // microseconds, which makes 30 seconds.
    return vkt_test::SmfBuilder(1, 96)
        .Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, 4, 2).EndOfTrack(0))
        .Track(vkt_test::TrackBuilder()
                   .TrackName(0, "Piano")
                   .NoteOn(0, 0, 60, 64)
                   .NoteOff(96 * 60, 0, 60)
                   .EndOfTrack(0))
        .Build();
}

namespace {

plat::DocTemplate* MakeDocumentTemplate(plat::UINT resourceId,
                                        std::function<VKTVeltrinoDoc*()> makeDocument) {
    // An empty function means the program's own document class. Calling it empty would throw, so
    // the default is set before the template captures it.
    if (!makeDocument) {
        makeDocument = [] { return new VKTVeltrinoDoc; };
    }
    // The factory is captured by value because the template calls it long after this function has
    // returned.
    return new plat::DocTemplate(
        resourceId, [makeDocument] { return makeDocument(); }, [] { return new VKTCChildFrame; },
        [] { return new TrackNamesView; });
}

} // namespace

// Members are built in the order of their declaration, so the test profile, message boxes, MIDI
// recorder and timers are in place before app is constructed, and they are destroyed after it.
Shell::Shell(std::vector<plat::RecordingDevice> devices, std::function<VKTVeltrinoDoc*()> makeDocument)
    : recording(std::move(devices)) {
    VKT_FillStringTable();
    VKTRegisterMenus();
    VKTRegisterAccelerators();
    VKTRegisterToolBar();
    VKTRegisterIcon();
    midTemplate = MakeDocumentTemplate(171, makeDocument);
    app.AddDocTemplate(midTemplate);
    textTemplate = MakeDocumentTemplate(226, makeDocument);
    app.AddDocTemplate(textTemplate);
    // The private templates of the information windows, and their dialogs.
    app.VKTCreateDocTemplatesForHexAndTrackListings();
    app.VKTCreateSummaryViewTemplates();
    app.VKTMakeDocTemplateForVKTScoreView();
    VKTRegisterDialogTemplates();
    // The music font, which the first score installs.
    VKTRegisterBinaryResources();
    main = new VKTCMainFrame;
    if (!main->LoadFrame(128, plat::FWS_ADDTOTITLE)) {
        // A constructor cannot use the fatal ASSERT macros, which return from a void function, so
        // the failure is recorded and main is left null. ActiveChild allows for that; Command and
        // BarPopup need a loaded frame.
        ADD_FAILURE() << "the main frame did not load";
        main = nullptr;
        return;
    }
    app.SetMainWnd(main);
    // The MIDI layer is given the window handle, so the frame must have been loaded by now.
    VKT_MidiInOut::init(main->GetSafeHwnd());
    VKTVeltrinoApp::VKTSetMidiInOutAppServices();
    app.VKTDialogFont.CreatePointFont(80, "MS Sans Serif");
    main->DragAcceptFiles(true);
    // Popups count from 0, so this is the third one on the bar.
    plat::Menu devicesPopup = main->GetMenu()->GetSubMenu(2);
    VKT_MidiInOut::VKTPutMidiOutDevicesInMenu(&devicesPopup);
    plat::Menu* systemMenu = main->GetSystemMenu();
    systemMenu->AppendMenu(plat::MF_SEPARATOR);
    systemMenu->AppendMenu(plat::MF_STRING, VKT_IDM_RESUMEPLAYING, "Resume playing");
    systemMenu->AppendMenu(plat::MF_STRING, VKT_IDM_STOPPLAYINGANDMINIMISE, "Stop playing and minimise");
    main->ShowWindow(plat::SW_SHOW);
}

Shell::~Shell() {
    // Playing is stopped first, so that no document is closed in the middle of it.
    VKTVeltrinoDoc* playing = VKTVeltrinoDoc::VKTGetDocNowPlaying();
    if (playing != nullptr) {
        playing->VKT_StopPlaying(false);
    }
    app.CloseAllDocuments();
    if (app.GetMainWnd() != nullptr) {
        app.GetMainWnd()->DestroyWindow();
    }
    // Messages posted while closing are handled while app and the other members still exist.
    plat::ProcessPostedMessages();
    // Qt holds back deleteLater until control returns to an event loop. Sending those events by
    // hand deletes the objects now and not during a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VKT_MidiInOut::VKTExitMidiOutDevices();
    // Empty services replace the ones set by the constructor, so that calls from the MIDI layer do
    // not reach an application that is gone.
    VKT_MidiInOut::SetAppServices({});
}

std::string Shell::Write(const std::string& name, const vkt_test::Bytes& bytes) const {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

VKTVeltrinoDoc* Shell::Open(const std::string& path) {
    // The cast gives null both when opening fails and when the document is of another class.
    auto* doc = dynamic_cast<VKTVeltrinoDoc*>(app.OpenDocumentFile(path));
    plat::ProcessPostedMessages();
    return doc;
}

VKTCChildFrame* Shell::ActiveChild() const {
    return main != nullptr ? dynamic_cast<VKTCChildFrame*>(main->MDIGetActive()) : nullptr;
}

void Shell::Command(plat::UINT id) {
    // The command goes through the queue, as from a menu, and the next line runs it before this
    // method returns.
    plat::PostMessage(main->GetSafeHwnd(), plat::WM_COMMAND, id, 0);
    plat::ProcessPostedMessages();
}

plat::Menu Shell::BarPopup(const char* title) const {
    const plat::Menu* bar = main->GetMenu();
    // Only the titles on the bar itself are compared, not the items inside the popups, and the
    // first match wins.
    for (int i = 0; i < bar->GetMenuItemCount(); ++i) {
        if (bar->GetMenuString(static_cast<plat::UINT>(i), plat::MF_BYPOSITION) == title) {
            return bar->GetSubMenu(i);
        }
    }
    return plat::Menu();
}

} // namespace frametest
