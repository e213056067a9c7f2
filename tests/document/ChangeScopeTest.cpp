// Change scopes: what each open view gets by its kind and the changes made, one freeze and one
// unfreeze and one analysis per outermost scope, giving a change up, and an edit while playing.
#include "EditTestSupport.h"
#include "support/program/ChangeBroadcasts.h"

#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/TestProfile.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"
#include "platform/messages/Messages.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/messages/WindowMessages.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

namespace {

using namespace vkt_test;

// What a view was given, as letters: 'c' closed, 'r' rebuilt, 'd' redrawn, '-' nothing.
class RecordingFrame : public plat::FrameWnd {
public:
    // Swallows each message, so WM_CLOSE is counted but not carried out. The frame and its view
    // stay alive to be inspected after the edit.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM, plat::LPARAM) override {
        closes += message == plat::WM_CLOSE ? 1 : 0;
        return 0;
    }
    int closes = 0;
};

class RecordingView : public plat::View {
public:
    // A rebuild request is counted and stops here. Other messages go on to the base class, as
    // painting has to reach OnDraw for a redraw to be counted.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        if (message == VKT_REINITIALISE) {
            ++rebuilds;
            return 0;
        }
        return plat::View::WindowProc(message, wParam, lParam);
    }
    void OnDraw(plat::DC*) override { ++draws; }
    int rebuilds = 0;
    int draws = 0;
};

// Gives each kind number a C++ type of its own, which is what lets one kind test tell its view
// from the others.
template <int Kind> class KindView : public RecordingView {};
// A kind of the score view, as the scrolling score view is.
class ScrollingScoreView : public KindView<VKT_VIEWTYPE_ScoreView> {};

// The test views in the kind list for the test's life, in the table's order.
class TestViewKinds {
public:
    // Kinds 0 and 12 are left out, so views of those two types match no test registered here.
    TestViewKinds() { Add<1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15>(); }
    // The kind list is static and outlives this object. Tests left in it would still be matched
    // against views in later test cases.
    ~TestViewKinds() {
        for (VKT_ViewKindTest test : tests_) {
            VKT_ViewKindList::VKT_RemoveViewKind(test);
        }
    }

private:
    // The comma fold registers the kinds from left to right. ScrollingScoreView comes last, after
    // the score view kind it derives from, and the ViewKinds test expects it to be reported as
    // VKT_VIEWTYPE_ScoreView.
    template <int... Kinds> void Add() {
        (AddOne(static_cast<VKT_ViewType>(Kinds), &VKT_IsViewKindOf<KindView<Kinds>>), ...);
        AddOne(VKT_VIEWTYPE_ScoreViewScrolling, &VKT_IsViewKindOf<ScrollingScoreView>);
    }
    void AddOne(VKT_ViewType type, VKT_ViewKindTest test) {
        VKT_ViewKindList::VKT_AddViewKind(type, test);
        tests_.push_back(test);
    }
    std::vector<VKT_ViewKindTest> tests_;
};

// One view of every kind (index = kind, 16 = a scrolling score view), each in its own shown frame.
class ViewsOfEveryKind {
public:
    // The position in views_ is the kind number, and it is also the position of the view's letter
    // in the string from Actions, so the order of Make's arguments matters. The document must
    // outlive this object, whose destructor uses it again.
    explicit ViewsOfEveryKind(VKTVeltrinoDoc* doc) : doc_(doc) {
        Make<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15>();
        views_.push_back(std::make_unique<ScrollingScoreView>());
        for (std::size_t i = 0; i < views_.size(); ++i) {
            frames_.push_back(std::make_unique<RecordingFrame>());
            frames_[i]->plat::Window::Create();
            views_[i]->Create(frames_[i].get());
            views_[i]->GetWidget()->resize(40, 40);
            views_[i]->GetWidget()->show();
            doc_->AddView(views_[i].get());
        }
        // Showing the frames causes paints of its own. They are dropped here so that the counts
        // start at zero for the edit under test.
        Settle();
    }
    // The views belong to this object and the document was given plain pointers, so they are taken
    // out of the document before the members are destroyed.
    ~ViewsOfEveryKind() {
        for (auto& v : views_) {
            doc_->RemoveView(v.get());
        }
    }
    // Runs the queues and paints, then forgets what was recorded.
    void Settle() {
        // Work still queued has to run before the counters are cleared, or its late paints would
        // be taken for effects of the next edit.
        Pump();
        for (std::size_t i = 0; i < views_.size(); ++i) {
            views_[i]->draws = views_[i]->rebuilds = frames_[i]->closes = 0;
        }
    }
    std::string Actions() {
        Pump();
        std::string out;
        for (std::size_t i = 0; i < views_.size(); ++i) {
            // One letter per view, the strongest action winning: a view with one rebuild and two
            // draws gives 'r', and one whose frame was also told to close gives 'c'.
            out += frames_[i]->closes ? 'c' : views_[i]->rebuilds ? 'r' : views_[i]->draws ? 'd' : '-';
        }
        return out;
    }

private:
    static void Pump() {
        // Handling a posted message can ask for a paint, and a Qt event can post a message, so the
        // two queues are run in turn. The fixed count keeps this from looping forever.
        for (int i = 0; i < 5; ++i) {
            plat::ProcessPostedMessages();
            QApplication::processEvents();
        }
    }
    template <int... Kinds> void Make() { (views_.push_back(std::make_unique<KindView<Kinds>>()), ...); }
    VKTVeltrinoDoc* doc_;
    // The frames outlive their views.
    std::vector<std::unique_ptr<RecordingFrame>> frames_;
    std::vector<std::unique_ptr<RecordingView>> views_;
};

const unsigned char kProgram5[] = {0xC0, 0x05};

// Track 1 holds event 0 (note on at 0), event 1 (note off at 96) and event 2 (the end of track).
// The tests below count event numbers from this layout.
Bytes Piece() {
    return SmfBuilder(1, 96)
        .Track(TrackBuilder().Tempo(0, 500000).EndOfTrack(0))
        .Track(TrackBuilder().NoteOn(0, 0, 60, 64).NoteOff(96, 0, 60).EndOfTrack(0))
        .Build();
}

// ---- the views by the changes made ----

struct ViewCase {
    const char* name;
    std::vector<VKT_ChangeType> types; // scopes opened one inside the other
    // Per view kind 0..15, then the scrolling score view.
    const char* actions;
};
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

// Nested types add up per view. Against NoteEdit, the time signature in the second row turns kinds
// 7, 8 and 14 from '-' to 'd' and kind 15 from '-' to 'r', while views already at 'r' or 'c' keep
// their letter.
const ViewCase kViewCases[] = {
    // Kinds 0 to 15, then the scrolling score view.
    {"NoteEdit", {VKTCHANGETYPE_NoteOnOff}, "c-rrrr---r-ccc--c"},
    {"NoteAndTimeSignature", {VKTCHANGETYPE_NoteOnOff, VKTCHANGETYPE_TimeSignature}, "c-rrrr-ddr-cccdrc"},
    {"TracksMoved", {VKTCHANGETYPE_TracksMoved}, "c-ccccrccc-cccccc"},
    {"NothingOfItsOwn", {VKTCHANGETYPE_None}, "-----------------"},
    {"FirstRealScopeDeepInside",
     {VKTCHANGETYPE_None, VKTCHANGETYPE_None, VKTCHANGETYPE_Tempo},
     "c-rrrr---r-cccr-c"},
};

class ScopeViews : public EditTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ScopeViews, EachViewGetsTheStrongestActionOfItsKind) {
    const ViewCase& c = GetParam();
    TestViewKinds kinds;
    auto doc = Open(Piece());
    ViewsOfEveryKind views(doc.get());
    ChangeBroadcasts broadcasts(doc.get());
    {
        // Scopes have to end innermost first. A vector does not promise the order in which it
        // destroys its elements, so they are popped one at a time from the back.
        std::vector<std::unique_ptr<VKT_ChangesInfo>> scopes;
        for (VKT_ChangeType type : c.types) {
            scopes.push_back(std::make_unique<VKT_ChangesInfo>(doc.get(), type));
        }
        while (!scopes.empty()) {
            scopes.pop_back();
        }
    }
    // Looking at the last type is enough because a row that mixes VKTCHANGETYPE_None with a real
    // type puts the real one last. A new row must keep to that.
    const bool real = c.types.back() != VKTCHANGETYPE_None;
    EXPECT_EQ(views.Actions(), c.actions);
    // No byte is edited in this test: a scope of a real type is by itself expected to freeze,
    // analyse and mark the document modified.
    EXPECT_EQ(broadcasts.Take(), real ? "freeze analysed unfreeze " : "");
    EXPECT_EQ(doc->IsModified(), real);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScopeViews, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewKinds, AScrollingScoreViewIsAScoreView) {
    TestViewKinds kinds;
    EXPECT_EQ(VKTVeltrinoDoc::VKT_View2ViewType(ScrollingScoreView()), VKT_VIEWTYPE_ScoreView);
    // A plain RecordingView matches none of the registered tests and so falls back to
    // VKT_VIEWTYPE_Other.
    EXPECT_EQ(VKTVeltrinoDoc::VKT_View2ViewType(RecordingView()), VKT_VIEWTYPE_Other);
    EXPECT_EQ(VKTVeltrinoDoc::VKT_View2ViewType(KindView<VKT_VIEWTYPE_TempiView>()), VKT_VIEWTYPE_TempiView);
}

// ---- compound edits ----

TEST_F(EditTest, ACompoundEditAnalysesOnceAndFreezesOnce) {
    auto doc = Open(Piece());
    ChangeBroadcasts broadcasts(doc.get());
    {
        // A VKTCHANGETYPE_None scope freezes nothing by itself; the first insert inside it does.
        // It holds the analysis back until the block ends, so the second insert works on records
        // that no analysis has refreshed.
        VKT_ChangesInfo outer(doc.get(), VKTCHANGETYPE_None);
        ASSERT_TRUE(doc->VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 10, 1));
        ASSERT_TRUE(doc->VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 20, 1));
        // Take also empties the record, so the check after the block sees just what closing the
        // outer scope added.
        EXPECT_EQ(broadcasts.Take(), "freeze ");
    }
    EXPECT_EQ(broadcasts.Take(), "analysed unfreeze ");
    StrictSmf smf;
    SaveCheckReopen(*doc, &smf);
    EXPECT_EQ(DescribeTrack(smf.tracks[1]),
              "0: 90 3C 40\n10: C0 05\n20: C0 05\n96: 80 3C 00\n96: FF 2F 00\n");
}

TEST_F(EditTest, AnExceptionLeavingAnEditGivesItUp) {
    TestViewKinds kinds;
    auto doc = Open(Piece());
    ViewsOfEveryKind views(doc.get());
    ChangeBroadcasts broadcasts(doc.get());
    const Bytes before = Image(*doc);
    try {
        // The throw destroys this scope while the stack unwinds, and that is what gives the edit
        // up. The insert before it had already succeeded, so there are changed bytes to bring
        // back.
        VKT_ChangesInfo outer(doc.get(), VKTCHANGETYPE_None);
        ASSERT_TRUE(doc->VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 10, 1));
        throw std::runtime_error("thrown inside the edit");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Image(*doc), before);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(broadcasts.Take(), "freeze analysed unfreeze ");
    EXPECT_EQ(views.Actions(), "c-rrrr---r-ccc--c"); // as for a program change
    // A count left above zero would make the next edit look nested, and its analysis would wait
    // for an outer scope that no longer exists.
    EXPECT_EQ(doc->VKTGetChangesInfo()->VKTGetNCurrent_VKT_ChangeTypes(), 0);
}

TEST_F(EditTest, ARefusalAfterOtherChangesGivesUpTheWholeEdit) {
    auto doc = Open(Piece());
    const Bytes before = Image(*doc);
    {
        VKT_ChangesInfo outer(doc.get(), VKTCHANGETYPE_None);
        ASSERT_TRUE(doc->VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 10, 1));
        // The insert at tick 10 became event 1 and pushed the end of track from number 2 to 3.
        // Refusing this one deletion also undoes the insert, although that had returned true.
        EXPECT_FALSE(doc->VKTDeleteEventInDocTrack(VKTCHANGETYPE_Unknown, 3, 1)); // the end of track
    }
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{RefusalText("the end of a track cannot be deleted")});
    EXPECT_EQ(Image(*doc), before);
    EXPECT_FALSE(doc->IsModified());
}

// ---- an edit while playing ----

class EditWhilePlaying : public EditTest {
protected:
    // The recorder and the timers are members, so they already exist when the devices are
    // initialised here.
    void SetUp() override {
        VKT_MidiInOut::init(plat::NullHWND);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    }
    // Runs before the members are destroyed, so the devices close while the recorder is still
    // there.
    void TearDown() override { VKT_MidiInOut::VKTExitMidiOutDevices(); }
    plat::TestProfileFolder profile_;
    plat::RecordingMidiOut recording_;
    plat::ManualMultimediaTimers timers_;
};

TEST_F(EditWhilePlaying, StopsThePlayBeforeTheImageChanges) {
    auto doc = Open(Piece());
    ChangeBroadcasts broadcasts(doc.get());
    ASSERT_TRUE(doc->VKT_StartPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Play gets going through posted messages, so the queue is run until one timer is active. The
    // deadline turns a play that never starts into a failed assertion instead of a hang.
    while (timers_.Running() != 1 && std::chrono::steady_clock::now() < deadline) {
        plat::ProcessPostedMessages();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ASSERT_EQ(timers_.Running(), 1);
    // Drops what starting the play sent and broadcast, so that the checks below see the stop and
    // the edit alone.
    broadcasts.Take();
    recording_.Clear();
    ASSERT_TRUE(doc->VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 10, 1));
    EXPECT_FALSE(doc->VKT_IsDocumentBeingPlayedNow());
    std::vector<plat::RecordedMidiOut> expected;
    for (int ch = 0; ch < 16; ++ch) {
        // The status is the low byte, the controller number the second and the value 0 the third:
        // controller 120 on channel 1 gives 0xB1 | 0x78 << 8 = 0x78B1. Sixteen channels with five
        // controllers make 80 messages, and both the order of the channels and that of the
        // controllers are checked.
        for (int controller : {123, 120, 0, 32, 121}) {
            expected.push_back(
                plat::RecordedMidiOut::Short(0, static_cast<plat::DWORD>((0xB0 + ch) | controller << 8)));
        }
    }
    expected.push_back(plat::RecordedMidiOut::Reset(0));
    expected.push_back(plat::RecordedMidiOut::Reset(0));
    expected.push_back(plat::RecordedMidiOut::Closed(0));
    EXPECT_EQ(recording_.Take(), expected);
    // The stop went out before the views were frozen, and so before any byte changed.
    EXPECT_EQ(broadcasts.Take(), "stopped freeze analysed unfreeze ");
}

} // namespace
