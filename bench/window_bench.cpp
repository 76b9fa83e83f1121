// The computer's turn inside the window: what the window's event pump costs the search, and how
// quickly "X" gives the window back.
//
//   PumpCost     the same depth-5 search of a middlegame without a pump and with the window's
//                pump (events processed every few milliseconds, progress bar moving), run in
//                turn; counters: both speeds and their ratio (target >= 0.9).
//   StopLatency  a depth-6 search of the middlegame started by ">>>", "X" clicked from inside
//                the pump 30 ms later; the time from that click to the controls being unlocked
//                (target < 100 ms).
//
// Runs headless (QT_QPA_PLATFORM=offscreen unless set otherwise).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "eventpump.h"
#include "mframe.h"
#include "notation.h"
#include "random.h"
#include "search.h"

using namespace pinarki;
using Clock = std::chrono::steady_clock;

namespace {

// 48 moves for white, a contact search.
const char* const Middlegame =
    "....bbbb/.....b../....bb../..bw..b./.w.w..../w.w..wwb/w.w.bb../.w..ww.. w rect";

TPosition MiddlegamePosition() {
    return *ParsePosition(Middlegame).Position;
}

void PumpCost(benchmark::State& state) {
    const TPosition position = MiddlegamePosition();
    const int depth = int(state.range(0));
    TForm1 form;
    form.show();
    TEventPump pump;
    double plainSeconds = 0, pumpedSeconds = 0;
    std::uint64_t plainNodes = 0, pumpedNodes = 0, rounds = 0;
    for (auto _ : state) {
        TSearchOptions plain;
        auto t0 = Clock::now();
        const TSearchResult a = Search(position, depth, plain);
        plainSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        plainNodes += a.Nodes;

        TSearchOptions pumped;
        pumped.Pump = pump.Start();
        pumped.Progress = [&form](std::int32_t done, std::int32_t total) {
            form.ProgressBar->setValue(done * 100 / total);
        };
        t0 = Clock::now();
        const TSearchResult b = Search(position, depth, pumped);
        pumpedSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        pumpedNodes += b.Nodes;
        rounds += pump.Rounds();
        benchmark::DoNotOptimize(a.Move);
        benchmark::DoNotOptimize(b.Move);
    }
    const double plainSpeed = plainNodes / plainSeconds, pumpedSpeed = pumpedNodes / pumpedSeconds;
    state.counters["plain_Mnodes_s"] = plainSpeed / 1e6;
    state.counters["pumped_Mnodes_s"] = pumpedSpeed / 1e6;
    state.counters["ratio"] = pumpedSpeed / plainSpeed;
    state.counters["event_rounds_s"] = rounds / pumpedSeconds;
}
BENCHMARK(PumpCost)->Arg(5)->Iterations(4)->Unit(benchmark::kMillisecond);

// Notes when a widget becomes enabled.
class TEnabledWatch : public QObject {
  public:
    std::optional<Clock::time_point> At;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && static_cast<QWidget*>(object)->isEnabled() &&
            !At)
            At = Clock::now();
        return false;
    }
};

void StopLatency(benchmark::State& state) {
    TForm1 form;
    form.SetNoise(TRandom::Off());
    form.DepthComboBox->setCurrentIndex(6);
    form.show();
    TEnabledWatch watch;
    form.CompMoveButton->installEventFilter(&watch);
    double worst = 0, total = 0;
    int runs = 0;
    for (auto _ : state) {
        form.SetUpGame(MiddlegamePosition(), {});
        watch.At.reset();
        Clock::time_point clicked{};
        QTimer::singleShot(30, &form, [&] {
            clicked = Clock::now();
            form.BreakButton->click();
        });
        form.CompMoveButton->click();
        if (!watch.At || form.GetMoveCount() != 0) {
            state.SkipWithError("the search was not stopped");
            break;
        }
        const double seconds = std::chrono::duration<double>(*watch.At - clicked).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["mean_ms"] = runs ? total / runs * 1e3 : 0;
}
BENCHMARK(StopLatency)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
