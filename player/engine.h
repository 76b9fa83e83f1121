// The computer player as an object: its tables, its helper threads and its requests.
//
// An engine runs one search at a time. It owns both searches' tables (allocated once, at the
// size it is given), the helper threads of its searches on several threads (started on first
// need and parked between searches), the stop request it answers to and its move-now request.
// The program's own engine (DefaultEngine) answers to the program-wide StopRequested, so that
// StopThinking and a new TPosition reach it as always; the free functions Search, FindBestMove,
// StopThinking, Think and MoveNow run on it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "search.h"
#include "thinking.h"

namespace pinarki {

class TContactTable;
class TRaceTable;
class TStrongState;
class TThreadPool;

// How many threads a search uses unless told otherwise: every core the machine reports.
std::int32_t DefaultThreads();

class TEngine {
  public:
    // Both tables together: a third to the contact search's, the rest to the race search's.
    static constexpr std::size_t DefaultTableBytes = std::size_t{48} << 20;

    // An engine with its own stop request.
    explicit TEngine(std::size_t tableBytes = DefaultTableBytes);
    // An engine that answers to `stop`, which must outlive it.
    TEngine(std::size_t tableBytes, std::atomic<bool>& stop);
    ~TEngine();
    TEngine(const TEngine&) = delete;
    TEngine& operator=(const TEngine&) = delete;

    // New tables of about `bytes` together (each a power of two of buckets, the split as above);
    // between searches only. The entries learnt so far are gone. When the memory is refused it
    // throws std::bad_alloc, and the engine has (empty) tables of the old size again.
    void SetTableBytes(std::size_t bytes);
    // What the tables take in fact.
    std::size_t TableBytes() const;
    // Makes now what a search would otherwise make, or touch for the first time, inside its
    // time: every page of the normal searches' tables, or with `strong` the strong player's
    // state and this thread's race solver memory. Between searches; once done it costs nothing.
    // Think and StrongThink call it before their clocks start; a caller that times them calls
    // it first.
    void Prepare(bool strong = false);

    // The searches (search.h, thinking.h) on this engine's tables, threads and requests.
    TSearchResult Search(const TPosition& pos, std::int32_t depth, const TSearchOptions& options);
    TMove FindBestMove(const TPosition& pos, std::int32_t depth, const TProgressProc& progress = {},
                       TPump pump = {}, TRandom* noise = nullptr);
    TThinkingResult Think(const TPosition& pos, const TThinkingOptions& options);
    // The strong player (strongsearch.cpp): one depth of its search, and its thinking for a time
    // on the same driver as Think. Its table is made on the first strong search.
    TSearchResult StrongSearch(const TPosition& pos, std::int32_t depth,
                               const TSearchOptions& options);
    TThinkingResult StrongThink(const TPosition& pos, TThinkingOptions options);
    // From any thread: the running search stops and answers NullMove.
    void StopThinking() { stop_->store(true, std::memory_order_relaxed); }
    // From any thread: the running Think ends its depth and answers with the deepest finished.
    void MoveNow() { moveNow_.store(true, std::memory_order_relaxed); }

    // What the searches share.
    std::atomic<bool>& Stop() { return *stop_; }
    bool StopRequested() const { return stop_->load(std::memory_order_relaxed); }
    std::atomic<bool>& MoveNowRequest() { return moveNow_; }
    TContactTable& ContactTable() { return *contact_; }
    TRaceTable& RaceTable() { return *race_; }
    TThreadPool& Pool() { return *pool_; }

  private:
    std::atomic<bool> ownStop_{false};
    std::atomic<bool>* stop_;
    std::atomic<bool> moveNow_{false};
    std::unique_ptr<TContactTable> contact_;
    std::unique_ptr<TRaceTable> race_;
    std::unique_ptr<TThreadPool> pool_;
    // The strong search's table and searchers (strongsearch.cpp), made on its first search.
    std::unique_ptr<TStrongState> strong_;
    bool touched_ = false;  // the tables' pages are made (Prepare)

    // The strong state, made and its table touched on first need (strongsearch.cpp).
    TStrongState& StrongState();
};

// The program's engine, with the default table size, made as the program starts.
TEngine& DefaultEngine();

}  // namespace pinarki
