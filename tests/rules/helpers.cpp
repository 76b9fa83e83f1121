/*
 * Turns text into positions and move lists for the rules tests, and puts both engines' results
 * into the same plain types so that a test can compare them with ==. RunSearch is the centre: it
 * feeds one position, depth, seed and stop point to the chosen engine and copies what comes back
 * into a TOutcome. RaceFigures counts over the board on its own, and ScaledCount sets how many
 * cases a test runs.
 */
#include "helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "convert.h"
#include "notation.h"
#include "random.h"
#include "search.h"

namespace pinarki::test {

TPosition Pos(std::string_view text) {
    TParsedPosition parsed = ParsePosition(text);
    // ADD_FAILURE marks the test as failed but does not end it, so a default position is returned
    // and the caller carries on.
    if (!parsed.Position) {
        ADD_FAILURE() << "bad fixture " << text << ": " << parsed.Error;
        return TPosition{};
    }
    return *parsed.Position;
}

std::vector<TMove> Moves(std::string_view text) {
    std::vector<TMove> out;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        // For the last word `end` is npos, and substr then takes all that remains.
        const std::string_view word = text.substr(0, end);
        if (const auto move = ParseMove(word))
            out.push_back(*move);
        else
            ADD_FAILURE() << "bad move " << word;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return out;
}

std::vector<TMove> Moves(const TMoveList& list) {
    return {list.begin(), list.end()};
}

std::vector<TMove> Moves(const oracle::TMoveNode* list) {
    std::vector<TMove> out;
    for (; list != nullptr; list = list->Next) out.push_back(list->Move);
    return out;
}

std::string Text(const std::vector<TMove>& moves) {
    std::string out;
    for (const TMove m : moves) {
        if (!out.empty()) out += ' ';
        out += FormatMove(m);
    }
    return out;
}

std::vector<TMove> LiteralMoves(const TPosition& pos) {
    const auto literal = oracle::ToLiteral(pos);
    oracle::TMoveNode* list = literal->GenerateMoves();
    // The copy has to come before FreeMoves, since the nodes are gone after it.
    std::vector<TMove> out = Moves(list);
    oracle::LiteralPosition::FreeMoves(list);
    return out;
}

std::string EngineName(TEngine engine) {
    switch (engine) {
        case TEngine::Fast:
            return "Fast";
        case TEngine::FastExhaustive:
            return "FastExhaustive";
        case TEngine::Literal:
            return "Literal";
    }
    return "?";
}

namespace {

struct TPumpState {
    const TPosition* Position;
    std::uint64_t StopAt;
    std::uint64_t Calls;
};

void CountingPump(void* context) {
    auto* state = static_cast<TPumpState*>(context);
    // Counting starts at one and the test is for equality, so the request is raised once, on call
    // number StopAt, and a StopAt of 0 leaves the search to run to its end.
    if (++state->Calls == state->StopAt) StopThinking();
}

}  // namespace

TOutcome RunSearch(TEngine engine, const TPosition& pos, std::int32_t depth,
                   std::uint64_t stopAtPump, std::int64_t seed) {
    TOutcome out;
    auto report = [&out](std::int32_t done, std::int32_t total) {
        out.Reports.emplace_back(done, total);
    };
    // The generator is built anew for each run, so two runs with one seed start from the same
    // state.
    TRandom noise = seed >= 0 ? TRandom(std::uint64_t(seed)) : TRandom::Off();

    if (engine == TEngine::Literal) {
        const auto literal = oracle::ToLiteral(pos);
        std::uint64_t calls = 0;
        const oracle::TLiteralSearch r = literal->Search(
            depth, report,
            [&] {
                if (++calls == stopAtPump) oracle::LiteralPosition::StopThinking();
            },
            [&noise] { return noise.Draw(); });
        out.Move = r.Move;
        out.Score = r.Score;
        out.Race = r.Race;
        out.Depth = r.Depth;
        out.Nodes = r.Nodes;
        out.Pumps = r.Pumps;
        out.Stopped = r.Stopped;
        return out;
    }

    TPumpState pump{&pos, stopAtPump, 0};
    TSearchOptions options;
    options.Noise = &noise;
    options.Progress = report;
    // The pump holds a bare pointer to the local state, which must outlive the call to Search.
    options.Pump = TPump(&CountingPump, &pump);
    options.Exhaustive = engine == TEngine::FastExhaustive;
    const TSearchResult r = Search(pos, depth, options);
    out.Move = r.Move;
    out.Score = r.Score;
    out.Race = r.Kind == TSearchKind::Race;
    out.Depth = r.Depth;
    out.Nodes = r.Nodes;
    // The fast engine's pumps are counted by the callback here, while the literal engine's come
    // from its own result.
    out.Pumps = pump.Calls;
    out.Stopped = r.Stopped;
    return out;
}

TRaceFigures RaceFigures(const TPosition& pos) {
    TRaceFigures figures;
    const bool white = pos.GetTurn() == CellWhite;
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            const TCell cell = pos.GetCell(f, r);
            if (cell == CellWhite) ++figures.PieceCount;
            // Steps left to the far corner, plus one: 1 at f = 7, r = 8 and 15 at f = 0, r = 1.
            // Black's f + r mirrors it. White's rectangle start sums to 150, and 5 * 12 = 60 is
            // below that, so Race() is false.
            if (white && cell == CellWhite) figures.Distance += 16 - f - r;
            if (!white && cell == CellBlack) figures.Distance += f + r;
            const TCell target = white ? CellBlack : CellWhite;
            const TCell own = white ? CellWhite : CellBlack;
            // A target square held by an enemy piece counts as not filled, just like an empty one.
            if (pos.GetStartCell(f, r) == target && cell != own) ++figures.TargetLeft;
        }
    }
    return figures;
}

// Under the sanitizers everything runs several times slower; the counts shrink by themselves.
// ThreadSanitizer watches every memory access of every thread and is the slowest of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultScale = 20;
#elif defined(__SANITIZE_THREAD__)
constexpr int DefaultScale = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int DefaultScale = 20;
#elif __has_feature(thread_sanitizer)
constexpr int DefaultScale = 5;
#else
constexpr int DefaultScale = 100;
#endif
#else
constexpr int DefaultScale = 100;
#endif

int ScaledCount(int count) {
    // Read once, on the first call; later changes to the environment have no effect. Text that
    // atoi reads as zero or less falls back to the default.
    static const int percent = [] {
        if (const char* s = std::getenv("PINARKI_TEST_SCALE")) {
            const int p = std::atoi(s);
            if (p > 0) return p;
        }
        return DefaultScale;
    }();
    // The product is taken in 64 bits so that a large count cannot overflow int. At 5 percent 60
    // becomes 3, and 10 rounds down to 0 and is raised to 1, so a loop over the count still runs.
    const int scaled = int(std::int64_t(count) * percent / 100);
    return scaled > 0 ? scaled : 1;
}

}  // namespace pinarki::test
