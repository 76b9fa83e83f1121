#include "eventpump.h"

#include <QCoreApplication>

#include "search.h"

namespace pinarki {

TPump TEventPump::Start() {
    last_ = std::chrono::steady_clock::time_point{};
    rounds_ = 0;
    return TPump(&TEventPump::Tick, this, Period);
}

void TEventPump::Tick(void* self) {
    TEventPump& pump = *static_cast<TEventPump*>(self);
    if (std::chrono::steady_clock::now() - pump.last_ < Interval) return;
    QCoreApplication::processEvents();
    // Counted from the end of the processing, so that a slow repaint still leaves the search a
    // whole interval of its own.
    pump.last_ = std::chrono::steady_clock::now();
    ++pump.rounds_;
}

}  // namespace pinarki
