// The hex byte edit on a paste of 200,000 hex digits (100,000 bytes, 25,000 lines once laid out):
//   - the layout rule alone, as a function of the text and the selection (the goal: under 20 ms
//     for the 200,000 digits; 20,000 and 2,000,000 digits show that it grows in proportion);
//   - the whole paste into the control as the user makes it (Ctrl+V in a multi-line, upper-case
//     edit): the edit takes the text, the control's update lays it out, sets it back and puts the
//     caret after it. Reported, with no goal.
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target
//   bench_hex_edit && QT_QPA_PLATFORM=offscreen build-rel/bench/bench_hex_edit
//   build-rel/bench/bench_hex_edit --benchmark_min_time=0   (one pass each: the smoke run)
#include "dialogs/VKT_HexCEdit.h"
#include "dialogs/VKT_HexCEditLayout.h"
#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace {

constexpr int kPasteDigits = 200000;
constexpr plat::UINT kTemplate = 9150;
constexpr int kHexEdit = 1146;
bool g_failed = false; // a benchmark that found the result wrong fails the run

// Digits as a user pastes them from elsewhere: no blanks, no breaks, small letters among them.
std::string Digits(int count) {
    static const char kDigits[] = "0123456789abcdefABCDEF";
    std::string text;
    text.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        text.push_back(kDigits[(i * 7 + i / 13) % 22]);
    }
    return text;
}

// The laid-out length of that many digits: a blank per pair, "\r\n" between lines of four pairs.
std::size_t LaidOutLength(int digits) {
    const std::size_t bytes = static_cast<std::size_t>(digits) / 2;
    return bytes * 3 + (bytes > 0 ? (bytes - 1) / 4 * 2 : 0);
}

void BM_HexLayout_Paste(benchmark::State& state) {
    const int digits = static_cast<int>(state.range(0));
    const plat::String text = Digits(digits);
    const int caret = static_cast<int>(text.size());
    for (auto _ : state) {
        VKT_HexCEditText laidOut = VKT_AdjustHexCEditText(text, caret, caret);
        benchmark::DoNotOptimize(laidOut.Text.data());
        if (laidOut.Text.size() != LaidOutLength(digits)) {
            g_failed = true;
            state.SkipWithError("the laid-out text has the wrong length");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * digits);
}
BENCHMARK(BM_HexLayout_Paste)->Arg(20000)->Arg(kPasteDigits)->Arg(2000000)->Unit(benchmark::kMillisecond);

plat::DialogTemplate HexTemplate() {
    plat::DialogTemplate t;
    t.id = kTemplate;
    t.style = plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU;
    t.caption = "Hex";
    t.cx = 200;
    t.cy = 254;
    t.items = {{plat::WC_EDIT, kHexEdit, "",
                plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::WS_BORDER | plat::WS_VSCROLL |
                    plat::ES_MULTILINE | plat::ES_AUTOVSCROLL | plat::ES_UPPERCASE,
                7, 20, 101, 105}};
    return t;
}

void BM_HexEdit_WholePaste(benchmark::State& state) {
    plat::RegisterDialogTemplate(HexTemplate());
    plat::Dialog owner(kTemplate, nullptr);
    VKT_HexCEdit edit;
    if (!owner.Create(kTemplate, nullptr) || !edit.SubclassDlgItem(kHexEdit, &owner)) {
        g_failed = true;
        state.SkipWithError("no dialog");
        return;
    }
    owner.GetWidget()->show();
    edit.SetFocus();
    QApplication::clipboard()->setText(QString::fromLatin1(Digits(kPasteDigits).c_str()));
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        edit.SetWindowText("");
        QApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString());
        QApplication::sendEvent(edit.GetWidget(), &paste);
        QApplication::processEvents(); // the paint of the new text
        state.PauseTiming();
        if (static_cast<std::size_t>(edit.GetWindowTextLength()) != LaidOutLength(kPasteDigits)) {
            g_failed = true;
            state.SkipWithError("the paste did not lay out");
            state.ResumeTiming();
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPasteDigits);
    edit.DestroyWindow();
    owner.DestroyWindow();
}
BENCHMARK(BM_HexEdit_WholePaste)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
