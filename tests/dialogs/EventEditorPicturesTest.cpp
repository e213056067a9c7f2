// Pictures of the time dialog and the event editors as they open on a record, for people to look
// at, and the checks a look makes of them: every control inside its dialog, no two controls over
// each other (a group box holds its time editor), and every label's and button's text within its
// control.
#include "EventEditorsTestSupport.h"

#include "dialogs/VKTKeySignatureDialog.h"
#include "dialogs/VKTNoteOnOffDialog.h"
#include "dialogs/VKTSetTempoDialog.h"
#include "dialogs/VKTTimeInfoDialog.h"
#include "dialogs/VKTTimeSignatureDialog.h"
#include "dialogs/VKT_ControlChange_Dialog.h"
#include "dialogs/VKT_ProgramChange_Dialog.h"
#include "dialogs/VKT_SequenceOrTrackName_Dialog.h"
#include "dialogs/VKT_SysexEvent_Dialog.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/core/MessageBox.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace plat;
using namespace editortest;

namespace {

// Names a widget in failure messages by its class and its text, for example QLabel "Channel".
// Widgets that are neither labels nor buttons get an empty text.
std::string Describe(const QWidget* w) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        text = button->text();
    }
    return std::string(w->metaObject()->className()) + " \"" + text.toStdString() + "\"";
}

// The direct children of `parent` that are shown.
std::vector<QWidget*> ShownChildren(QWidget* parent) {
    std::vector<QWidget*> shown;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Children that are not widgets, such as layouts, fail the cast, and separate windows are
        // left out. isVisible also needs the ancestors to be shown, so the list is empty unless
        // the dialog is open.
        if (w != nullptr && !w->isWindow() && w->isVisible()) {
            shown.push_back(w);
        }
    }
    return shown;
}

// A text's width in its widget's font, by lines.
int TextWidth(const QWidget* w, const QString& text) {
    int widest = 0;
    // Each line is measured alone, since horizontalAdvance does not break at a newline. The widest
    // line decides: for "ab\nabcd" that is the second.
    for (const QString& line : text.split('\n')) {
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    }
    return widest;
}

// The look's checks, over the dialog and each child dialog in it.
void CheckLayout(QWidget* parent) {
    const std::vector<QWidget*> shown = ShownChildren(parent);
    for (QWidget* w : shown) {
        const QRect r = w->geometry();
        // A child's geometry is given in its parent's coordinates, so it can be compared with the
        // parent's rect directly.
        EXPECT_TRUE(parent->rect().contains(r)) << Describe(w) << " leaves its window";
        if (const auto* label = qobject_cast<const QLabel*>(w);
            label != nullptr && !label->text().isEmpty()) {
            EXPECT_LE(TextWidth(w, label->text()), r.width()) << Describe(w) << " is clipped";
            // Allows 2 pixels over the label's height. A label with one newline needs two lines:
            // at a font height of 15 that is 30, which passes in a label 28 high.
            EXPECT_LE(w->fontMetrics().height() * (label->text().count('\n') + 1), r.height() + 2)
                << Describe(w) << " is clipped";
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(w);
            button != nullptr && !button->text().isEmpty() && qobject_cast<const QGroupBox*>(w) == nullptr) {
            const bool push = qobject_cast<const QPushButton*>(w) != nullptr;
            // A push button needs its text and 6 pixels. For the others, such as check boxes and
            // radio buttons, the size hint is used because it also covers the mark beside the
            // text.
            const int needed = push ? TextWidth(w, button->text()) + 6 : button->sizeHint().width();
            EXPECT_LE(needed, r.width()) << Describe(w) << " is clipped";
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 takes each pair once and does not compare a widget with itself.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const bool box = qobject_cast<QGroupBox*>(shown[i]) != nullptr ||
                             qobject_cast<QGroupBox*>(shown[j]) != nullptr;
            if (box) {
                continue; // a group box frames what lies in it
            }
            // Controls that merely touch pass: one spanning x 0 to 9 and another starting at x 10
            // do not intersect.
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << Describe(shown[i]) << " and " << Describe(shown[j]) << " overlap";
        }
    }
    // A child dialog is checked inside itself, and must lie inside its group box.
    for (QWidget* w : shown) {
        // More than two shown children is the mark of a child dialog. A control with one or two
        // inner widgets, such as a spin box with its line edit, is not entered.
        if (ShownChildren(w).size() > 2 && qobject_cast<QGroupBox*>(w) == nullptr) {
            CheckLayout(w);
        }
    }
}

// Opens an editor on a prepared record, saves its picture and checks its layout while it is on
// screen. A test fills the record and calls Picture, which builds the dialog and hands it to Look.
// The dialog is left with Cancel, so the records are there just to give it something to show.
class EventEditorPictures : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterDialogTemplates();
        doc = OpenDocument(env, Piece192());
        ASSERT_NE(doc, nullptr);
    }
    // D is named by the caller and R is deduced from the record. The dialog works on the caller's
    // record through the pointer, so the record has to live until this returns.
    template <class D, class R> void Picture(R* record, const QString& file) {
        D dialog(record, doc.get());
        Look<D>(dialog, file);
    }
    template <class D> void Look(D& dialog, const QString& file) {
        // Set up before DoModal, which does not return until the dialog closes. The Cancel click
        // at the end of the callback is what ends that loop.
        DialogAnswer<D> answer([&](D& d) {
            // Adds the picture's name to failures reported inside the callback, which would
            // otherwise point at the shared layout checks without telling which dialog was open.
            SCOPED_TRACE(file.toStdString());
            EXPECT_TRUE(SavePicture(d, file));
            CheckLayout(d.GetWidget());
            Click(d, IDCANCEL);
        });
        dialog.DoModal();
        // Without this check a callback that did not run would leave the test with no layout
        // checked and nothing reported.
        EXPECT_TRUE(answer.answered);
    }

    TestProfileFolder profile;
    ScriptedMessageBoxes boxes;
    vkt_test::DocumentEnvironment env;
    std::unique_ptr<VKTVeltrinoDoc> doc;
};

TEST_F(EventEditorPictures, TimeDialog) {
    // Bar 2, beat 3 in 4/4 at 192 ticks to the crotchet: 768 for the first bar and 2 x 192 for two
    // beats make 1152.
    int dt = 1152;
    int mode = 0;
    VKTTimeInfoDialog dialog(&dt, &mode, doc.get(), -1, -1);
    Look<VKTTimeInfoDialog>(dialog, "time-info-dialog.png");
}

TEST_F(EventEditorPictures, NoteOnOff) {
    // Status 0x99 is a note-on on channel 10, and key 68 is shown as Ab in octave 3: 68 = 5 x 12 +
    // 8.
    VKTNoteOnOffDialog_Info info(1152, 68, 0x99, 90);
    Picture<VKTNoteOnOffDialog>(&info, "note-on-off-dialog.png");
}

TEST_F(EventEditorPictures, ControlChange) {
    VKT_ControlChange_Dialog_Info info(240);
    info.ChannelN0Based = 1;
    info.ControllerN = 10;
    info.Value = 30;
    Picture<VKT_ControlChange_Dialog>(&info, "control-change-dialog.png");
}

TEST_F(EventEditorPictures, ProgramChange) {
    VKT_ProgramChange_Dialog_Info info(0, 40, 0xC0);
    Picture<VKT_ProgramChange_Dialog>(&info, "program-change-dialog.png");
}

TEST_F(EventEditorPictures, SequenceOrTrackName) {
    VKT_SequenceOrTrackName_Dialog_Info info(0, "Left hand");
    Picture<VKT_SequenceOrTrackName_Dialog>(&info, "sequence-or-track-name-dialog.png");
}

TEST_F(EventEditorPictures, SysexEvent) {
    const VKT_CharForData bytes[] = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    // The length is passed beside the array and has to match its 9 bytes, which run from the
    // opening 0xF0 to the closing 0xF7.
    VKT_SysexEvent_Dialog_Info info(0, 9, bytes);
    Picture<VKT_SysexEvent_Dialog>(&info, "sysex-event-dialog.png");
}

TEST_F(EventEditorPictures, KeySignature) {
    VKT_key_signature key{};
    key.Default();
    key.basic_info.Nsharps = 2;
    Picture<VKTKeySignatureDialog>(&key, "key-signature-dialog.png");
}

TEST_F(EventEditorPictures, Tempo) {
    VKT_set_tempo tempo{};
    tempo.Default();
    tempo.time_info.dt_from_start = 1920;
    // 60000000 / 666667 is just under 90, so this checks the layout with a tempo that does not
    // divide evenly.
    tempo.basic_info.UsPerQn = 666667;
    Picture<VKTSetTempoDialog>(&tempo, "tempo-dialog.png");
}

TEST_F(EventEditorPictures, TimeSignature) {
    VKT_time_signature meter{};
    meter.Default();
    meter.basic_info.n = 3;
    meter.basic_info.d = 4;
    meter.time_info.dt_from_start = 1920;
    Picture<VKTTimeSignatureDialog>(&meter, "time-signature-dialog.png");
}

} // namespace
