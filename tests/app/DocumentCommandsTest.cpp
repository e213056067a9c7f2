// The document's commands from the menus and the toolbar of the main frame: opening from the
// document's folder, playing, stopping and skipping, Transpose..., Save and Save As, Properties.
#include "support/program/FrameTestShell.h"

#include "platform/core/Shell.h"
#include "platform/framework/FileDialog.h"
#include "platform/messages/Messages.h"
#include "platform/messages/WindowMessages.h"
#include "playback/MidiInOut.h"

#include <QAction>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frametest::RunUntil;
using frametest::Shell;
using namespace plat;

// The tests write short MIDI files through a shell, open them in its main frame and drive the
// document by command id, by toolbar action or by a direct call. What happened is read back from
// the document, the frame's child windows and the message boxes the shell recorded. Whatever a
// user or the desktop would answer is set up before the command that asks for it. Playing starts
// and stops with a delay, so those states are waited for with RunUntil, while the other results
// are checked as soon as the command returns.
TEST(DocumentCommands, OpenFromDirectoryStartsInTheDocumentsFolderAndOpensTheChoice) {
    Shell shell;
    const std::string a = shell.Write("a.mid", frametest::LongPiece());
    const std::string b = shell.Write("b.mid", frametest::LongPiece());
    ASSERT_NE(shell.Open(a), nullptr);
    ScriptedFileDialogs dialogs;
    dialogs.Answer(b);
    shell.Command(32896);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    const FileDialogRequest& request = dialogs.Requests()[0];
    EXPECT_TRUE(request.open);
    // The request carries the open document's full path, not just its folder, so the dialog's
    // starting folder follows from it.
    EXPECT_EQ(request.initialPath, a);
    EXPECT_EQ(request.filters, (std::vector<String>{"Midi Files (*.MID)", "All Files (*.*)"}));
    EXPECT_EQ(request.defaultExtension, "MID");
    // The chosen file opens beside the first one: one child window for a.mid and one for b.mid.
    ASSERT_EQ(shell.main->GetChildren().size(), 2u);
    EXPECT_EQ(shell.main->GetActiveDocument()->GetPathName(), b);

    // Cancelled: nothing more opens.
    shell.Command(32896);
    // The script held a single answer and the first command used it, so this dialog ends without a
    // choice and the count stays at 2.
    EXPECT_EQ(shell.main->GetChildren().size(), 2u);
}

// Triggers the toolbar's button, as a click does, and handles the queue.
void Click(Shell& shell, UINT id) {
    // Each action carries its command id in its data. An id that no button has triggers nothing
    // and reports nothing, so it shows only in the caller's expectations.
    for (QAction* action : shell.main->VKTGetToolBar()->GetQToolBar()->actions()) {
        if (action->data().toUInt() == id) {
            action->trigger();
        }
    }
    ProcessPostedMessages();
}

TEST(DocumentCommands, ToolbarPlaysStopsAndSkipsTheActiveDocument) {
    Shell shell;
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("a.mid", frametest::LongPiece()));
    ASSERT_NE(doc, nullptr);
    Click(shell, 32904); // Play now
    // One running timer is the sign that playing has begun; the document now playing is asked for
    // only after that.
    ASSERT_TRUE(RunUntil([&] { return shell.timers.Running() == 1; }));
    EXPECT_EQ(VKTVeltrinoDoc::VKTGetDocNowPlaying(), doc);
    Click(shell, 32906); // Stop
    EXPECT_TRUE(RunUntil([] { return !VKTVeltrinoDoc::VKTWeArePlayingNow(); }));

    struct Skip {
        UINT id;
        int ticks; // the play position afterwards, in timer ticks
    };
    // Each step starts where the previous one ended, so the order matters: 1000, 2000, back to
    // 1000, then 32910 goes to 0. A further 32907 at 0 stays at 0 instead of going negative, and
    // 32908 still moves on to 1000 from there. The first step lands on exactly 1000 although the
    // piece had already been playing.
    for (const Skip s : {Skip{32908, 1000}, Skip{32908, 2000}, Skip{32907, 1000}, Skip{32910, 0},
                         Skip{32907, 0}, Skip{32908, 1000}}) {
        Click(shell, s.id);
        EXPECT_EQ(doc->VKTGetPlayPositionInfo().TimerTicksFromStart, s.ticks) << s.id;
    }
    EXPECT_FALSE(VKTVeltrinoDoc::VKTWeArePlayingNow()) << "a skip plays on only what was playing";
}

TEST(DocumentCommands, TransposeIsEnabledAndDoesNothing) {
    Shell shell;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("a.mid", frametest::LongPiece()));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(shell.main->IsCommandEnabled(32894));
    shell.Command(32894);
    // No box and no modified mark together show that the command neither prompts nor edits.
    EXPECT_EQ(shell.boxes.Count(), 0u);
    EXPECT_FALSE(doc->IsModified());
}

TEST(DocumentCommands, SaveAndSaveAsNeedExtraFeatures) {
    Shell shell;
    ASSERT_NE(shell.Open(shell.Write("a.mid", frametest::LongPiece())), nullptr);
    // The setting is switched while the same document stays open, so the items have to follow its
    // current value and not the one at opening.
    for (const bool features : {false, true}) {
        shell.app.VKTSetFeaturesEnabled(features);
        EXPECT_EQ(shell.main->IsCommandEnabled(ID_FILE_SAVE), features);
        EXPECT_EQ(shell.main->IsCommandEnabled(ID_FILE_SAVE_AS), features);
    }
    // Without them the command, should it come, only says so.
    shell.app.VKTSetFeaturesEnabled(false);
    // The message goes straight to the document, so the reply comes from the document's own
    // handling although the menu item is disabled.
    shell.main->GetActiveDocument()->OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr);
    ASSERT_EQ(shell.boxes.Count(), 1u);
    EXPECT_EQ(shell.boxes.Boxes()[0].text, "Saving is currently under development");
}

TEST(DocumentCommands, PropertiesHandTheDesktopTheFile) {
    Shell shell;
    const std::string a = shell.Write("a.mid", frametest::LongPiece());
    ASSERT_NE(shell.Open(a), nullptr);
    std::vector<std::string> requests;
    // The handler stands in for the desktop: it records verb and address as one string and returns
    // true, so nothing is really opened.
    SetShellHandlerForTesting([&requests](const String& verb, const String& address) {
        requests.push_back(verb + " " + address);
        return true;
    });
    shell.Command(32827);
    // The handler holds a reference to the local vector, so it is removed before that vector goes
    // out of scope and before another test can reach it.
    SetShellHandlerForTesting({});
    // The desktop has no properties sheet: the layer opens the file's folder instead.
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "properties " + QUrl::fromLocalFile(shell.dir.path()).toString().toStdString()}));
}

TEST(DocumentCommands, SelectedTracksAreCountedWithOrWithoutNotes) {
    Shell shell;
    // Track 0 holds only a tempo, while tracks 1 to 3 hold one note each.
    const vkt_test::Bytes bytes =
        vkt_test::SmfBuilder(1, 96)
            .Track(vkt_test::TrackBuilder().Tempo(0, 500000).EndOfTrack(0))
            .Track(vkt_test::TrackBuilder().NoteOn(0, 0, 60, 64).NoteOff(96, 0, 60).EndOfTrack(0))
            .Track(vkt_test::TrackBuilder().NoteOn(0, 1, 62, 64).NoteOff(96, 1, 62).EndOfTrack(0))
            .Track(vkt_test::TrackBuilder().NoteOn(0, 2, 64, 64).NoteOff(96, 2, 64).EndOfTrack(0))
            .Build();
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("four.mid", bytes));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->VKTGetNSelectedDocTracks(false), 0);
    for (const int DocTrackN : {0, 2, 3}) {
        doc->VKTGetAarrange_track_info(DocTrackN)->Selected = true;
    }
    EXPECT_EQ(doc->VKTGetNSelectedDocTracks(false), 3);
    // With true, selected tracks without notes are left out: of 0, 2 and 3, track 0 drops out and
    // 2 remain.
    EXPECT_EQ(doc->VKTGetNSelectedDocTracks(true), 2);
    // One score window for the two selected tracks with notes.
    doc->VKTDrawScoreForSelectedDocTracksFullScore();
    // The window from opening the file plus one score make 2; a score for each selected track with
    // notes would make 3.
    EXPECT_EQ(shell.main->GetChildren().size(), 2u);
    EXPECT_EQ(shell.boxes.Count(), 0u);
}

} // namespace
