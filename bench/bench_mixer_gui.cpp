// What the mixer costs the GUI thread while a dense piece plays: 16 tracks of 32nd notes at 300
// crotchets a minute with varied velocities (1280 note messages a second), played through the
// whole engine (document, play thread, output ring, the real 5 ms timer) into the recording
// back-end, with the GUI thread running its event loop as the program does. Once without the
// mixer and once with it open, all 16 strips shown. Reported per second of playback: the GUI
// thread's CPU time in milliseconds (CLOCK_THREAD_CPUTIME_ID), and with the mixer the paints of
// the strips' meters; the difference between the two runs is the mixer's cost. A third run has the
// channel map open instead, its 16 rows unlocked, each following the note-ons read from the file:
// its difference from the first is the map's cost.
//
//   build-rel/bench/bench_mixer_gui [--play_seconds=30] [benchmark flags]
//
// Run it on an idle machine.
#include "DensePlayGui.h"
#include "dialogs/VKT_ChannelMap_Dialog.h"
#include "dialogs/VKT_MixerView_Dialog.h"

#include <QWidget>

#include <vector>

namespace {

using densegui::kTracks;

enum class Window { None, Mixer, ChannelMap };

void BM_MixerGui(benchmark::State& state, Window Open) {
    const bool WithMixer = Open == Window::Mixer;
    densegui::DensePlay world(state);
    if (!world.Ready()) {
        return;
    }
    densegui::DensePlay::Result result;
    double paintsPerSecond = 0;
    for (auto _ : state) {
        std::unique_ptr<VKTVeltrinoDoc> doc = world.Open();
        if (doc == nullptr) {
            state.SkipWithError("the fixture did not open");
            break;
        }
        VKT_GenericModelessDialog* slot = nullptr;
        densegui::PaintCounter counter;
        if (WithMixer) {
            auto* mixer = new VKT_MixerView_Dialog(&slot, doc.get(), nullptr);
            if (mixer->VKTGetLayout().RowsShown != kTracks) {
                state.SkipWithError("not every strip is shown");
                break;
            }
            for (int k = 0; k < kTracks; ++k) {
                mixer->VKTGetStrip(k)->VKTGetMeter()->GetWidget()->installEventFilter(&counter);
            }
        } else if (Open == Window::ChannelMap) {
            // As the play dialog opens it: no track remapped.
            const int NDocTracks = doc->VKTGetNDocTracks__int16();
            std::vector<int> FileChannels(static_cast<std::size_t>(NDocTracks), 16);
            auto* map = new VKT_ChannelMap_Dialog(&slot, doc.get(), FileChannels.data(), NDocTracks, nullptr);
            if (map->VKTGetNRows() != kTracks) {
                state.SkipWithError("not every track has a row");
                break;
            }
        }
        result = world.Play(
            *doc, [&] { counter.paints = 0; }, [] {});
        if (slot != nullptr) {
            slot->DestroyWindow();
        }
        plat::ProcessPostedMessages();
        if (result.error != nullptr) {
            state.SkipWithError(result.error);
            break;
        }
        paintsPerSecond = static_cast<double>(counter.paints) / timerwatch::g_playSeconds;
    }
    state.counters["gui_cpu_ms_per_s"] = result.cpuMsPerSecond;
    state.counters["meter_paints_per_s"] = paintsPerSecond;
    state.counters["messages_per_s"] = result.messagesPerSecond;
    state.SetLabel(WithMixer                    ? "mixer open, 16 strips"
                   : Open == Window::ChannelMap ? "channel map open, 16 unlocked rows"
                                                : "no window");
}

} // namespace

int main(int argc, char** argv) {
    return densegui::Main<Window>(argc, argv, BM_MixerGui,
                                  {{"BM_MixerGui/without_mixer", Window::None},
                                   {"BM_MixerGui/with_mixer", Window::Mixer},
                                   {"BM_MixerGui/with_channel_map", Window::ChannelMap}});
}
