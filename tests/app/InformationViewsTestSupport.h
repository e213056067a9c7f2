// What the tests of the information windows share: the small file they show, the lines of a
// text view as Copy gives them, a right-click on a view, and an answer to the next modal dialog
// of a class, given from inside its loop. GUI thread only.
#pragma once

#include "document/VKT_ViewKinds.h"
#include "foundation/VKTTextScrollView.h"
#include "platform/core/Clipboard.h"
#include "platform/framework/View.h"
#include "platform/windows/Wnd.h"
#include "support/SmfBuilder.h"
#include "support/program/FrameTestShell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace infoviews {

// Format 1, division 480: track 0 names itself "Piano", sets 500000 us a quarter note and plays
// middle C for 128 dts (its note off a running-status note on of velocity 0), ending at 3840;
// track 1 is only its end.
inline vkt_test::Bytes FixtureF() {
    return vkt_test::SmfBuilder(1, 480)
        .Track(vkt_test::TrackBuilder()
                   .TrackName(0, "Piano")
                   .Tempo(0, 500000)
                   .Event(0, {0x90, 0x3C, 0x64})
                   .Event(128, {0x3C, 0x00})
                   .EndOfTrack(3712))
        .Track(vkt_test::TrackBuilder().EndOfTrack(0))
        .Build();
}

// The test shell's stand-in for the arrange view is treated as one by the document's edits
// (which otherwise close it, and with it the document), while this object lives.
class TrackNamesViewIsArrangeView {
public:
    TrackNamesViewIsArrangeView() {
        VKT_ViewKindList::VKT_AddViewKind(VKT_VIEWTYPE_ArrangeView,
                                          &VKT_IsViewKindOf<frametest::TrackNamesView>);
    }
    ~TrackNamesViewIsArrangeView() {
        VKT_ViewKindList::VKT_RemoveViewKind(&VKT_IsViewKindOf<frametest::TrackNamesView>);
    }
    TrackNamesViewIsArrangeView(const TrackNamesViewIsArrangeView&) = delete;
    TrackNamesViewIsArrangeView& operator=(const TrackNamesViewIsArrangeView&) = delete;
};

// The view's lines as Copy puts them on the clipboard (each ended by "\n").
inline std::vector<std::string> Lines(VKTTextScrollView* view) {
    view->VKTCopySelectionToClipboard();
    const std::string text = plat::GetClipboardText();
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

inline void RightClick(plat::View* view, plat::Point point) {
    QWidget* client = view->GetClientWidget();
    const QPointF local(point.x, point.y);
    QMouseEvent press(QEvent::MouseButtonPress, local, client->mapToGlobal(local), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, client->mapToGlobal(local), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &release);
}

// Clicks a push button of a dialog as the user does.
inline void ClickButton(plat::Wnd& dialog, int id) {
    auto* button = qobject_cast<QPushButton*>(dialog.GetDlgItem(id)->GetWidget());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Once a dialog of class D is the active window, `act` runs on it (once). Lives as long as the
// answer is wanted; `answered` tells whether it ran.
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

} // namespace infoviews
