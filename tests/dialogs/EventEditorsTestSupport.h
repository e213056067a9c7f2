// What the tests of the time editor and the event editors share: the documents they open, an
// answer to the next modal dialog of a class given from inside its loop, and the user's hands on
// the controls (typing into an edit, choosing in a list, clicking a button). GUI thread only.
#pragma once

#include "document/VKTVeltrinoDoc.h"
#include "support/SmfBuilder.h"
#include "support/program/DocumentTestSupport.h"

#include "platform/windows/Wnd.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace editortest {

// Division 192, 4/4 throughout: a conductor (4/4 at 0) and a track of a note a bar for ten bars,
// its end at 7680 (the start of bar 11).
vkt_test::Bytes Piece192();

// Division 32767 in 255/1 (a bar is 33,422,340 dts): one track, a note, its end at 3840.
vkt_test::Bytes LongBars();

// A document of the bytes, opened from a temporary file; null when it does not open.
std::unique_ptr<VKTVeltrinoDoc> OpenDocument(vkt_test::DocumentEnvironment& env,
                                             const vkt_test::Bytes& bytes);

// Once a modal dialog of class D is the active window, `act` runs on it (once). `answered` tells
// whether it ran.
template <class D> class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(D&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* d = dynamic_cast<D*>(plat::Wnd::GetActiveWindow());
                d != nullptr && d->IsModalRunning()) {
                timer_.stop();
                answered = true;
                act_(*d);
            }
        });
        timer_.start(5);
    }
    bool answered = false;

private:
    std::function<void(D&)> act_;
    QTimer timer_;
};

// The control of a dialog (checked to be there).
plat::Wnd* Control(const plat::Wnd& dialog, int id);
std::string Text(const plat::Wnd& dialog, int id);
bool Checked(const plat::Wnd& dialog, int id);
// The chosen entry's text of a drop-down list, empty for none.
std::string ListText(const plat::Wnd& dialog, int id);

// The user selects the whole text of the edit and types `text` key by key (each key a change of
// the edit); an empty text deletes it.
void Retype(const plat::Wnd& dialog, int id, const std::string& text);
// The user selects the whole text of the edit and pastes `text` over it (one change).
void Paste(const plat::Wnd& dialog, int id, const std::string& text);
// The user opens the list's entries from the first with the keyboard and steps down to `index`.
void Choose(const plat::Wnd& dialog, int id, int index);
// The user clicks a push button, or selects a check box or radio button with the space bar.
void Click(const plat::Wnd& dialog, int id);
// Runs the layer's queues and Qt's events until nothing is left.
void Drain();

// Whether the dialog is still up (a refused OK keeps it).
bool StillOpen(plat::Wnd& dialog);

// The picture of the dialog's window, saved among the screenshots; false when it could not be.
bool SavePicture(plat::Wnd& dialog, const QString& fileName);

} // namespace editortest
