/*
 * Builds small MIDI files, opens them as documents and drives dialogs through simulated keyboard,
 * mouse and clipboard input, so that tests use the same widgets a user would. Dialog helpers look
 * a control up by id, then either read its state or send it input. Input helpers finish by
 * draining Qt events and posted messages, so a test can read the result as soon as they return.
 */
#include "EventEditorsTestSupport.h"

#include "support/Screenshots.h"

#include "platform/messages/Messages.h"
#include "platform/windows/Button.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Dialog.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace editortest {

// Both tracks end at the same tick: a 4/4 bar at 192 ticks per quarter is 4 * 192 = 768 ticks, and
// ten bars make 7680.
vkt_test::Bytes Piece192() {
    vkt_test::TrackBuilder conductor;
    conductor.TimeSignature(0, 4, 2).EndOfTrack(7680);
    vkt_test::TrackBuilder notes;
    for (int bar = 0; bar < 10; ++bar) {
        notes.NoteOn(0, 0, 60, 90).NoteOff(768, 0, 60);
    }
    return vkt_test::SmfBuilder(1, 192).Track(conductor).Track(notes.EndOfTrack(0)).Build();
}

// A 255/1 signature at 32767 ticks per quarter gives a bar of 255 * 4 * 32767 = 33,422,340 ticks,
// so the 3840-tick note covers only a sliver of bar one.
vkt_test::Bytes LongBars() {
    vkt_test::TrackBuilder track;
    track.TimeSignature(0, 255, 0).NoteOn(0, 0, 60, 90).NoteOff(3840, 0, 60).EndOfTrack(0);
    return vkt_test::SmfBuilder(0, 32767).Track(track).Build();
}

std::unique_ptr<VKTVeltrinoDoc> OpenDocument(vkt_test::DocumentEnvironment& env,
                                             const vkt_test::Bytes& bytes) {
    auto doc = std::make_unique<VKTVeltrinoDoc>();
    // The unique_ptr owns the document, so the framework must not delete it as well.
    doc->SetAutoDelete(false);
    if (!doc->OnOpenDocument(env.Write("E.MID", bytes))) {
        return nullptr;
    }
    Drain();
    return doc;
}

plat::Wnd* Control(const plat::Wnd& dialog, int id) {
    plat::Wnd* control = dialog.GetDlgItem(id);
    // EXPECT records the failure but does not stop the test, so a null can still reach the caller.
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

std::string Text(const plat::Wnd& dialog, int id) {
    return Control(dialog, id)->GetWindowText();
}

bool Checked(const plat::Wnd& dialog, int id) {
    auto* button = dynamic_cast<plat::Button*>(Control(dialog, id));
    return button != nullptr && button->GetCheck() == plat::BST_CHECKED;
}

// Gives an empty string for a missing control, another control type or no selection.
std::string ListText(const plat::Wnd& dialog, int id) {
    auto* list = dynamic_cast<plat::ComboBox*>(Control(dialog, id));
    if (list == nullptr || list->GetCurSel() < 0) {
        return {};
    }
    return list->GetLBText(list->GetCurSel());
}

void Retype(const plat::Wnd& dialog, int id, const std::string& text) {
    QWidget* w = Control(dialog, id)->GetWidget();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    // With everything selected, the first typed character replaces the old text; empty text sends
    // no keys, so Delete has to clear it.
    if (text.empty()) {
        QTest::keyClick(w, Qt::Key_Delete);
    } else {
        QTest::keyClicks(w, QString::fromLatin1(text.c_str()));
    }
    Drain();
}

void Paste(const plat::Wnd& dialog, int id, const std::string& text) {
    QWidget* w = Control(dialog, id)->GetWidget();
    w->setFocus();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text.c_str()));
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    Drain();
}

void Choose(const plat::Wnd& dialog, int id, int index) {
    QWidget* w = Control(dialog, id)->GetWidget();
    w->setFocus();
    // Home fixes the starting point at the first entry, so index 2 is Home, Down, Down whatever
    // was selected before.
    QTest::keyClick(w, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(w, Qt::Key_Down);
    }
    Drain();
}

void Click(const plat::Wnd& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(Control(dialog, id)->GetWidget());
    // ASSERT leaves only this function; the calling test carries on.
    ASSERT_NE(button, nullptr) << "button " << id;
    if (qobject_cast<QPushButton*>(button) != nullptr) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    } else {
        // A check box or radio button from the keyboard: its text may stand anywhere in its width.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
    Drain();
}

void Drain() {
    // Handling a posted message can raise new Qt events and the reverse, hence several alternating
    // rounds.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        while (plat::ProcessPostedMessages() > 0) {
        }
    }
}

bool StillOpen(plat::Wnd& dialog) {
    auto* d = dynamic_cast<plat::Dialog*>(&dialog);
    return d != nullptr && d->IsModalRunning() && d->GetWidget() != nullptr && d->GetWidget()->isVisible();
}

bool SavePicture(plat::Wnd& dialog, const QString& fileName) {
    // Pending updates must land before the grab, or the picture could show an outdated state.
    Drain();
    return dialog.GetWidget()->grab().save(vkt_test::ScreenshotPath(fileName));
}

} // namespace editortest
