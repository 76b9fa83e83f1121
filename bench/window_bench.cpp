// The computer's turn inside the window: how long the window's thread is kept from its events
// while the computer thinks, and how quickly "X" gives the window back.
//
//   TimerLateness  a think on "Auto" for the thinking time (20 s) with a timer due every 10 ms;
//                  counter: the most any of its timeouts came late.
//   StopLatency    a think on "Auto" about the middlegame started by ">>>", "X" clicked 30 ms
//                  later; the time from that click to the controls being unlocked (target
//                  < 100 ms).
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
    // "Auto" for its 20 seconds: "X" always comes while the computer thinks (a fixed depth of
    // six plies can be over before it).
    form.DepthComboBox->setCurrentIndex(0);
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

// How long the window's own thread is kept from its events while the computer thinks on "Auto"
// for its thinking time (20 seconds): a timer due every 10 ms notes how late it fires.
void TimerLateness(benchmark::State& state) {
    TForm1 form;
    form.SetNoise(TRandom::Off());
    form.DepthComboBox->setCurrentIndex(0);
    form.show();
    double worst = 0;
    for (auto _ : state) {
        form.SetUpGame(MiddlegamePosition(), {});
        Clock::time_point due = Clock::now() + std::chrono::milliseconds(10);
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const Clock::time_point now = Clock::now();
            worst = std::max(worst, std::chrono::duration<double>(now - due).count());
            due = now + std::chrono::milliseconds(10);
        });
        timer.start(10);
        const Clock::time_point start = Clock::now();
        form.CompMoveButton->click();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        timer.stop();
    }
    state.counters["worst_late_ms"] = worst * 1e3;
}
BENCHMARK(TimerLateness)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
