// What the strip tests share: the piece they play, a document that records the requests windows
// post to it, a host dialog that records what its children post to it, and the user's slider move.
#pragma once

#include "document/VKTVeltrinoDoc.h"
#include "support/GuiTestKit.h"
#include "support/program/DocumentTestSupport.h"

#include "foundation/VKT_MessageRouter.h"
#include "platform/messages/Messages.h"
#include "platform/windows/SliderCtrl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace striptest {

struct Posted {
    plat::UINT message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
    bool operator==(const Posted&) const = default;
};

// Division 1000, 4/4, 500000 us per crotchet (10 dt per 5 ms tick), 8 bars of crotchets on
// channel 1 (key 60), the end of the track at dt 32000: 3200 ticks, 9 bars long.
vkt_test::Bytes PieceP();

// The document as the windows see it, with every posted request recorded before it goes on.
class RecordingDoc : public VKTVeltrinoDoc {
public:
    void VKT_PostMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    std::vector<Posted> Take();
    std::vector<Posted> posted;
};

// A document of the piece, opened from a temporary file.
std::unique_ptr<RecordingDoc> OpenPieceP(vkt_test::DocumentEnvironment& env);

// A top-level dialog that records every program message (WM_APP and up) posted to it.
class RecordingHost : public guitest::HostDialog {
public:
    RecordingHost(int cx = 300, int cy = 140) : guitest::HostDialog(cx, cy) {}
    std::vector<Posted> Take();
    std::vector<Posted> posted;

protected:
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* result) override;
};

// Runs the layer's queues and Qt's events until nothing is left.
void Drain();

// The kit's run of the layer's posted messages until done() holds, then a drain of Qt's events too.
template <class Done> void RunPostedUntilThenDrain(Done done) {
    guitest::RunPostedUntil(done);
    Drain();
}

// Counts the document's per-tick reports.
class TickListener : public VKT_MessageRouter {
public:
    explicit TickListener(VKTVeltrinoDoc* doc);
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM, plat::LPARAM) override;
    int ticks = 0;
};

// The user moves the slider's thumb to the control's own position `pos` and lets it go: the
// control reports the drag and the end of it to its parent, as the trackbar does.
void DragSlider(plat::SliderCtrl* slider, int pos);

} // namespace striptest
