/*
 * One semaphore permit per search carries the news of its start to the window's thread, while an
 * atomic flag carries the stop the other way.
 */
#include "searchrelay.h"

#include <QCoreApplication>
#include <QEvent>

#include "search.h"

namespace pinarki {

void TSearchRelay::Begin() {
    stop_ = false;
    told_ = false;
    // Drains a permit left from an earlier search, which would end the next WaitStarted at once.
    started_.tryAcquire(started_.available());
}

void TSearchRelay::Started() {
    if (told_) return;
    told_ = true;
    started_.release();
}

void TSearchRelay::Finished() {
    Started();
}

void TSearchRelay::WaitStarted(QObject* window) {
    while (!started_.tryAcquire(1, 1)) QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
}

void TSearchRelay::Stop() {
    stop_ = true;
    StopThinking();
}

void TSearchRelay::Tick(void* self) {
    TSearchRelay& relay = *static_cast<TSearchRelay*>(self);
    relay.Started();
    if (relay.stop_) StopThinking();
}

}  // namespace pinarki
