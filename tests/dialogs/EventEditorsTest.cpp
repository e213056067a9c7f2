// The event editors on their templates, over a document: what each shows of its record, what OK
// writes after the user's changes, each refusal with its box (the dialog stays open and the record
// keeps its values), the time and mode that come back through the time editor, and Cancel.
#include "EventEditorsTestSupport.h"

#include "dialogs/VKTKeySignatureDialog.h"
#include "dialogs/VKTNoteOnOffDialog.h"
#include "dialogs/VKTSetTempoDialog.h"
#include "dialogs/VKTTimeSignatureDialog.h"
#include "dialogs/VKT_ControlChange_Dialog.h"
#include "dialogs/VKT_ObjectPicker.h"
#include "dialogs/VKT_ProgramChange_Dialog.h"
#include "dialogs/VKT_SequenceOrTrackName_Dialog.h"
#include "dialogs/VKT_SysexEvent_Dialog.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "support/CaseNames.h"

#include "platform/core/MessageBox.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/framework/Menu.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/SpinButtonCtrl.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace plat;
using namespace editortest;

namespace {

// Runs an editor over a record the test owns, with message boxes answered by a script and kept for
// inspection. A test passes Run a callback that reads and works the controls from inside the modal
// loop and has to end by closing the dialog. The record, the result and the boxes are then checked
// after Run returns.
class EventEditors : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterDialogTemplates();
        doc = OpenDocument(env, Piece192());
        ASSERT_NE(doc, nullptr);
    }
    // Runs dialog D on the record; `act` works on it from inside its loop. The dialog's result.
    template <class D, class R> int Run(R* record, const std::function<void(D&)>& act) {
        D dialog(record, doc.get());
        // Has to exist before DoModal is called, because the call blocks until the callback has
        // closed the dialog.
        DialogAnswer<D> answer(act);
        const int result = dialog.DoModal();
        // The callbacks fill in the test's locals, so one that did not run would leave just their
        // starting values to be compared.
        EXPECT_TRUE(answer.answered);
        return result;
    }
    // Gives the texts in the order the boxes appeared. Comparing the whole list with one expected
    // text therefore also shows that no second box came up.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : boxes.Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    TestProfileFolder profile;
    ScriptedMessageBoxes boxes;
    vkt_test::DocumentEnvironment env;
    // Declared after env and so destroyed before it, which keeps the environment in place for as
    // long as the document lives.
    std::unique_ptr<VKTVeltrinoDoc> doc;
};

// Presses OK; when the dialog stays open, notes it and presses Cancel.
template <class D> bool OkStaysOpen(D& d) {
    Click(d, IDOK);
    // Asked before Cancel is pressed. A refused OK leaves the modal loop running, so without the
    // Cancel that follows DoModal would not return.
    const bool open = StillOpen(d);
    if (open) {
        Click(d, IDCANCEL);
    }
    return open;
}

// ---- Note on/off

TEST_F(EventEditors, ANoteRecordOfOnlyATimeOpensAsANoteOffOfC2OnChannel1AtVelocity64) {
    // The record gives no key, status or velocity, so what is shown and then written are the
    // defaults. The octave list starts at -2, so C2 is the fifth octave: 4 x 12 + 0 = key 48.
    // Status 0x80 is a note-off on channel 1.
    VKTNoteOnOffDialog_Info info(768);
    std::vector<std::string> shown;
    bool noteOn = true;
    std::string caption, time;
    Run<VKTNoteOnOffDialog>(&info, [&](VKTNoteOnOffDialog& d) {
        caption = d.GetWindowText();
        noteOn = Checked(d, kIdcNoteOnOffNoteOn);
        shown = {ListText(d, kIdcNoteOnOffChannel), ListText(d, kIdcNoteOnOffNote),
                 ListText(d, kIdcNoteOnOffOctave), Text(d, kIdcNoteOnOffVelocity)};
        // The time sits in a child dialog, so its edit is looked up there and not in the editor
        // itself.
        time = Text(*d.VKTGetTimeInfo(), kIdcTimeInfodtFromStart);
        Click(d, IDOK);
    });
    EXPECT_EQ(caption, "Veltrino - Note on/off");
    EXPECT_FALSE(noteOn);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "C", "2", "64"}));
    EXPECT_EQ(time, "768");
    EXPECT_EQ(info.Pitch, 48);
    EXPECT_EQ(info.StatusByte, 0x80);
    EXPECT_EQ(info.Velocity, 64);
}

TEST_F(EventEditors, ReturnOnANewNoteIsOk) {
    VKTNoteOnOffDialog_Info info(1920);
    bool focusInDialog = false;
    const int result = Run<VKTNoteOnOffDialog>(&info, [&](VKTNoteOnOffDialog& d) {
        Wnd* focus = Wnd::GetFocus();
        focusInDialog = focus != nullptr && d.GetWidget()->isAncestorOf(focus->GetWidget());
        // The key goes to the control that has the focus, as it would from a keyboard, so the test
        // covers the way from that control to the default button. The dialog itself is the
        // fallback when nothing has the focus.
        QTest::keyClick(focus != nullptr ? focus->GetWidget() : d.GetWidget(), Qt::Key_Return);
        Drain();
    });
    EXPECT_TRUE(focusInDialog);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(info.dtFromStartOfEvent, 1920);
    EXPECT_EQ(info.Pitch, 48);
    EXPECT_EQ(info.StatusByte, 0x80);
    EXPECT_EQ(info.Velocity, 64);
}

TEST_F(EventEditors, TheNoteListsHoldTheirNamesAndChannelsRunFrom1To16) {
    VKTNoteOnOffDialog_Info info(0);
    std::vector<std::string> notes, octaves, channels;
    Run<VKTNoteOnOffDialog>(&info, [&](VKTNoteOnOffDialog& d) {
        const auto read = [&](int id, std::vector<std::string>* out) {
            auto* list = dynamic_cast<ComboBox*>(Control(d, id));
            // Reads the items in list order. The order matters, because an item's index is what
            // goes into the key number.
            for (int i = 0; i < list->GetCount(); ++i) {
                out->push_back(list->GetLBText(i));
            }
        };
        read(kIdcNoteOnOffNote, &notes);
        read(kIdcNoteOnOffOctave, &octaves);
        read(kIdcNoteOnOffChannel, &channels);
        Click(d, IDCANCEL);
    });
    // The index in this list is the number of semitones above C, so Ab, at index 8, adds 8 to the
    // key.
    EXPECT_EQ(notes,
              (std::vector<std::string>{"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"}));
    // Eleven octaves of 12 notes would reach key 131, while the highest MIDI key is 127. The lists
    // can therefore express four notes, Ab8 to B8, that OK has to refuse.
    EXPECT_EQ(octaves, (std::vector<std::string>{"-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    ASSERT_EQ(channels.size(), 16u);
    EXPECT_EQ(channels.front(), "1");
    EXPECT_EQ(channels.back(), "16");
}

struct NoteCase {
    std::string name;
    bool clickNoteOn;
    int channel, note, octave; // list indexes; -1 leaves the list
    std::string velocity;      // empty leaves the edit
    std::string box;           // empty: accepted
    int pitch, status, vel;    // the record afterwards
};

class NoteOnOffChanges : public EventEditors, public ::testing::WithParamInterface<NoteCase> {};

// Starts from key 60, status 0x90 and velocity 100, makes the case's changes and presses OK. An
// accepted case shows its new values in the record; a refused one shows its box and leaves those
// three starting values.
TEST_P(NoteOnOffChanges, GiveTheRecordOrTheirBox) {
    const NoteCase& c = GetParam();
    VKTNoteOnOffDialog_Info info(0, 60, 0x90, 100); // middle C on channel 1
    bool open = false;
    bool octaveHasFocus = false;
    Run<VKTNoteOnOffDialog>(&info, [&](VKTNoteOnOffDialog& d) {
        // The record starts as a note-on, so this click turns it into a note-off: on channel 10
        // the status becomes 0x89 in place of 0x99.
        if (c.clickNoteOn) {
            Click(d, kIdcNoteOnOffNoteOn);
        }
        for (const auto& [id, index] :
             {std::pair{kIdcNoteOnOffChannel, c.channel}, std::pair{kIdcNoteOnOffNote, c.note},
              std::pair{kIdcNoteOnOffOctave, c.octave}}) {
            // Index 0 is a real choice, the first item, so -1 and not 0 stands for leaving the
            // list alone.
            if (index >= 0) {
                Choose(d, id, index);
            }
        }
        if (!c.velocity.empty()) {
            Retype(d, kIdcNoteOnOffVelocity, c.velocity);
        }
        Click(d, IDOK);
        open = StillOpen(d);
        // Read before the Cancel below, since closing the dialog moves the focus.
        octaveHasFocus = Wnd::GetFocus() == d.GetDlgItem(kIdcNoteOnOffOctave);
        if (open) {
            Click(d, IDCANCEL);
        }
    });
    EXPECT_EQ(open, !c.box.empty());
    if (c.box.empty()) {
        EXPECT_TRUE(boxes.Boxes().empty());
    } else {
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // Masked because the flags also hold the button set; just the icon is compared.
        EXPECT_EQ(boxes.Boxes()[0].flags & MB_ICONMASK, MB_ICONEXCLAMATION);
        // The box for the key leads the user back to the octave list. The velocity boxes are not
        // checked for focus here.
        if (c.box == "Permitted note range is C-2 to G8.") {
            EXPECT_TRUE(octaveHasFocus);
        }
    }
    EXPECT_EQ(info.Pitch, c.pitch);
    EXPECT_EQ(info.StatusByte, c.status);
    EXPECT_EQ(info.Velocity, c.vel);
}

const std::string kNoteRange = "Permitted note range is C-2 to G8.";
const std::string kVelocityRange = "Please enter an integer between 0 and 127.";

// The key is the octave's index x 12 plus the note's index. G8 gives 10 x 12 + 7 = 127 and is
// accepted, while index 8 gives 128 and is refused. The last case breaks both rules and expects
// the velocity's box alone, which fixes the order of the checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteOnOffChanges,
    ::testing::Values(
        NoteCase{"unchanged", false, -1, -1, -1, "", "", 60, 0x90, 100},
        NoteCase{"channel_10_note_on", false, 9, -1, -1, "", "", 60, 0x99, 100},
        NoteCase{"channel_10_note_off", true, 9, -1, -1, "", "", 60, 0x89, 100},
        NoteCase{"G8_is_key_127", false, -1, 7, 10, "", "", 127, 0x90, 100},
        NoteCase{"Gsharp8_refused", false, -1, 8, 10, "", kNoteRange, 60, 0x90, 100},
        NoteCase{"B8_refused", false, -1, 11, 10, "", kNoteRange, 60, 0x90, 100},
        NoteCase{"C_minus2_is_key_0", false, -1, 0, 0, "", "", 0, 0x90, 100},
        NoteCase{"Ab3_is_key_68", false, -1, 8, 5, "90", "", 68, 0x90, 90},
        NoteCase{"velocity_0", false, -1, -1, -1, "0", "", 60, 0x90, 0},
        NoteCase{"velocity_127", false, -1, -1, -1, "127", "", 60, 0x90, 127},
        NoteCase{"velocity_128_refused", false, -1, -1, -1, "128", kVelocityRange, 60, 0x90, 100},
        NoteCase{"velocity_minus_1_refused", false, -1, -1, -1, "-1", "Please enter a positive integer.", 60,
                 0x90, 100},
        NoteCase{"velocity_refused_before_the_key", false, -1, 8, 10, "200", kVelocityRange, 60, 0x90, 100}),
    vkt_test::NameByField(&NoteCase::name));

// ---- Control change

TEST_F(EventEditors, AControlChangeOpensOnItsRecordAndAChosenControllerKeepsWhatWasTyped) {
    // The record counts channels from 0 and the list shows them from 1, so 2 is shown as "3" and
    // list index 5, shown as "6", is written back as 5.
    VKT_ControlChange_Dialog_Info info(0);
    info.ChannelN0Based = 2;
    info.ControllerN = 7;
    info.Value = 100;
    std::string caption, channel, value, valueAfterPick, channelAfterPick;
    int pickerAtStart = -1, pickerAfter = -1;
    Run<VKT_ControlChange_Dialog>(&info, [&](VKT_ControlChange_Dialog& d) {
        caption = d.GetWindowText();
        channel = ListText(d, kIdcControlChangeChannel);
        value = Text(d, kIdcControlChangeValue);
        pickerAtStart = d.VKTGetPicker()->GetVKT_ObjectN();
        EXPECT_EQ(d.GetDlgItem(kIdcControlChangePickerPlaceholder), nullptr) << "the placeholder is gone";
        // Typed before the controller is picked. If the pick filled the controls from the record
        // again, the value would go back to 100 and the channel to 3.
        Retype(d, kIdcControlChangeValue, "55");
        Choose(d, kIdcControlChangeChannel, 5);
        {
            // Answers the picker's popup menu with a command, since the click would otherwise wait
            // for a user. Commands count up from the first one, so + 10 picks controller 10. The
            // block limits the script to this one click.
            ScriptedPopupMenus menus(VKT_ObjectPickerFirstCommand + 10);
            QTest::mouseClick(d.VKTGetPicker()->GetWidget(), Qt::LeftButton, {}, QPoint(20, 8));
            Drain();
            EXPECT_EQ(menus.Count(), 1);
        }
        pickerAfter = d.VKTGetPicker()->GetVKT_ObjectN();
        valueAfterPick = Text(d, kIdcControlChangeValue);
        channelAfterPick = ListText(d, kIdcControlChangeChannel);
        Click(d, IDOK);
    });
    EXPECT_EQ(caption, "Veltrino - Control Change");
    EXPECT_EQ(channel, "3");
    EXPECT_EQ(value, "100");
    EXPECT_EQ(pickerAtStart, 7);
    EXPECT_EQ(pickerAfter, 10);
    EXPECT_EQ(valueAfterPick, "55");
    EXPECT_EQ(channelAfterPick, "6");
    EXPECT_EQ(info.ChannelN0Based, 5);
    EXPECT_EQ(info.ControllerN, 10);
    EXPECT_EQ(info.Value, 55);
    EXPECT_TRUE(boxes.Boxes().empty());
}

struct ValueCase {
    std::string name;
    std::string text;
    std::string box; // empty: accepted
    int value;       // the record's afterwards
};

class ControlChangeValues : public EventEditors, public ::testing::WithParamInterface<ValueCase> {};

// The record starts at 64, a value none of the cases types, so a refused entry that was written
// anyway would show up as a change.
TEST_P(ControlChangeValues, RunFrom0To127) {
    const ValueCase& c = GetParam();
    VKT_ControlChange_Dialog_Info info(0);
    info.Value = 64;
    bool open = false;
    Run<VKT_ControlChange_Dialog>(&info, [&](VKT_ControlChange_Dialog& d) {
        Retype(d, kIdcControlChangeValue, c.text);
        open = OkStaysOpen(d);
    });
    EXPECT_EQ(open, !c.box.empty());
    EXPECT_EQ(BoxTexts(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    EXPECT_EQ(info.Value, c.value);
}

// The empty text has a box of its own, because it is no integer at all; 128 is an integer and gets
// the box that names the range.
INSTANTIATE_TEST_SUITE_P(Cases, ControlChangeValues,
                         ::testing::Values(ValueCase{"value_0", "0", "", 0},
                                           ValueCase{"value_127", "127", "", 127},
                                           ValueCase{"value_128_refused", "128", kVelocityRange, 64},
                                           ValueCase{"empty_refused", "", "Please enter an integer.", 64}),
                         vkt_test::NameByField(&ValueCase::name));

// ---- Program change

TEST_F(EventEditors, AProgramChangeShowsItsProgramInTheStripAndTakesTheUsersChoice) {
    // Status 0xC1 is a program change on the second channel, so the record's channel is 1 and the
    // list shows "2".
    VKT_ProgramChange_Dialog_Info info(0, 24, 0xC1);
    std::string caption, channel;
    int stripAtStart = -1;
    bool grey = true;
    Run<VKT_ProgramChange_Dialog>(&info, [&](VKT_ProgramChange_Dialog& d) {
        caption = d.GetWindowText();
        channel = ListText(d, kIdcProgramChangeChannel);
        stripAtStart = d.VKTGetStrip()->GetVKTInstrumentN();
        grey = d.VKTGetStrip()->VKTGetPicker()->Get_VKTGrey();
        EXPECT_EQ(d.GetDlgItem(kIdcProgramChangePickerPlaceholder), nullptr) << "the placeholder is gone";
        {
            // The menu is answered with the command for program 40, which the record has to hold
            // after OK.
            ScriptedPopupMenus menus(VKT_ObjectPickerFirstCommand + 40);
            QTest::mouseClick(d.VKTGetStrip()->VKTGetPicker()->GetWidget(), Qt::LeftButton, {},
                              QPoint(10, 8));
            Drain();
        }
        // List index 0 is channel 1. It differs from the starting channel, so the check on the
        // record proves that the choice was written.
        Choose(d, kIdcProgramChangeChannel, 0);
        Click(d, IDOK);
    });
    EXPECT_EQ(caption, "Veltrino - Program Change");
    EXPECT_EQ(channel, "2");
    EXPECT_EQ(stripAtStart, 24);
    EXPECT_FALSE(grey);
    EXPECT_EQ(info.InstrumentN, 40);
    EXPECT_EQ(info.ChannelN0Based, 0);
}

// Leaves open which way the spinner steps. What counts is that the program moved away from 40 and
// that OK writes the one the strip shows.
TEST_F(EventEditors, TheProgramChangesSpinnerStepsTheProgramWritten) {
    VKT_ProgramChange_Dialog_Info info(0, 40, 0xC0);
    int shown = -1;
    Run<VKT_ProgramChange_Dialog>(&info, [&](VKT_ProgramChange_Dialog& d) {
        d.VKTGetStrip()->VKTGetSpinner()->Press(false);
        Drain();
        shown = d.VKTGetStrip()->GetVKTInstrumentN();
        Click(d, IDOK);
    });
    EXPECT_NE(shown, 40);
    EXPECT_EQ(info.InstrumentN, shown);
}

// ---- Sequence or track name

struct NameCase {
    std::string name;
    std::string typed;
};

class NameChanges : public EventEditors, public ::testing::WithParamInterface<NameCase> {};

// The focus is read before the name is typed, so it tells where the dialog itself put it. The
// record has to equal the typed text exactly, which is why the cases include an empty name and one
// with blanks at both ends.
TEST_P(NameChanges, AreWrittenAsTyped) {
    VKT_SequenceOrTrackName_Dialog_Info info(0, "Piano");
    std::string caption, shown;
    bool focusInName = false;
    const int result = Run<VKT_SequenceOrTrackName_Dialog>(&info, [&](VKT_SequenceOrTrackName_Dialog& d) {
        caption = d.GetWindowText();
        shown = Text(d, kIdcSequenceOrTrackNameText);
        focusInName = Wnd::GetFocus() == d.GetDlgItem(kIdcSequenceOrTrackNameText);
        Retype(d, kIdcSequenceOrTrackNameText, GetParam().typed);
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, "Veltrino - Sequence/Track Name");
    EXPECT_EQ(shown, "Piano");
    EXPECT_TRUE(focusInName);
    EXPECT_EQ(info.SequenceOrTrackName, GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Cases, NameChanges,
                         ::testing::Values(NameCase{"left_hand", "Left hand"}, NameCase{"empty", ""},
                                           NameCase{"blanks_kept", "  two  "}),
                         vkt_test::NameByField(&NameCase::name));

// ---- Key signature

VKT_key_signature KeyAt(int dt, int sharps, bool minor) {
    VKT_key_signature k{};
    // Default fills in the whole record first, and the lines below then replace the values the
    // test cares about. In the other order it would overwrite them.
    k.Default();
    k.time_info.dt_from_start = dt;
    k.basic_info.Nsharps = sharps;
    k.basic_info.minor = minor;
    return k;
}

// A button's id follows from the key: 1174 - sharps for major and 1189 - sharps for minor, with
// flats as negative sharps. D major is 1174 - 2 = 1172, and Eb minor, with 6 flats, is 1189 + 6 =
// 1195.
struct KeyCase {
    std::string name;
    int sharps;
    bool minor;
    int selected; // the button selected at start, 0 for none
    int click;    // the button the user clicks, 0 for none
    int sharpsAfter;
    bool minorAfter;
};

class KeySignatures : public EventEditors, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeySignatures, SelectTheirButtonAndReadTheChosenOneBack) {
    const KeyCase& c = GetParam();
    VKT_key_signature key = KeyAt(0, c.sharps, c.minor);
    std::vector<int> selected;
    Wnd* focus = nullptr;
    int focusWanted = 0;
    const int result = Run<VKTKeySignatureDialog>(&key, [&](VKTKeySignatureDialog& d) {
        // Goes through the major and the minor buttons as one run and collects the checked ones,
        // so two selected at once would fail the comparison with a single id.
        for (int id = kIdcKeySignatureFirstMajor; id <= kIdcKeySignatureLastMinor; ++id) {
            if (Checked(d, id)) {
                selected.push_back(id);
            }
        }
        focus = Wnd::GetFocus();
        // When no button matches the record, the focus goes to the first one without selecting it.
        focusWanted = c.selected != 0 ? c.selected : kIdcKeySignatureFirstMajor;
        EXPECT_EQ(focus, d.GetDlgItem(focusWanted));
        if (c.click != 0) {
            Click(d, c.click);
        }
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(selected, c.selected == 0 ? std::vector<int>{} : std::vector<int>{c.selected});
    EXPECT_EQ(key.basic_info.Nsharps, c.sharpsAfter);
    EXPECT_EQ(key.basic_info.minor, c.minorAfter);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The buttons reach from 7 sharps to 7 flats. A record beyond that, such as 9 sharps, selects
// nothing, and OK without a choice has to leave its values as they were; a click then replaces
// them as usual.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeySignatures,
    ::testing::Values(KeyCase{"C_major", 0, false, 1174, 0, 0, false},
                      KeyCase{"Csharp_major_at_the_top", 7, false, 1167, 0, 7, false},
                      KeyCase{"Cb_major_at_the_bottom", -7, false, 1181, 0, -7, false},
                      KeyCase{"A_minor", 0, true, 1189, 0, 0, true},
                      KeyCase{"Asharp_minor", 7, true, 1182, 0, 7, true},
                      KeyCase{"Ab_minor", -7, true, 1196, 0, -7, true},
                      KeyCase{"C_major_to_D_major", 0, false, 1174, 1172, 2, false},
                      KeyCase{"C_major_to_Eb_minor", 0, false, 1174, 1195, -6, true},
                      KeyCase{"D_minor_to_Bb_major", -1, true, 1190, 1176, -2, false},
                      KeyCase{"9_sharps_selects_none_and_is_kept", 9, false, 0, 0, 9, false},
                      KeyCase{"minus_8_minor_selects_none_and_is_kept", -8, true, 0, 0, -8, true},
                      KeyCase{"9_sharps_to_G_major", 9, false, 0, 1173, 1, false}),
    vkt_test::NameByField(&KeyCase::name));

TEST_F(EventEditors, TheKeyButtonsAreNamedFromSevenSharpsToSevenFlats) {
    VKT_key_signature key = KeyAt(0, 0, false);
    std::vector<std::string> names;
    Run<VKTKeySignatureDialog>(&key, [&](VKTKeySignatureDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Veltrino - Key Signature");
        // Samples the two ends of the major and the minor run and two places between, which is
        // enough to notice a run that is shifted or reversed.
        for (int id : {1167, 1172, 1174, 1181, 1182, 1187, 1189, 1196}) {
            names.push_back(Text(d, id));
        }
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(names, (std::vector<std::string>{"C# major", "D major", "C major", "Cb major", "A# minor",
                                               "B minor", "A minor", "Ab minor"}));
}

// ---- Tempo

VKT_set_tempo TempoAt(int dt, int usPerQn) {
    VKT_set_tempo t{};
    t.Default();
    t.time_info.dt_from_start = dt;
    // Microseconds to a crotchet, so a larger number is a slower tempo: 500000 is 120 a minute.
    t.basic_info.UsPerQn = usPerQn;
    return t;
}

// The record holds microseconds to a crotchet and the dialog shows crotchets a minute, so each is
// 60000000 divided by the other, rounded: 600000 is shown as 100.
struct TempoCase {
    std::string name;
    int usPerQn;       // the record's at start
    std::string shown; // the tempo shown
    std::string typed; // empty: unchanged
    std::string box;
    int usAfter;
};

class Tempi : public EventEditors, public ::testing::WithParamInterface<TempoCase> {};

TEST_P(Tempi, RunFrom4To6000CrotchetsAMinute) {
    const TempoCase& c = GetParam();
    VKT_set_tempo tempo = TempoAt(0, c.usPerQn);
    std::string shown;
    int lower = 0, upper = 0;
    bool open = false;
    Run<VKTSetTempoDialog>(&tempo, [&](VKTSetTempoDialog& d) {
        shown = Text(d, kIdcSetTempoValue);
        // The spin's limits are read from the control itself, so that they can be held against the
        // range that OK enforces and names in its box.
        dynamic_cast<SpinButtonCtrl*>(Control(d, kIdcSetTempoSpin))->GetRange32(lower, upper);
        if (!c.typed.empty()) {
            Retype(d, kIdcSetTempoValue, c.typed);
        }
        open = OkStaysOpen(d);
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(lower, 4);
    EXPECT_EQ(upper, 6000);
    EXPECT_EQ(open, !c.box.empty());
    EXPECT_EQ(BoxTexts(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    EXPECT_EQ(tempo.basic_info.UsPerQn, c.usAfter);
}

const std::string kTempoRange = "Please enter an integer between 4 and 6000.";

// 60000000 / 7 is 8571428.57 and rounds up to 8571429. The lower limit comes from the three bytes
// a tempo has in a MIDI file: 4 gives 15000000, below 16777216, while 3 would give 20000000.
INSTANTIATE_TEST_SUITE_P(Cases, Tempi,
                         ::testing::Values(TempoCase{"120_unchanged", 500000, "120", "", "", 500000},
                                           TempoCase{"120_typed", 600000, "100", "120", "", 500000},
                                           TempoCase{"7_rounds_to_8571429", 500000, "120", "7", "", 8571429},
                                           TempoCase{"4_fits_three_bytes", 500000, "120", "4", "", 15000000},
                                           TempoCase{"6000", 500000, "120", "6000", "", 10000},
                                           TempoCase{"3_refused", 500000, "120", "3", kTempoRange, 500000},
                                           TempoCase{"1_refused", 500000, "120", "1", kTempoRange, 500000},
                                           TempoCase{"6001_refused", 500000, "120", "6001", kTempoRange,
                                                     500000},
                                           TempoCase{"90_from_666667", 666667, "90", "", "", 666667}),
                         vkt_test::NameByField(&TempoCase::name));

TEST_F(EventEditors, TheTempoSpinStopsAt4) {
    // Starts one step above the limit, so the first press reaches 4 and the next two have to stay
    // there.
    VKT_set_tempo tempo = TempoAt(0, 12000000); // 5 a minute
    std::vector<std::string> steps;
    Run<VKTSetTempoDialog>(&tempo, [&](VKTSetTempoDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Veltrino - Tempo");
        auto* spin = dynamic_cast<SpinButtonCtrl*>(Control(d, kIdcSetTempoSpin));
        for (int i = 0; i < 3; ++i) {
            spin->Press(false);
            Drain();
            steps.push_back(Text(d, kIdcSetTempoValue));
        }
        Click(d, IDOK);
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"4", "4", "4"}));
    // 60000000 / 4 = 15000000, so OK writes the tempo the spin stopped at.
    EXPECT_EQ(tempo.basic_info.UsPerQn, 15000000);
}

// ---- Time signature

VKT_time_signature TimeSignatureAt(int dt, int n, int d) {
    VKT_time_signature t{};
    t.Default();
    t.time_info.dt_from_start = dt;
    t.basic_info.n = n;
    t.basic_info.d = d;
    return t;
}

struct MeterCase {
    std::string name;
    std::string numerator, denominator;
    std::string box;
    int n, d; // the record's afterwards
};

class TimeSignatures : public EventEditors, public ::testing::WithParamInterface<MeterCase> {};

// Starts at 4/4 and retypes both numbers. A refused pair has to leave the record at 4/4 as a
// whole, even when just one of the two was wrong.
TEST_P(TimeSignatures, TakeANumeratorOverAPowerOf2) {
    const MeterCase& c = GetParam();
    VKT_time_signature meter = TimeSignatureAt(0, 4, 4);
    std::vector<std::string> shown;
    bool open = false;
    bool denominatorHasFocus = false;
    Run<VKTTimeSignatureDialog>(&meter, [&](VKTTimeSignatureDialog& d) {
        shown = {Text(d, kIdcTimeSignatureNumerator), Text(d, kIdcTimeSignatureDenominator)};
        Retype(d, kIdcTimeSignatureNumerator, c.numerator);
        Retype(d, kIdcTimeSignatureDenominator, c.denominator);
        Click(d, IDOK);
        open = StillOpen(d);
        // Taken before Cancel closes the dialog and the focus moves on.
        denominatorHasFocus = Wnd::GetFocus() == d.GetDlgItem(kIdcTimeSignatureDenominator);
        if (open) {
            Click(d, IDCANCEL);
        }
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "4"}));
    EXPECT_EQ(open, !c.box.empty());
    EXPECT_EQ(BoxTexts(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    // The box about the power of 2 concerns the denominator alone, so the focus has to go back to
    // that edit.
    if (c.box == "Please enter a power of 2.") {
        EXPECT_TRUE(denominatorHasFocus);
        EXPECT_EQ(boxes.Boxes()[0].flags & MB_ICONMASK, MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(meter.basic_info.n, c.n);
    EXPECT_EQ(meter.basic_info.d, c.d);
}

const std::string kPowerOf2 = "Please enter a power of 2.";
const std::string kDenominatorRange = "Please enter an integer between 1 and 64.";
const std::string kNumeratorRange = "Please enter an integer between 1 and 255.";

// The cases fix the order of the checks: the denominator's range, the numerator's range, then the
// power of 2. 256 over 0 gets the denominator's box, and 0 over 12 gets the numerator's. 12 is
// within 1 to 64, so over 3 it comes as far as the last check.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSignatures,
    ::testing::Values(MeterCase{"3_4", "3", "4", "", 3, 4}, MeterCase{"6_8", "6", "8", "", 6, 8},
                      MeterCase{"1_1", "1", "1", "", 1, 1}, MeterCase{"5_2", "5", "2", "", 5, 2},
                      MeterCase{"7_16", "7", "16", "", 7, 16}, MeterCase{"9_32", "9", "32", "", 9, 32},
                      MeterCase{"255_64", "255", "64", "", 255, 64},
                      MeterCase{"over_12_refused", "3", "12", kPowerOf2, 4, 4},
                      MeterCase{"over_3_refused", "3", "3", kPowerOf2, 4, 4},
                      MeterCase{"over_0_fails_the_range_first", "3", "0", kDenominatorRange, 4, 4},
                      MeterCase{"over_128_refused", "3", "128", kDenominatorRange, 4, 4},
                      MeterCase{"numerator_0_refused", "0", "4", kNumeratorRange, 4, 4},
                      MeterCase{"numerator_256_refused", "256", "4", kNumeratorRange, 4, 4},
                      MeterCase{"numerator_checked_before_the_power", "0", "12", kNumeratorRange, 4, 4},
                      MeterCase{"denominator_checked_first", "256", "0", kDenominatorRange, 4, 4}),
    vkt_test::NameByField(&MeterCase::name));

// ---- What every editor shares: the time and mode, a refusal that keeps the record, Cancel

// Every editor on a record of its own at dt 768: the tests drive each, with or without changes of
// its own values, and read back the record's time, its mode (-1 for the records without one) and
// whether any other value of it changed.
template <class R> R CopyOf(const R& record) {
    return record;
}
// The sysex record owns its bytes: a copy is made of them.
VKT_SysexEvent_Dialog_Info CopyOf(const VKT_SysexEvent_Dialog_Info& record) {
    VKT_SysexEvent_Dialog_Info copy(record.dtFromStartOfEvent, record.length, record.buffer.get());
    // The constructor does not take the mode, so it is carried over separately.
    copy.TimeInfoMode = record.TimeInfoMode;
    return copy;
}

class EveryEditor : public EventEditors, public ::testing::WithParamInterface<std::string> {
public:
    // Runs one editor type on its own record and reports three results through the last pointers.
    // dtOf and modeOf find the time and mode in a record type, change makes a valid change to the
    // editor's own values, and same compares those values. The tests can so treat eight unrelated
    // record types alike.
    template <class D, class R>
    void Drive(R record, int* (*dtOf)(R&), int* (*modeOf)(R&), void (*change)(D&),
               bool (*same)(const R&, const R&), const std::function<void(VKTEventEditorDialog&)>& act,
               bool changeValues, int* dt, int* mode, bool* valuesChanged) {
        // Copied before the dialog exists, because the dialog writes into the record itself and
        // there would be nothing left to compare with.
        const R before = CopyOf(record);
        D dialog(&record, doc.get());
        DialogAnswer<D> answer([&](D& d) {
            if (changeValues) {
                // The changes come before act, so the OK or Cancel that act presses applies to
                // them too.
                change(d);
            }
            act(d);
        });
        dialog.DoModal();
        EXPECT_TRUE(answer.answered);
        *dt = *dtOf(record);
        // A null pointer marks a record type without a mode and is reported as -1.
        int* m = modeOf(record);
        *mode = m != nullptr ? *m : -1;
        *valuesChanged = !same(before, record);
    }
};

// These accessors return pointers so that a missing mode can be told apart from a mode of 0. The
// two for dialog records use the fields those types share by name.
template <class R> int* DtOfInfo(R& r) {
    return &r.dtFromStartOfEvent;
}
template <class R> int* ModeOfInfo(R& r) {
    return &r.TimeInfoMode;
}
// The key, tempo and time signatures keep their time in a nested time_info, so they need an
// accessor of their own.
template <class R> int* DtOfTimeMap(R& r) {
    return &r.time_info.dt_from_start;
}
template <class R> int* NoMode(R&) {
    return nullptr;
}

VKTNoteOnOffDialog_Info NoteRecord() {
    return VKTNoteOnOffDialog_Info(768, 60, 0x90, 100);
}
void ChangeNote(VKTNoteOnOffDialog& d) {
    // A changed value has to be valid and has to differ from the record's, here 5 against 100. An
    // invalid one would be refused and would spoil the tests that expect OK to succeed.
    Retype(d, kIdcNoteOnOffVelocity, "5");
}
// The time is left out of this comparison and of the ones below, because Drive reports it
// separately.
bool SameNote(const VKTNoteOnOffDialog_Info& a, const VKTNoteOnOffDialog_Info& b) {
    return a.Pitch == b.Pitch && a.StatusByte == b.StatusByte && a.Velocity == b.Velocity;
}
VKT_ControlChange_Dialog_Info ControlRecord() {
    VKT_ControlChange_Dialog_Info r(768);
    r.ControllerN = 7;
    r.Value = 100;
    return r;
}
void ChangeControl(VKT_ControlChange_Dialog& d) {
    Retype(d, kIdcControlChangeValue, "5");
}
bool SameControl(const VKT_ControlChange_Dialog_Info& a, const VKT_ControlChange_Dialog_Info& b) {
    return a.ChannelN0Based == b.ChannelN0Based && a.ControllerN == b.ControllerN && a.Value == b.Value;
}
VKT_ProgramChange_Dialog_Info ProgramRecord() {
    return VKT_ProgramChange_Dialog_Info(768, 24, 0xC0);
}
void ChangeProgram(VKT_ProgramChange_Dialog& d) {
    // List index 3 is channel 4, while status 0xC0 in the record is channel 1.
    Choose(d, kIdcProgramChangeChannel, 3);
}
bool SameProgram(const VKT_ProgramChange_Dialog_Info& a, const VKT_ProgramChange_Dialog_Info& b) {
    return a.ChannelN0Based == b.ChannelN0Based && a.InstrumentN == b.InstrumentN;
}
VKT_SequenceOrTrackName_Dialog_Info NameRecord() {
    return VKT_SequenceOrTrackName_Dialog_Info(768, "Piano");
}
void ChangeName(VKT_SequenceOrTrackName_Dialog& d) {
    Retype(d, kIdcSequenceOrTrackNameText, "Organ");
}
bool SameName(const VKT_SequenceOrTrackName_Dialog_Info& a, const VKT_SequenceOrTrackName_Dialog_Info& b) {
    return a.SequenceOrTrackName == b.SequenceOrTrackName;
}
VKT_SysexEvent_Dialog_Info SysexRecord() {
    const VKT_CharForData bytes[] = {0xF0, 0x7E, 0xF7};
    // The 3 is the length of the array above and has to change with it.
    return VKT_SysexEvent_Dialog_Info(768, 3, bytes);
}
void ChangeSysex(VKT_SysexEvent_Dialog& d) {
    Paste(d, kIdcSysexEventData, "43F7");
}
bool SameSysex(const VKT_SysexEvent_Dialog_Info& a, const VKT_SysexEvent_Dialog_Info& b) {
    // The lengths are compared first, so memcmp runs over bytes that both records have.
    return a.length == b.length &&
           std::memcmp(a.buffer.get(), b.buffer.get(), static_cast<std::size_t>(a.length)) == 0;
}
VKT_key_signature KeyRecord() {
    return KeyAt(768, 0, false);
}
void ChangeKey(VKTKeySignatureDialog& d) {
    // The D major button: 2 sharps against the record's 0.
    Click(d, 1172);
}
bool SameKey(const VKT_key_signature& a, const VKT_key_signature& b) {
    return a.basic_info.Nsharps == b.basic_info.Nsharps && a.basic_info.minor == b.basic_info.minor;
}
VKT_set_tempo TempoRecord() {
    return TempoAt(768, 500000);
}
void ChangeTempo(VKTSetTempoDialog& d) {
    Retype(d, kIdcSetTempoValue, "100");
}
bool SameTempo(const VKT_set_tempo& a, const VKT_set_tempo& b) {
    return a.basic_info.UsPerQn == b.basic_info.UsPerQn;
}
VKT_time_signature MeterRecord() {
    return TimeSignatureAt(768, 4, 4);
}
void ChangeMeter(VKTTimeSignatureDialog& d) {
    Retype(d, kIdcTimeSignatureNumerator, "3");
}
bool SameMeter(const VKT_time_signature& a, const VKT_time_signature& b) {
    return a.basic_info.n == b.basic_info.n && a.basic_info.d == b.basic_info.d;
}

// Runs editor `which` with the user's changes (or none) and then `act`.
void DriveEditor(EveryEditor* t, const std::string& which, bool changeValues,
                 const std::function<void(VKTEventEditorDialog&)>& act, int* dt, int* mode, bool* changed) {
    // Each branch names the dialog type, and the record type is deduced from the factory's result.
    // The function pointers in a branch have to match those two types, so a mix-up does not
    // compile.
    if (which == "note_on_off") {
        t->Drive<VKTNoteOnOffDialog>(NoteRecord(), DtOfInfo, ModeOfInfo, ChangeNote, SameNote, act,
                                     changeValues, dt, mode, changed);
    } else if (which == "control_change") {
        t->Drive<VKT_ControlChange_Dialog>(ControlRecord(), DtOfInfo, ModeOfInfo, ChangeControl, SameControl,
                                           act, changeValues, dt, mode, changed);
    } else if (which == "program_change") {
        t->Drive<VKT_ProgramChange_Dialog>(ProgramRecord(), DtOfInfo, ModeOfInfo, ChangeProgram, SameProgram,
                                           act, changeValues, dt, mode, changed);
    } else if (which == "sequence_or_track_name") {
        t->Drive<VKT_SequenceOrTrackName_Dialog>(NameRecord(), DtOfInfo, ModeOfInfo, ChangeName, SameName,
                                                 act, changeValues, dt, mode, changed);
    } else if (which == "sysex_event") {
        t->Drive<VKT_SysexEvent_Dialog>(SysexRecord(), DtOfInfo, ModeOfInfo, ChangeSysex, SameSysex, act,
                                        changeValues, dt, mode, changed);
    } else if (which == "key_signature") {
        t->Drive<VKTKeySignatureDialog>(KeyRecord(), DtOfTimeMap, NoMode, ChangeKey, SameKey, act,
                                        changeValues, dt, mode, changed);
    } else if (which == "tempo") {
        t->Drive<VKTSetTempoDialog>(TempoRecord(), DtOfTimeMap, NoMode, ChangeTempo, SameTempo, act,
                                    changeValues, dt, mode, changed);
    } else if (which == "time_signature") {
        t->Drive<VKTTimeSignatureDialog>(MeterRecord(), DtOfTimeMap, NoMode, ChangeMeter, SameMeter, act,
                                         changeValues, dt, mode, changed);
    } else {
        // A name without a branch is reported as a failure; otherwise the outputs would just keep
        // the values the test gave them.
        ADD_FAILURE() << which;
    }
}

// Has to agree with the branches of DriveEditor that pass NoMode, since the tests expect -1 for
// exactly those three.
bool HasMode(const std::string& which) {
    return which != "key_signature" && which != "tempo" && which != "time_signature";
}

// The record starts at 768, the first beat of bar 2. Changing the beat to 3 adds 2 x 192, so OK
// has to write 1152 together with mode 2 and the editor's own change.
TEST_P(EveryEditor, OkGivesTheTimeAndModeChosenInItsTimeEditor) {
    const std::string which = GetParam();
    int dt = 0, mode = 0;
    bool changed = false;
    DriveEditor(
        this, which, true,
        [](VKTEventEditorDialog& d) {
            Wnd& e = *d.VKTGetTimeInfo();
            Retype(e, kIdcTimeInfoBeat, "3"); // bar 2, beat 3
            Click(e, kIdcTimeInfoInsertOrRemoveTime);
            Click(d, IDOK);
        },
        &dt, &mode, &changed);
    EXPECT_EQ(dt, 1152);
    EXPECT_EQ(mode, HasMode(which) ? 2 : -1);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_P(EveryEditor, CancelAfterChangesLeavesTheRecordAsItWas) {
    const std::string which = GetParam();
    int dt = 0, mode = 0;
    // Set to the opposite of what is expected, so that the test fails if Drive does not write a
    // result.
    bool changed = true;
    DriveEditor(
        this, which, true,
        [](VKTEventEditorDialog& d) {
            Wnd& e = *d.VKTGetTimeInfo();
            // The time, the mode and the editor's own values are all changed before Cancel, so
            // each of them would show if it reached the record early.
            Retype(e, kIdcTimeInfodtFromStart, "300");
            Click(e, kIdcTimeInfoWarpTime);
            Click(d, IDCANCEL);
        },
        &dt, &mode, &changed);
    EXPECT_EQ(dt, 768);
    EXPECT_EQ(mode, HasMode(which) ? 0 : -1);
    EXPECT_FALSE(changed);
}

// The editor's own values are changed validly, so the time alone makes OK fail. None of those good
// values may reach the record either, which means the time has to be checked before anything is
// written.
TEST_P(EveryEditor, ABadTimeKeepsItOpenAndTheRecordAsItWas) {
    const std::string which = GetParam();
    int dt = 0, mode = 0;
    bool changed = true;
    bool open = false;
    DriveEditor(
        this, which, true,
        [&](VKTEventEditorDialog& d) {
            Wnd& e = *d.VKTGetTimeInfo();
            Click(e, kIdcTimeInfoWarpTime);
            // One past the end of the range the box names: 7680 is 40 crotchets of 192 ticks.
            Retype(e, kIdcTimeInfodtFromStart, "7681");
            // Presses OK and then, if the dialog is still open, Cancel. The record is compared
            // after both, so neither may have written to it.
            open = OkStaysOpen(d);
        },
        &dt, &mode, &changed);
    EXPECT_TRUE(open);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Please enter an integer between 0 and 7680."}));
    EXPECT_EQ(dt, 768);
    EXPECT_EQ(mode, HasMode(which) ? 0 : -1);
    EXPECT_FALSE(changed);
}

// These strings select the branch in DriveEditor and also serve as the test names, so they may
// hold just letters, digits and underscores. A new editor needs an entry here, a branch there and,
// if its record has no mode, a place in HasMode.
INSTANTIATE_TEST_SUITE_P(Cases, EveryEditor,
                         ::testing::Values("note_on_off", "control_change", "program_change",
                                           "sequence_or_track_name", "sysex_event", "key_signature", "tempo",
                                           "time_signature"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
