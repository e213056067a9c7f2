// The analysed-track and metrics windows in real frames: the marks of each selected track with
// notes, the command's enabling, and the metrics at the current note size, which follow a size
// change broadcast by any document; both windows are also a picture for a person to look at.
#include "app/InformationViewsTestSupport.h"
#include "support/program/FrameTestShell.h"

#include "app/VKTAnalysedTrackView.h"
#include "app/VKT_MetricsView.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/framework/Menu.h"
#include "platform/messages/Messages.h"
#include "resources/VKTBinaryResources.h"
#include "score/VKTMusicFont.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using frametest::Shell;
using infoviews::Lines;
using namespace plat;
using vkt_test::Bytes;
using vkt_test::SmfBuilder;
using vkt_test::TrackBuilder;

// These must equal the ids in the menus: Enabled looks an item up by its id, and Command sends the
// same number.
constexpr UINT ID_MIDI_ANALYSEDTRACK = 32835;
constexpr UINT ID_DIAGNOSTICS_SHOWMETRICS = 32886;
constexpr UINT ID_DIAGNOSTICS_ADJUSTMETRICS = 32889;

// Six tracks: track 2 "Violin" plays two notes, track 5 "Words" has none.
Bytes SixTracks() {
    // Track indices in the tests count from 0 in the order added here: 0 tempo, 1 Flute, 2 Violin,
    // 3 an unnamed track with one note, 4 empty, 5 Words. Adding or moving a track shifts the
    // numbers the tests select.
    SmfBuilder smf(1, 480);
    smf.Track(TrackBuilder().Tempo(0, 500000).EndOfTrack(0));
    smf.Track(TrackBuilder().TrackName(0, "Flute").NoteOn(0, 0, 72, 64).NoteOff(480, 0, 72).EndOfTrack(0));
    // Times are deltas from the event before, so the second note starts where the first stops and
    // the track ends at 240 + 720 = 960.
    smf.Track(TrackBuilder()
                  .TrackName(0, "Violin")
                  .NoteOn(0, 1, 67, 64)
                  .NoteOff(240, 1, 67)
                  .NoteOn(0, 1, 69, 64)
                  .NoteOff(720, 1, 69)
                  .EndOfTrack(0));
    smf.Track(TrackBuilder().NoteOn(0, 2, 48, 64).NoteOff(960, 2, 48).EndOfTrack(0));
    smf.Track(TrackBuilder().EndOfTrack(0));
    // Its end of track comes 960 after the text, so this track has a name, a text and a length but
    // no note. That makes notes, not length, the thing that decides.
    smf.Track(TrackBuilder().TrackName(0, "Words").Text(0, 0x01, "la la").EndOfTrack(960));
    return smf.Build();
}

// Whether the document menu's Diagnostics item is enabled, after its update handlers ran.
bool Enabled(Shell& shell, UINT id) {
    // The state is read only after the update handlers have run on this popup. Read earlier, it
    // would show the item as it was last left, not as the present selection makes it.
    Menu popup = shell.BarPopup("&Diagnostics");
    UpdateMenuItems(popup, shell.main);
    return (popup.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) == 0;
}

// Makes the selection exactly the listed tracks by clearing every flag first, so one case cannot
// inherit from the case before. The indices count from 0 and must be ones the document holds,
// since they are not checked here.
void Select(VKTVeltrinoDoc* doc, std::initializer_list<int> tracks) {
    for (int t = 0; t < doc->VKTGetNDocTracks__int16(); ++t) {
        doc->VKTGetAarrange_track_info(t)->Selected = false;
    }
    for (int t : tracks) {
        doc->VKTGetAarrange_track_info(t)->Selected = true;
    }
}

TEST(AnalysedTrackView, OneWindowPerSelectedTrackWithNotesListingItsMarks) {
    Shell shell;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("six.mid", SixTracks()));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->VKTGetNDocTracks__int16(), 6);
    // Opening the document has already made a frame, so windows are counted from here and the
    // command is judged by the difference.
    const std::size_t framesBefore = shell.main->GetChildren().size();

    struct Case {
        std::initializer_list<int> selected;
        bool enabled;
    };
    // One selected track with notes is enough: {4, 5} has none and stays grey, {2, 5} has the
    // Violin and is enabled. The order matters, because the last case leaves 2 and 5 selected for
    // the command sent after the loop.
    for (const Case& c : {Case{{}, false}, Case{{5}, false}, Case{{4, 5}, false}, Case{{2, 5}, true}}) {
        Select(doc, c.selected);
        EXPECT_EQ(Enabled(shell, ID_MIDI_ANALYSEDTRACK), c.enabled) << c.selected.size();
    }
    shell.Command(ID_MIDI_ANALYSEDTRACK);
    ASSERT_EQ(shell.main->GetChildren().size(), framesBefore + 1) << "none for track 5, which has no notes";
    auto* view = dynamic_cast<VKTAnalysedTrackView*>(shell.ActiveChild()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The view keeps the index counted from 0, so the Violin, the third track in the file, is 2.
    EXPECT_EQ(view->VKTGetDocTrackN(), 2);
    EXPECT_EQ(view->GetParentFrame()->GetWindowText(), doc->GetTitle() + " -- Analysed track: Violin.");

    // The view's text is compared with the marks of the document's own record, one line per mark,
    // so the test does not need to spell out how a mark prints.
    const auto& marks = doc->VKTGetAarrange_track_info(2)->vVKTVArray_NoteOrRest_mark_info;
    const std::vector<std::string> lines = Lines(view);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(marks.GetNUsed()));
    // Without a lower bound the loop below would pass on an empty list, with nothing compared.
    ASSERT_GE(lines.size(), 4u) << "the two markers and the two notes at least";
    for (int k = 0; k < marks.GetNUsed(); ++k) {
        // The line number is padded with zeros to six digits and followed by a space, so mark 3
        // starts with "000003 ".
        EXPECT_EQ(lines[static_cast<std::size_t>(k)], StringPrintf("%06i ", k) + marks.GetAt(k)->ToString());
    }
    EXPECT_EQ(lines.front().substr(0, 7), "000000 ");
    EXPECT_NE(lines.front().find("StartOfTrackMarker"), std::string::npos);
    EXPECT_NE(lines.back().find("EndOfTrackMarker"), std::string::npos);

    // A track the document does not hold (as after an analysis that failed): no lines, and the
    // title stays.
    view->VKTMoreInitInVKTAnalysedTrackView(6);
    // The document's indices run from 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(view->VKTGetNLines(), 0);
    EXPECT_TRUE(Lines(view).empty());
    EXPECT_EQ(view->GetParentFrame()->GetWindowText(), doc->GetTitle() + " -- Analysed track: Violin.");
    EXPECT_TRUE(shell.boxes.Boxes().empty());
}

TEST(AnalysedTrackView, NoneWhileATrackEndsBadly) {
    Shell shell;
    // The track with notes has two bytes after its end of track: it ends badly.
    const Bytes bytes =
        SmfBuilder(1, 96)
            .Track(TrackBuilder().NoteOn(0, 0, 60, 64).NoteOff(96, 0, 60).EndOfTrack(0).Raw({0, 0}))
            .Track(TrackBuilder().EndOfTrack(0))
            .Build();
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("bad.mid", bytes));
    ASSERT_NE(doc, nullptr);
    // These two checks and the selection rule out the other reasons for a grey item, no notes and
    // nothing selected. What is left is the bad ending.
    ASSERT_TRUE(doc->VKTGetTrackEndsBadly());
    ASSERT_TRUE(doc->GetDocTrackHasGotSomeNotes(0));
    Select(doc, {0});
    EXPECT_FALSE(Enabled(shell, ID_MIDI_ANALYSEDTRACK));
    const std::size_t frames = shell.main->GetChildren().size();
    // Calling the handler directly goes round the menu's enabling, so this shows that the handler
    // itself also declines to open a window.
    doc->OnMidiAnalysedtrack();
    // Posted work is run before the count, so a window opened by a post would be noticed too.
    ProcessPostedMessages();
    EXPECT_EQ(shell.main->GetChildren().size(), frames);
}

// An edit's change scope makes the marks afresh; the change table rebuilds the view or closes its
// frame by a post. A paint before the post is handled reads the new record, never the old marks.
TEST(AnalysedTrackView, AnEditRebuildsItOrClosesItAndAPaintBeforeThatReadsOnlyTheNewRecord) {
    const infoviews::TrackNamesViewIsArrangeView arrangeKind;
    struct Case {
        const char* name;
        std::function<bool(VKTVeltrinoDoc*)> edit;
        bool staysOpen;
    };
    // Both edits touch the track the view shows, index 2. The insertion leaves the view open with
    // new lines, while moving that track to index 5 is expected to close its frame.
    const Case cases[] = {
        {"dts inserted at the start", [](VKTVeltrinoDoc* d) { return d->VKTInsertdtsAtStart(480); }, true},
        {"track moved to the end", [](VKTVeltrinoDoc* d) { return d->VKT_MoveTrack_FirstToLast(2, 5); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own shell and a newly opened document, so the first edit does not
        // change what the second starts from.
        Shell shell;
        VKTVeltrinoDoc* doc = shell.Open(shell.Write("six.mid", SixTracks()));
        ASSERT_NE(doc, nullptr);
        auto* view = dynamic_cast<VKTAnalysedTrackView*>(doc->VKTCreateVKTAnalysedTrackView(2));
        ASSERT_NE(view, nullptr);
        view->GetParentFrame()->GetWidget()->resize(900, 300);
        view->GetClientWidget()->grab();
        // These are copies of the text, so they can still be compared after the edit has made the
        // marks afresh.
        const std::vector<std::string> before = Lines(view);
        ASSERT_GE(before.size(), 4u);

        ASSERT_TRUE(c.edit(doc));
        // The view has thawed; the table's post is still waiting. Its lines, as many as it had,
        // come from the new record (the rest are blank).
        view->GetClientWidget()->grab();
        {
            // The record is looked up again after the edit rather than kept from before it. The
            // inner block ends the reference before the posts run, since those may change the
            // marks again.
            const auto& marks = doc->VKTGetAarrange_track_info(2)->vVKTVArray_NoteOrRest_mark_info;
            const std::vector<std::string> lines = Lines(view);
            // The line count is still the old one here, because only the post that is waiting
            // rebuilds the view or closes it.
            ASSERT_EQ(lines.size(), before.size());
            ASSERT_GT(marks.GetNUsed(), 0) << "the paint made the record's marks";
            for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
                EXPECT_EQ(lines[static_cast<std::size_t>(k)],
                          k < marks.GetNUsed() ? StringPrintf("%06i ", k) + marks.GetAt(k)->ToString() : "")
                    << k;
            }
        }

        ProcessPostedMessages();
        // The frame may have closed and taken the view with it, so the pointer is only compared
        // with the document's list. It is used again only inside the branch that found it there.
        const bool open =
            std::find(doc->GetViews().begin(), doc->GetViews().end(), view) != doc->GetViews().end();
        ASSERT_EQ(open, c.staysOpen);
        if (open) {
            view->GetClientWidget()->grab();
            const auto& now = doc->VKTGetAarrange_track_info(2)->vVKTVArray_NoteOrRest_mark_info;
            const std::vector<std::string> lines = Lines(view);
            // After the rebuild the count follows the new record, unlike the paint above, which
            // kept the old number of lines and left the surplus blank.
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(now.GetNUsed()));
            for (int k = 0; k < now.GetNUsed(); ++k) {
                EXPECT_EQ(lines[static_cast<std::size_t>(k)],
                          StringPrintf("%06i ", k) + now.GetAt(k)->ToString());
            }
            // Matching the new marks would prove little if the edit had left them alike, so the
            // text must also differ from the one before.
            EXPECT_NE(lines, before);
        }
        EXPECT_TRUE(shell.boxes.Boxes().empty());
    }
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // False lets the event go on to the widget. True would swallow it, and the counted paints
        // would not draw anything.
        return false;
    }
};

TEST(MetricsView, ShowsTheCurrentSizesMetricsAndFollowsAnyDocumentsSizeChange) {
    Shell shell;
    VKTRegisterBinaryResources();
    // The size is a global, not part of a document, and the figures expected below hold for 96
    // only.
    ASSERT_EQ(VKT_note_size, 96);
    VKTVeltrinoDoc* a = shell.Open(shell.Write("a.mid", infoviews::FixtureF()));
    VKTVeltrinoDoc* b = shell.Open(shell.Write("b.mid", infoviews::FixtureF()));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Enabled(shell, ID_DIAGNOSTICS_SHOWMETRICS));
    EXPECT_TRUE(Enabled(shell, ID_DIAGNOSTICS_ADJUSTMETRICS));
    shell.Command(ID_DIAGNOSTICS_ADJUSTMETRICS);
    // Counted after the adjust command, so the one extra frame asked for below can only come from
    // the show command.
    const std::size_t frames = shell.main->GetChildren().size();
    shell.Command(ID_DIAGNOSTICS_SHOWMETRICS);
    ASSERT_EQ(shell.main->GetChildren().size(), frames + 1);
    auto* view = dynamic_cast<VKT_MetricsView*>(shell.ActiveChild()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The window belongs to b, the document opened last. That is what makes the broadcast sent by
    // a, further down, one from another document.
    ASSERT_EQ(view->GetDocument(), b);
    EXPECT_EQ(view->GetParentFrame()->GetWindowText(), b->GetTitle() + " -- Metrics");

    // Before any score has been painted.
    EXPECT_EQ(Lines(view), (std::vector<std::string>{
                               "SCOREMETRICS_LD  stave line delta      12",
                               "SCOREMETRICS_LT  stave line thickness   2",
                               "SCOREMETRICS_LG  stave line gap        10",
                               "--------",
                               "SCOREMETRICS_BD     beaming delta       9",
                               "SCOREMETRICS_BT     beaming thickness   6",
                               "SCOREMETRICS_BG     beaming gap         3",
                               "--------",
                               "VKT_note_size 96",
                           }));

    // A size change told by the other document repaints it, with the new size's values.
    PaintCounter counter;
    view->GetClientWidget()->installEventFilter(&counter);
    // Lets paints still due from opening the window happen first, so they are not taken for the
    // effect of the size change.
    frametest::RunFor(30);
    const int paintsBefore = counter.paints;
    // The argument is a difference, not a size: 96 + 10 gives the 106 expected in the last line.
    VKT_change_note_size(10);
    a->VKT_NoteSizeChanged_TellInterestedParties();
    ProcessPostedMessages();
    frametest::RunFor(30);
    EXPECT_GT(counter.paints, paintsBefore);
    const std::vector<std::string> lines = Lines(view);
    std::vector<std::string> values;
    for (const std::string& line : lines) {
        // A value fills the last three characters, so a line ending in "delta      12" yields "
        // 12" with its leading space. The rulers have no value and are kept whole.
        values.push_back(line == "--------" ? line : line.substr(line.size() - 3));
    }
    // In each group the delta is thickness plus gap: 2 + 12 = 14 for the stave lines and 7 + 3 =
    // 10 for the beams, as 2 + 10 = 12 and 6 + 3 = 9 were at size 96.
    EXPECT_EQ(values, (std::vector<std::string>{" 14", "  2", " 12", "--------", " 10", "  7", "  3",
                                                "--------", "106"}));
    view->GetClientWidget()->removeEventFilter(&counter);
    // Puts the global back to 96, as it would outlive this shell. Only EXPECT checks stand between
    // the change and this line, so a failed one cannot leave the size at 106.
    VKT_change_note_size(-10);

    // Registered with no document: a broadcast of no document reaches it.
    EXPECT_GE(VKT_MessageRouter::VKT_PostToRegistered(VKT_NOTESIZECHANGED_DN, nullptr, 0, 0), 1);
    // Handles the broadcast while the window still exists, so that a box it might raise is seen by
    // the check below.
    ProcessPostedMessages();
    EXPECT_TRUE(shell.boxes.Boxes().empty());
}

TEST(MetricsView, LabelsByCodeLetter) {
    struct Case {
        const char* code;
        const char* label;
    };
    for (const Case& c : {Case{"B", "    beaming"}, Case{"D", "delta     "}, Case{"G", "gap       "},
                          Case{"LD", " stave line"}, Case{"T", "thickness "}, Case{"X", "???"},
                          Case{"", "???"}, Case{"b", "???"}}) {
        // Compares the characters, including the padding, and not the pointers.
        EXPECT_STREQ(VKT_GetMetricsLabel(c.code), c.label) << c.code;
    }
}

TEST(AnalysedTrackAndMetricsViews, PictureOfBothInTheMainFrame) {
    Shell shell;
    VKTRegisterBinaryResources();
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("six.mid", SixTracks()));
    ASSERT_NE(doc, nullptr);
    Select(doc, {2});
    shell.Command(ID_MIDI_ANALYSEDTRACK);
    shell.Command(ID_DIAGNOSTICS_SHOWMETRICS);
    shell.main->GetWidget()->resize(1024, 720);
    shell.main->MDITile(false);
    // Gives the tiled windows time to be laid out and painted before the picture is taken.
    frametest::RunFor(50);
    const QPixmap picture = shell.main->GetWidget()->grab();
    // Saving is the only thing checked. The picture is not compared with another, so a wrong
    // drawing does not fail here.
    EXPECT_TRUE(picture.save(vkt_test::ScreenshotPath("analysed-track-and-metrics.png")));
}

} // namespace
