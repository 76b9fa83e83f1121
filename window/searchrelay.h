// Between the window's thread and the search that runs on a thread of its own. The search calls
// the relay's pump (every Period-th call reaches it): its first call tells the window the search
// is under way, so that nothing the player does meanwhile can come before the search has started
// (a search clears the stop request when it starts); every call raises the stop request again
// once "X" or the close box has asked for it, so that no stop is lost. It processes no events:
// the window's thread does that itself while it waits.
#pragma once

#include <QObject>
#include <QSemaphore>
#include <atomic>
#include <cstdint>

#include "search.h"

namespace pinarki {

class TSearchRelay {
  public:
    static constexpr std::uint32_t Period = 2048;

    // Before the search's thread starts.
    void Begin();
    // The pump the search is given.
    TPump Pump() { return TPump(&TSearchRelay::Tick, this, Period); }
    // On the search's thread, when the search has returned (it may never have called the pump).
    void Finished();
    // On the window's thread: until the search has called the pump or returned. Calls queued to
    // `window` meanwhile are made (a test's search may wait for one); nothing else is processed.
    void WaitStarted(QObject* window);
    // "X" or the close box: the stop request, raised now and at every pump until the search ends.
    void Stop();

  private:
    static void Tick(void* self);
    void Started();

    std::atomic<bool> stop_ = false;
    bool told_ = false;  // the search's thread only
    QSemaphore started_;
};

}  // namespace pinarki
