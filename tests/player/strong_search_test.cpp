// The strong player's search.
//
//  - What it must find: a win in one (the quickest of several wins), a win in two moves, the
//    first side to finish a race, the only legal move, and the home rule's wins and losses, on
//    both layouts.
//  - Deterministic with the noise off on one thread: the same node count twice, also with other
//    searches in between (a new search reads nothing an earlier one left in the table).
//  - Varied play with the noise on, which never gives up a win.
//  - Stop from another thread, move now and the thinking budget through StrongThink, the pump
//    and the progress report.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "engine.h"
#include "helpers.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "search.h"
#include "strongsearcher.h"

namespace pinarki {
namespace {

using namespace std::chrono_literals;
using test::Pos;

// A win at ply p scores this less p.
constexpr std::int32_t Win = StrongWinScore;
// The case expects no particular score, only that the move is not a lost game.
constexpr std::int32_t NotLost = INT32_MIN;

// Middlegames of both layouts with either side to move, where every kind of move is there.
constexpr const char* Middlegames[] = {
    "...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w rect",
    "......w./..bw..bw/..b..b.b/...b.ww./.bw.bw../.w..w.w./.b.bww../.bb..... b rect",
    "....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..w...../.wb...../.www.... w tri",
    "....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..ww..../.wb...../..ww.... b tri",
};

struct TFindCase {
    const char* Name;
    const char* Position;
    bool HomeRule;
    std::int32_t Depth;
    std::vector<const char*> Moves;  // one of these (empty: any legal move)
    std::vector<const char*> Never;  // none of these
    std::int32_t Score;              // exactly this, or NotLost
};

const TFindCase FindCases[] = {
    // d6-e6 fills the target at once; every other line wins later, so the depth sees wins of
    // several lengths and must take the quickest.
    {"RectangleWinInOne",
     "....wwww/....wwww/...w.www/......../......../bbbb..../bbbb..../bbb..... w rect",
     false,
     5,
     {"d6-e6"},
     {},
     Win - 1},
    {"TriangleWinInOne",
     "....wwww/.....www/......ww/......../.......w/b......./bb....../bbb..... w tri",
     false,
     5,
     {"h4-h5"},
     {},
     Win - 1},
    // Two squares short, the other side two as well: the side to move finishes first.
    {"RectangleWhiteFirstInRace",
     "....wwww/....wwww/...w..ww/.....w../..b...../bb..b.../bbbb..../bbbb.... w rect",
     false,
     4,
     {"d6-e6", "f5-f6"},
     {},
     Win - 3},
    {"RectangleBlackFirstInRace",
     "....wwww/....wwww/...w..ww/.....w../..b...../bb..b.../bbbb..../bbbb.... b rect",
     false,
     4,
     {"e3-d3", "c4-c3"},
     {},
     Win - 3},
    {"TriangleWinInTwo",
     "....wwww/.....www/.....w.w/......../.......w/b......./bb....../bbb..... w tri",
     false,
     4,
     {"h4-h5", "f6-g6"},
     {},
     Win - 3},
    // The one legal move, whatever it leads to.
    {"SingleMove",
     "bbbbbbbb/bbbbbbbb/bbbbbbbb/bbbbbbbb/bbbbbbbb/bbbbbbbb/wbbbbbbb/.bbbbbbb w rect",
     false,
     3,
     {"a2-a1"},
     {},
     NotLost},
    // Under the home rule the other side's pieces count for the target: h5-h6 completes it.
    {"HomeRuleWin",
     "....wbbb/....bbbb/....bbb./.......w/......../......../www...../www..... w rect",
     true,
     4,
     {"h5-h6"},
     {},
     Win - 1},
    // ... and black, moving into its own starting area's last square, would hand white the win.
    {"HomeRuleLossAvoided",
     "....wbbb/....bbbb/....bbb./.......b/......../......../www...../www..b.. b rect",
     true,
     4,
     {},
     {"h5-h6"},
     NotLost},
};

class StrongSearchFinds : public testing::TestWithParam<TFindCase> {};

TEST_P(StrongSearchFinds, TheMoveAndTheScore) {
    const TFindCase& c = GetParam();
    TPosition pos = Pos(c.Position);
    pos.SetHomeRule(c.HomeRule);
    pinarki::TEngine engine;
    const TSearchResult r = engine.StrongSearch(pos, c.Depth, {});
    ASSERT_FALSE(r.Stopped);
    ASSERT_TRUE(pos.IsLegalMove(r.Move)) << FormatMove(r.Move);
    const std::string move = FormatMove(r.Move);
    if (!c.Moves.empty()) {
        EXPECT_TRUE(std::find(c.Moves.begin(), c.Moves.end(), move) != c.Moves.end()) << move;
    }
    for (const char* never : c.Never) EXPECT_NE(move, never);
    if (c.Score == NotLost) {
        EXPECT_GT(r.Score, -RaceWinScore);
    } else {
        EXPECT_EQ(r.Score, c.Score);
    }
    EXPECT_TRUE(r.Kind == TSearchKind::Strong || r.Kind == TSearchKind::Solved);
    EXPECT_GT(r.Nodes, 0u);
}

INSTANTIATE_TEST_SUITE_P(StrongSearch, StrongSearchFinds, testing::ValuesIn(FindCases),
                         test::TCaseName());

TEST(StrongSearch, NoMoveWhenTheGameIsOver) {
    // White has already filled its target: black has nothing to choose.
    const TPosition pos =
        Pos("....wwww/....wwww/....wwww/......../......../bbbb..../bbbb..../bbb..... b rect");
    pinarki::TEngine engine;
    const TSearchResult r = engine.StrongSearch(pos, 3, {});
    EXPECT_TRUE(r.Move.IsNull());
    EXPECT_FALSE(r.Stopped);
}

TEST(StrongSearch, DeterministicWithTheNoiseOffOnOneThread) {
    pinarki::TEngine engine;
    std::vector<TSearchResult> first;
    for (const char* text : Middlegames) first.push_back(engine.StrongSearch(Pos(text), 6, {}));
    // Again, in reverse order: what the other searches left in the table must not count.
    for (int i = int(std::size(Middlegames)) - 1; i >= 0; --i) {
        const TSearchResult again = engine.StrongSearch(Pos(Middlegames[i]), 6, {});
        SCOPED_TRACE(Middlegames[i]);
        EXPECT_EQ(again.Nodes, first[std::size_t(i)].Nodes);
        EXPECT_EQ(again.Move, first[std::size_t(i)].Move);
        EXPECT_EQ(again.Score, first[std::size_t(i)].Score);
    }
    // A second engine agrees with the first.
    pinarki::TEngine other;
    const TSearchResult fresh = other.StrongSearch(Pos(Middlegames[0]), 6, {});
    EXPECT_EQ(fresh.Nodes, first[0].Nodes);
}

TEST(StrongSearch, GoingOnFromTheLastDepthSearchesOnlyTheNewDepth) {
    pinarki::TEngine engine;
    const TPosition pos = Pos(Middlegames[2]);
    const TSearchResult whole = engine.StrongSearch(pos, 7, {});
    const TSearchResult before = engine.StrongSearch(pos, 6, {});
    TSearchOptions options;
    const TSearchOptions::TContinued continued{before.Move, before.Nodes};
    options.Continued = &continued;
    const TSearchResult next = engine.StrongSearch(pos, 7, options);
    ASSERT_FALSE(next.Stopped);
    EXPECT_TRUE(pos.IsLegalMove(next.Move));
    EXPECT_EQ(next.Depth, 7);
    // Depth 7 alone, on what depth 6 left, costs less than the iterations 1..7 again.
    EXPECT_LT(next.Nodes, whole.Nodes);
}

TEST(StrongSearch, NoiseVariesTheMoveButNeverGivesUpAWin) {
    pinarki::TEngine engine;
    // The triangle is its own mirror in the a1-h8 diagonal: each move has a twin as good as
    // itself, so the noise alone chooses between them.
    const TPosition start = Pos(test::TriWhite);
    std::set<std::uint32_t> chosen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        TRandom noise(seed);
        TSearchOptions options;
        options.Noise = &noise;
        const TSearchResult r = engine.StrongSearch(start, 4, options);
        ASSERT_TRUE(start.IsLegalMove(r.Move));
        chosen.insert(r.Move.Pack());
    }
    EXPECT_GE(chosen.size(), 2u);

    const TPosition won = Pos(FindCases[0].Position);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        TRandom noise(seed);
        TSearchOptions options;
        options.Noise = &noise;
        const TSearchResult r = engine.StrongSearch(won, 4, options);
        EXPECT_EQ(FormatMove(r.Move), "d6-e6") << seed;
        EXPECT_EQ(r.Score, Win - 1) << seed;
    }
}

TEST(StrongSearch, TheSameSeedPlaysTheSameThink) {
    const auto think = [](std::uint64_t seed) {
        pinarki::TEngine engine;
        TRandom noise(seed);
        TThinkingOptions options;
        options.Noise = &noise;
        options.MaxDepth = 5;
        options.Budget = 600s;
        return engine.StrongThink(Pos(test::TriWhite), options).Best;
    };
    const TSearchResult a = think(7), b = think(7);
    EXPECT_EQ(a.Move, b.Move);
    EXPECT_EQ(a.Nodes, b.Nodes);
    EXPECT_EQ(a.Depth, 5);
}

TEST(StrongSearch, StopFromAnotherThread) {
    pinarki::TEngine engine;
    const TPosition pos = Pos(Middlegames[0]);
    std::atomic<bool> searching{false};
    TSearchOptions options;
    options.Pump =
        TPump([](void* s) { static_cast<std::atomic<bool>*>(s)->store(true); }, &searching, 1024);
    std::thread stopper([&] {
        while (!searching.load()) std::this_thread::yield();
        std::this_thread::sleep_for(20ms);
        engine.StopThinking();
    });
    const auto began = std::chrono::steady_clock::now();
    const TSearchResult r = engine.StrongSearch(pos, 60, options);
    const auto took = std::chrono::steady_clock::now() - began;
    stopper.join();
    EXPECT_TRUE(r.Stopped);
    EXPECT_TRUE(r.Move.IsNull());
    EXPECT_LT(took, 5s);
    // The engine searches again after a stop.
    EXPECT_TRUE(pos.IsLegalMove(engine.StrongSearch(pos, 3, {}).Move));
}

struct TThinkCase {
    const char* Name;
    const char* Position;
};

const TThinkCase ThinkCases[] = {
    {"RectangleStart", test::RectWhite},
    {"TriangleStart", test::TriBlack},
    {"RectangleMiddlegame", Middlegames[1]},
    {"TriangleMiddlegame", Middlegames[2]},
};

class StrongThinkBudget : public testing::TestWithParam<TThinkCase> {};

TEST_P(StrongThinkBudget, AMoveWithinTheBudget) {
    pinarki::TEngine engine;
    const TPosition pos = Pos(GetParam().Position);
    // The first strong search makes the engine's table, tens of milliseconds of page faults
    // that no think's budget includes; the think now runs to its budget.
    ASSERT_FALSE(engine.StrongSearch(pos, 1, {}).Stopped);
    TThinkingOptions options;
    options.Budget = 300ms;
    const auto began = std::chrono::steady_clock::now();
    const TThinkingResult r = engine.StrongThink(pos, options);
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_TRUE(pos.IsLegalMove(r.Best.Move));
    EXPECT_FALSE(r.Best.Stopped);
    EXPECT_LE(took, options.Budget + 250ms);
    EXPECT_GE(r.DepthsFinished, 1);
    EXPECT_EQ(r.Best.Depth, r.DepthsFinished);
    EXPECT_TRUE(r.Best.Kind == TSearchKind::Strong || r.Best.Kind == TSearchKind::Solved);
}

INSTANTIATE_TEST_SUITE_P(StrongSearch, StrongThinkBudget, testing::ValuesIn(ThinkCases),
                         test::TCaseName());

TEST(StrongSearch, MoveNowEndsTheThinkWithTheDeepestFinishedDepth) {
    pinarki::TEngine engine;
    const TPosition pos = Pos(Middlegames[3]);
    std::thread hurry([&] {
        std::this_thread::sleep_for(150ms);
        engine.MoveNow();
    });
    TThinkingOptions options;
    options.Budget = 600s;
    const auto began = std::chrono::steady_clock::now();
    const TThinkingResult r = engine.StrongThink(pos, options);
    const auto took = std::chrono::steady_clock::now() - began;
    hurry.join();
    EXPECT_EQ(r.End, TThinkingEnd::MoveNow);
    EXPECT_TRUE(pos.IsLegalMove(r.Best.Move));
    EXPECT_LT(took, 150ms + 250ms);
    EXPECT_FALSE(engine.StopRequested());
}

TEST(StrongSearch, ThePumpAfterEveryMoveAndTheProgressOfTheLastDepth) {
    pinarki::TEngine engine;
    const TPosition pos = Pos(Middlegames[1]);
    std::uint64_t pumps = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> reports;
    TSearchOptions options;
    options.Pump = TPump([](void* n) { ++*static_cast<std::uint64_t*>(n); }, &pumps);
    options.Progress = [&](std::int32_t done, std::int32_t total) {
        reports.emplace_back(done, total);
    };
    const TSearchResult r = engine.StrongSearch(pos, 5, options);
    // Every node tried at least one move, each followed by a pump call.
    EXPECT_GE(pumps, r.Nodes / 2);
    const std::int32_t total = pos.GenerateMoves().size();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), std::make_pair(total, total));
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].second, total);
        if (i > 0) {
            EXPECT_GT(reports[i].first, reports[i - 1].first);
        }
    }
}

// A depth stopped after its first root move has proven that move, the last depth's choice,
// which the root searches first; stopped before, it has proven nothing. Either way it answers
// no move.
TEST(StrongSearch, AStoppedDepthNamesTheMoveItHadProven) {
    pinarki::TEngine engine;
    for (const char* text : {Middlegames[0], Middlegames[3]}) {
        SCOPED_TRACE(text);
        const TPosition pos = Pos(text);
        const TSearchResult before = engine.StrongSearch(pos, 2, {});
        for (const std::int32_t stopAfter : {0, 1}) {
            TSearchOptions options;
            options.Progress = [&](std::int32_t done, std::int32_t) {
                if (done >= stopAfter) engine.StopThinking();
            };
            if (stopAfter == 0) {
                options.Pump =
                    TPump([](void* e) { static_cast<TEngine*>(e)->StopThinking(); }, &engine);
            }
            const TSearchResult r = engine.StrongSearch(pos, 3, options);
            EXPECT_TRUE(r.Stopped);
            EXPECT_TRUE(r.Move.IsNull());
            EXPECT_EQ(r.Partial, stopAfter == 0 ? NullMove : before.Move);
        }
    }
}

}  // namespace
}  // namespace pinarki
