// The literal engine: the rules and the computer player written the slow, plain way, step by
// step as the game's rules describe them: byte boards, a heap reach tree per origin, heap move
// lists, a scratch position allocated for every search node. It exists to check the fast engine
// against (tests) and to measure it against (benchmarks); nothing in the program uses it.
//
// It shares only the value types (TMove, TSquare, the layout tables) and the score negation with
// the fast engine, so a fault in the fast engine's internals cannot hide in both.
#pragma once

#include <cstdint>
#include <functional>

#include "types.h"

namespace pinarki::oracle {

// One node of an origin's reach tree. Slots 0..3 are the steps (towards higher files, higher
// ranks, lower files, lower ranks), slots 4..7 the jumps in the same directions. Step slots are
// filled at the root only.
struct TJumpNode {
    std::uint8_t File;
    std::uint8_t Rank;
    TJumpNode* Parent;
    TJumpNode* Children[8];
};

// One element of a move list. Next leads towards the tail (the element produced before this
// one), Prev towards the head.
struct TMoveNode {
    TMove Move;
    TMoveNode* Next;
    TMoveNode* Prev;
};

// Live heap records of the literal engine, so that a test can check that everything built was
// released again (also after a stopped search). Peak figures are kept since the last reset.
struct TLiveCounts {
    std::int64_t JumpNodes = 0;
    std::int64_t MoveNodes = 0;
    std::int64_t ScratchPositions = 0;
    std::int64_t PeakJumpNodes = 0;         // the most reach nodes alive at once
    std::int64_t PeakScratchPositions = 0;  // the most scratch positions alive at once
};
const TLiveCounts& LiveCounts();
void ResetPeakCounts();

// The evaluations' random term: a callable returning 0..9, one call per evaluation. An empty
// one stands for "no noise" (the term is 0).
using TDrawProc = std::function<int()>;
// The root's progress report: (done, total) after each root move. May be empty.
using TProgressReport = std::function<void(std::int32_t done, std::int32_t total)>;
// The message pump: called after every tried move at every node of depth 1 or more. May be
// empty. It may call LiteralPosition::StopThinking().
using TPumpProc = std::function<void()>;

// The literal engine's own stop request: one for the whole engine, set by StopThinking(),
// cleared when a LiteralPosition is created and when FindBestMove begins.
bool StopPending();

struct TLiteralSearch {
    TMove Move = NullMove;    // what FindBestMove returns
    std::int32_t Score = 0;   // the root's score
    bool Race = false;        // the race search ran (otherwise the contact search)
    std::int32_t Depth = 0;   // the depth used, after the race search's floor of 4
    std::uint64_t Nodes = 0;  // every call of either search routine
    std::uint64_t Pumps = 0;  // pumps due (one per tried move), counted with or without a pump
    bool Stopped = false;
};

class LiteralPosition {
  public:
    // White to move, 0 in every cell of both boards; clears the stop request.
    LiteralPosition();
    virtual ~LiteralPosition() = default;
    LiteralPosition(const LiteralPosition&) = delete;
    LiteralPosition& operator=(const LiteralPosition&) = delete;

    // Indexed [file 0..7][rank 1..8]; rank 0 is never used.
    std::uint8_t Board[8][9];
    std::uint8_t StartBoard[8][9];
    std::uint8_t Turn;
    // The home rule: a target square holding an enemy piece counts as filled, provided the side
    // has one piece of its own in the target.
    bool HomeRule = false;

    std::uint8_t GetCell(int file, int rank) const { return Board[file][rank]; }
    std::uint8_t GetTurn() const { return Turn; }
    void SetTurn(std::uint8_t value);
    void Assign(const LiteralPosition& source);
    void LoadStartLayout(const TLayout& layout);
    void ResetToStart();
    void MovePiece(std::uint8_t fromFile, std::uint8_t fromRank, std::uint8_t toFile,
                   std::uint8_t toRank);
    void MovePiece(TSquare from, TSquare to);
    void MakeMove(TMove move);

    // --- Move generation ---
    TMoveNode* GenerateMoves() const;
    static void FreeMoves(TMoveNode* list);
    bool IsLegalMove(std::uint8_t fromFile, std::uint8_t fromRank, std::uint8_t toFile,
                     std::uint8_t toRank) const;
    bool IsLegalMove(TSquare from, TSquare to) const;
    bool IsLegalMove(TMove move) const;

    // The reach tree's routines, public so that tests can look at a tree.
    static TJumpNode* NewJumpNode(TJumpNode** slot, TJumpNode* parent, int f, int r);
    static bool NotOnPath(const TJumpNode* node, int f, int r);
    void BuildReach(TJumpNode** slot, TJumpNode* parent, int f, int r, bool first) const;
    static void CollectMoves(const TJumpNode* origin, const TJumpNode* node, TMoveNode*& list);
    static void FreeReach(TJumpNode* node);

    // --- Game end ---
    std::uint8_t Winner() const;

    // --- Evaluation: one call of `draw` each ---
    std::int32_t ContactEvaluate(const TDrawProc& draw) const;
    std::int32_t RaceEvaluate(const TDrawProc& draw) const;

    // --- The computer player ---
    TMove FindBestMove(std::int32_t depth, const TProgressReport& progress = {},
                       const TPumpProc& pump = {}, const TDrawProc& draw = {}) const;
    // FindBestMove with everything a test wants to compare.
    TLiteralSearch Search(std::int32_t depth, const TProgressReport& progress = {},
                          const TPumpProc& pump = {}, const TDrawProc& draw = {}) const;
    static void StopThinking();

    // What one search shares between its nodes: the random term, the pump and the counters.
    // A depth of 0 or less is scored at once (the game never asks for less than 1).
    struct TContext {
        const TDrawProc* Draw;
        const TPumpProc* Pump;
        std::uint64_t Nodes;
        std::uint64_t Pumps;
    };
    std::int32_t ContactSearch(TMove& best, std::int32_t depth, const TProgressReport* progress,
                               TContext& context) const;
    std::int32_t RaceSearch(TMove& best, std::int32_t depth, const TProgressReport* progress,
                            TContext& context) const;
};

// The number of move sequences of `depth` moves, the sides alternating (1 at depth 0).
std::uint64_t LiteralPerft(const LiteralPosition& pos, int depth);

// The number of elements of a move list.
int ListSize(const TMoveNode* list);

}  // namespace pinarki::oracle
