#include "match.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "autodepth.h"
#include "engine.h"
#include "game.h"
#include "levels.h"
#include "notation.h"
#include "output.h"
#include "position.h"
#include "random.h"
#include "search.h"
#include "thinking.h"

namespace pinarki {

namespace {

using TClock = std::chrono::steady_clock;

// One side of a match. An exhaustive side keeps its own automatic depth, adapted after each of
// its moves as the window adapts it after each computer move; a normal or strong side thinks for
// its time, or searches its fixed depth.
struct TSide {
    TPlayer Player = TPlayer::Normal;
    std::int32_t Depth = 0;  // a fixed depth; 0: the thinking time
    std::int32_t Threads = 1;
    std::int64_t BudgetMs = AutoDepthBudgetMs;  // the thinking time, or the depth rule's budget
    std::int32_t AutoDepth = InitialAutoDepth;
    std::int32_t RootMoveCount = InitialRootMoveCount;
};

struct TGameFigures {
    std::uint8_t Winner = NoWinner;
    const char* Reason = "max-moves";  // why a game without a winner ended
    bool ByHomeRule = false;           // the win is one under the home rule only
    std::int32_t Moves = 0;
    std::int64_t MaxMs = 0;
    std::int32_t MaxDepth = 0;
    std::int32_t LongestMove = 0;    // the half-move (from 1) that took MaxMs
    std::int32_t KindDepth[4] = {};  // the deepest search played of each kind (TSearchKind)
};

// The longest time between two calls of the search's pump during one move, which bounds how
// late the search can see a stop.
struct TGapWatch {
    TClock::time_point Last{};
    TClock::duration Longest{};

    static void Tick(void* self) {
        TGapWatch& w = *static_cast<TGapWatch*>(self);
        const auto now = TClock::now();
        if (w.Last != TClock::time_point{}) w.Longest = std::max(w.Longest, now - w.Last);
        w.Last = now;
    }
};

// How often the gap watch reads the clock: as often as the thinking time's own driver.
constexpr std::uint32_t GapWatchPeriod = 256;

const char* EndName(TThinkingEnd end) {
    switch (end) {
        case TThinkingEnd::NoMove:
            return "no-move";
        case TThinkingEnd::SingleMove:
            return "single-move";
        case TThinkingEnd::ProvenWin:
            return "proven-win";
        case TThinkingEnd::Prediction:
            return "prediction";
        case TThinkingEnd::Budget:
            return "budget";
        case TThinkingEnd::MoveNow:
            return "move-now";
        case TThinkingEnd::DepthLimit:
            return "depth-limit";
        case TThinkingEnd::Stopped:
            return "stopped";
    }
    return "?";
}

std::int64_t Microseconds(TClock::duration d) {
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

// One move of the side to move, with what the move line reports of it.
struct TMoveReport {
    TSearchResult Result;
    const char* End = "auto-depth";  // why the thinking ended; an exhaustive side's fixed depth
    TClock::duration Elapsed{};
    TClock::duration Gap{};
};

TMoveReport ChooseMove(const TGame& played, TSide& side, TRandom& noise, bool watchGaps) {
    const TPosition& pos = played.Position();
    TGapWatch gap;
    const TPump pump = watchGaps ? TPump(&TGapWatch::Tick, &gap, GapWatchPeriod) : TPump();
    TMoveReport report;
    const auto start = TClock::now();
    if (side.Player == TPlayer::Exhaustive) {
        TSearchOptions options;
        options.Noise = &noise;
        options.Exhaustive = true;
        options.Pump = pump;
        // The root's report gives the root move count, which the depth rule weighs the time with.
        options.Progress = [&side](std::int32_t, std::int32_t total) {
            side.RootMoveCount = total;
        };
        report.Result = Search(pos, side.AutoDepth, options);
    } else if (side.Depth > 0) {
        TSearchOptions options;
        options.Noise = &noise;
        options.Threads = side.Threads;
        options.Pump = pump;
        options.Earlier = played.EarlierPositions();
        report.Result = side.Player == TPlayer::Strong
                            ? DefaultEngine().StrongSearch(pos, side.Depth, options)
                            : Search(pos, side.Depth, options);
        report.End = "fixed-depth";
    } else {
        TThinkingOptions options;
        options.Noise = &noise;
        options.Budget = std::chrono::milliseconds(side.BudgetMs);
        options.Threads = side.Threads;
        options.Pump = pump;
        options.Earlier = played.EarlierPositions();
        const TThinkingResult thought = side.Player == TPlayer::Strong
                                            ? DefaultEngine().StrongThink(pos, options)
                                            : Think(pos, options);
        report.Result = thought.Best;
        report.End = EndName(thought.End);
    }
    report.Elapsed = TClock::now() - start;
    report.Gap = gap.Longest;
    return report;
}

std::string MoveLine(std::int32_t game, std::int32_t halfMove, std::uint8_t turn,
                     const TMoveReport& report, const TSide& side) {
    const TSearchResult& r = report.Result;
    const std::int64_t us = Microseconds(report.Elapsed);
    return "move " + std::to_string(halfMove) + " game " + std::to_string(game) + " side " +
           SideName(turn) + " bestmove " + FormatMove(r.Move) + " score " +
           std::to_string(r.Score) + " search " + KindName(r.Kind) + " depth " +
           std::to_string(r.Depth) + " nodes " + std::to_string(r.Nodes) + " threads " +
           std::to_string(side.Player == TPlayer::Exhaustive ? 1 : side.Threads) + " end " +
           report.End + " us " + std::to_string(us) + " over-us " +
           std::to_string(us - side.BudgetMs * 1000) + " gap-us " +
           std::to_string(Microseconds(report.Gap)) + LeftField(r);
}

TGameFigures PlayGame(std::int32_t index, const TLayout& layout, const TRequest& request,
                      TSide sides[2], TRandom& noise, std::ostream& out) {
    TGame played(layout, request.Rules);
    TGameFigures game;
    while (game.Moves < request.MaxMoves) {
        const std::uint8_t turn = played.Position().GetTurn() == CellBlack ? CellBlack : CellWhite;
        TSide& side = sides[turn];
        const TMoveReport report = ChooseMove(played, side, noise, request.MoveLines);
        const TSearchResult& result = report.Result;
        const std::int64_t ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(report.Elapsed).count();
        if (request.MoveLines) {
            WriteLine(out, MoveLine(index, game.Moves + 1, turn, report, side));
            if (!out) break;  // nobody reads the games any more
        }
        if (ms > game.MaxMs || game.LongestMove == 0) {
            game.MaxMs = std::max(game.MaxMs, ms);
            game.LongestMove = game.Moves + 1;
        }
        game.MaxDepth = std::max(game.MaxDepth, result.Depth);
        std::int32_t& kindDepth = game.KindDepth[std::size_t(result.Kind)];
        kindDepth = std::max(kindDepth, result.Depth);
        if (result.Move.IsNull()) {  // no move chosen: the game stays unfinished
            game.Reason = "no-move";
            break;
        }

        if (side.Player == TPlayer::Exhaustive)
            side.AutoDepth = AdaptAutoDepth(side.AutoDepth, ms, side.RootMoveCount, side.BudgetMs);
        // The searches choose among the legal moves; should one not, the match must still end.
        if (!played.Play(result.Move)) {
            game.Reason = "illegal-move";
            break;
        }
        ++game.Moves;
        if (const TGameOutcome outcome = played.Outcome(); outcome.Over()) {
            game.Winner = outcome.Winner;
            game.ByHomeRule = outcome.End == TGameEnd::HomeRule;
            if (outcome.Drawn()) game.Reason = "repetition";
            break;
        }
    }
    return game;
}

// What a game line adds under a house rule (nothing without one): why a game without a winner
// ended, and whether the home rule alone decided a won one.
std::string HouseRuleFields(const TRequest& request, const TGameFigures& game) {
    if (!request.Rules.Any()) return {};
    if (game.Winner == NoWinner) return std::string(" reason ") + game.Reason;
    return game.ByHomeRule ? " by home-rule" : "";
}

// What a game line adds when a strong side plays: the deepest strong search, and the deepest
// depth the race solver answered at (0 when it never did).
std::string StrongFields(const TRequest& request, const TGameFigures& game) {
    if (request.Sides[0].Player != TPlayer::Strong && request.Sides[1].Player != TPlayer::Strong)
        return {};
    return " strong-depth " + std::to_string(game.KindDepth[std::size_t(TSearchKind::Strong)]) +
           " solved-depth " + std::to_string(game.KindDepth[std::size_t(TSearchKind::Solved)]);
}

}  // namespace

int RunPlay(const TRequest& request, std::ostream& out) {
    if (request.ListLevels) {
        for (std::size_t i = 0; i < Levels.size(); ++i) {
            const TLevel& level = Levels[i];
            WriteLine(out, "level " + std::to_string(i + 1) + " name " + level.Name + " player " +
                               (level.Strong ? "strong" : "normal") +
                               (level.Depth > 0 ? " depth " + std::to_string(level.Depth)
                                                : " time " + std::to_string(level.Seconds * 1000)) +
                               " noise on");
        }
        return 0;
    }
    // The depth rule's budget and the thinking time (the same 20000 ms), divided by the time
    // scale; kept far from the 64-bit products the rule forms with it.
    const double budget = double(AutoDepthBudgetMs) / request.TimeScale;
    const std::int64_t budgetMs = budget >= 1e15 ? std::int64_t(1e15) : std::llround(budget);

    // The tables are made before the first move's clock starts.
    for (const TSideRequest& side : request.Sides)
        DefaultEngine().Prepare(side.Player == TPlayer::Strong);
    TRandom noise = request.Seed ? TRandom(*request.Seed) : TRandom::FromClock();
    std::int32_t wins[3] = {0, 0, 0};    // black, white, none
    std::int32_t givenWins[2] = {0, 0};  // by the colour the winner's settings were given for
    std::int64_t maxMs = 0;
    std::int32_t maxDepth = 0;
    for (std::int32_t i = 1; i <= *request.Games; ++i) {
        const bool rect = i % 2 == 1;
        // Each pair of games plays both layouts; with --swap-colours every second pair has the
        // settings given for white play black and the other way round.
        const bool swapped = request.SwapColours && (i - 1) % 4 >= 2;
        // Each game starts both sides afresh: the automatic depth too.
        TSide sides[2];
        for (const std::uint8_t c : {CellBlack, CellWhite}) {
            const TSideRequest& asked = request.Sides[swapped ? 1 - c : c];
            sides[c].Player = asked.Player;
            sides[c].Depth = asked.Depth.value_or(0);
            sides[c].Threads = asked.Threads.value_or(request.Threads);
            sides[c].BudgetMs = asked.ThinkMs ? std::int64_t{*asked.ThinkMs} : budgetMs;
        }
        const TGameFigures game =
            PlayGame(i, rect ? RectangleLayout : TriangleLayout, request, sides, noise, out);
        ++wins[game.Winner];
        if (game.Winner != NoWinner) ++givenWins[swapped ? 1 - game.Winner : game.Winner];
        maxMs = std::max(maxMs, game.MaxMs);
        maxDepth = std::max(maxDepth, game.MaxDepth);
        WriteLine(out,
                  "game " + std::to_string(i) + " layout " + (rect ? "rect" : "tri") + " winner " +
                      SideName(game.Winner) + " moves " + std::to_string(game.Moves) + " max-ms " +
                      std::to_string(game.MaxMs) + " max-depth " + std::to_string(game.MaxDepth) +
                      " longest-move " + std::to_string(game.LongestMove) + " contact-depth " +
                      std::to_string(game.KindDepth[0]) + " race-depth " +
                      std::to_string(game.KindDepth[1]) + StrongFields(request, game) +
                      HouseRuleFields(request, game) +
                      (request.SwapColours ? swapped ? " colours swapped" : " colours given" : ""));
        if (!out) return 1;
    }
    WriteLine(out,
              "play: games " + std::to_string(*request.Games) + " white " +
                  std::to_string(wins[CellWhite]) + " black " + std::to_string(wins[CellBlack]) +
                  " none " + std::to_string(wins[NoWinner]) + " max-ms " + std::to_string(maxMs) +
                  " max-depth " + std::to_string(maxDepth) +
                  (request.SwapColours ? " given-white " + std::to_string(givenWins[CellWhite]) +
                                             " given-black " + std::to_string(givenWins[CellBlack])
                                       : ""));
    return 0;
}

}  // namespace pinarki
