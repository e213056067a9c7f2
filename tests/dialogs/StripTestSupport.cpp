// What the strip tests share: the piece, a recording document, a recording host dialog and the user's slider
// move.
#include "StripTestSupport.h"

#include "foundation/VKTMessageNumbers.h"
#include "platform/messages/Messages.h"
#include "platform/messages/WindowMessages.h"

#include <QCoreApplication>

namespace striptest {

// Supplies the strip tests with a short piece, a document and a host that record messages, and
// simulated slider moves. The piece is written to a file and opened as a recording document, whose
// list starts empty for the test. Both recorders hand over their list by swapping it out, so each
// Take() returns what came in since the last one.
vkt_test::Bytes PieceP() {
    vkt_test::TrackBuilder track;
    // The MIDI file format stores the denominator as a power of two, so 4 and 2 mean 4/4.
    track.TimeSignature(0, 4, 2).Tempo(0, 500000);
    for (int i = 0; i < 32; ++i) {
        track.NoteOn(0, 0, 60, 100).NoteOff(1000, 0, 60, 0);
    }
    track.EndOfTrack(0);
    return vkt_test::SmfBuilder(0, 1000).Track(track).Build();
}

void RecordingDoc::VKT_PostMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    posted.push_back({message, wParam, lParam});
    VKTVeltrinoDoc::VKT_PostMessage(message, wParam, lParam);
}

std::vector<Posted> RecordingDoc::Take() {
    std::vector<Posted> out;
    out.swap(posted);
    return out;
}

std::unique_ptr<RecordingDoc> OpenPieceP(vkt_test::DocumentEnvironment& env) {
    auto doc = std::make_unique<RecordingDoc>();
    // The unique_ptr owns the document, so it must not delete itself on closing as an MFC document
    // does by default.
    doc->SetAutoDelete(false);
    if (!doc->OnOpenDocument(env.Write("P.MID", PieceP()))) {
        return nullptr;
    }
    Drain();
    doc->posted.clear();
    return doc;
}

std::vector<Posted> RecordingHost::Take() {
    std::vector<Posted> out;
    out.swap(posted);
    return out;
}

bool RecordingHost::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                              plat::LRESULT* result) {
    // Program messages stop here with a result of 0; lower ones, such as the scroll notifications,
    // go on to the base.
    if (message >= plat::WM_APP) {
        posted.push_back({message, wParam, lParam});
        *result = 0;
        return true;
    }
    return guitest::HostDialog::OnMessage(message, wParam, lParam, result);
}

void Drain() {
    // Handling Qt's events can fill the layer's queue and the other way round, so both are run in
    // turn, for a fixed number of rounds.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        while (plat::ProcessPostedMessages() > 0) {
        }
    }
}

void DragSlider(plat::SliderCtrl* slider, int pos) {
    // The qualified call skips any override, so pos is in the control's terms even for a reversed
    // range.
    slider->plat::SliderCtrl::SetPos(pos);
    plat::Wnd* parent = slider->GetParent();
    // The position travels in the upper 16 bits, so -300 is sent as 0xFED4.
    parent->SendMessage(plat::WM_HSCROLL,
                        plat::MAKEWPARAM(plat::TB_THUMBTRACK, static_cast<unsigned>(pos) & 0xFFFF),
                        static_cast<plat::LPARAM>(slider->GetSafeHwnd()));
    // As in Windows, the end of a drag carries no position; a handler has to get it from the
    // control.
    parent->SendMessage(plat::WM_HSCROLL, plat::MAKEWPARAM(plat::TB_ENDTRACK, 0),
                        static_cast<plat::LPARAM>(slider->GetSafeHwnd()));
}

TickListener::TickListener(VKTVeltrinoDoc* doc) {
    doc->VKT_RegisterForMessage(VKT_TIMERCALLBACK_ONETICK_DN, this);
}

plat::LRESULT TickListener::WindowProc(plat::UINT message, plat::WPARAM, plat::LPARAM) {
    ticks += message == VKT_TIMERCALLBACK_ONETICK_DN ? 1 : 0;
    return 0;
}

} // namespace striptest
