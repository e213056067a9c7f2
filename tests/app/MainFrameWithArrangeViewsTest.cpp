// The main frame with the program's own document windows: the ".MID" template shows each document
// in an arrange view in the program's child frame, over menu 171. The child captions, the Window
// popup, the document's life with its arrange views, and a picture of the whole window with two
// files open, tracks marked in one and a Play button pressed in the other.
#include "app/VKTArrangeView.h"
#include "app/VKTCChildFrame.h"
#include "app/VKTCMainFrame.h"
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTToggleButton.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/FileDialog.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/Messages.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/messages/WindowMessages.h"
#include "platform/sound/TestMidiOut.h"
#include "platform/windows/Button.h"
#include "playback/MidiInOut.h"
#include "resources/VKTAccelerators.h"
#include "resources/VKTBinaryResources.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTMenus.h"
#include "resources/VKTStringTable.h"
#include "resources/VKTToolBar.h"
#include "score/VKTScoreView.h"
#include "support/Screenshots.h"
#include "support/SmfBuilder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Point;
using plat::ProcessPostedMessages;

// Keeps handling events for the whole time given, even when nothing is pending. It suits effects
// that have no condition to wait for; SpinUntil is for those that have one.
void Spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Tests the condition before the first round of events, so one that already holds costs no time.
// The condition is asked once more at the end, which counts a change made in the last round; it
// must therefore be harmless to call repeatedly.
bool SpinUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

// Tracks named by `names`; those marked in `withNotes` hold a note of their own channel.
vkt_test::Bytes Tracks(const std::vector<std::string>& names, const std::vector<bool>& withNotes) {
    vkt_test::SmfBuilder smf(1, 96);
    for (std::size_t t = 0; t < names.size(); ++t) {
        vkt_test::TrackBuilder track;
        track.TrackName(0, names[t]);
        if (t == 0) {
            // The first track carries the tempo and metre for the whole file: 500000 microseconds
            // a quarter note is 120 a minute, and the 2 is a power of two, giving 4/4.
            track.Tempo(0, 500000).TimeSignature(0, 4, 2);
        }
        // Read by the same index as the names, so the two lists must be equally long.
        if (withNotes[t]) {
            // The remainder keeps channels within 0 to 8, so MIDI's percussion channel, 9 when
            // counted from zero, is not used even for a track called Drums. Track 3 gets channel 3
            // and key 63.
            const int channel = static_cast<int>(t % 9);
            track.NoteOn(0, channel, 60 + static_cast<int>(t), 90)
                .NoteOff(96 * 16, channel, 60 + static_cast<int>(t));
        }
        // The first track's end is given 96 * 16 = 1536, the same figure as the length of the
        // notes, so a first track with no notes still has a length. The others add nothing after
        // their last event.
        track.EndOfTrack(t == 0 ? 96 * 16 : 0);
        smf.Track(track);
    }
    return smf.Build();
}

// Five tracks, the last without notes. Marks() gives one character for each, so a marked middle
// reads ".xxx.".
vkt_test::Bytes QuartetFile() {
    return Tracks({"Violin I", "Violin II", "Viola", "Cello", "Lyrics"}, {true, true, true, true, false});
}

// Here the first track is the one without notes, so the instruments start at index 1 and Drums is
// track 3.
vkt_test::Bytes BandFile() {
    return Tracks({"Tempo map", "Piano", "Bass", "Drums", "Guitar", "Trumpet", "Saxophone"},
                  {false, true, true, true, true, true, true});
}

// The program's main frame from resource 128 with the resources start-up registers, and the
// ".MID" template: documents in arrange views in the program's child frame, over menu 171.
class ArrangeFrames {
public:
    ArrangeFrames() : recording(std::vector<plat::RecordingDevice>{{"Recording Synth"}}) {
        // The resources are registered before LoadFrame, which looks up the menu, accelerators,
        // toolbar and icon of the frame by number.
        VKT_FillStringTable();
        VKTRegisterMenus();
        VKTRegisterAccelerators();
        VKTRegisterToolBar();
        VKTRegisterIcon();
        // The dialogs the frames open (the output volumes dialog that the check before playing makes).
        VKTRegisterDialogTemplates();
        // The three functions make the document, its frame and its view each time a file is
        // opened. The pointer is kept as well, so that tests can ask the template which documents
        // are still open.
        midTemplate = new plat::DocTemplate(
            171, [] { return new VKTVeltrinoDoc; }, [] { return new VKTCChildFrame; },
            [] { return new VKTArrangeView; });
        app.AddDocTemplate(midTemplate);
        main = new VKTCMainFrame;
        // A constructor cannot use a fatal assertion, so a failure is recorded and main is left
        // null. That is why each test first asserts that main is set.
        if (!main->LoadFrame(128, plat::FWS_ADDTOTITLE)) {
            ADD_FAILURE() << "the main frame did not load";
            main = nullptr;
            return;
        }
        app.SetMainWnd(main);
        // Needs the frame's window handle, so it comes after the frame has been loaded.
        VKT_MidiInOut::init(main->GetSafeHwnd());
        // Positions count from zero, so this is the third popup of the frame's own menu. It is
        // filled while no document is open, before a document's menu can take its place.
        plat::Menu devicesPopup = main->GetMenu()->GetSubMenu(2);
        VKT_MidiInOut::VKTPutMidiOutDevicesInMenu(&devicesPopup);
        main->GetWidget()->resize(1024, 720);
        main->ShowWindow(plat::SW_SHOW);
        Spin(20);
    }

    // Takes things down in order of dependence: playing stops before its document closes, the
    // documents close before the frame they are shown in, and the MIDI devices go last, when
    // nothing plays through them.
    ~ArrangeFrames() {
        VKTVeltrinoDoc::VKT_StopPlayingDocNowPlaying();
        app.CloseAllDocuments();
        // Asks the application instead of using main, because the frame may never have loaded or
        // may already be gone.
        if (app.GetMainWnd() != nullptr) {
            app.GetMainWnd()->DestroyWindow();
        }
        ProcessPostedMessages();
        // Running posted messages does not carry out Qt's deferred deletions outside an event
        // loop, so they are asked for by name while the application object still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VKT_MidiInOut::VKTExitMidiOutDevices();
    }

    ArrangeFrames(const ArrangeFrames&) = delete;
    ArrangeFrames& operator=(const ArrangeFrames&) = delete;

    // Goes through a real file, so the document is read and titled as one the user opens. The
    // result is null if the file does not open as this kind of document.
    VKTVeltrinoDoc* Open(const std::string& name, const vkt_test::Bytes& bytes) {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        {
            // The inner block closes the stream, so that all bytes are on disk before the
            // application reads the file.
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        auto* doc = dynamic_cast<VKTVeltrinoDoc*>(app.OpenDocumentFile(path));
        ProcessPostedMessages();
        Spin(20);
        return doc;
    }

    // Null when no child is active, and also when the active child is of another frame class.
    VKTCChildFrame* ActiveChild() const { return dynamic_cast<VKTCChildFrame*>(main->MDIGetActive()); }

    // The command itself is handled before SendMessage returns; the queue and the events are then
    // run for whatever it set off.
    void Command(plat::UINT id) {
        main->SendMessage(plat::WM_COMMAND, id, 0);
        ProcessPostedMessages();
        Spin(20);
    }

    QMainWindow* Window() const { return static_cast<QMainWindow*>(main->GetWidget()); }

    // Looks at the bar as it is now. The bar changes when a document window becomes active, so a
    // popup found earlier should not be kept.
    QMenu* BarMenu(const QString& title) const {
        for (QAction* action : Window()->menuBar()->actions()) {
            if (action->menu() != nullptr && action->text() == title) {
                return action->menu();
            }
        }
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse. The profile folder, the scripted
    // boxes, the recording output and the manual timers must stand before app, so that they are in
    // place when it starts and outlast it when it goes.
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    plat::RecordingMidiOut recording;
    plat::ManualMultimediaTimers timers;
    QTemporaryDir dir;
    VKTVeltrinoApp app{std::vector<plat::String>{}};
    plat::DocTemplate* midTemplate = nullptr;
    VKTCMainFrame* main = nullptr;
};

// Looks at the first view alone, so it relies on the arrange view being made before the others of
// the document. Null if there are no views or the first is of another kind.
VKTArrangeView* ArrangeViewOf(plat::Document* doc) {
    return doc->GetViews().empty() ? nullptr : dynamic_cast<VKTArrangeView*>(doc->GetViews().front());
}

plat::MDIChildWnd* ChildOf(plat::View* view) {
    return dynamic_cast<plat::MDIChildWnd*>(view->GetParentFrame());
}

// Follows Qt's rules for the two button arguments: a move names no button as its cause but has the
// left one held, and a release names the left one but has none held. Each move sent here is thus
// part of a drag.
void Mouse(plat::View* view, QEvent::Type type, Point point) {
    QWidget* client = view->GetClientWidget();
    const QPointF local(point.x, point.y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, client->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &event);
}

// Gives a selection as text, one character for each track from track 0, so a failed comparison
// shows at once which tracks differ.
std::string Marks(const VKTVeltrinoDoc& doc) {
    std::string out;
    for (int t = 0; t < doc.VKTGetNDocTracks__int16(); ++t) {
        out += doc.VKTGetAarrange_track_info(t)->Selected ? 'x' : '.';
    }
    return out;
}

// The Window popup's frame items as the user sees them when it opens, "[x]" after the checked one.
std::vector<std::string> ListedFrames(ArrangeFrames& frames) {
    std::vector<std::string> listed;
    QMenu* window = frames.BarMenu("&Window");
    // An empty list makes the caller's comparison fail with a readable message, where using a null
    // menu would crash.
    if (window == nullptr) {
        return listed;
    }
    // The signal stands in for opening the popup, so that the items and the check are brought up
    // to date before they are read.
    emit window->aboutToShow();
    for (QAction* action : window->actions()) {
        if (action->property("vktChildFrame").isValid()) {
            listed.push_back(action->text().toStdString() + (action->isChecked() ? " [x]" : ""));
        }
    }
    return listed;
}

TEST(MainFrameWithArrangeViews, CaptionsTheChildFramesAndListsThemInTheWindowPopup) {
    ArrangeFrames frames;
    ASSERT_NE(frames.main, nullptr);
    VKTVeltrinoDoc* a = frames.Open("a.mid", QuartetFile());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(ArrangeViewOf(a), nullptr);
    EXPECT_EQ(frames.ActiveChild()->GetWindowText(), "a.mid -- Track Names");
    VKTVeltrinoDoc* b = frames.Open("b.mid", BandFile());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(frames.ActiveChild()->GetWindowText(), "b.mid -- Track Names");
    EXPECT_EQ(frames.main->GetWindowText(), "Veltrino - b.mid");
    // The document's menu is over the frame while one of its windows is active.
    EXPECT_NE(frames.BarMenu("&Window"), nullptr);
    // The items follow the order of opening, and the check marks the active frame.
    EXPECT_EQ(ListedFrames(frames),
              (std::vector<std::string>{"&1 a.mid -- Track Names", "&2 b.mid -- Track Names [x]"}));

    // Activating the other frame moves the check.
    frames.main->MDIActivate(ChildOf(ArrangeViewOf(a)));
    ProcessPostedMessages();
    Spin(20);
    EXPECT_EQ(frames.ActiveChild()->GetWindowText(), "a.mid -- Track Names");
    // The numbers stay with their windows when another becomes active; the check alone moves.
    EXPECT_EQ(ListedFrames(frames),
              (std::vector<std::string>{"&1 a.mid -- Track Names [x]", "&2 b.mid -- Track Names"}));
}

TEST(MainFrameWithArrangeViews, TheDocumentClosesWithItsLastArrangeView) {
    ArrangeFrames frames;
    ASSERT_NE(frames.main, nullptr);
    VKTVeltrinoDoc* a = frames.Open("a.mid", QuartetFile());
    ASSERT_NE(a, nullptr);
    frames.Command(plat::ID_WINDOW_NEW);
    // Both windows must be views of the one document, or closing one would not test what keeps the
    // document open.
    ASSERT_EQ(a->GetViews().size(), 2u);
    EXPECT_EQ(frames.main->GetChildren().size(), 2u);

    // One of two arrange views closed: the document stays, with the other.
    frames.ActiveChild()->SendMessage(plat::WM_CLOSE, 0, 0);
    ProcessPostedMessages();
    // Carries out the deletions that closing put off, so that the counts below do not include a
    // window on its way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Spin(20);
    ASSERT_EQ(frames.midTemplate->GetDocuments().size(), 1u);
    EXPECT_EQ(frames.midTemplate->GetDocuments().front(), a);
    EXPECT_EQ(a->GetViews().size(), 1u);
    EXPECT_EQ(frames.ActiveChild()->GetWindowText(), "a.mid -- Track Names");

    // The last one closed: the document goes with it.
    frames.ActiveChild()->SendMessage(plat::WM_CLOSE, 0, 0);
    ProcessPostedMessages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Spin(20);
    // From here on the pointer a may no longer be used, so the template is asked instead.
    EXPECT_TRUE(frames.midTemplate->GetDocuments().empty());
    EXPECT_TRUE(frames.main->GetChildren().empty());
    // With no document left, the caption falls back to the program's name alone.
    EXPECT_EQ(frames.main->GetWindowText(), "Veltrino");
}

TEST(MainFrameWithArrangeViews, PictureOfTwoFilesTiledWithMarksAndAPressedPlayButton) {
    ArrangeFrames frames;
    ASSERT_NE(frames.main, nullptr);
    VKTVeltrinoDoc* a = frames.Open("quartet.mid", QuartetFile());
    VKTVeltrinoDoc* b = frames.Open("band.mid", BandFile());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both files are open before tiling, so that each gets its half of the client area.
    frames.Command(plat::ID_WINDOW_TILE_VERT);
    VKTArrangeView* quartet = ArrangeViewOf(a);
    VKTArrangeView* band = ArrangeViewOf(b);
    ASSERT_NE(quartet, nullptr);
    ASSERT_NE(band, nullptr);

    // The quartet's tracks 1 to 3 marked: a press on 1, a move down to 3.
    frames.main->MDIActivate(ChildOf(quartet));
    ProcessPostedMessages();
    plat::Rect rect;
    quartet->VKTGetPlayButton(0)->GetWindowRectInParent(&rect);
    // The play button's height serves as the height of a track's row, which keeps the points right
    // if the font or style changes.
    const int h = rect.bottom - rect.top;
    // With a height of zero, the points below would all fall on the same row.
    ASSERT_GT(h, 0);
    // Aims at the middle of a row: with rows 20 high, track 1 is hit at y = 30 and track 3 at y =
    // 70. The x stays the same, so the drag is straight down.
    Mouse(quartet, QEvent::MouseButtonPress, Point{120, 1 * h + h / 2});
    Mouse(quartet, QEvent::MouseMove, Point{120, 3 * h + h / 2});
    Mouse(quartet, QEvent::MouseButtonRelease, Point{120, 3 * h + h / 2});
    ProcessPostedMessages();
    // Track 2 is marked although no event was sent at its row: the drag takes in everything
    // between press and pointer.
    EXPECT_EQ(Marks(*a), ".xxx.");

    // The band's Drums played alone.
    frames.main->MDIActivate(ChildOf(band));
    ProcessPostedMessages();
    auto* drums = static_cast<QAbstractButton*>(band->VKTGetPlayButton(3)->GetWidget());
    // The answer is laid ready before the click, since the box comes up while the click is being
    // handled.
    frames.boxes.Answer(plat::IDIGNORE); // no device is selected: the volumes check's box is ignored
    QTest::mouseClick(drums, Qt::LeftButton);
    ProcessPostedMessages();
    // Playing starts some time after the click, so this waits for the document to report it before
    // the button's state is read.
    EXPECT_TRUE(SpinUntil([&] { return b->VKT_IsDocumentBeingPlayedNow(); }));
    EXPECT_TRUE((band->VKTGetPlayButton(3)->GetState() & plat::BST_PUSHED) != 0);
    // Gives the pressed button and the frames time to be painted before the picture is taken.
    Spin(50);

    QWidget* window = frames.main->GetWidget();
    EXPECT_EQ(window->size(), QSize(1024, 720));
    EXPECT_NE(frames.BarMenu("&Window"), nullptr);
    EXPECT_TRUE(frames.Window()->statusBar()->isVisible());
    const QList<QToolBar*> toolBars = window->findChildren<QToolBar*>();
    ASSERT_FALSE(toolBars.isEmpty());
    EXPECT_TRUE(toolBars.front()->isVisible());
    // Side by side: the two frames share the client area's width.
    const QRect left = quartet->GetParentFrame()->GetWidget()->geometry();
    const QRect right = band->GetParentFrame()->GetWidget()->geometry();
    // An equal top with no overlap means side by side; frames tiled one above the other would pass
    // the second test but not this one.
    EXPECT_EQ(left.top(), right.top());
    EXPECT_FALSE(left.intersects(right));

    const QPixmap picture = window->grab();
    // A pixmap's size is in device pixels, so this holds at a display scale of 1.
    EXPECT_EQ(picture.size(), QSize(1024, 720));
    // The picture is saved for people to look at. It is not compared with a stored one, so the
    // expectations above are what can fail.
    EXPECT_TRUE(picture.save(vkt_test::ScreenshotPath("main-frame-two-files.png")));
}

} // namespace

// Save As under a new name retitles every window of the document: the arrange view, an
// information view and a page score.
namespace {

TEST(MainFrameWithArrangeViews, ANewTitleRecaptionsEveryWindowOfTheDocument) {
    ArrangeFrames frames;
    ASSERT_NE(frames.main, nullptr);
    // The fixture registers just the template for arrange views. The information view and the
    // score need templates of their own before the document can open them.
    frames.app.VKTCreateSummaryViewTemplates();
    frames.app.VKTMakeDocTemplateForVKTScoreView();
    frames.app.VKTSetFeaturesEnabled(true);
    VKTRegisterBinaryResources(); // the music font the score needs
    VKTVeltrinoDoc* doc = frames.Open("a.mid", QuartetFile());
    ASSERT_NE(doc, nullptr);
    plat::View* tempi = doc->VKTCreateVKTTempiView();
    ASSERT_NE(tempi, nullptr);
    // A list of track numbers with its length passed separately: one track, number 0.
    const int first[1] = {0};
    VKTScoreView* score = doc->VKTNewScoreViewForDocTrackNs(1, first, true, false, false);
    ASSERT_NE(score, nullptr);
    // Checks the caption before the change, so that the later one proves a new title and not
    // merely a first one.
    ASSERT_EQ(tempi->GetParentFrame()->GetWindowText(), "a.mid -- Tempi");

    plat::ScriptedFileDialogs dialogs;
    // The file name is supplied before the command, because the dialog asks for it while
    // OnFileSaveAs is running.
    dialogs.Answer(frames.dir.filePath("b.mid").toStdString());
    doc->OnFileSaveAs();
    ProcessPostedMessages();
    EXPECT_EQ(doc->GetTitle(), "b.mid");
    EXPECT_EQ(ChildOf(ArrangeViewOf(doc))->GetWindowText(), "b.mid -- Track Names");
    EXPECT_EQ(tempi->GetParentFrame()->GetWindowText(), "b.mid -- Tempi");
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix. The rest of the score's caption is left open, and a failure prints it whole.
    EXPECT_EQ(score->GetParentFrame()->GetWindowText().rfind("b.mid -- ", 0), 0u)
        << score->GetParentFrame()->GetWindowText();
}

} // namespace
