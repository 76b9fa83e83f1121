#include "engine.h"

#include <algorithm>
#include <new>
#include <thread>

#include "contacttable.h"
#include "racesolver.h"
#include "racetable.h"
#include "stop.h"
#include "strongstate.h"
#include "threadpool.h"

namespace pinarki {

namespace {

// Both tables' sizes from the whole: a third to the contact table, the rest to the race table
// (16 and 32 MB by default).
std::size_t ContactShare(std::size_t bytes) {
    return bytes / 3;
}

}  // namespace

std::int32_t DefaultThreads() {
    return std::int32_t(std::max(1u, std::thread::hardware_concurrency()));
}

TEngine::TEngine(std::size_t tableBytes) : TEngine(tableBytes, ownStop_) {}

TEngine::TEngine(std::size_t tableBytes, std::atomic<bool>& stop)
    : stop_(&stop), pool_(std::make_unique<TThreadPool>()) {
    SetTableBytes(tableBytes);
}

TEngine::~TEngine() = default;

void TEngine::SetTableBytes(std::size_t bytes) {
    const std::size_t before = contact_ != nullptr ? TableBytes() : 0;
    const auto make = [this](std::size_t whole) {
        contact_ = std::make_unique<TContactTable>(ContactShare(whole));
        race_ = std::make_unique<TRaceTable>(whole - ContactShare(whole));
    };
    // The old tables go first: both at once would need the memory twice.
    touched_ = false;
    contact_.reset();
    race_.reset();
    try {
        make(bytes);
    } catch (const std::bad_alloc&) {
        // Refused: tables of the old size again, so that the engine can still search.
        contact_.reset();
        race_.reset();
        if (before != 0) make(before);
        throw;
    }
}

void TEngine::Prepare(bool strong) {
    // A fresh process's first touches of 48 MB of pages take tens of milliseconds, and on a
    // busy machine hundreds: inside a search's time they would look like a search that cannot
    // deepen, or run past its time.
    if (strong) {
        // The strong player searches on its own table and solves races with the solver's memory.
        StrongState();
        PrepareRaceSolver();
        return;
    }
    if (!touched_) {
        contact_->Touch();
        race_->Touch();
        touched_ = true;
    }
}

std::size_t TEngine::TableBytes() const {
    return contact_->Bytes() + race_->Bytes();
}

TEngine& DefaultEngine() {
    static TEngine engine(TEngine::DefaultTableBytes, StopRequested);
    return engine;
}

namespace {

// Made as the program starts, so that no search allocates it: a search allocates nothing but a
// searcher per helper thread. The tables' pages are touched only when searched.
[[maybe_unused]] const TEngine& MadeAtStart = DefaultEngine();

}  // namespace

TSearchResult Search(const TPosition& pos, std::int32_t depth, const TSearchOptions& options) {
    return DefaultEngine().Search(pos, depth, options);
}

TMove FindBestMove(const TPosition& pos, std::int32_t depth, const TProgressProc& progress,
                   TPump pump, TRandom* noise) {
    return DefaultEngine().FindBestMove(pos, depth, progress, pump, noise);
}

// The program's engine answers to StopRequested: setting it is all a stop takes, and no engine
// is made for a stop that finds none.
void StopThinking() {
    StopRequested.store(true, std::memory_order_relaxed);
}

TThinkingResult Think(const TPosition& pos, const TThinkingOptions& options) {
    return DefaultEngine().Think(pos, options);
}

void MoveNow() {
    DefaultEngine().MoveNow();
}

}  // namespace pinarki
