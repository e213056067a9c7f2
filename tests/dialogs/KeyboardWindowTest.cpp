// The keyboard window: the spots of the keys on both bitmaps, the counts of sounding notes and the
// colours they give, the 88-key keyboard's counted but hidden keys, "Extended" widening the window,
// the start of a play clearing it, a stepped play lighting a key from its note-on to its note-off,
// and the pictures.
#include "StripTestSupport.h"

#include "dialogs/VKT_CStatic_Keyboard.h"
#include "dialogs/VKT_Keyboard_Dialog.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_ControlMessages.h"
#include "foundation/VKT_MessageRouter.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTKeyboardGeometry.h"
#include "support/CaseNames.h"
#include "support/Screenshots.h"
#include "support/program/FrameTestShell.h"

#include "platform/drawing/GdiObjects.h"
#include "platform/windows/Button.h"
#include "playback/MidiInOut.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

using namespace plat;

namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);

// A note as the document reports it sent: status, key and velocity packed as the short message.
LPARAM Note(int status, int key, int velocity) {
    // Packed from the low byte up: status 0x90, key 60 and velocity 100 give 0x643C90. Nothing is
    // masked, so a value above 255 would spill into the next field.
    return static_cast<LPARAM>(status | (key << 8) | (velocity << 16));
}

void Sent(int status, int key, int velocity) {
    // The post only queues the message; without the drain the caller would read the counts from
    // before the note.
    VKT_MessageRouter::VKT_PostToRegistered(VKT_NOTEVOLUME_SENTOUT_DN, nullptr, 0,
                                            Note(status, key, velocity));
    striptest::Drain();
}

// The middle of the key's spot, in the pixels of the bitmap shown.
Point Middle(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Reads the bitmap the control holds, painted or not. Used beside OnScreen, it tells a wrongly
// drawn key from a right bitmap that never reached the window.
COLORREF Shown(VKT_CStatic_Keyboard* keys, int key) {
    const Point p = Middle(keys->VKT_GetKeyRect(key));
    return keys->VKT_GetShownBitmap().GetPixel(p.x, p.y);
}

// What the screen shows at the key's spot.
COLORREF OnScreen(VKT_CStatic_Keyboard* keys, int key) {
    // grab() renders the widget afresh, so the control's own painting is under test. The key's
    // spot is used unscaled, which needs one image pixel per widget pixel.
    const QImage image = keys->GetWidget()->grab().toImage();
    const Point p = Middle(keys->VKT_GetKeyRect(key));
    const QRgb c = image.pixel(p.x, p.y);
    // QRgb and COLORREF hold red and blue at opposite ends, so the channels are taken out singly;
    // comparing the raw values would swap the two.
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

class KeyboardWindow : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterBitmaps();
        VKTRegisterDialogTemplates();
        dialog_ = new VKT_Keyboard_Dialog(&slot_, nullptr);
        striptest::Drain();
    }
    void TearDown() override {
        // Deleting through slot_ must also null it: the dialog got its address when it was built.
        // After a test that closed the window slot_ is already null, and the delete does nothing.
        delete slot_;
        EXPECT_EQ(slot_, nullptr);
        striptest::Drain();
    }
    VKT_CStatic_Keyboard* Keys() { return dialog_->VKT_GetKeyboard(); }
    void ClickExtended() {
        QTest::mouseClick(dialog_->GetDlgItem(kIdcKeyboardExtended)->GetWidget(), Qt::LeftButton);
        striptest::Drain();
    }
    VKT_GenericModelessDialog* slot_ = nullptr;
    // Points to the same window as slot_ but isn't cleared when the window closes, so a test must
    // not use it after that.
    VKT_Keyboard_Dialog* dialog_ = nullptr;
};

struct SpotCase {
    const char* name;
    int key;
    bool extended;
    // Left, top, right, bottom; the last two are the first column and row past the spot, so {429,
    // 17, 435, 40} is 6 wide and 23 high.
    Rect spot;
};

class KeyboardSpots : public ::testing::TestWithParam<SpotCase> {};

} // namespace

TEST_P(KeyboardSpots, LieWhereTheTableOfClassesPutsThem) {
    const SpotCase& c = GetParam();
    EXPECT_EQ(VKTKeySpot(c.key, c.extended), c.spot);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardSpots,
                         ::testing::Values(SpotCase{"Lowest88Key21", 21, false, {7, 41, 19, 64}},
                                           SpotCase{"MiddleC60Extended", 60, true, {422, 41, 433, 64}},
                                           SpotCase{"BlackKey61Extended", 61, true, {429, 17, 435, 40}},
                                           SpotCase{"Highest88Key108", 108, false, {613, 41, 624, 64}},
                                           SpotCase{"Highest127Extended", 127, true, {883, 41, 894, 64}}),
                         vkt_test::NameByField(&SpotCase::name));

// The bitmaps as loaded show every key released: each spot lies on its key in its colour.
TEST(KeyboardBitmaps, EverySpotLiesOnItsReleasedKeysColour) {
    VKTRegisterBitmaps();
    for (const bool extended : {false, true}) {
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(extended ? kBitmapKeyboardExtended : kBitmapKeyboard88));
        EXPECT_EQ(bitmap.GetSize().cx, extended ? kKeyboardExtendedWidth : kKeyboard88Width);
        EXPECT_EQ(bitmap.GetSize().cy, kKeyboardHeight);
        const int first = extended ? 0 : kVKTLowest88Key;
        const int last = extended ? 127 : kVKTHighest88Key;
        for (int key = first; key <= last; ++key) {
            const Rect spot = VKTKeySpot(key, extended);
            // The black test comes first, so key 13 is expected black though it lies below the 88,
            // while key 12 is grey. On the 88-key bitmap grey is never chosen.
            const COLORREF want = VKTIsBlackKey(key)                                ? kBlack
                                  : key < kVKTLowest88Key || key > kVKTHighest88Key ? kGrey
                                                                                    : kWhite;
            // Mismatches are summed so that a misplaced spot gives one failure for its key and not
            // one per pixel, of which key 60 has 253 on the wide bitmap.
            int wrong = 0;
            for (int y = spot.top; y < spot.bottom; ++y) {
                for (int x = spot.left; x < spot.right; ++x) {
                    wrong += bitmap.GetPixel(x, y) != want ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0) << "key " << key << (extended ? " extended" : " of 88");
            // A white key's spot has its key's black edge just right of it.
            if (!VKTIsBlackKey(key)) {
                // spot.right is already outside the spot. If a spot stopped a column short, this
                // pixel would still have the key's colour, which the loop above couldn't notice.
                EXPECT_EQ(bitmap.GetPixel(spot.right, spot.bottom - 1), kBlack) << "key " << key;
            }
        }
    }
}

TEST_F(KeyboardWindow, OpensWithThe88KeysAtTheirBitmapsSize) {
    EXPECT_EQ(dialog_->GetWindowText(), "Veltrino - Keyboard");
    Rect keys;
    Keys()->GetWindowRectInParent(&keys);
    EXPECT_EQ(keys.Width(), kKeyboard88Width);
    EXPECT_EQ(keys.Height(), kKeyboardHeight);
    EXPECT_FALSE(Keys()->VKT_IsExtended());
    EXPECT_EQ(Shown(Keys(), 60), kWhite);
}

TEST_F(KeyboardWindow, TwoNotesOnAKeyLightItUntilBothHaveEnded) {
    Sent(0x90, 60, 100);
    // Status 0x91 is the same key on another channel. The count is kept by key alone, so the off
    // with 0x80 leaves one note and the key stays green.
    Sent(0x91, 60, 80);
    EXPECT_EQ(Keys()->VKT_GetNoteCount(60), 2);
    Sent(0x80, 60, 0);
    EXPECT_EQ(Shown(Keys(), 60), kGreen);
    EXPECT_EQ(OnScreen(Keys(), 60), kGreen);
    Sent(0x81, 60, 64);
    EXPECT_EQ(Keys()->VKT_GetNoteCount(60), 0);
    EXPECT_EQ(Shown(Keys(), 60), kWhite);
    EXPECT_EQ(OnScreen(Keys(), 60), kWhite);
    // An off with nothing sounding stays at 0; a note on of velocity 0 is an off.
    Sent(0x80, 60, 0);
    // Were the count to fall to -1, the next note on would bring it only to 0 and leave the key
    // dark.
    EXPECT_EQ(Keys()->VKT_GetNoteCount(60), 0);
    Sent(0x90, 61, 90);
    Sent(0x90, 61, 0);
    EXPECT_EQ(Keys()->VKT_GetNoteCount(61), 0);
    EXPECT_EQ(Shown(Keys(), 61), kBlack);
}

TEST_F(KeyboardWindow, AKeyOutsideThe88IsCountedAndShownOnceExtended) {
    Sent(0x90, 10, 64);
    // Key 10 has no place among the 88, yet its count must be kept, because the wide keyboard has
    // to show it lit without a new note on.
    EXPECT_EQ(Keys()->VKT_GetNoteCount(10), 1);
    ClickExtended();
    ASSERT_TRUE(Keys()->VKT_IsExtended());
    EXPECT_EQ(Shown(Keys(), 10), kGreen);
    EXPECT_EQ(OnScreen(Keys(), 10), kGreen);
    // Released white keys outside the 88 are grey, black ones black, the others white.
    EXPECT_EQ(Shown(Keys(), 12), kGrey);
    EXPECT_EQ(Shown(Keys(), 120), kGrey);
    EXPECT_EQ(Shown(Keys(), 13), kBlack);
    EXPECT_EQ(Shown(Keys(), 21), kWhite);
    EXPECT_EQ(Shown(Keys(), 108), kWhite);
}

TEST_F(KeyboardWindow, ExtendedWidensTheWindowBy270AndNarrowsItBack) {
    Rect before;
    dialog_->GetWindowRect(&before);
    ClickExtended();
    Rect wide;
    dialog_->GetWindowRect(&wide);
    Rect keys;
    Keys()->GetWindowRectInParent(&keys);
    // Only the right edge may move. The control's width is checked apart, as the window could grow
    // without it.
    EXPECT_EQ(wide.Width() - before.Width(), 270);
    EXPECT_EQ(wide.Height(), before.Height());
    EXPECT_EQ(wide.TopLeft(), before.TopLeft());
    EXPECT_EQ(keys.Width(), kKeyboardExtendedWidth);
    EXPECT_EQ(keys.Height(), kKeyboardHeight);
    ClickExtended();
    Rect back;
    dialog_->GetWindowRect(&back);
    EXPECT_EQ(back, before);
    Keys()->GetWindowRectInParent(&keys);
    EXPECT_EQ(keys.Width(), kKeyboard88Width);
}

TEST_F(KeyboardWindow, TheStartOfAPlayClearsEveryKey) {
    Sent(0x90, 60, 64);
    Sent(0x90, 10, 64);
    VKT_MessageRouter::VKT_PostToRegistered(VKT_STARTINGTOPLAY_DN, nullptr, 0, 0);
    striptest::Drain();
    // Both a shown and a hidden key must drop to 0; the colour check proves that the bitmap is
    // redrawn as well, not just the counts reset.
    EXPECT_EQ(Keys()->VKT_GetNoteCount(60), 0);
    EXPECT_EQ(Keys()->VKT_GetNoteCount(10), 0);
    EXPECT_EQ(Shown(Keys(), 60), kWhite);
}

TEST_F(KeyboardWindow, ClosingItTakesItsRouterOutOfTheRegistry) {
    // Taken with the window open, so registrations made by others cancel out; closing must remove
    // exactly two.
    const int registered = VKT_MessageRouter::VKT_RegistrationCount();
    QTest::mouseClick(dialog_->GetDlgItem(static_cast<int>(VKT_ID_CLOSEBUTTON))->GetWidget(), Qt::LeftButton);
    striptest::Drain();
    EXPECT_EQ(slot_, nullptr);
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), registered - 2);
}

TEST_F(KeyboardWindow, Pictures) {
    // Nothing is compared here; the pictures are for looking at. Keys 21 and 108 light both ends
    // of the 88, and 5 and 120 are sent while still hidden, so the second picture should show
    // eight lit keys.
    Sent(0x90, 60, 64);
    Sent(0x90, 64, 64);
    Sent(0x90, 67, 64);
    Sent(0x90, 70, 64);
    Sent(0x90, 21, 64);
    Sent(0x90, 108, 64);
    dialog_->GetWidget()->grab().save(vkt_test::ScreenshotPath("keyboard-88.png"));
    Sent(0x90, 5, 64);
    Sent(0x90, 120, 64);
    ClickExtended();
    dialog_->GetWidget()->grab().save(vkt_test::ScreenshotPath("keyboard-extended.png"));
}

TEST(KeyboardDeathTest, AKeyBeyond127FailsTheCheck) {
    VKTRegisterBitmaps();
    VKT_CStatic_Keyboard keys;
    // EXPECT_DEATH runs the call in a child process and matches the text against its error output;
    // 128 is the first key past the range.
    EXPECT_DEATH(keys.VKT_NoteOnOff(128, 64), "PitchN >= 0 && PitchN <= 127");
}

namespace {

// Key 60 from dt 0 to 48 (a note off), key 64 from 96 to 144 (a note on of velocity 0), at
// division 96 and 120 crotchets a minute: a dt is about a timer tick.
vkt_test::Bytes TwoNotes() {
    // The first number of an event is the time since the one before: 0, 48, 48 and 48 put the end
    // of the last note at 144, and 96 more end the track at 240. A crotchet of 500000 microseconds
    // over 96 gives about 5.2 ms a dt.
    return vkt_test::SmfBuilder(1, 96)
        .Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, 4, 2).EndOfTrack(0))
        .Track(vkt_test::TrackBuilder()
                   .TrackName(0, "Piano")
                   .NoteOn(0, 0, 60, 64)
                   .NoteOff(48, 0, 60)
                   .NoteOn(48, 0, 64, 64)
                   .NoteOn(48, 0, 64, 0)
                   .EndOfTrack(96))
        .Build();
}

// Counts the document's per-tick reports.
class TickCounter : public VKT_MessageRouter {
public:
    explicit TickCounter(VKTVeltrinoDoc* doc) {
        doc->VKT_RegisterForMessage(VKT_TIMERCALLBACK_ONETICK_DN, this);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The count tells the test that a fired tick has been reported; other messages go on to
        // the base class.
        if (message == VKT_TIMERCALLBACK_ONETICK_DN) {
            ++ticks;
            return 0;
        }
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
    int ticks = 0;
};

class KeyboardThreads : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterBitmaps();
        VKTRegisterDialogTemplates();
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        shell_.main->GetWidget()->setUpdatesEnabled(false);
        doc_ = shell_.Open(shell_.Write("TWO.MID", TwoNotes()));
        ASSERT_NE(doc_, nullptr);
        striptest::Drain();
    }
    frametest::Shell shell_;
    VKTVeltrinoDoc* doc_ = nullptr;
};

} // namespace

TEST_F(KeyboardThreads, ASteppedPlayLightsAKeyFromItsNoteOnToItsNoteOff) {
    shell_.Command(32888);
    auto* dialog = static_cast<VKT_Keyboard_Dialog*>(shell_.app.VKTGetpKeyboardDialog());
    ASSERT_NE(dialog, nullptr);
    dialog->GetWidget()->setUpdatesEnabled(false);
    VKT_CStatic_Keyboard* keys = dialog->VKT_GetKeyboard();
    keys->VKT_NoteOnOff(30, 1); // lit before the play: the start clears it

    TickCounter ticks(doc_);
    doc_->VKT_PostMessage(VKT_PLAY_UP, 0, 0);
    // The play is requested by a posted message, so the test waits until its timer is running
    // before it fires the first tick.
    striptest::RunPostedUntilThenDrain([&] { return shell_.timers.Running() == 1; });
    std::vector<int> lit60;
    std::vector<int> lit64;
    // The track ends at dt 240 and a tick is about a dt, so 260 leaves some spare and still ends
    // the loop if the play never stops; the check after the loop then fails.
    for (int tick = 0; tick < 260 && doc_->VKT_IsDocumentBeingPlayedNow(); ++tick) {
        const int before = ticks.ticks;
        shell_.timers.Fire(1);
        // The last tick may end the play instead of being reported, so either outcome ends the
        // wait; waiting for the report alone could go on for ever.
        striptest::RunPostedUntilThenDrain(
            [&] { return ticks.ticks > before || !doc_->VKT_IsDocumentBeingPlayedNow(); });
        if (keys->VKT_GetNoteCount(60) > 0) {
            lit60.push_back(doc_->VKTGetPlayPositionInfo().dtFromStart);
        }
        if (keys->VKT_GetNoteCount(64) > 0) {
            lit64.push_back(doc_->VKTGetPlayPositionInfo().dtFromStart);
        }
    }
    EXPECT_FALSE(doc_->VKT_IsDocumentBeingPlayedNow()) << "the piece ended";
    EXPECT_EQ(keys->VKT_GetNoteCount(30), 0);
    ASSERT_FALSE(lit60.empty());
    ASSERT_FALSE(lit64.empty());
    EXPECT_LE(lit60.front(), 1);
    // The position shown at a tick is the one before that tick's notes went out.
    EXPECT_LE(lit60.back(), 48);
    // Two dts of slack, since a tick is only about a dt long: key 60 ends at 48, so its last lit
    // tick may read 46 to 48. The bounds for key 64 follow the same rule around 96 and 144.
    EXPECT_GE(lit60.back(), 46);
    EXPECT_GE(lit64.front(), 96);
    EXPECT_LE(lit64.front(), 98);
    EXPECT_LE(lit64.back(), 144);
    EXPECT_GE(lit64.back(), 142);
    EXPECT_EQ(keys->VKT_GetNoteCount(60), 0);
    EXPECT_EQ(keys->VKT_GetNoteCount(64), 0);

    // The command again shows the same window.
    shell_.Command(32888);
    EXPECT_EQ(shell_.app.VKTGetpKeyboardDialog(), dialog);
}
