// The hex dumps and the three listings of a track's events, opened through the application's
// private templates in a main frame: their exact lines, damaged tracks painted, printed and copied
// without a box, the checkpointed walk against a walk from the top, and the view-widget guard.
#include "ArrangeViewTestSupport.h"

#include "app/VKTMidiInfoView.h"
#include "app/VKTSimpleTrackMidiInfoView.h"
#include "app/VKT_MidiFileHexView.h"
#include "app/VKT_MidiTrackHexView.h"
#include "app/VKT_TrackHexEventsView.h"
#include "foundation/VKTException.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/framework/Frame.h"
#include "platform/messages/Messages.h"
#include "support/GuiTestKit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vkt_test;

// Format 1, two tracks, division 480: a track of the name "Piano", a tempo, a note on and its
// note off in running status, and the end of track 3712 ticks later; then a track of only its end.
Bytes FixtureF() {
    return SmfBuilder(1, 480)
        .Track(TrackBuilder()
                   .Raw({0x00, 0xFF, 0x03, 0x05, 'P', 'i', 'a', 'n', 'o'})
                   .Raw({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20})
                   .Raw({0x00, 0x90, 0x3C, 0x64})
                   .Raw({0x81, 0x00, 0x3C, 0x00})
                   .Raw({0x9D, 0x00, 0xFF, 0x2F, 0x00}))
        .Track(TrackBuilder().Raw({0x00, 0xFF, 0x2F, 0x00}))
        .Build();
}

// A file of one track chunk made of the given bytes, its header claiming `length` (-1: the
// bytes' own length); `after` follows the chunk.
Bytes OneChunk(const Bytes& events, int length = -1, const Bytes& after = {}) {
    Bytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    AppendBE32(out, static_cast<std::uint32_t>(length < 0 ? static_cast<int>(events.size()) : length));
    out.insert(out.end(), events.begin(), events.end());
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

constexpr const char* kUnset = "\x01(not handed out)";

// The lines first..last as the view hands them out; kUnset for those it did not.
std::vector<std::string> Lines(VKTTextScrollView* view, int first, int last) {
    VKTVArray<plat::String*> list;
    for (int n = 0; n <= last; ++n) {
        *list.AppendNew() = new plat::String(kUnset);
    }
    view->VKTProcessLines(&VKTTextScrollView::VKTCopySelectionActionRoutine, &list, first, last);
    std::vector<std::string> out;
    for (int n = 0; n <= last; ++n) {
        if (n >= first) {
            out.push_back(**list.GetAt(n));
        }
        delete *list.GetAt(n);
    }
    return out;
}

std::string LineOf(VKTTextScrollView* view, int n) {
    return Lines(view, n, n).front();
}

class InfoViews : public ::testing::Test {
protected:
    void SetUp() override { shell.Env().App().VKTCreateDocTemplatesForHexAndTrackListings(); }
    VKTVeltrinoDoc* Open(const Bytes& bytes, const std::string& name = "f.MID") {
        plat::View* arrange = shell.Open(name, bytes);
        return arrange != nullptr ? dynamic_cast<VKTVeltrinoDoc*>(arrange->GetDocument()) : nullptr;
    }
    // Paints the view's window, prints it to a PDF and copies it; what the clipboard got.
    std::string PaintPrintCopy(VKTTextScrollView* view) {
        view->GetWidget()->grab();
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("out.pdf"));
        view->VKTPrint(plat::PrintJobOptions{.printer = &printer, .direct = true});
        const std::string copied = CopiedText(view);
        plat::ProcessPostedMessages();
        return copied;
    }

    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
};

TEST_F(InfoViews, FixtureFGivesTheExactLinesOfEachView) {
    VKTVeltrinoDoc* doc = Open(FixtureF());
    ASSERT_NE(doc, nullptr);
    auto* fileHex = doc->VKTCreateVKT_MidiFileHexView();
    auto* hexEvents = doc->VKTCreateVKT_TrackHexEventsView(0);
    auto* list = doc->VKTCreateVKTMidiInfoView(0);
    auto* simple = doc->VKTCreateVKTSimpleTrackMidiInfoView(0);
    auto* trackHex = doc->VKTCreateVKT_MidiTrackHexView(0);
    ASSERT_TRUE(fileHex && hexEvents && list && simple && trackHex);

    EXPECT_EQ(fileHex->VKTGetNLines(), 4);
    EXPECT_EQ(LineOf(fileHex, 0),
              "00000000    4D 54 68 64  00 00 00 06  00 01 00 02  01 E0 4D 54    MThd..........MT");
    EXPECT_EQ(LineOf(fileHex, 3),
              "00000030    FF 2F 00 4D  54 72 6B 00  00 00 04 00  FF 2F 00       ./.MTrk....../.");
    EXPECT_EQ(LineOf(hexEvents, 0), "000000    00000016         0             00   FF 03 05 50 69 61 6E 6F");
    EXPECT_EQ(LineOf(hexEvents, 3), "000003    0000002A       128          81 00      3C 00");
    EXPECT_EQ(LineOf(list, 3),
              "000003 song_pos(beat_pos(0001.01).0128) (dt_from_start       128)      (Note on  "
              "ch(1b)  1) 0x3C 0x00 (vel.   0)  C3 ");
    EXPECT_EQ(LineOf(simple, 4), "v0x00000E80 (dt      3712) 0xFF 0x2F (End of Track) v0x00000000");
    // The track dump starts at the first track's "MTrk", with the file's addresses.
    EXPECT_EQ(trackHex->VKTGetNLines(), 3);
    EXPECT_EQ(LineOf(trackHex, 0).substr(0, 12), "0000000E    ");
    EXPECT_EQ(LineOf(trackHex, 0).substr(66), "MTrk........Pian");

    // Titles, and the frame's caption after the document's title.
    EXPECT_EQ(list->VKT_GetViewTitle(), "Track MIDI events: Piano.");
    EXPECT_EQ(simple->VKT_GetViewTitle(), "Simple Track MIDI Info: Piano.");
    EXPECT_EQ(hexEvents->VKT_GetViewTitle(), "Track MIDI events in hex: Piano.");
    EXPECT_EQ(trackHex->VKT_GetViewTitle(), "Track hex data: Piano.");
    EXPECT_EQ(fileHex->VKT_GetViewTitle(), "File hex data");
    EXPECT_EQ(fileHex->GetParentFrame()->GetWindowText(), "f.MID -- File hex data");

    // Their kinds, by which an edit decides what happens to them.
    EXPECT_EQ(VKTVeltrinoDoc::VKT_View2ViewType(*fileHex), VKT_VIEWTYPE_MidiFileHexView);
    EXPECT_EQ(VKTVeltrinoDoc::VKT_View2ViewType(*trackHex), VKT_VIEWTYPE_MidiTrackHexView);
    EXPECT_EQ(VKTVeltrinoDoc::VKT_View2ViewType(*hexEvents), VKT_VIEWTYPE_TrackHexEventsView);
    EXPECT_EQ(VKTVeltrinoDoc::VKT_View2ViewType(*list), VKT_VIEWTYPE_MidiInfoView);
    EXPECT_EQ(VKTVeltrinoDoc::VKT_View2ViewType(*simple), VKT_VIEWTYPE_SimpleTrackMidiInfoView);

    // Copy of a track of five events: five lines, each ended by "\n"; the walk stops at FF 2F.
    const std::string copied = CopiedText(simple);
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 5);
    EXPECT_EQ(copied.substr(copied.size() - 1), "\n");
    EXPECT_EQ(Lines(list, 0, 1000).back(), kUnset);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(InfoViews, ADumpShows0x7FAndEveryByteFrom0x80AsADotAndABlankAsABlank) {
    Bytes tail = {0x20, 0x7F, 0x41};
    for (int b = 0x80; b <= 0xFF; ++b) {
        tail.push_back(static_cast<std::uint8_t>(b));
    }
    VKTVeltrinoDoc* doc = Open(OneChunk({0x00, 0xFF, 0x2F, 0x00}, -1, tail));
    ASSERT_NE(doc, nullptr);
    auto* view = doc->VKTCreateVKT_MidiFileHexView();
    ASSERT_NE(view, nullptr);
    // 26 bytes of chunks, then the tail: line 1 holds bytes 16..31.
    const std::string chars = LineOf(view, 1).substr(66);
    EXPECT_EQ(chars.substr(10, 3), " .A");
    for (int line = 2; line < view->VKTGetNLines(); ++line) {
        const std::string text = LineOf(view, line).substr(66);
        EXPECT_EQ(text, std::string(text.size(), '.')) << line;
    }
}

TEST_F(InfoViews, ALatin1NameByteReachesTitleAndTextAsItself) {
    const std::string name = "Caf\xE9";
    VKTVeltrinoDoc* doc =
        Open(SmfBuilder(1, 96).Track(TrackBuilder().TrackName(0, name).EndOfTrack(0)).Build());
    ASSERT_NE(doc, nullptr);
    auto* list = doc->VKTCreateVKTMidiInfoView(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->VKT_GetViewTitle(), "Track MIDI events: " + name + ".");
    EXPECT_NE(LineOf(list, 0).find("0x43 0x61 0x66 0xE9 (" + name + ")"), std::string::npos)
        << LineOf(list, 0);
    EXPECT_EQ(list->GetParentFrame()->GetWindowText(), "f.MID -- Track MIDI events: " + name + ".");
}

// Damaged tracks: once open, every view paints, prints and copies without a box or an exception.
struct DamagedCase {
    const char* name;
    Bytes bytes;
    // The simple listing's lines as Copy gives them (each "\n"-ended).
    std::vector<std::string> simple;
    // The hex listing's last line handed out, and the track dump's line count.
    std::string lastHexLine;
    int trackHexLines;
};
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes Meta1200() {
    Bytes events = {0x00, 0xFF, 0x01};
    const Bytes length = VarLen(1200);
    events.insert(events.end(), length.begin(), length.end());
    for (int i = 0; i < 1200; ++i) {
        events.push_back('a');
    }
    events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
    return events;
}

const DamagedCase kDamagedCases[] = {
    // The first chunk has no FF 2F: the analysis reads on into the next chunk (its header read as
    // program changes under the running status) and ends at that chunk's FF 2F; the listing stops
    // at its own chunk's end.
    {"NoEndOfTrackBeforeTheNextChunk",
     SmfBuilder(1, 96)
         .Track(TrackBuilder().Raw({0x00, 0xC0, 0x05, 0x10, 0x06}))
         .Track(TrackBuilder().Raw({0x00, 0xFF, 0x2F, 0x00}))
         .Build(),
     {"v0x00000000 (dt         0) 0xC0 (Program change ch(1b)  1) 0x05 (Electric Piano 2)",
      "v0x00000010 (dt        16)      (Program change ch(1b)  1) 0x06 (Harpsichord)"},
     "000001    00000019        16             10      06",
     1},
    // The end of track begins inside the chunk and crosses its end.
    {"AnEventCrossingTheChunksEnd",
     OneChunk({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F}, 7, {0x00}),
     {"v0x00000000 (dt         0) 0x90 (Note on  ch(1b)  1) 0x3C 0x64 (vel. 100)  C3 ",
      "Event cut off by the end of the track chunk at 0x0000001A"},
     "Event cut off by the end of the track chunk at 0x0000001A",
     1},
    // The header claims 1000 bytes; the image ends after four.
    {"AHeaderLengthPastTheImage",
     OneChunk({0x00, 0xFF, 0x2F, 0x00}, 1000),
     {"v0x00000000 (dt         0) 0xFF 0x2F (End of Track) v0x00000000"},
     "000000    00000016         0             00   FF 2F 00",
     1},
    {"ASevenByteDeltaTime",
     OneChunk({0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0xFF, 0x2F, 0x00}),
     {"v0x00000000 (dt         0) 0xFF 0x2F (End of Track) v0x00000000"},
     "000000    00000016         0 81 80 80 80 80 80 00   FF 2F 00",
     2},
};

class DamagedTracks : public InfoViews, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedTracks, PaintPrintAndCopyWithoutABoxOrAnException) {
    const DamagedCase& c = GetParam();
    VKTVeltrinoDoc* doc = Open(c.bytes);
    ASSERT_NE(doc, nullptr);
    boxes.Clear();
    std::vector<VKTTextScrollView*> views = {
        doc->VKTCreateVKTMidiInfoView(0), doc->VKTCreateVKT_TrackHexEventsView(0),
        doc->VKTCreateVKT_MidiTrackHexView(0), doc->VKTCreateVKT_MidiFileHexView()};
    auto* simple = doc->VKTCreateVKTSimpleTrackMidiInfoView(0);
    views.push_back(simple);
    for (VKTTextScrollView* view : views) {
        ASSERT_NE(view, nullptr);
        EXPECT_NO_THROW(PaintPrintCopy(view));
    }
    std::string expected;
    for (const std::string& line : c.simple) {
        expected += line + "\n";
    }
    const std::string copied = CopiedText(simple);
    EXPECT_EQ(copied.substr(0, expected.size()), expected);
    EXPECT_EQ(copied.find_first_not_of('\n', expected.size()), std::string::npos) << copied;
    const std::vector<std::string> hex = Lines(views[1], 0, 100);
    std::string last;
    for (const std::string& line : hex) {
        if (line != kUnset) {
            last = line;
        }
    }
    EXPECT_EQ(last, c.lastHexLine);
    EXPECT_EQ(views[2]->VKTGetNLines(), c.trackHexLines);
    plat::ProcessPostedMessages();
    EXPECT_EQ(boxes.Count(), 0u) << (boxes.Count() ? boxes.Boxes()[0].text : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedTracks, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoViews, AMetaOf1200BytesIsCutAt997CharactersAndTheNextLineIsRight) {
    VKTVeltrinoDoc* doc = Open(OneChunk(Meta1200()));
    ASSERT_NE(doc, nullptr);
    auto* simple = doc->VKTCreateVKTSimpleTrackMidiInfoView(0);
    auto* hex = doc->VKTCreateVKT_TrackHexEventsView(0);
    ASSERT_TRUE(simple && hex);
    const std::string first = LineOf(simple, 0);
    const std::string prefix = "v0x00000000 (dt         0)";
    ASSERT_EQ(first.substr(0, prefix.size()), prefix);
    const std::string text = first.substr(prefix.size());
    EXPECT_EQ(text.size(), 1000u);
    EXPECT_EQ(text.substr(0, 45), " 0xFF 0x01 (Text Event) v0x000004B0 0x61 0x61");
    EXPECT_EQ(text.substr(997), "...");
    EXPECT_EQ(LineOf(simple, 1), "v0x00000000 (dt         0) 0xFF 0x2F (End of Track) v0x00000000");
    // The hex listing shows 1000 of the event's bytes and " ...".
    const std::string hexLine = LineOf(hex, 0);
    EXPECT_EQ(hexLine.substr(hexLine.size() - 10), " 61 61 ...");
    EXPECT_EQ(LineOf(hex, 1).substr(0, 18), "000001    000004CB");
    EXPECT_EQ(PaintPrintCopy(simple).size(), first.size() + LineOf(simple, 1).size() + 2);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(InfoViews, ATrackNoLongerHeldHasNoLinesAndKeepsItsTitle) {
    VKTVeltrinoDoc* doc = Open(FixtureF());
    ASSERT_NE(doc, nullptr);
    std::vector<VKTTextScrollView*> views = {
        doc->VKTCreateVKTMidiInfoView(1), doc->VKTCreateVKT_TrackHexEventsView(1),
        doc->VKTCreateVKTSimpleTrackMidiInfoView(1), doc->VKTCreateVKT_MidiTrackHexView(1)};
    std::vector<std::string> titles;
    for (VKTTextScrollView* view : views) {
        ASSERT_NE(view, nullptr);
        titles.push_back(view->VKT_GetViewTitle());
    }
    // A damaged image fails the re-analysis, which leaves the document without tracks.
    doc->VKTGetpFileData()->GetData()[0] = 'X';
    EXPECT_FALSE(doc->VKTProcessFileAgain());
    ASSERT_EQ(doc->VKTGetNDocTracks__int16(), 0);
    boxes.Clear();
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i]->PostMessage(VKT_REINITIALISE);
        plat::ProcessPostedMessages();
        EXPECT_EQ(views[i]->VKTGetNLines(), 0);
        EXPECT_EQ(views[i]->VKT_GetViewTitle(), titles[i]);
        EXPECT_EQ(PaintPrintCopy(views[i]), "");
        EXPECT_EQ(Lines(views[i], 0, 5), std::vector<std::string>(6, kUnset));
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(InfoViews, AChunkHeaderThatCannotBeReadGivesNoLinesAndKeepsTheTitle) {
    VKTVeltrinoDoc* doc = Open(FixtureF());
    ASSERT_NE(doc, nullptr);
    std::vector<VKTTextScrollView*> views = {doc->VKTCreateVKTMidiInfoView(0),
                                             doc->VKTCreateVKT_TrackHexEventsView(0),
                                             doc->VKTCreateVKTSimpleTrackMidiInfoView(0)};
    // The first track's tag, changed in place: the records still name the chunk.
    doc->VKTGetpFileData()->GetData()[14] = 'X';
    for (VKTTextScrollView* view : views) {
        ASSERT_NE(view, nullptr);
        const std::string title = view->VKT_GetViewTitle();
        view->PostMessage(VKT_REINITIALISE);
        plat::ProcessPostedMessages();
        EXPECT_EQ(Lines(view, 0, 5), std::vector<std::string>(6, kUnset)) << title;
        EXPECT_NO_THROW(PaintPrintCopy(view));
        EXPECT_EQ(view->VKT_GetViewTitle(), title);
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

// 2000 note events in running status, then the end of track.
Bytes LongTrack() {
    TrackBuilder track;
    track.Raw({0x00, 0x90, 0x3C, 0x64});
    for (int i = 1; i < 2000; ++i) {
        track.Raw({0x0A, 0x3C, static_cast<int>(i % 2 == 0 ? 0x64 : 0x00)});
    }
    track.EndOfTrack(0);
    return SmfBuilder(0, 96).Track(track).Build();
}

TEST_F(InfoViews, LinesAfterScrollingEqualAWalkFromTheTopAndFollowAnInPlaceChangeAfterAFreeze) {
    VKTVeltrinoDoc* doc = Open(LongTrack());
    ASSERT_NE(doc, nullptr);
    using Maker = VKTTextScrollView* (*)(VKTVeltrinoDoc*);
    const Maker makers[] = {
        [](VKTVeltrinoDoc* d) -> VKTTextScrollView* { return d->VKTCreateVKTMidiInfoView(0); },
        [](VKTVeltrinoDoc* d) -> VKTTextScrollView* { return d->VKTCreateVKTSimpleTrackMidiInfoView(0); },
        [](VKTVeltrinoDoc* d) -> VKTTextScrollView* { return d->VKTCreateVKT_TrackHexEventsView(0); },
    };
    for (Maker make : makers) {
        VKTTextScrollView* scrolled = make(doc);
        VKTTextScrollView* fresh = make(doc);
        ASSERT_TRUE(scrolled && fresh);
        ASSERT_EQ(scrolled->VKTGetNLines(), 2001);
        scrolled->ScrollToPosition(plat::Point{0, 500 * scrolled->VKTGetLineHeightForScreen()});
        scrolled->GetWidget()->grab();
        const std::vector<std::string> painted = Lines(scrolled, 500, 520);
        std::vector<std::string> fromTop = Lines(fresh, 0, 520);
        fromTop.erase(fromTop.begin(), fromTop.begin() + 500);
        EXPECT_EQ(painted, fromTop);
        EXPECT_EQ(Lines(scrolled, 1990, 2005).back(), kUnset);
    }

    // The status byte of the first note turns to a note off in place; the views are frozen and
    // unfrozen as a change scope does, and the lines past the checkpoints follow.
    VKTTextScrollView* list = makers[0](doc);
    list->ScrollToPosition(plat::Point{0, 500 * list->VKTGetLineHeightForScreen()});
    list->GetWidget()->grab();
    ASSERT_NE(LineOf(list, 510).find("(Note on "), std::string::npos);
    doc->VKTGetpFileData()->GetData()[14 + 8 + 1] = 0x80;
    doc->VKT_FreezeViews(true);
    plat::ProcessPostedMessages();
    doc->VKT_FreezeViews(false);
    plat::ProcessPostedMessages();
    list->GetWidget()->grab();
    EXPECT_NE(LineOf(list, 510).find("(Note off "), std::string::npos) << LineOf(list, 510);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(InfoViews, AnEditOfTheDocumentRebuildsTheTrackEventListWhichShowsTheNewVelocity) {
    VKTVeltrinoDoc* doc = Open(LongTrack());
    ASSERT_NE(doc, nullptr);
    VKTTextScrollView* list = doc->VKTCreateVKTMidiInfoView(0);
    ASSERT_NE(list, nullptr);
    list->ScrollToPosition(plat::Point{0, 500 * list->VKTGetLineHeightForScreen()});
    list->GetWidget()->grab();
    ASSERT_NE(LineOf(list, 510).find("0x3C 0x64 (vel. 100)"), std::string::npos) << LineOf(list, 510);
    // Event 510 is stored as "0A 3C 64" under the running status, its data from offset 1554.
    ASSERT_TRUE(doc->VKTUpdateDataFor_NoteOnOff(1554, 0x3C, 0x90, 0x55));
    plat::ProcessPostedMessages();
    list->GetWidget()->grab();
    EXPECT_NE(LineOf(list, 510).find("0x3C 0x55 (vel.  85)"), std::string::npos) << LineOf(list, 510);
    EXPECT_EQ(list->VKTGetNLines(), 2001);
}

// A view whose paint throws a program exception: the widget catches it and the box comes from a
// post, after the paint.
class ThrowingView : public VKTVeltrinoTextScrollView {
protected:
    void Derived_VKTProcessLines(ActionRoutine, void*, int, int) override {
        ++paints;
        throw VKTException(VKTException::VKT_FileSeriouslyCorrupt);
    }
    void Derived_VKTDrawView(plat::DC* pDC, int top, int bottom, int y) override {
        VKTDrawLines(pDC, top, bottom, y);
    }

public:
    void OnKeyDown(plat::UINT, plat::UINT, plat::UINT) override {
        throw VKTException(VKTException::VKT_ReadPastEnd);
    }
    int paints = 0;
};

TEST(InfoViewGuard, AnExceptionLeavingAPaintIsReportedByAPostNotInsideThePaint) {
    plat::ScriptedMessageBoxes boxes;
    DocumentEnvironment env;
    ThrowingView view;
    view.Create(nullptr);
    view.VKTSetNLines(3);
    view.GetWidget()->resize(200, 100);
    view.GetWidget()->show();
    EXPECT_NO_THROW(view.GetWidget()->grab());
    EXPECT_GE(view.paints, 1);
    EXPECT_EQ(boxes.Count(), 0u) << "no box inside the paint";
    plat::ProcessPostedMessages();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, VKTException(VKTException::VKT_FileSeriouslyCorrupt).ErrorMessage());

    // A key handler's exception goes the same way.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(view.GetWidget(), &key));
    EXPECT_EQ(boxes.Count(), 1u);
    plat::ProcessPostedMessages();
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, VKTException(VKTException::VKT_ReadPastEnd).ErrorMessage());
}

} // namespace
