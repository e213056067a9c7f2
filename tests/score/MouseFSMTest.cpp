// The score view's mouse state machine through a view that logs what the machine asks of it and
// answers from a script: every state with every event, the machine's edge cases, the ignored
// presses and releases, and the copy of the beat it keeps for a whole drag.
#include "platform/drawing/Cursors.h"
#include "score/VKTScoreView.h"
#include "score/VKT_MouseFSM.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the view answers.
struct Script {
    // The defaults describe a pointer over nothing: dragging the play position is allowed, the
    // cursor's place is known, and there is no line, mark or beat. A row's flags therefore name
    // only what differs from that.
    bool ok = true;          // VKT_IsOkToDragPlayPosition
    bool nearPlay = false;   // VKT_IsPointNearPlayPosition
    bool dragAnswer = true;  // VKTDragPlayPosition
    bool mark = false;       // a mark under the point
    int line = -1;           // the line under the point
    bool beat = false;       // a beat near the point
    bool listening = false;  // a beat added by listening near the point
    bool cursorKnown = true; // VKTGetCursorPosInClient
};

class LoggingView : public VKTScoreView {
public:
    // A test may replace or edit the script between two events, and the next question is answered
    // from the new values. The lookups ignore the point they are given, so the script alone
    // decides what lies there and the coordinates matter only in the log.
    Script script;
    std::vector<std::string> calls;
    // Holds just the last cursor asked for, while calls keeps each logged request in order. A
    // cursor that was set and then replaced during one event cannot be seen. The dash means that
    // none was set since construction or since Reach put it back.
    std::string cursor = "-";
    // The three records differ in every number that is printed, so a logged text such as
    // beat{170,1000,1} shows which record the machine passed.
    VKTNoteInfo markRecord{160, 960, VKTNOTEINFO_NOTE};
    VKTManualBeatOnScoreInfo beatRecord{150, 480, 0};
    VKTManualBeatOnScoreInfo listeningRecord{170, 1000, 1};

    bool VKT_IsOkToDragPlayPosition() const override { return script.ok; }
    bool VKT_IsPointNearPlayPosition(const plat::Point&) const override { return script.nearPlay; }
    bool VKTDragPlayPosition(const plat::Point& p) override {
        // The request is logged before the answer is given, so a refused drag leaves the same
        // entry as an accepted one. The rows tell the two apart by the cursor: arrow when refused,
        // sizing when accepted.
        calls.push_back("DragPlayPosition " + Pt(p));
        return script.dragAnswer;
    }
    const VKTNoteInfo* VKT_GetpMarkBeingPointedAt(const plat::Point&, int* pLine) const override {
        if (pLine != nullptr) {
            *pLine = script.line;
        }
        return script.mark ? &markRecord : nullptr;
    }
    const VKTManualBeatOnScoreInfo* VKT_GetpManualBeatNearPoint(const plat::Point&,
                                                                int* pLine) const override {
        if (pLine != nullptr) {
            *pLine = script.line;
        }
        // Returns the address of the view's own member, not a copy. Overwriting beatRecord later
        // would show through a pointer kept by the machine, and the last test depends on this.
        return script.beat ? &beatRecord : nullptr;
    }
    const VKTManualBeatOnScoreInfo* VKT_GetpManualBeatAddedByListeningNearPoint(const plat::Point&,
                                                                                int* pLine) const override {
        if (pLine != nullptr) {
            *pLine = script.line;
        }
        return script.listening ? &listeningRecord : nullptr;
    }
    void VKTAddManualBeatAtNearestMark(const plat::Point& p) override {
        calls.push_back("AddAtNearestMark " + Pt(p));
    }
    void VKTAddManualBeatAtPoint(const plat::Point& p) override { calls.push_back("AddAtPoint " + Pt(p)); }
    void VKT_StartDraggingManualBeat(const VKTManualBeatOnScoreInfo& b, int line) override {
        calls.push_back("StartDragging " + Beat(b) + " line " + std::to_string(line));
    }
    void VKTDragManualBeat(const plat::Point& p, const VKTNoteInfo* pMark, int line) override {
        calls.push_back("DragBeat " + Pt(p) + " " + Mark(pMark) + " line " + std::to_string(line));
    }
    void VKTDropManualBeat(const VKTManualBeatOnScoreInfo& b, const plat::Point& p,
                           const VKTNoteInfo* pMark) override {
        calls.push_back("Drop " + Beat(b) + " " + Pt(p) + " " + Mark(pMark));
    }
    void VKTFailedToDropManualBeat() override { calls.push_back("FailedToDrop"); }
    // Clearing the flag makes a lookup at the same point find nothing once the beat is gone. The
    // press from state 7 therefore ends in state 6 with the arrow instead of staying near a beat.
    void VKT_DeleteManualBeat(const VKTManualBeatOnScoreInfo& b) override {
        calls.push_back("Delete " + Beat(b));
        script.beat = false; // the repaint no longer draws it
    }
    void VKTDragManualBeatsAddedByListening(const plat::Point& p,
                                            const VKTManualBeatOnScoreInfo& b) override {
        // The text follows the order of the parameters: point then beat here, beat then point for
        // the drop. The expected strings in the rows depend on that order.
        calls.push_back("DragListening " + Pt(p) + " " + Beat(b));
    }
    void VKTDropManualBeatsAddedByListening(const VKTManualBeatOnScoreInfo& b,
                                            const plat::Point& p) override {
        calls.push_back("DropListening " + Beat(b) + " " + Pt(p));
    }
    void VKT_UseStandardCursor(plat::UINT id) override {
        // Names the three cursors the rows expect. Another id is logged with its number, so a
        // failing comparison shows which cursor was set.
        cursor = id == plat::IDC_ARROW    ? "arrow"
                 : id == plat::IDC_SIZEWE ? "sizing"
                 : id == plat::IDC_IBEAM  ? "ibeam"
                                          : "standard " + std::to_string(id);
    }
    void VKT_UseMyCursor(int id) override { cursor = "own " + std::to_string(id); }
    bool VKTGetCursorPosInClient(plat::Point* p) const override {
        // On failure the caller's point is left untouched. On success the place differs from the
        // (50,60) of the events, so a logged (55,66) proves that the machine asked for the pointer
        // instead of reusing the point of an earlier event.
        if (!script.cursorKnown) {
            return false;
        }
        *p = plat::Point{55, 66};
        return true;
    }

    // The cast removes the const of the getter's result, so tests can send events to the very
    // object the view refers to.
    VKT_MouseFSM& Machine() { return const_cast<VKT_MouseFSM&>(VKTGetMouseFSM()); }
    std::string Log() const {
        std::string text;
        // Entries are joined with "; " and no separator comes before the first, so two calls read
        // "StartDragging ...; DragBeat ...". No calls give the empty string, which rows use for an
        // event that asks nothing of the view.
        for (const std::string& c : calls) {
            text += (text.empty() ? "" : "; ") + c;
        }
        return text;
    }

private:
    // These three helpers fix the wording of the log. The tables compare whole strings, so a
    // change of a comma or a brace here breaks every expected text that contains a point, a beat
    // or a mark.
    static std::string Pt(const plat::Point& p) {
        return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    }
    static std::string Beat(const VKTManualBeatOnScoreInfo& b) {
        return "beat{" + std::to_string(b.x) + "," + std::to_string(b.dtFromStart) + "," +
               std::to_string(b.AddedByListening) + "}";
    }
    static std::string Mark(const VKTNoteInfo* m) {
        return m == nullptr ? "no mark"
                            : "mark{" + std::to_string(m->x) + "," + std::to_string(m->dt_from_start) + "}";
    }
};

// Brings the machine to a state through the moves and presses a user makes, with the pointer where
// the script says; the log and the cursor are then cleared.
void Reach(LoggingView& view, int state) {
    VKT_MouseFSM& m = view.Machine();
    // Starts from the defaults whatever script the view had before. The script must be in place
    // before the mode is chosen, because choosing a mode settles the state at once from the view's
    // answers, with no mouse move.
    Script s;
    const plat::Point at{50, 60};
    switch (state) {
    case 0:
        view.script = s;
        m.OnMouseAction_Nothing();
        break;
    case 1:
    case 2:
    case 3:
        // Choosing the mode gives state 1 away from the play cursor and state 2 near it. State 3
        // goes through 2: the press below turns the hover into a drag.
        s.nearPlay = state != 1;
        view.script = s;
        m.OnMouseAction_DragPlayPosition();
        if (state == 3) {
            m.OnLButtonDown(at);
        }
        break;
    case 4:
    case 5:
        s.line = 0;
        // In add mode a line alone gives state 4, and a mark on that line gives state 5.
        s.mark = state == 5;
        view.script = s;
        m.OnMouseAction_AddManualBeats();
        break;
    case 6:
    case 7:
        s.beat = state == 7;
        s.line = 0;
        view.script = s;
        m.OnMouseAction_DeleteAManualBeat();
        break;
    case 8:
    case 9:
    case 10:
    case 11:
        // States 9, 10 and 11 all need a beat near the pointer. For 9 choosing the mode is enough.
        // For 10 and 11 a press follows, and the mark decides which drag state it leads to: none
        // gives 10, one gives 11.
        s.beat = state != 8;
        s.line = 1;
        s.mark = state == 11;
        view.script = s;
        m.OnMouseAction_DragAManualBeat();
        if (state >= 10) {
            m.OnLButtonDown(at);
        }
        break;
    case 12:
    case 13:
    case 14:
        // The same pattern for beats added by listening: 12 with none near, 13 with one near, and
        // 14 after a press on it.
        s.listening = state != 12;
        s.line = 0;
        view.script = s;
        m.OnMouseAction_DragManualBeatsAddedByListening();
        if (state == 14) {
            m.OnLButtonDown(at);
        }
        break;
    default:
        FAIL() << "no way to state " << state;
    }
    // A fatal assertion needs a function that returns void, and it leaves only this function, not
    // the test that called it. The log and cursor are cleared only after the state has been
    // confirmed.
    ASSERT_EQ(m.GetState(), state);
    view.calls.clear();
    view.cursor = "-";
}

enum class Event { Move, Press, Release, AltDown, AltUp };

const char* EventName(Event e) {
    switch (e) {
    case Event::Move:
        return "move";
    case Event::Press:
        return "press";
    case Event::Release:
        return "release";
    case Event::AltDown:
        return "Alt down";
    case Event::AltUp:
        return "Alt up";
    }
    return "?";
}

// One transition: the state to start from, the view's answers during the event, and what must come
// out. An empty calls text means no logged request, and a dash as cursor means the machine left
// the cursor alone.
struct Row {
    const char* what; // how the pointer lies for the event
    int from;
    bool alt; // Alt held before the event (pressed without a move)
    Script script;
    Event event;
    int to;
    const char* calls;
    const char* cursor;
    // Rows for events other than Alt up omit this, and the test's own answer stays false for them,
    // so the same comparison serves every row.
    bool answer = false; // AltKeyUp's answer
};

Script S(std::initializer_list<const char*> flags) {
    Script s;
    // Each pointer is turned into a std::string so that == compares the text and not the
    // addresses.
    for (const std::string f : flags) {
        if (f == "not ok") {
            s.ok = false;
        } else if (f == "near play") {
            s.nearPlay = true;
        } else if (f == "drag refused") {
            s.dragAnswer = false;
        } else if (f == "mark") {
            s.mark = true;
            s.line = 0;
        } else if (f == "line") {
            s.line = 0;
        } else if (f == "line 1") {
            s.line = 1;
        } else if (f == "beat") {
            s.beat = true;
        } else if (f == "listening") {
            s.listening = true;
        } else if (f == "cursor unknown") {
            s.cursorKnown = false;
        }
    }
    return s;
}

// Used for the test's name. The row from state 4 with Alt held and a move gives "state 4 Alt move
// on a line between marks".
std::string PrintRow(const Row& r) {
    return std::string("state ") + std::to_string(r.from) + (r.alt ? " Alt " : " ") + EventName(r.event) +
           " " + r.what;
}

class MouseFSMTable : public ::testing::TestWithParam<Row> {};

// Brings a fresh view to the starting state, presses Alt if the row asks for it, installs the
// row's script, sends one event, then compares state, log, cursor and answer.
TEST_P(MouseFSMTable, GivesTheNextStateTheCallsAndTheCursor) {
    const Row& r = GetParam();
    LoggingView view;
    Reach(view, r.from);
    if (r.alt) {
        view.script.cursorKnown = false; // Alt went down without the pointer being asked
        view.Machine().AltKeyDown();
    }
    // Must come after the optional Alt press. It puts back a known pointer unless the row says
    // otherwise, so an Alt up can settle the state at (55,66).
    view.script = r.script;
    const plat::Point at{50, 60};
    bool answer = false;
    switch (r.event) {
    case Event::Move:
        view.Machine().OnMouseMove(at);
        break;
    case Event::Press:
        view.Machine().OnLButtonDown(at);
        break;
    case Event::Release:
        view.Machine().OnLButtonUp(at);
        break;
    case Event::AltDown:
        view.Machine().AltKeyDown();
        break;
    case Event::AltUp:
        answer = view.Machine().AltKeyUp();
        break;
    }
    EXPECT_EQ(view.Machine().GetState(), r.to);
    EXPECT_EQ(view.Log(), r.calls);
    EXPECT_EQ(view.cursor, r.cursor);
    EXPECT_EQ(answer, r.answer);
}

// The point of every event is (50, 60); the pointer's place asked by Alt is (55, 66). The beat of
// the drags is {150, 480, 0}, the tapped one {170, 1000, 1}, the mark {160, 960}.
const Row kRows[] = {
    // Moves.
    {"anywhere", 0, false, S({"near play", "mark", "beat"}), Event::Move, 0, "", "-"},
    {"near the play cursor", 1, false, S({"near play"}), Event::Move, 2, "", "sizing"},
    {"away from the play cursor", 2, false, S({}), Event::Move, 1, "", "arrow"},
    {"near while playing", 1, false, S({"near play", "not ok"}), Event::Move, 1, "", "-"},
    {"at a time of the score", 3, false, S({}), Event::Move, 3, "DragPlayPosition (50,60)", "sizing"},
    {"at no time of the score", 3, false, S({"drag refused"}), Event::Move, 3, "DragPlayPosition (50,60)",
     "arrow"},
    {"on a mark", 4, false, S({"mark"}), Event::Move, 5, "", "ibeam"},
    {"on a line between marks", 5, false, S({"line"}), Event::Move, 4, "", "arrow"},
    {"on a line between marks", 4, true, S({"line"}), Event::Move, 5, "", "ibeam"},
    {"off every line", 5, true, S({}), Event::Move, 4, "", "arrow"},
    {"near a beat", 6, false, S({"beat"}), Event::Move, 7, "", "own 132"},
    {"away from beats", 7, false, S({}), Event::Move, 6, "", "arrow"},
    {"near a beat", 8, false, S({"beat"}), Event::Move, 9, "", "sizing"},
    {"away from beats", 9, false, S({}), Event::Move, 8, "", "arrow"},
    {"onto a mark", 10, false, S({"mark"}), Event::Move, 11, "DragBeat (50,60) mark{160,960} line 0",
     "ibeam"},
    {"between marks", 11, false, S({"line"}), Event::Move, 10, "", "sizing"},
    {"between marks", 10, true, S({"line 1"}), Event::Move, 11, "DragBeat (50,60) no mark line 0", "ibeam"},
    {"near a tapped beat", 12, false, S({"listening"}), Event::Move, 13, "", "sizing"},
    {"away from tapped beats", 13, false, S({"beat"}), Event::Move, 12, "", "arrow"},
    {"anywhere", 14, false, S({}), Event::Move, 14, "DragListening (50,60) beat{170,1000,1}", "-"},
    // Presses.
    {"anywhere", 0, false, S({"near play", "mark", "beat"}), Event::Press, 0, "", "-"},
    {"away from the play cursor", 1, false, S({}), Event::Press, 1, "", "-"},
    {"near the play cursor", 2, false, S({"near play"}), Event::Press, 3, "DragPlayPosition (50,60)",
     "sizing"},
    {"on a line between marks", 4, false, S({"line"}), Event::Press, 4, "", "-"},
    {"on a mark", 5, false, S({"mark"}), Event::Press, 5, "AddAtNearestMark (50,60)", "-"},
    {"on a line", 5, true, S({"line"}), Event::Press, 5, "AddAtPoint (50,60)", "-"},
    {"away from beats", 6, false, S({}), Event::Press, 6, "", "arrow"},
    {"near a beat", 7, false, S({"beat"}), Event::Press, 6, "Delete beat{150,480,0}", "arrow"},
    {"away from beats", 8, false, S({}), Event::Press, 8, "", "arrow"},
    {"near a beat between marks", 9, false, S({"beat", "line 1"}), Event::Press, 10,
     "StartDragging beat{150,480,0} line 1", "sizing"},
    {"near a beat on a mark", 8, false, S({"beat", "mark"}), Event::Press, 11,
     "StartDragging beat{150,480,0} line 0; DragBeat (50,60) mark{160,960} line 0", "ibeam"},
    {"away from tapped beats", 12, false, S({}), Event::Press, 12, "", "arrow"},
    {"near a tapped beat", 13, false, S({"listening"}), Event::Press, 14,
     "DragListening (50,60) beat{170,1000,1}", "-"},
    // Releases.
    {"anywhere", 0, false, S({}), Event::Release, 0, "", "-"},
    {"anywhere", 1, false, S({}), Event::Release, 1, "", "-"},
    {"near the play cursor", 3, false, S({"near play"}), Event::Release, 2, "", "sizing"},
    {"away from the play cursor", 3, false, S({}), Event::Release, 1, "", "arrow"},
    {"anywhere", 4, false, S({}), Event::Release, 4, "", "-"},
    {"on a mark", 5, false, S({"mark"}), Event::Release, 5, "", "-"},
    {"near a beat", 6, false, S({"beat"}), Event::Release, 6, "", "-"},
    {"near a beat", 7, false, S({"beat"}), Event::Release, 7, "", "-"},
    {"near a beat", 8, false, S({"beat"}), Event::Release, 8, "", "-"},
    {"between marks", 10, false, S({"line"}), Event::Release, 8, "FailedToDrop", "arrow"},
    {"on a mark", 11, false, S({"mark", "beat"}), Event::Release, 9,
     "Drop beat{150,480,0} (50,60) mark{160,960}", "sizing"},
    {"between marks", 11, true, S({"line"}), Event::Release, 8, "Drop beat{150,480,0} (50,60) no mark",
     "arrow"},
    {"anywhere", 12, false, S({}), Event::Release, 12, "", "-"},
    {"near a tapped beat", 14, false, S({"listening"}), Event::Release, 13,
     "DropListening beat{170,1000,1} (50,60)", "sizing"},
    {"away from tapped beats", 14, false, S({}), Event::Release, 12, "DropListening beat{170,1000,1} (50,60)",
     "arrow"},
    // Alt: the pointer's own place settles the state at once.
    {"over a line between marks", 4, false, S({"line"}), Event::AltDown, 5, "", "ibeam"},
    {"where the pointer cannot be told", 4, false, S({"line", "cursor unknown"}), Event::AltDown, 4, "", "-"},
    {"over the play cursor", 1, false, S({"near play"}), Event::AltDown, 2, "", "sizing"},
    {"over a line between marks", 5, true, S({"line"}), Event::AltUp, 4, "", "arrow", true},
    {"over a line between marks", 4, true, S({"line"}), Event::AltUp, 4, "", "-", false},
    {"anywhere", 3, true, S({}), Event::AltUp, 3, "DragPlayPosition (55,66)", "sizing", true},
    {"between marks", 11, true, S({"line"}), Event::AltUp, 10, "", "sizing", true},
    {"between marks", 10, true, S({"line"}), Event::AltUp, 10, "", "sizing", true},
    {"anywhere", 14, true, S({}), Event::AltUp, 14, "DragListening (55,66) beat{170,1000,1}", "-", true},
    {"near a beat", 7, true, S({"beat"}), Event::AltUp, 7, "", "-", false},
    {"anywhere", 0, true, S({}), Event::AltUp, 0, "", "-", false},
};

// The index at the end keeps names unique, as gtest requires, even if two rows should print the
// same text.
INSTANTIATE_TEST_SUITE_P(Rows, MouseFSMTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return vkt_test::CaseName(PrintRow(info.param)) + "_" +
                                    std::to_string(info.index);
                         });

// ---- The edge cases

TEST(MouseFSM, DragPlayPositionChosenOverThePlayCursorGivesTheSizingCursorWithoutAMove) {
    LoggingView view;
    // No mouse move is sent. The machine can learn where the pointer is only by asking the view,
    // and the script then says it is near the play cursor, which gives state 2.
    view.script = S({"near play"});
    view.VKTAdjust_OnMouseAction(VKT_MouseAction_DragPlayPosition);
    view.Machine().OnMouseAction_DragPlayPosition();
    EXPECT_EQ(view.Machine().GetState(), 2);
    EXPECT_EQ(view.cursor, "sizing");
}

TEST(MouseFSM, AltBetweenNotesInAddModeShowsTheIBeamAndItsReleaseIsTaken) {
    LoggingView view;
    Reach(view, 4);
    // A line without a mark is state 4 on its own and becomes 5 while Alt is held. The script
    // stays the same for both Alt events, so the key alone causes the change.
    view.script = S({"line"});
    view.Machine().AltKeyDown();
    EXPECT_EQ(view.cursor, "ibeam");
    EXPECT_EQ(view.Machine().GetState(), 5);
    EXPECT_TRUE(view.Machine().AltKeyUp());
    EXPECT_EQ(view.cursor, "arrow");
    EXPECT_EQ(view.Machine().GetState(), 4);
}

TEST(MouseFSM, APressAndReleaseNearABeatDropsItOnTheMarkOrFails) {
    for (const bool onMark : {true, false}) {
        LoggingView view;
        Reach(view, 9);
        // Both scripts keep the beat near the pointer, which is why the release returns to state 9
        // in both rounds. In the table, a release with no beat near ends in 8.
        view.script = onMark ? S({"beat", "mark"}) : S({"beat", "line"});
        view.Machine().OnLButtonDown({50, 60});
        view.Machine().OnLButtonUp({50, 60});
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // logged. Only the last entry is compared, because the press has already logged
        // StartDragging before it.
        ASSERT_FALSE(view.calls.empty());
        EXPECT_EQ(view.calls.back(), onMark ? "Drop beat{150,480,0} (50,60) mark{160,960}" : "FailedToDrop")
            << onMark;
        EXPECT_EQ(view.Machine().GetState(), 9);
    }
}

TEST(MouseFSM, DeleteModeShowsTheOwnCursorOnlyNearABeatAndTheArrowAfterTheClick) {
    LoggingView view;
    Reach(view, 6);
    view.Machine().OnMouseMove({10, 10});
    EXPECT_EQ(view.cursor, "arrow");
    // Only this flag changes between the two moves, so the new cursor comes from the beat and not
    // from the different coordinates.
    view.script.beat = true;
    view.Machine().OnMouseMove({50, 60});
    EXPECT_EQ(view.cursor, "own 132");
    view.Machine().OnLButtonDown({50, 60});
    EXPECT_EQ(view.Log(), "Delete beat{150,480,0}");
    EXPECT_EQ(view.cursor, "arrow");
    EXPECT_EQ(view.Machine().GetState(), 6);
}

// ---- Ignored transitions: a press during a drag, a release with nothing to end

struct Ignored {
    int state;
    Event event;
};

class MouseFSMIgnored : public ::testing::TestWithParam<Ignored> {};

TEST_P(MouseFSMIgnored, ChangesNothing) {
    const Ignored c = GetParam();
    LoggingView view;
    Reach(view, c.state);
    // The drag flags are read before the event and compared afterwards, so the test needs no list
    // of which states count as dragging.
    const bool dragging = view.Machine().IsDraggingManualBeat();
    const bool draggingListening = view.Machine().IsDraggingManualBeatsAddedByListening();
    // Everything is put under the pointer, so a press or release that was not ignored would have
    // something to act on. The point (70,80) also differs from the one Reach uses.
    view.script = S({"near play", "mark", "beat", "listening"});
    if (c.event == Event::Press) {
        view.Machine().OnLButtonDown({70, 80});
    } else {
        view.Machine().OnLButtonUp({70, 80});
    }
    EXPECT_EQ(view.Machine().GetState(), c.state);
    EXPECT_EQ(view.Log(), "");
    EXPECT_EQ(view.cursor, "-");
    EXPECT_EQ(view.Machine().IsDraggingManualBeat(), dragging);
    EXPECT_EQ(view.Machine().IsDraggingManualBeatsAddedByListening(), draggingListening);
}

// Presses are tried in the four drag states, releases in three states where the pointer hovers
// near something but no button went down. These names carry no index, so each pair of event and
// state may appear only once.
INSTANTIATE_TEST_SUITE_P(Cases, MouseFSMIgnored,
                         ::testing::Values(Ignored{3, Event::Press}, Ignored{10, Event::Press},
                                           Ignored{11, Event::Press}, Ignored{14, Event::Press},
                                           Ignored{2, Event::Release}, Ignored{9, Event::Release},
                                           Ignored{13, Event::Release}),
                         [](const ::testing::TestParamInfo<Ignored>& info) {
                             return vkt_test::CaseNameOf(EventName(info.param.event), "in state",
                                                         info.param.state);
                         });

// ---- The beat of a drag is the machine's own copy

TEST(MouseFSM, TheDroppedBeatIsTheOnePickedUpWhateverBecameOfTheViewsRecord) {
    LoggingView view;
    Reach(view, 9);
    view.Machine().OnLButtonDown({50, 60});
    // A repaint frees the record and the same memory now holds another beat.
    view.beatRecord = VKTManualBeatOnScoreInfo{-7, 123456, 1};
    // The mark makes the release a drop, since FailedToDrop logs no beat to compare. The beat flag
    // is off as well, so the machine cannot fetch the beat again from the view.
    view.script = S({"mark"});
    view.Machine().OnMouseMove({52, 60});
    view.Machine().OnLButtonUp({52, 60});
    ASSERT_FALSE(view.calls.empty());
    EXPECT_EQ(view.calls.back(), "Drop beat{150,480,0} (52,60) mark{160,960}");
    // And so for the beats added by listening.
    LoggingView listening;
    Reach(listening, 14);
    // Reach has already picked up {170,1000,1}, so the zeros written here must not appear in the
    // logged drop.
    listening.listeningRecord = VKTManualBeatOnScoreInfo{0, 0, 0};
    listening.Machine().OnLButtonUp({52, 60});
    EXPECT_EQ(listening.calls.back(), "DropListening beat{170,1000,1} (52,60)");
}

} // namespace
