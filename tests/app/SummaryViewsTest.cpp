// The file summary and the three time-map lists in real frames: their exact lines on a small
// file, the summary's "Modify..." of the division (extra features only), and "Adjust dts".
#include "app/InformationViewsTestSupport.h"
#include "support/program/FrameTestShell.h"

#include "app/VKTAnalysedTrackView.h"
#include "app/VKTFileMidiInfoView.h"
#include "app/VKTKeySignaturesView.h"
#include "app/VKTMidiInfoView.h"
#include "app/VKTSimpleTrackMidiInfoView.h"
#include "app/VKTTempiView.h"
#include "app/VKTTimeSignaturesView.h"
#include "app/VKT_MidiFileHexView.h"
#include "dialogs/VKTAdjustTicksDialog.h"
#include "dialogs/VKT_NumericInput_Dialog.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/framework/Menu.h"
#include "platform/messages/Messages.h"
#include "resources/VKTBinaryResources.h"
#include "resources/VKTDialogIds.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <string>
#include <vector>

namespace {

using frametest::Shell;
using infoviews::DialogAnswer;
using infoviews::Lines;
using namespace plat;
using vkt_test::Bytes;
using vkt_test::SmfBuilder;
using vkt_test::TrackBuilder;

// The numbers are written out, so they have to agree with the command numbers the application's
// menus use. A command that opens nothing, or another kind of view, shows as a null result of
// OpenView.
constexpr UINT ID_MIDI_ANALYSEDTRACK = 32835;
constexpr UINT ID_MIDI_FILEMIDIINFO = 32837;
constexpr UINT ID_MIDI_KEYSIGNATURES = 32839;
constexpr UINT ID_MIDI_TEMPI = 32853;
constexpr UINT ID_MIDI_TIMESIGNATURES = 32854;
constexpr UINT ID_DIAGNOSTICS_ADJUSTTICKS = 32789;
constexpr UINT ID_ADD = 32776;
constexpr UINT ID_DELETE = 32782;
constexpr UINT ID_MODIFY = 32783;

// The view the command opened in the active frame, or null.
template <class V> V* OpenView(Shell& shell, UINT command) {
    // Runs the command and then looks at whichever child frame is active. A view of another class
    // gives null, but a view of class V that was active before would be returned too, so the tests
    // call this for a kind that is not open yet.
    shell.Command(command);
    return shell.ActiveChild() != nullptr ? dynamic_cast<V*>(shell.ActiveChild()->GetActiveView()) : nullptr;
}

// A copy of the document's current bytes, so that an image taken before an edit can be compared
// with one taken after it.
Bytes ImageOf(const VKTVeltrinoDoc& doc) {
    return Bytes(doc.VKTGetAData(), doc.VKTGetAData() + doc.VKTGetNBytes());
}

// As wide as "DocTrackN   0": nine letters, three spaces and a digit. The default record belongs
// to no track and shows blanks there, which keeps the columns aligned.
const std::string kNoTrack(13, ' ');

TEST(FileSummaryView, ShowsTheNineLinesOfTheFileAndItsTitle) {
    Shell shell;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("f.mid", infoviews::FixtureF()));
    ASSERT_NE(doc, nullptr);
    auto* view = OpenView<VKTFileMidiInfoView>(shell, ID_MIDI_FILEMIDIINFO);
    ASSERT_NE(view, nullptr);
    // The numbers follow from each other. 3840 dts at 480 to the quarter note are 8 quarters; at
    // 500000 us each they last 4000 ms, or 800 ticks of 5 ms. They fill two bars of 4/4, so the
    // end lies on the first beat of bar 3, and the length in bars counts that bar as well.
    EXPECT_EQ(Lines(view),
              (std::vector<std::string>{"format__int16 is 1", "Ntracks__int16 is 2",
                                        "division__int16 is 480 dt/qn", "----", "Length In dt is 3840",
                                        "Length In Ticks is 800", "Length In ms is 4000",
                                        "Length In Bars is 3", "Ends at song_pos(beat_pos(0003.01).0000)"}));
    EXPECT_EQ(view->GetParentFrame()->GetWindowText(), doc->GetTitle() + " -- File Midi Info");
    // A line number past the nine leaves the text as it was.
    String text("unchanged");
    view->VKTGetLine(9, &text);
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(shell.boxes.Boxes().empty());
}

// The document never rebuilds the summary (it only repaints or closes it): a rebuild reaching it is
// a program error.
TEST(FileSummaryViewDeathTest, ARebuildReachingItFailsTheCheck) {
    // The shell answers the check's box, so only the abnormal end is seen from here.
    EXPECT_EXIT(
        {
            Shell shell;
            shell.Open(shell.Write("f.mid", infoviews::FixtureF()));
            auto* view = OpenView<VKTFileMidiInfoView>(shell, ID_MIDI_FILEMIDIINFO);
            if (view != nullptr) {
                // Sent, not posted, so the check fails inside this statement. Should the view be
                // missing, the block ends normally and the death test fails, since it waits for
                // SIGABRT.
                view->SendMessage(VKT_REINITIALISE);
            }
        },
        testing::KilledBySignal(SIGABRT), "");
}

// Works at the edge of the integer type: 130000 times 16777215 us is 2181037950 ms, above the
// largest int, 2147483647, while the same length in ticks of 5 ms is 436207590 and still fits.
TEST(FileSummaryView, ALengthInMillisecondsBeyondAnIntIsShownWhole) {
    Shell shell;
    // 130000 quarter notes of 16777215 us: 436207590 timer ticks, 2181037950 ms.
    const Bytes bytes = SmfBuilder(0, 1).Track(TrackBuilder().Tempo(0, 0xFFFFFF).EndOfTrack(130000)).Build();
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("long.mid", bytes));
    ASSERT_NE(doc, nullptr);
    // Confirms the length in ticks first, so a wrong line below can only come from turning it into
    // milliseconds or from printing it.
    ASSERT_EQ(doc->VKT_GetDocLengthInTicks(), 436207590);
    auto* view = OpenView<VKTFileMidiInfoView>(shell, ID_MIDI_FILEMIDIINFO);
    ASSERT_NE(view, nullptr);
    String line;
    view->VKTGetLine(6, &line);
    EXPECT_EQ(line, "Length In ms is 2181037950");
    // Guards the test's own premise: with a shorter file the line would be right even if the value
    // were held in an int.
    EXPECT_GT(2181037950LL, INT_MAX);
}

TEST(TimeMapListViews, ShowTheDefaultRecordGreyedAndTheFilesRecords) {
    Shell shell;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("f.mid", infoviews::FixtureF()));
    ASSERT_NE(doc, nullptr);

    auto* tempi = OpenView<VKTTempiView>(shell, ID_MIDI_TEMPI);
    ASSERT_NE(tempi, nullptr);
    EXPECT_EQ(
        Lines(tempi),
        (std::vector<std::string>{
            "000000 " + kNoTrack +
                " - song_pos(beat_pos(0001.01).0000) (dt_from_start         0) - UsPerQn  500000 => 120 "
                "crotchets (qn) per minute",
            "000001 DocTrackN   0 - song_pos(beat_pos(0001.01).0000) (dt_from_start         0) - UsPerQn  "
            "500000 => 120 crotchets (qn) per minute"}));
    EXPECT_EQ(tempi->GetParentFrame()->GetWindowText(), doc->GetTitle() + " -- Tempi");
    // Grey marks the default record alone; a record from the file is drawn normally even when it
    // says the same.
    EXPECT_TRUE(tempi->VKTIsLineGreyed(0));
    EXPECT_FALSE(tempi->VKTIsLineGreyed(1));

    auto* times = OpenView<VKTTimeSignaturesView>(shell, ID_MIDI_TIMESIGNATURES);
    ASSERT_NE(times, nullptr);
    // The file has no time signature, so the default 4/4 is the only line. The 15 spaces are the
    // 13 of a missing track plus one on either side.
    EXPECT_EQ(Lines(times),
              (std::vector<std::string>{"000000" + std::string(15, ' ') +
                                        "- Good song_pos(beat_pos(0001.01).0000) (dt_from_start   "
                                        "      0) - 4/4"}));
    EXPECT_TRUE(times->VKTIsLineGreyed(0));
    EXPECT_EQ(times->GetParentFrame()->GetWindowText(), doc->GetTitle() + " -- Time Signatures");

    auto* keys = OpenView<VKTKeySignaturesView>(shell, ID_MIDI_KEYSIGNATURES);
    ASSERT_NE(keys, nullptr);
    // Without a key signature in the file the list shows just the default, C major.
    EXPECT_EQ(Lines(keys),
              (std::vector<std::string>{"000000 " + kNoTrack +
                                        " - song_pos(beat_pos(0001.01).0000) (dt_from_start         "
                                        "0) - C major"}));
    EXPECT_EQ(keys->GetParentFrame()->GetWindowText(), doc->GetTitle() + " -- Key Signatures");
    EXPECT_TRUE(shell.boxes.Boxes().empty());
}

TEST(TimeMapListViews, TempoTextsAndPositionsAlongTheFile) {
    Shell shell;
    // Tempi in track 0 at bar 1, 2, 3 and 4 of 4/4 at division 480; a 3/4 from bar 2 and a
    // D minor key at bar 3 in track 1.
    const Bytes bytes =
        SmfBuilder(1, 480)
            .Track(TrackBuilder()
                       .Tempo(0, 1)
                       .Tempo(1920, 7)
                       .Tempo(1440, 481000)
                       .Tempo(1440, 16777215)
                       .EndOfTrack(1440))
            .Track(TrackBuilder().TimeSignature(1920, 3, 2).KeySignature(1440, -1, true).EndOfTrack(0))
            .Build();
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("tempi.mid", bytes));
    ASSERT_NE(doc, nullptr);
    auto* tempi = OpenView<VKTTempiView>(shell, ID_MIDI_TEMPI);
    ASSERT_NE(tempi, nullptr);
    const std::vector<std::string> lines = Lines(tempi);
    // The default record and the four tempi of the file.
    ASSERT_EQ(lines.size(), 5u);
    struct Case {
        int line;
        std::string text;
    };
    // The rate is 60000000 divided by UsPerQn, printed with five significant digits: 1 gives
    // 6E+07, 7 gives 8.5714E+06, 481000 gives 124.74 and 16777215 gives 3.5763. The positions
    // follow from the bars: bar 1 has 1920 dts and the 3/4 bars after it have 1440, so bars 3 and
    // 4 start at 3360 and 4800.
    for (const Case& c :
         {Case{1, "000001 DocTrackN   0 - song_pos(beat_pos(0001.01).0000) (dt_from_start         0) - "
                  "UsPerQn       "
                  "1 => 6E+07 crotchets (qn) per minute"},
          Case{2, "000002 DocTrackN   0 - song_pos(beat_pos(0002.01).0000) (dt_from_start      1920) - "
                  "UsPerQn       "
                  "7 => 8.5714E+06 crotchets (qn) per minute"},
          Case{3,
               "000003 DocTrackN   0 - song_pos(beat_pos(0003.01).0000) (dt_from_start      3360) - UsPerQn  "
               "481000 => 124.74 crotchets (qn) per minute"},
          Case{4,
               "000004 DocTrackN   0 - song_pos(beat_pos(0004.01).0000) (dt_from_start      4800) - UsPerQn "
               "16777215 => 3.5763 crotchets (qn) per minute"}}) {
        EXPECT_EQ(lines[static_cast<std::size_t>(c.line)], c.text);
    }
    auto* times = OpenView<VKTTimeSignaturesView>(shell, ID_MIDI_TIMESIGNATURES);
    ASSERT_NE(times, nullptr);
    ASSERT_EQ(Lines(times).size(), 2u);
    // The file stores a denominator as a power of two, so the 2 given to the builder reads as 4
    // here. The signature falls on a bar line and is therefore listed as Good.
    EXPECT_EQ(Lines(times)[1],
              "000001 DocTrackN   1 - Good song_pos(beat_pos(0002.01).0000) (dt_from_start      "
              "1920) - 3/4");
    auto* keys = OpenView<VKTKeySignaturesView>(shell, ID_MIDI_KEYSIGNATURES);
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(Lines(keys).size(), 2u);
    // One flat (-1) together with the minor flag is D minor. The builder takes times relative to
    // the event before, so 1920 + 1440 puts it at dt 3360.
    EXPECT_EQ(Lines(keys)[1], "000001 DocTrackN   1 - song_pos(beat_pos(0003.01).0000) (dt_from_start      "
                              "3360) - D minor");
}

// The analysis takes a file tempo of 0 as 500000, as the play thread plays it, so the tempi list
// shows that record; the track listings show the event's own bytes and their infinite tempo.
TEST(TimeMapListViews, AZeroTempoIsListedAs500000AndItsEventShowsAnInfiniteTempo) {
    Shell shell;
    // FF 51 03 00 00 00 at bar 2.
    const Bytes bytes = SmfBuilder(1, 480)
                            .Track(TrackBuilder().Tempo(0, 500000).Tempo(1920, 0).EndOfTrack(480))
                            .Track(TrackBuilder().EndOfTrack(0))
                            .Build();
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("zero.mid", bytes));
    ASSERT_NE(doc, nullptr);
    auto* tempi = OpenView<VKTTempiView>(shell, ID_MIDI_TEMPI);
    ASSERT_NE(tempi, nullptr);
    // Grabbing the widget makes it paint, so the drawing code runs over this record too, not just
    // the code that composes the lines.
    tempi->GetClientWidget()->grab();
    const std::vector<std::string> lines = Lines(tempi);
    ASSERT_EQ(lines.size(), 3u);
    // The event's 0 has become 500000 in the analysis, so the list shows a finite 120.
    EXPECT_EQ(lines[2], "000002 DocTrackN   0 - song_pos(beat_pos(0002.01).0000) (dt_from_start      1920) - "
                        "UsPerQn  500000 => 120 crotchets (qn) per minute");
    VKTMidiInfoView* events = doc->VKTCreateVKTMidiInfoView(0);
    ASSERT_NE(events, nullptr);
    VKTSimpleTrackMidiInfoView* simple = doc->VKTCreateVKTSimpleTrackMidiInfoView(0);
    ASSERT_NE(simple, nullptr);
    // Both listings share the base class, so one loop checks that they end the event's line with
    // the same text.
    for (VKTTextScrollView* listing : std::initializer_list<VKTTextScrollView*>{events, simple}) {
        listing->GetClientWidget()->grab();
        const std::vector<std::string> eventLines = Lines(listing);
        // Two tempo events and the end of track; these listings have no default record.
        ASSERT_EQ(eventLines.size(), 3u);
        const std::string text =
            " 0xFF 0x51 (Set Tempo) v0x00000003 0x00 0x00 0x00 (UsPerQn       0 => INF crotchets (qn) "
            "per minute)";
        // Only the end of the line is compared, as the two listings may begin it differently. The
        // min keeps substr's start in range: for a line shorter than the expected text the start
        // is 0, and the whole line is compared and fails plainly.
        EXPECT_EQ(eventLines[1].substr(eventLines[1].size() - std::min(eventLines[1].size(), text.size())),
                  text)
            << eventLines[1];
    }
    EXPECT_TRUE(shell.boxes.Boxes().empty());
}

TEST(TimeMapListViews, ATimeSignatureOffTheBarLinesIsListedAsBad) {
    Shell shell;
    // 3/4 at dt 100 of 4/4 at division 480: neither on a beat nor on a bar line.
    const Bytes bytes = SmfBuilder(1, 480)
                            .Track(TrackBuilder().TimeSignature(100, 3, 2).EndOfTrack(1920))
                            .Track(TrackBuilder().EndOfTrack(0))
                            .Build();
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("bad.mid", bytes));
    ASSERT_NE(doc, nullptr);
    auto* times = OpenView<VKTTimeSignaturesView>(shell, ID_MIDI_TIMESIGNATURES);
    ASSERT_NE(times, nullptr);
    const std::vector<std::string> lines = Lines(times);
    ASSERT_EQ(lines.size(), 2u);
    // 100 dts are less than the 480 of a beat, so the position stays at bar 1, beat 1 with a
    // remainder of 0100. "Bad" is followed by an extra space to be as wide as "Good".
    EXPECT_EQ(lines[1],
              "000001 DocTrackN   0 - Bad  song_pos(beat_pos(0001.01).0100) (dt_from_start       100) - 3/4");
    EXPECT_FALSE(times->VKTIsLineGreyed(1));
}

TEST(TimeMapListViews, AnEditOfTheirListRebuildsThemWithTheNewRecord) {
    // Declared before the shell, so it is still there while the shell and its windows are taken
    // down.
    const infoviews::TrackNamesViewIsArrangeView arrangeKind;
    Shell shell;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("f.mid", infoviews::FixtureF()));
    ASSERT_NE(doc, nullptr);
    // All three lists are open before the first edit, since the test is about views that have to
    // follow a change and not about views opened after it.
    auto* keys = OpenView<VKTKeySignaturesView>(shell, ID_MIDI_KEYSIGNATURES);
    auto* tempi = OpenView<VKTTempiView>(shell, ID_MIDI_TEMPI);
    auto* times = OpenView<VKTTimeSignaturesView>(shell, ID_MIDI_TIMESIGNATURES);
    ASSERT_TRUE(keys != nullptr && tempi != nullptr && times != nullptr);

    VKT_key_signature key;
    // Default() fills the whole record, and the lines after it set only what differs. The mode is
    // left as it is, which is why two sharps read as D major.
    key.Default();
    key.time_info.DocTrackN = 0;
    // 960 dts are two quarter notes at division 480, so the new key stands at bar 1, beat 3.
    key.time_info.dt_from_start = 960;
    key.basic_info.Nsharps = 2;
    ASSERT_TRUE(doc->VKTInsertKeySignature(key));
    // The list is read only after the posted messages have run, so a rebuild that the edit merely
    // posts is included.
    ProcessPostedMessages();
    ASSERT_EQ(keys->VKTGetNLines(), 2);
    EXPECT_EQ(Lines(keys)[1],
              "000001 DocTrackN   0 - song_pos(beat_pos(0001.03).0000) (dt_from_start       960) - D major");

    VKT_set_tempo tempo;
    tempo.Default();
    tempo.time_info.DocTrackN = 0;
    tempo.time_info.dt_from_start = 1920;
    // 60000000 / 400000 gives the 150 expected below.
    tempo.basic_info.UsPerQn = 400000;
    ASSERT_TRUE(doc->VKTInsertSetTempo(tempo));
    ProcessPostedMessages();
    // The default, the file's own tempo at 0 and the new one, which takes the last place by its
    // position.
    ASSERT_EQ(tempi->VKTGetNLines(), 3);
    EXPECT_EQ(Lines(tempi)[2],
              "000002 DocTrackN   0 - song_pos(beat_pos(0002.01).0000) (dt_from_start      1920) - "
              "UsPerQn  400000 => 150 crotchets (qn) per minute");

    VKT_time_signature time;
    time.Default();
    time.time_info.DocTrackN = 0;
    time.time_info.dt_from_start = 1920;
    time.basic_info.n = 3;
    // In this record the denominator is the plain number 4, not the power of two that the SMF
    // builder takes.
    time.basic_info.d = 4;
    ASSERT_TRUE(doc->VKTInsertTimeSignature(time));
    ProcessPostedMessages();
    ASSERT_EQ(times->VKTGetNLines(), 2);
    EXPECT_EQ(Lines(times)[1],
              "000001 DocTrackN   0 - Good song_pos(beat_pos(0002.01).0000) (dt_from_start      "
              "1920) - 3/4");
    // The first two lists are counted again after the later edits: those must neither drop the
    // records inserted before nor list them twice.
    EXPECT_EQ(Lines(keys).size(), 2u);
    EXPECT_EQ(Lines(tempi).size(), 3u);
    EXPECT_TRUE(shell.boxes.Boxes().empty());
}

// The popup of a right-click on line `line` of the view; its items' states are those the update
// handlers set.
struct RightClickResult {
    int shown;
    UINT add, del, modify; // MF_GRAYED or 0
};

// Gives back how many popups the click brought up and whether each of the three items was greyed.
// The 0 stands for choosing no item, so looking at the menu changes nothing in the document.
RightClickResult RightClickLine(VKTFileMidiInfoView* view, int line) {
    ScriptedPopupMenus menus(0);
    const int h = view->VKTGetLineHeightForScreen();
    infoviews::RightClick(view, Point{20, line * h + h / 4});
    ProcessPostedMessages();
    // With no popup there is no last menu to ask, so the states are returned as 0 and only `shown`
    // has a meaning.
    if (menus.Count() == 0) {
        return RightClickResult{0, 0, 0, 0};
    }
    const Menu m = menus.LastMenu();
    // Masked down to the grey bit, so that other state bits of an item cannot upset the
    // comparisons.
    return RightClickResult{menus.Count(), m.GetMenuState(ID_ADD, MF_BYCOMMAND) & MF_GRAYED,
                            m.GetMenuState(ID_DELETE, MF_BYCOMMAND) & MF_GRAYED,
                            m.GetMenuState(ID_MODIFY, MF_BYCOMMAND) & MF_GRAYED};
}

TEST(FileSummaryView, RightClickOffersOnlyModifyOnTheDivisionsLineWithExtraFeatures) {
    Shell shell;
    ASSERT_NE(shell.Open(shell.Write("f.mid", infoviews::FixtureF())), nullptr);
    auto* view = OpenView<VKTFileMidiInfoView>(shell, ID_MIDI_FILEMIDIINFO);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(RightClickLine(view, 2).shown, 0) << "no menu with extra features off";

    // The same open view is clicked again, so the switch takes effect without opening the view
    // anew.
    shell.app.VKTSetFeaturesEnabled(true);
    const RightClickResult division = RightClickLine(view, 2);
    EXPECT_EQ(division.shown, 1);
    EXPECT_EQ(division.add, MF_GRAYED);
    EXPECT_EQ(division.del, MF_GRAYED);
    EXPECT_EQ(division.modify, 0u);
    // Four other lines of the summary, and 12, which lies below the last of the nine. The popup
    // still appears there, but Modify is grey.
    for (int line : {0, 1, 3, 8, 12}) {
        const RightClickResult other = RightClickLine(view, line);
        EXPECT_EQ(other.shown, 1) << line;
        EXPECT_EQ(other.add | other.del, MF_GRAYED) << line;
        EXPECT_EQ(other.modify, MF_GRAYED) << line;
    }
}

// Right-clicks the division's line, chooses "Modify..." and answers the numeric input with the
// text, then OK (or Cancel when the text is empty).
void ModifyDivision(VKTFileMidiInfoView* view, const std::string& text, std::string* label) {
    // The answer is set up before the click, because the dialog comes up while the messages below
    // are processed and needs an answer there. The callback also hands the label's text out
    // through `label`.
    DialogAnswer<VKT_NumericInput_Dialog> answer([&](VKT_NumericInput_Dialog& d) {
        *label = d.GetDlgItem(kIdcNumericInputLabel)->GetWindowText();
        if (text.empty()) {
            infoviews::ClickButton(d, IDCANCEL);
            return;
        }
        d.GetDlgItem(kIdcNumericInputValue)->SetWindowText(text.c_str());
        infoviews::ClickButton(d, IDOK);
    });
    // Picks the Modify item as soon as the popup is shown, which leads on to the numeric input.
    ScriptedPopupMenus menus(ID_MODIFY);
    const int h = view->VKTGetLineHeightForScreen();
    infoviews::RightClick(view, Point{20, 2 * h + 1});
    ProcessPostedMessages();
    // Fails when the dialog never came up, for example because the item was grey. Otherwise a
    // Cancel would look the same as no dialog at all.
    ASSERT_TRUE(answer.answered);
    // Runs what the change has posted, so callers find the views already brought up to date.
    ProcessPostedMessages();
}

TEST(FileSummaryView, ModifyChangesTheDivisionAndCancelChangesNothing) {
    const infoviews::TrackNamesViewIsArrangeView arrangeKind;
    Shell shell;
    shell.app.VKTSetFeaturesEnabled(true);
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("f.mid", infoviews::FixtureF()));
    ASSERT_NE(doc, nullptr);
    auto* tempi = OpenView<VKTTempiView>(shell, ID_MIDI_TEMPI);
    ASSERT_NE(tempi, nullptr);
    // Track 0 is selected before the command runs; further down the view's lines are compared with
    // this track's marks.
    doc->VKTGetAarrange_track_info(0)->Selected = true;
    auto* marks = OpenView<VKTAnalysedTrackView>(shell, ID_MIDI_ANALYSEDTRACK);
    ASSERT_NE(marks, nullptr);
    const std::vector<std::string> marksAt480 = Lines(marks);
    // Track 0's event list and simple listing: the change rebuilds the one and closes the other.
    VKTMidiInfoView* events = doc->VKTCreateVKTMidiInfoView(0);
    ASSERT_NE(events, nullptr);
    VKTSimpleTrackMidiInfoView* simple = doc->VKTCreateVKTSimpleTrackMidiInfoView(0);
    ASSERT_NE(simple, nullptr);
    const std::vector<std::string> eventsAt480 = Lines(events);
    // The track's name, its tempo, the note's start and end, and the end of track.
    ASSERT_EQ(eventsAt480.size(), 5u);
    const std::vector<std::string> simpleAt480 = Lines(simple);
    auto* view = OpenView<VKTFileMidiInfoView>(shell, ID_MIDI_FILEMIDIINFO);
    ASSERT_NE(view, nullptr);
    const Bytes before = ImageOf(*doc);
    // Looks for the pointer in the document's list without following it, so it may also be asked
    // about a view that has been destroyed.
    const auto isOpen = [doc](const View* v) {
        return std::find(doc->GetViews().begin(), doc->GetViews().end(), v) != doc->GetViews().end();
    };

    std::string label;
    // An empty text means Cancel. The dialog was open and yet the bytes, the modified flag and the
    // views have to stay exactly as they were.
    ModifyDivision(view, "", &label);
    EXPECT_EQ(label, "division__int16");
    EXPECT_EQ(ImageOf(*doc), before);
    EXPECT_FALSE(doc->IsModified());
    // The file's own view and the five opened above: tempi, analysed track, event list, simple
    // listing and summary.
    EXPECT_EQ(doc->GetViews().size(), 6u);
    EXPECT_EQ(Lines(events), eventsAt480);
    EXPECT_EQ(Lines(simple), simpleAt480);
    EXPECT_EQ(Lines(view)[2], "division__int16 is 480 dt/qn");

    // A rebuild sets the line count again; a repaint alone would keep this one.
    events->VKTSetNLines(1);

    ModifyDivision(view, "960", &label);
    EXPECT_EQ(doc->VKTGetdivision__int16(), 960);
    EXPECT_TRUE(doc->IsModified());
    const std::vector<std::string> lines = Lines(view);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "division__int16 is 960 dt/qn");
    // The dts in the file do not change, only how many make a quarter note. 3840 dts are now four
    // quarters, one bar of 4/4, so the end moves from the start of bar 3 to the start of bar 2.
    EXPECT_EQ(lines[4], "Length In dt is 3840");
    EXPECT_EQ(lines[7], "Length In Bars is 2");
    EXPECT_EQ(lines[8], "Ends at song_pos(beat_pos(0002.01).0000)");
    // The header's bytes, and the other windows stay open with the new values.
    EXPECT_EQ(ImageOf(*doc)[12], 0x03);
    // 960 is 0x03C0, stored with the high byte first at offsets 12 and 13, the last two bytes of
    // the 14-byte header chunk.
    EXPECT_EQ(ImageOf(*doc)[13], 0xC0);
    EXPECT_EQ(Lines(tempi).size(), 2u);
    // The analysed track is rebuilt from the new analysis: the note is half as long now.
    const auto& marksAt960 = doc->VKTGetAarrange_track_info(0)->vVKTVArray_NoteOrRest_mark_info;
    const std::vector<std::string> rebuilt = Lines(marks);
    ASSERT_EQ(rebuilt.size(), static_cast<std::size_t>(marksAt960.GetNUsed()));
    // The expected lines are put together from the document's present marks, so the view must hold
    // the text of the new analysis, mark by mark.
    for (int k = 0; k < marksAt960.GetNUsed(); ++k) {
        EXPECT_EQ(rebuilt[static_cast<std::size_t>(k)],
                  StringPrintf("%06i ", k) + marksAt960.GetAt(k)->ToString());
    }
    // Without this, the loop above would also pass if neither the analysis nor the view had
    // changed.
    EXPECT_NE(rebuilt, marksAt480);
    ASSERT_TRUE(isOpen(events));
    // The 5 can only come from a rebuild, since the count was set to 1 just before the change.
    EXPECT_EQ(events->VKTGetNLines(), 5);
    const std::vector<std::string> eventsAt960 = Lines(events);
    ASSERT_EQ(eventsAt960.size(), 5u);
    // The end of track at 3840 dts now starts bar 2, not bar 3.
    EXPECT_NE(eventsAt480[4].find("song_pos(beat_pos(0003.01).0000) (dt_from_start      3840)"),
              std::string::npos)
        << eventsAt480[4];
    EXPECT_NE(eventsAt960[4].find("song_pos(beat_pos(0002.01).0000) (dt_from_start      3840)"),
              std::string::npos)
        << eventsAt960[4];
    // The view may be gone by now, so its pointer is only looked up and not used.
    EXPECT_FALSE(isOpen(simple));
    // One fewer than the six before: of all the open views just the simple listing was closed.
    EXPECT_EQ(doc->GetViews().size(), 5u);
    EXPECT_TRUE(shell.boxes.Boxes().empty());
}

// A picture for a person to look at: the small file's track event list, file dump and tempi,
// stacked in the main frame under the file's own window.
TEST(InformationViews, PictureOfTheTrackEventListFileDumpAndTempiInTheMainFrame) {
    Shell shell;
    VKTRegisterBinaryResources();
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("f.mid", infoviews::FixtureF()));
    ASSERT_NE(doc, nullptr);
    // Kept as pointers to the common base class so that the loops below treat the three alike. The
    // cast is needed because the tempi view is handed out as another type.
    VKTTextScrollView* views[] = {doc->VKTCreateVKTMidiInfoView(0), doc->VKTCreateVKT_MidiFileHexView(),
                                  dynamic_cast<VKTTempiView*>(doc->VKTCreateVKTTempiView())};
    for (VKTTextScrollView* v : views) {
        // Checked before anything below uses the pointers.
        ASSERT_NE(v, nullptr);
    }
    // The size is chosen before tiling, since the tiles share the main frame's height and each
    // must be tall enough for all the lines of its view.
    shell.main->GetWidget()->resize(1320, 760);
    shell.main->MDITile(true);
    // Painting takes place in the event loop, so the loop runs until each view has painted its
    // content at least once; a picture taken earlier could show empty windows.
    frametest::RunUntil([&] {
        return std::all_of(std::begin(views), std::end(views), [](VKTTextScrollView* v) {
            return WindowContentPaintCount(v->GetClientWidget()) > 0;
        });
    });
    frametest::RunFor(50);
    // One above the other, each showing all its lines.
    for (std::size_t i = 0; i < std::size(views); ++i) {
        // Checked again because the wait may have ended without the condition being met; the index
        // tells which view did not paint.
        EXPECT_GT(WindowContentPaintCount(views[i]->GetClientWidget()), 0) << i;
        EXPECT_GE(views[i]->GetClientWidget()->height(),
                  views[i]->VKTGetNLines() * views[i]->VKTGetLineHeightForScreen())
            << i;
        if (i > 0) {
            // Each frame is compared with the one before it, so a pair that overlaps is reported
            // by its index.
            EXPECT_FALSE(views[i]->GetParentFrame()->GetWidget()->geometry().intersects(
                views[i - 1]->GetParentFrame()->GetWidget()->geometry()))
                << i;
        }
    }
    EXPECT_TRUE(shell.boxes.Boxes().empty());
    const QPixmap picture = shell.main->GetWidget()->grab();
    // save returns false when the picture cannot be written, so a missing screenshot fails the
    // test.
    EXPECT_TRUE(picture.save(vkt_test::ScreenshotPath("info-views.png")));
}

// Runs "Adjust dts" with the answers; Cancel when ok is false.
void AdjustDts(Shell& shell, bool insert, bool before, const std::string& position, const std::string& count,
               bool ok = true) {
    // In place before the command is sent, because the dialog opens and is answered while the
    // command runs.
    DialogAnswer<VKTAdjustTicksDialog> answer([&](VKTAdjustTicksDialog& d) {
        // The choices are clicked with the mouse as a user would do it, so the buttons' own
        // handling takes part.
        QTest::mouseClick(d.GetDlgItem(insert ? kIdcAdjustTicksInsert : kIdcAdjustTicksRemove)->GetWidget(),
                          Qt::LeftButton);
        QTest::mouseClick(d.GetDlgItem(before ? kIdcAdjustTicksBefore : kIdcAdjustTicksAfter)->GetWidget(),
                          Qt::LeftButton);
        d.GetDlgItem(kIdcAdjustTicksdtFromStart)->SetWindowText(position.c_str());
        d.GetDlgItem(kIdcAdjustTicksNdts)->SetWindowText(count.c_str());
        // The fields are filled in before Cancel as well, so a cancelled dialog holds a complete
        // entry that has to be discarded.
        infoviews::ClickButton(d, ok ? IDOK : IDCANCEL);
    });
    shell.Command(ID_DIAGNOSTICS_ADJUSTTICKS);
    // Makes sure the dialog appeared. Without it, the cases that expect no change would pass even
    // if the command did nothing.
    ASSERT_TRUE(answer.answered);
    ProcessPostedMessages();
}

TEST(AdjustDts, InsertBeforePositionZeroDelaysEveryTracksFirstEvent) {
    const infoviews::TrackNamesViewIsArrangeView arrangeKind;
    Shell shell;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("f.mid", infoviews::FixtureF()));
    ASSERT_NE(doc, nullptr);
    // The reference for all the cases that must change nothing; they run one after another on the
    // same document.
    const Bytes original = ImageOf(*doc);
    struct Case {
        bool insert, before;
        const char* position;
        const char* count;
        bool ok;
    };
    // Every answer but insert, position 0 and a positive count leaves the file as it is (before or
    // after makes no difference).
    for (const Case& c : {Case{false, true, "0", "480", true}, Case{false, false, "0", "480", true},
                          Case{false, false, "10", "480", true}, Case{true, true, "10", "480", true},
                          Case{true, true, "0", "0", true}, Case{true, true, "0", "-5", true},
                          Case{true, true, "0", "480", false}}) {
        // Compared after each case, so a change is reported with the answers that caused it. The
        // cases cover removing, a position other than 0, a count of 0, a negative count and
        // Cancel.
        AdjustDts(shell, c.insert, c.before, c.position, c.count, c.ok);
        EXPECT_EQ(ImageOf(*doc), original) << c.insert << c.before << c.position << " " << c.count << c.ok;
    }
    EXPECT_FALSE(doc->IsModified());

    AdjustDts(shell, true, true, "0", "480");
    // The 480 dts go into the first note's delta time. The track name and the tempo before it stay
    // at 0, as does the end of track that is all the second track holds. The note ends 128 dts
    // later with velocity 0 under running status, so that event has no status byte of its own.
    const Bytes want = SmfBuilder(1, 480)
                           .Track(TrackBuilder()
                                      .TrackName(0, "Piano")
                                      .Tempo(0, 500000)
                                      .Event(480, {0x90, 0x3C, 0x64})
                                      .Event(128, {0x3C, 0x00})
                                      .EndOfTrack(3712))
                           .Track(TrackBuilder().EndOfTrack(0))
                           .Build();
    // Whole images are compared, so the track's length field is covered too: a delta of 480 takes
    // two bytes where 0 takes one.
    EXPECT_EQ(ImageOf(*doc), want);
    // 480 + 128 + 3712 = 4320, the old 3840 plus the 480 inserted.
    EXPECT_EQ(doc->GetVKTDocLengthIn_dt_from_start(), 4320);
    EXPECT_TRUE(shell.boxes.Boxes().empty());
}

} // namespace
