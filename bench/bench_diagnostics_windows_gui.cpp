// What the output-buffer monitor and the messages window cost the GUI thread while a dense piece
// plays: the live mixer's fixture (16 tracks of 32nd notes at 300 crotchets a minute, 1280 note
// messages a second) played through the whole engine (document, play thread, output ring, the real
// 5 ms timer) into the recording back-end, with the GUI thread running its event loop as the
// program does. Once with neither window and once with both open, as "Output buffer info..." and
// "Messages..." open them before the play. Reported per second of playback: the GUI thread's CPU
// time in milliseconds (CLOCK_THREAD_CPUTIME_ID); with the windows, the ticks the monitor showed
// and the messages the messages window counted as sent. The difference of the CPU figures is the
// two windows' cost.
//
//   build-rel/bench/bench_diagnostics_windows_gui [--play_seconds=30] [benchmark flags]
//
// Run it on an idle machine.
#include "DensePlayGui.h"
#include "dialogs/VKT_Messages_Dialog.h"
#include "dialogs/VKT_MidiEventOutputBuffer_Dialog.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"

namespace {

// Counts the ticks the document broadcasts and reports each receipt, as the document's windows do;
// in both runs, so that the runs differ by the two windows only.
class TickCounter : public VKT_MessageRouter {
public:
    explicit TickCounter(VKTVeltrinoDoc* doc) : doc_(doc) {
        doc->VKT_RegisterForMessage(VKT_TIMERCALLBACK_ONETICK_DN, this);
    }
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM, plat::LPARAM) override {
        doc_->VKT_NoteMessageReceived(message);
        ++ticks;
        return 0;
    }
    long ticks = 0;

private:
    VKTVeltrinoDoc* doc_;
};

void BM_DiagnosticsWindowsGui(benchmark::State& state, bool WithWindows) {
    densegui::DensePlay world(state);
    if (!world.Ready()) {
        return;
    }
    densegui::DensePlay::Result result;
    double ticksPerSecond = 0;
    double countedPerSecond = 0;
    for (auto _ : state) {
        std::unique_ptr<VKTVeltrinoDoc> doc = world.Open();
        if (doc == nullptr) {
            state.SkipWithError("the fixture did not open");
            break;
        }
        TickCounter ticks(doc.get());
        VKT_GenericModelessDialog* monitorSlot = nullptr;
        if (WithWindows) {
            new VKT_MidiEventOutputBuffer_Dialog(&monitorSlot, doc.get(), nullptr);
            doc->VKT_OpenMessagesDialogBox();
            if (monitorSlot == nullptr || doc->VKTGetMessagesDialog() == nullptr) {
                state.SkipWithError("the windows did not open");
                break;
            }
        }
        long counted = 0;
        long ticked = 0;
        result = world.Play(
            *doc,
            [&] {
                if (WithWindows) {
                    doc->VKTGetMessagesDialog()->VKT_Reset();
                }
                ticks.ticks = 0;
            },
            [&] {
                counted = WithWindows ? doc->VKTGetMessagesDialog()->VKTGetNSent() : 0;
                ticked = ticks.ticks;
            });
        if (monitorSlot != nullptr) {
            monitorSlot->DestroyWindow();
        }
        if (VKT_Messages_Dialog* messages = doc->VKTGetMessagesDialog()) {
            messages->DestroyWindow();
        }
        plat::ProcessPostedMessages();
        if (result.error != nullptr) {
            state.SkipWithError(result.error);
            break;
        }
        ticksPerSecond = static_cast<double>(ticked) / timerwatch::g_playSeconds;
        countedPerSecond = static_cast<double>(counted) / timerwatch::g_playSeconds;
    }
    state.counters["gui_cpu_ms_per_s"] = result.cpuMsPerSecond;
    state.counters["ticks_per_s"] = ticksPerSecond;
    state.counters["messages_counted_per_s"] = countedPerSecond;
    state.counters["messages_per_s"] = result.messagesPerSecond;
    state.SetLabel(WithWindows ? "output-buffer monitor and messages window open" : "no window");
}

} // namespace

int main(int argc, char** argv) {
    return densegui::Main<bool>(argc, argv, BM_DiagnosticsWindowsGui,
                                {{"BM_DiagnosticsWindowsGui/without_windows", false},
                                 {"BM_DiagnosticsWindowsGui/with_monitor_and_messages", true}});
}
