// Diagnostics > "Write text file..." and "Save selected tracks..." in real frames: the dump's
// sections and lines, its texts that the text-form reader can pass over, the windows it opens and
// closes, the clipboard it leaves alone; the selected-tracks file byte for byte; files that cannot
// be written; and the captions that follow a new document title.
#include "app/InformationViewsTestSupport.h"
#include "support/program/FrameTestShell.h"

#include "app/VKTSimpleTrackMidiInfoView.h"
#include "document/VKT_arrange_track_info.h"
#include "platform/core/Clipboard.h"
#include "platform/framework/FileDialog.h"
#include "support/DocumentFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace {

using frametest::RunUntil;
using frametest::Shell;
using namespace plat;
using vkt_test::Bytes;
using vkt_test::SmfBuilder;
using vkt_test::TrackBuilder;

// The numbers must match the ids the frame handles, because the tests send them straight to it.
constexpr UINT ID_DIAGNOSTICS_FILETEXT = 32796;
constexpr UINT ID_DIAGNOSTICS_SAVESELECTEDTRACKS = 32818;

// Cuts the bytes at each line feed and leaves the feed out: "a\nb\n" gives "a" and "b".
std::vector<std::string> SplitLines(const Bytes& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    // After the last line feed, start stands one past it, which is the size of a text that ends
    // properly. A tail without a line end is left out of the result and reported here.
    EXPECT_EQ(start, text.size()) << "the dump's last line has no line end";
    return lines;
}

bool Exists(const std::string& path) {
    return QFile::exists(QString::fromStdString(path));
}

// A shell with extra features on and a document open from the bytes.
struct DumpShell {
    // The features are turned on first, as both commands do nothing without them. The document is
    // null if opening failed, so each test checks it before use.
    explicit DumpShell(const Bytes& bytes, const std::string& name = "f.mid") {
        shell.app.VKTSetFeaturesEnabled(true);
        path = shell.Write(name, bytes);
        doc = shell.Open(path);
    }
    // Runs the command with the dialog answering `answer`, then lets the posted closes run.
    void Run(UINT command, const std::string& answer) {
        // The answer has to be in place before the command is sent, because the dialog is asked
        // while the command runs. An empty answer stands for Cancel.
        dialogs.Answer(answer);
        shell.Command(command);
        // One frame is the document's own, so a count of 1 means that the windows the command
        // opened are gone. The wait ends after a second and its result is dropped, so tests that
        // care check the count again.
        RunUntil([this] { return shell.main->GetChildren().size() == 1; }, 1000);
    }
    std::string Out(const std::string& name) const { return shell.dir.path().toStdString() + "/" + name; }

    // Declared before the dialogs, so it is made first and destroyed last.
    Shell shell;
    ScriptedFileDialogs dialogs;
    std::string path;
    VKTVeltrinoDoc* doc = nullptr;
};

TEST(TextDump, FixtureFDumpsToItsThirtyThreeLinesAndClosesItsWindows) {
    DumpShell d(infoviews::FixtureF());
    ASSERT_NE(d.doc, nullptr);
    // Puts a known text on the clipboard, so that a dump which used it on the way would be found
    // out at the end.
    ASSERT_TRUE(CopyTextToClipboard("keep me"));
    d.Run(ID_DIAGNOSTICS_FILETEXT, d.Out("f.mid.TXT"));

    ASSERT_EQ(d.dialogs.Requests().size(), 1u);
    const FileDialogRequest& request = d.dialogs.Requests()[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.defaultExtension, "TXT");
    // The extension is added to the whole name and does not replace the old one: f.mid is offered
    // as f.mid.TXT.
    EXPECT_EQ(request.initialPath, d.path + ".TXT");
    EXPECT_EQ(request.filters, (std::vector<String>{"Text Files (*.TXT)", "All Files (*.*)"}));
    EXPECT_TRUE(request.overwritePrompt);

    const std::vector<std::string> lines = SplitLines(vkt_test::ReadFile(d.Out("f.mid.TXT")));
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0], d.path);
    EXPECT_EQ(lines[1], "--------");
    EXPECT_EQ(lines[2], "File header and other info:");
    EXPECT_EQ(lines[3], "format__int16 is 1");
    // The position is shown twice, in hexadecimal and in decimal: 0xE80 is 3712. 0xFF 0x2F is the
    // end of track event, with length zero.
    EXPECT_EQ(lines[28], "v0x00000E80 (dt      3712) 0xFF 0x2F (End of Track) v0x00000000");
    EXPECT_EQ(lines[32], "--------");
    // Only the presence of these headings is checked here. Their order is the next test's matter.
    for (const char* heading : {"Key Signatures:", "Time Signatures:", "Tempi:", "Track 1:", "Track 2:"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), heading), lines.end()) << heading;
    }
    // The user's clipboard is as it was; every window the dump opened has closed.
    EXPECT_EQ(GetClipboardText(), "keep me");
    EXPECT_EQ(d.shell.main->GetChildren().size(), 1u);
    EXPECT_TRUE(d.shell.boxes.Boxes().empty());
}

TEST(TextDump, ThreeTracksGiveSevenSectionsInTheirOrder) {
    // One track has a name only, one has notes and one is empty, so the sections differ in length
    // and even the shortest still has its end of track line.
    const Bytes bytes = SmfBuilder(1, 96)
                            .Track(TrackBuilder().TrackName(0, "One").EndOfTrack(0))
                            .Track(TrackBuilder().NoteOn(0, 0, 60, 64).NoteOff(96, 0, 60).EndOfTrack(0))
                            .Track(TrackBuilder().EndOfTrack(0))
                            .Build();
    DumpShell d(bytes);
    ASSERT_NE(d.doc, nullptr);
    d.Run(ID_DIAGNOSTICS_FILETEXT, d.Out("three"));
    // A name without an extension gets ".TXT".
    const std::vector<std::string> lines = SplitLines(vkt_test::ReadFile(d.Out("three.TXT")));
    std::vector<std::string> headings;
    std::size_t bodyLines = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i - 1] == "--------") {
            headings.push_back(lines[i]);
        } else if (lines[i] != "--------") {
            ++bodyLines;
        }
    }
    EXPECT_EQ(headings,
              (std::vector<std::string>{"File header and other info:", "Key Signatures:", "Time Signatures:",
                                        "Tempi:", "Track 1:", "Track 2:", "Track 3:"}));
    // The path and its ruler, then a heading and a closing ruler for each of the seven sections,
    // then the body lines. A stray blank or doubled ruler would break the sum or the list of
    // headings.
    EXPECT_EQ(lines.size(), 1 + 1 + 7 * 2 + bodyLines);
    // The track sections: 2, 3 and 1 events.
    const auto track3 = std::find(lines.begin(), lines.end(), "Track 3:");
    ASSERT_NE(track3, lines.end());
    // Makes sure that both lines read below exist before the iterator is followed.
    ASSERT_LT(track3 + 2, lines.end());
    EXPECT_EQ(*(track3 + 1), "v0x00000000 (dt         0) 0xFF 0x2F (End of Track) v0x00000000");
    EXPECT_EQ(*(track3 + 2), "--------");
}

TEST(TextDump, AViewWithoutLinesAddsNothingBeforeItsEnd) {
    DumpShell d(infoviews::FixtureF());
    ASSERT_NE(d.doc, nullptr);
    // A listing of a track the document does not hold has no lines; no view at all writes the same.
    MemFile file("section");
    // The index counts from 0, so 8 goes with the heading "Track 9:". The heading is passed
    // separately, and the view only supplies the lines.
    d.doc->VKT_CreateVKTTextScrollView_CopyTextToClipboard("Track 9:", &file,
                                                           d.doc->VKTCreateVKTSimpleTrackMidiInfoView(8));
    d.doc->VKT_CreateVKTTextScrollView_CopyTextToClipboard("Track 10:", &file, nullptr);
    const std::string text(file.Bytes().begin(), file.Bytes().end());
    EXPECT_EQ(text, "Track 9:\n--------\nTrack 10:\n--------\n");
    // The listing's window closes by a post, so it may still be there when the call returns.
    EXPECT_TRUE(RunUntil([&] { return d.shell.main->GetChildren().size() == 1; }));
}

TEST(TextDump, TextsAreMadeSafeForTheReaderAndLongDataIsWrittenWhole) {
    const Bytes bytes = SmfBuilder(0, 96)
                            .Track(TrackBuilder()
                                       .TrackName(0, "A)B")
                                       .Text(0, 0x01, "Piano (RH)")
                                       .Text(0, 0x05, "a//b/*c(d\r\n")
                                       .Meta(0, 0x7F, Bytes(1200, 0x11))
                                       .EndOfTrack(0))
                            .Build();
    DumpShell d(bytes);
    ASSERT_NE(d.doc, nullptr);
    d.Run(ID_DIAGNOSTICS_FILETEXT, d.Out("texts.TXT"));
    const std::vector<std::string> lines = SplitLines(vkt_test::ReadFile(d.Out("texts.TXT")));
    const auto track = std::find(lines.begin(), lines.end(), "Track 1:");
    // The farthest line read below is track + 4, so this bound covers the four reads.
    ASSERT_LT(track + 5, lines.end());
    // The hexadecimal bytes stay exact, with 0x29 for the bracket. Only the readable copy is
    // changed: a ")" with no partner would end the bracketed text too early, so it becomes a dot.
    EXPECT_EQ(*(track + 1),
              "v0x00000000 (dt         0) 0xFF 0x03 (Sequence/Track Name) v0x00000003 0x41 0x29 "
              "0x42 (A.B)");
    // Brackets that pair up inside the text do no harm and are kept as they are.
    EXPECT_NE((track + 2)->find("0x29 (Piano (RH))"), std::string::npos) << *(track + 2);
    EXPECT_NE((track + 3)->find("(a./b.*c.d..)"), std::string::npos) << *(track + 3);
    const std::string& meta = *(track + 4);
    std::size_t count = 0;
    // The leading space limits the search to whole data bytes, so digits inside the length field
    // are not counted.
    for (std::size_t at = meta.find(" 0x11"); at != std::string::npos; at = meta.find(" 0x11", at + 1)) {
        ++count;
    }
    // All 1200 bytes must be there, and the next check looks for an ellipsis that would show the
    // data was cut short.
    EXPECT_EQ(count, 1200u);
    EXPECT_EQ(meta.find("..."), std::string::npos);
}

TEST(TextDump, FeaturesOffOrCancelWriteNothing) {
    DumpShell d(infoviews::FixtureF());
    ASSERT_NE(d.doc, nullptr);
    d.shell.app.VKTSetFeaturesEnabled(false);
    // Sent directly and without a scripted answer, since with the features off no dialog may come
    // up at all.
    d.shell.Command(ID_DIAGNOSTICS_FILETEXT);
    d.shell.Command(ID_DIAGNOSTICS_SAVESELECTEDTRACKS);
    EXPECT_TRUE(d.dialogs.Requests().empty());
    EXPECT_EQ(d.shell.main->GetChildren().size(), 1u);

    d.shell.app.VKTSetFeaturesEnabled(true);
    d.Run(ID_DIAGNOSTICS_FILETEXT, "");
    d.Run(ID_DIAGNOSTICS_SAVESELECTEDTRACKS, "");
    // Shows that this time both dialogs were asked, so the missing files are due to the cancelling
    // and not to commands that did nothing.
    EXPECT_EQ(d.dialogs.Requests().size(), 2u);
    EXPECT_EQ(QDir(d.shell.dir.path()).entryList(QDir::Files).size(), 1); // f.mid only
    EXPECT_EQ(d.shell.main->GetChildren().size(), 1u);
}

// Both writers: a folder that cannot be written to gives a box naming the file and no file; an
// existing file whose writing fails keeps its bytes.
TEST(DiagnosticWriters, AFileThatCannotBeWrittenGivesABoxAndKeepsWhatWasThere) {
    DumpShell d(infoviews::FixtureF());
    ASSERT_NE(d.doc, nullptr);
    // Gives the selected-tracks writer a track chunk to write as well as the header.
    d.doc->VKTGetAarrange_track_info(0)->Selected = true;
    // A folder that is a file stops everyone, the superuser too; a read-only folder stops the rest.
    std::vector<std::string> folders{d.path};
    const QString locked = d.shell.dir.path() + "/locked";
    ASSERT_TRUE(QDir().mkdir(locked));
    // Reading and entering the folder stay allowed, but no file can be made in it.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The superuser is not held back by permission bits, so the locked folder would prove nothing
    // there and is left out.
    if (geteuid() != 0) {
        folders.push_back(locked.toStdString());
    }
    for (const std::string& folder : folders) {
        for (UINT command : {ID_DIAGNOSTICS_FILETEXT, ID_DIAGNOSTICS_SAVESELECTEDTRACKS}) {
            // Each round counts its own boxes, so the single box expected below belongs to this
            // command and folder.
            d.shell.boxes.Clear();
            const std::string target = folder + "/out.TXT";
            d.Run(command, target);
            ASSERT_EQ(d.shell.boxes.Count(), 1u) << command << " " << folder;
            const std::string text = d.shell.boxes.Boxes()[0].text;
            EXPECT_NE(text.find(target), std::string::npos) << text;
            EXPECT_FALSE(Exists(target));
            // The dump has to close the windows it opened even when its file cannot be made.
            EXPECT_EQ(d.shell.main->GetChildren().size(), 1u);
        }
    }

    // A write that fails half way (the process may write files of at most 16 bytes).
    const std::string existing = d.Out("existing.TXT");
    ASSERT_TRUE(vkt_test::WriteFile(existing, {'o', 'l', 'd'}));
    // By default this signal ends the process when a write passes the size limit. Ignored, the
    // write fails with an error instead, which is the case wanted here.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit is lowered. The hard one is kept, so the process may raise its own limit
    // again afterwards.
    const rlimit small{16, limit.rlim_max};
    for (UINT command : {ID_DIAGNOSTICS_FILETEXT, ID_DIAGNOSTICS_SAVESELECTEDTRACKS}) {
        d.shell.boxes.Clear();
        // The limit holds for the whole process, so it is set just before the command and lifted
        // before the checks. For the selected tracks, the 14 header bytes still fit into 16 but
        // the 8 bytes that begin a track chunk do not, so writing stops part way.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        d.Run(command, existing);
        setrlimit(RLIMIT_FSIZE, &limit);
        ASSERT_EQ(d.shell.boxes.Count(), 1u) << command;
        EXPECT_NE(d.shell.boxes.Boxes()[0].text.find(existing), std::string::npos);
        // The old three bytes must survive, so a writer that empties the file before its new
        // content is complete would fail here.
        EXPECT_EQ(vkt_test::ReadFile(existing), (Bytes{'o', 'l', 'd'})) << command;
    }
    std::signal(SIGXFSZ, previous);
}

// Both menu entries stay enabled whatever the state: the commands themselves check the features.
TEST(DiagnosticWriters, BothCommandsAreAlwaysEnabled) {
    DumpShell d(infoviews::FixtureF());
    ASSERT_NE(d.doc, nullptr);
    // Goes through the four combinations of features and selection for both commands, eight checks
    // in all.
    for (const bool features : {false, true}) {
        for (const bool selected : {false, true}) {
            d.shell.app.VKTSetFeaturesEnabled(features);
            d.doc->VKTGetAarrange_track_info(0)->Selected = selected;
            for (UINT command : {ID_DIAGNOSTICS_FILETEXT, ID_DIAGNOSTICS_SAVESELECTEDTRACKS}) {
                EXPECT_TRUE(d.shell.main->IsCommandEnabled(command))
                    << command << (features ? " with" : " without") << " extra features, "
                    << (selected ? "a track selected" : "none selected");
            }
        }
    }
}

// The four names differ, so a reader of the saved file can tell which tracks were copied. The
// division of 480 appears in the expected headers as 0x01 0xE0.
Bytes FourTracks() {
    return SmfBuilder(1, 480)
        .Track(TrackBuilder().TrackName(0, "Tempo").Tempo(0, 400000).EndOfTrack(0))
        .Track(TrackBuilder().TrackName(0, "Flute").NoteOn(0, 0, 72, 80).NoteOff(480, 0, 72).EndOfTrack(0))
        .Track(TrackBuilder().TrackName(0, "Oboe").NoteOn(0, 1, 69, 80).NoteOff(240, 1, 69).EndOfTrack(5))
        .Track(TrackBuilder().TrackName(0, "Horn").NoteOn(0, 2, 60, 80).NoteOff(960, 2, 60).EndOfTrack(0))
        .Build();
}

// The chunk of track n (from 0) as the image holds it.
Bytes ChunkOf(const VKTVeltrinoDoc& doc, int n) {
    const VKT_arrange_track_info* info = doc.VKTGetAarrange_track_info(n);
    // Points into the document's own image of the file. The returned Bytes is a copy and does not
    // depend on it.
    const unsigned char* start = doc.VKTGetAData() + info->OffsetInFileOfTrackChunk;
    // The length in a chunk's header counts only the data after it, so 8 is added for the four
    // letters of the type and the four bytes of the length.
    return Bytes(start, start + info->track_length_in_track_header + 8);
}

TEST(SaveSelectedTracks, NoTrackSelectedWritesTheHeaderOnly) {
    DumpShell d(FourTracks());
    ASSERT_NE(d.doc, nullptr);
    d.Run(ID_DIAGNOSTICS_SAVESELECTEDTRACKS, d.Out("none"));
    ASSERT_EQ(d.dialogs.Requests().size(), 1u);
    const FileDialogRequest& request = d.dialogs.Requests()[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.defaultExtension, "MID");
    EXPECT_EQ(request.initialPath, d.path);
    EXPECT_EQ(request.filters, (std::vector<String>{"Midi Files (*.MID)", "All Files (*.*)"}));
    EXPECT_TRUE(request.overwritePrompt);
    // With nothing selected the file is still a complete header of 14 bytes: "MThd", the length 6,
    // format 1, no tracks, and 0x01E0 = 480 for the division. The name given without an extension
    // gets ".MID".
    EXPECT_EQ(vkt_test::ReadFile(d.Out("none.MID")),
              (Bytes{0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x00, 0x01, 0xE0}));
    // Saving a selection is an export: the document must keep its own path and must not become
    // modified.
    EXPECT_FALSE(d.doc->IsModified());
    EXPECT_EQ(d.doc->GetPathName(), d.path);
}

TEST(SaveSelectedTracks, TracksOneAndThreeAreCopiedByteForByte) {
    DumpShell d(FourTracks());
    ASSERT_NE(d.doc, nullptr);
    // The flags count from 0, so 0 and 2 are the first and third tracks, "Tempo" and "Oboe".
    d.doc->VKTGetAarrange_track_info(0)->Selected = true;
    d.doc->VKTGetAarrange_track_info(2)->Selected = true;
    d.Run(ID_DIAGNOSTICS_SAVESELECTEDTRACKS, d.Out("two.MID"));
    // The same header as for an empty selection, but with 2 as its number of tracks. The chunks
    // follow in document order with nothing between them.
    Bytes expected{0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x02, 0x01, 0xE0};
    for (int n : {0, 2}) {
        const Bytes chunk = ChunkOf(*d.doc, n);
        expected.insert(expected.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(vkt_test::ReadFile(d.Out("two.MID")), expected);

    // An independent reader sees two tracks.
    QProcess midicsv;
    midicsv.start("midicsv", {QString::fromStdString(d.Out("two.MID"))});
    // Also fails if midicsv cannot be started, so the program has to be installed where the test
    // runs.
    ASSERT_TRUE(midicsv.waitForFinished(10000));
    const QString csv = QString::fromLatin1(midicsv.readAllStandardOutput());
    EXPECT_TRUE(csv.contains("0, 0, Header, 1, 2, 480")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("\"Tempo\"")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("\"Oboe\"")) << csv.toStdString();
    // A track that was not selected must be missing, which the track count alone would not show.
    EXPECT_FALSE(csv.contains("\"Flute\"")) << csv.toStdString();
}

TEST(SaveSelectedTracks, AChunkBeyondTheImageIsRefusedBeforeAFileIsMade) {
    DumpShell d(vkt_test::DocumentFixture("chunk_beyond_image"));
    ASSERT_NE(d.doc, nullptr);
    // Drops any box that opening this damaged file may have raised, so the count below is the
    // command's own.
    d.shell.boxes.Clear();
    d.doc->VKTGetAarrange_track_info(0)->Selected = true;
    d.Run(ID_DIAGNOSTICS_SAVESELECTEDTRACKS, d.Out("beyond.MID"));
    ASSERT_EQ(d.shell.boxes.Count(), 1u);
    // The message counts tracks from 1, so index 0 is called track 1.
    EXPECT_EQ(d.shell.boxes.Boxes()[0].text,
              "The selected tracks were not saved: track 1 does not lie within the file.");
    EXPECT_FALSE(Exists(d.Out("beyond.MID")));
}

} // namespace
