// What the conductor and the keyboard window cost the GUI thread while a dense piece plays: the
// live mixer's fixture (16 tracks of 32nd notes at 300 crotchets a minute, 1280 note messages a
// second), played through the whole engine (document, play thread, output ring, the real 5 ms
// timer) into the recording back-end, with the GUI thread running its event loop as the program
// does. Once with neither window and once with both open: the conductor redraws its hand at every
// play position (200 a second) and the keyboard paints a key for every note sent. Reported per
// second of playback: the GUI thread's CPU time in milliseconds (CLOCK_THREAD_CPUTIME_ID) and the
// paints of the conductor's drawing area and of the keyboard; the difference between the two runs
// is the windows' cost (the goal: under 120 ms a second added).
//
//   build-rel/bench/bench_conductor_keyboard_gui [--play_seconds=30] [benchmark flags]
//
// Run it on an idle machine.
#include "DensePlayGui.h"
#include "dialogs/VKTConductorDialog.h"
#include "dialogs/VKT_Keyboard_Dialog.h"

#include <QWidget>

namespace {

void BM_ConductorKeyboardGui(benchmark::State& state, bool WithWindows) {
    densegui::DensePlay world(state);
    if (!world.Ready()) {
        return;
    }
    densegui::DensePlay::Result result;
    double areaPaintsPerSecond = 0;
    double keyboardPaintsPerSecond = 0;
    for (auto _ : state) {
        std::unique_ptr<VKTVeltrinoDoc> doc = world.Open();
        if (doc == nullptr) {
            state.SkipWithError("the fixture did not open");
            break;
        }
        VKT_GenericModelessDialog* conductorSlot = nullptr;
        VKT_GenericModelessDialog* keyboardSlot = nullptr;
        densegui::PaintCounter areaPaints;
        densegui::PaintCounter keyboardPaints;
        if (WithWindows) {
            auto* conductor = new VKTConductorDialog(&conductorSlot, doc.get(), nullptr);
            conductor->VKTGetDrawingArea()->GetWidget()->installEventFilter(&areaPaints);
            auto* keyboard = new VKT_Keyboard_Dialog(&keyboardSlot, nullptr);
            keyboard->VKT_GetKeyboard()->GetWidget()->installEventFilter(&keyboardPaints);
        }
        result = world.Play(
            *doc,
            [&] {
                areaPaints.paints = 0;
                keyboardPaints.paints = 0;
            },
            [] {});
        delete conductorSlot;
        delete keyboardSlot;
        plat::ProcessPostedMessages();
        if (result.error != nullptr) {
            state.SkipWithError(result.error);
            break;
        }
        areaPaintsPerSecond = static_cast<double>(areaPaints.paints) / timerwatch::g_playSeconds;
        keyboardPaintsPerSecond = static_cast<double>(keyboardPaints.paints) / timerwatch::g_playSeconds;
    }
    state.counters["gui_cpu_ms_per_s"] = result.cpuMsPerSecond;
    state.counters["hand_paints_per_s"] = areaPaintsPerSecond;
    state.counters["keyboard_paints_per_s"] = keyboardPaintsPerSecond;
    state.counters["messages_per_s"] = result.messagesPerSecond;
    state.SetLabel(WithWindows ? "conductor and keyboard open" : "no window");
}

} // namespace

int main(int argc, char** argv) {
    return densegui::Main<bool>(argc, argv, BM_ConductorKeyboardGui,
                                {{"BM_ConductorKeyboardGui/without_windows", false},
                                 {"BM_ConductorKeyboardGui/with_conductor_and_keyboard", true}});
}
