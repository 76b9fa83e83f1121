// The literal engine. Every routine follows the rules step by step, in the order in which they
// are laid down, with no shortcut: that order is what the fast engine is checked against.
#include "literal.h"

#include <climits>
#include <cstring>

#include "search.h"

namespace pinarki::oracle {

namespace {

// One flag for all positions: StopThinking sets it, Search and the LiteralPosition constructor
// clear it. NewScratch runs that constructor, so a stop must be seen before the next scratch is
// made; the searches therefore test the flag right after each move's callbacks.
bool LiteralStopRequested = false;
TLiveCounts Live;

void Note(std::int64_t& live, std::int64_t delta, std::int64_t* peak = nullptr) {
    live += delta;
    if (peak != nullptr && live > *peak) *peak = live;
}

TMoveNode* NewMoveNode(TMove move, TMoveNode* next) {
    Note(Live.MoveNodes, 1);
    return new TMoveNode{move, next, nullptr};
}

void DisposeMoveNode(TMoveNode* node) {
    Note(Live.MoveNodes, -1);
    delete node;
}

LiteralPosition* NewScratch() {
    Note(Live.ScratchPositions, 1, &Live.PeakScratchPositions);
    return new LiteralPosition;
}

void DisposeScratch(LiteralPosition* position) {
    Note(Live.ScratchPositions, -1);
    delete position;
}

// With no draw procedure the random part is 0, which makes the evaluations repeatable.
int Draw(const TDrawProc* draw) {
    return draw != nullptr && *draw ? (*draw)() : 0;
}

}  // namespace

const TLiveCounts& LiveCounts() {
    return Live;
}

// Peaks restart from what is still allocated, not from 0: with 3 nodes alive the new peak is 3.
void ResetPeakCounts() {
    Live.PeakJumpNodes = Live.JumpNodes;
    Live.PeakScratchPositions = Live.ScratchPositions;
}

bool StopPending() {
    return LiteralStopRequested;
}

int ListSize(const TMoveNode* list) {
    int n = 0;
    for (; list != nullptr; list = list->Next) ++n;
    return n;
}

// --- The position ----------------------------------------------------------------------------

LiteralPosition::LiteralPosition() : Turn(1) {
    // Zero is black's number, not CellEmpty: GenerateMoves compares cells with Turn, where 0 is
    // black. Both boards must be filled before a new position is used.
    std::memset(Board, 0, sizeof Board);
    std::memset(StartBoard, 0, sizeof StartBoard);
    LiteralStopRequested = false;
}

void LiteralPosition::SetTurn(std::uint8_t value) {
    if (value == TurnToggle)
        Turn = Turn == 1 ? 0 : 1;
    else
        Turn = value;
}

void LiteralPosition::Assign(const LiteralPosition& source) {
    std::memcpy(Board, source.Board, sizeof Board);
    std::memcpy(StartBoard, source.StartBoard, sizeof StartBoard);
    Turn = source.Turn;
    HomeRule = source.HomeRule;
}

// A layout runs file by file: c4 is file 2, rank 4, so index 2 * 8 + 3 = 19. Board keeps its
// pieces until ResetToStart.
void LiteralPosition::LoadStartLayout(const TLayout& layout) {
    for (int f = 0; f <= 7; ++f)
        for (int r = 1; r <= 8; ++r) StartBoard[f][r] = layout[f * 8 + (r - 1)];
}

void LiteralPosition::ResetToStart() {
    for (int f = 0; f <= 7; ++f)
        for (int r = 1; r <= 8; ++r) Board[f][r] = StartBoard[f][r];
}

// The target's old content is lost, so the reverse call is a full undo only when the target was
// empty, as it is for generated moves. Turn is not touched; callers that need the other side
// toggle it themselves.
void LiteralPosition::MovePiece(std::uint8_t fromFile, std::uint8_t fromRank, std::uint8_t toFile,
                                std::uint8_t toRank) {
    Board[toFile][toRank] = Board[fromFile][fromRank];
    Board[fromFile][fromRank] = CellEmpty;
}

void LiteralPosition::MovePiece(TSquare from, TSquare to) {
    MovePiece(from.File, from.Rank, to.File, to.Rank);
}

void LiteralPosition::MakeMove(TMove move) {
    MovePiece(move.From, move.To);
}

// --- Move generation -------------------------------------------------------------------------

TJumpNode* LiteralPosition::NewJumpNode(TJumpNode** slot, TJumpNode* parent, int f, int r) {
    Note(Live.JumpNodes, 1, &Live.PeakJumpNodes);
    TJumpNode* node = new TJumpNode{std::uint8_t(f), std::uint8_t(r), parent, {}};
    *slot = node;
    return node;
}

// Looks only at the ancestors. That keeps a chain of jumps from circling for ever, but one square
// may still be reached along different branches; CollectMoves drops those repeats.
bool LiteralPosition::NotOnPath(const TJumpNode* node, int f, int r) {
    for (const TJumpNode* a = node->Parent; a != nullptr; a = a->Parent)
        if (a->File == f && a->Rank == r) return false;
    return true;
}

// Builds the tree of squares one piece can reach. Slots 0 to 3 hold steps and 4 to 7 jumps, each
// in the order file up, rank up, file down, rank down. Board is not changed meanwhile: the piece
// stays on its start square, so that square is never an empty landing place.
void LiteralPosition::BuildReach(TJumpNode** slot, TJumpNode* parent, int f, int r,
                                 bool first) const {
    TJumpNode* node = NewJumpNode(slot, parent, f, r);
    TJumpNode** child = node->Children;

    // Steps exist only from the start square and become leaves, so a step is never followed by a
    // jump, nor a jump by a step.
    if (first) {
        if (f != 7 && Board[f + 1][r] == CellEmpty) NewJumpNode(&child[0], node, f + 1, r);
        if (f != 0 && Board[f - 1][r] == CellEmpty) NewJumpNode(&child[2], node, f - 1, r);
        if (r != 8 && Board[f][r + 1] == CellEmpty) NewJumpNode(&child[1], node, f, r + 1);
        if (r != 1 && Board[f][r - 1] == CellEmpty) NewJumpNode(&child[3], node, f, r - 1);
    }

    // The jumps. NotOnPath needs not compare the node itself: a jump never lands where it
    // starts.
    if (f <= 5 && Board[f + 1][r] != CellEmpty && Board[f + 2][r] == CellEmpty &&
        NotOnPath(node, f + 2, r))
        BuildReach(&child[4], node, f + 2, r, false);
    if (f >= 2 && Board[f - 1][r] != CellEmpty && Board[f - 2][r] == CellEmpty &&
        NotOnPath(node, f - 2, r))
        BuildReach(&child[6], node, f - 2, r, false);
    if (r <= 6 && Board[f][r + 1] != CellEmpty && Board[f][r + 2] == CellEmpty &&
        NotOnPath(node, f, r + 2))
        BuildReach(&child[5], node, f, r + 2, false);
    if (r >= 3 && Board[f][r - 1] != CellEmpty && Board[f][r - 2] == CellEmpty &&
        NotOnPath(node, f, r - 2))
        BuildReach(&child[7], node, f, r - 2, false);
}

// Walks the tree from the root down and prepends each new move, so the last new square visited
// heads the list. The root is the start square and gives no move.
void LiteralPosition::CollectMoves(const TJumpNode* origin, const TJumpNode* node,
                                   TMoveNode*& list) {
    if (node != origin) {
        bool duplicate = false;
        for (const TMoveNode* e = list; e != nullptr; e = e->Next) {
            // This piece's moves lie together at the head, so the first entry from another square
            // ends the scan.
            if (e->Move.From.File != origin->File || e->Move.From.Rank != origin->Rank) break;
            if (e->Move.To.File == node->File && e->Move.To.Rank == node->Rank) duplicate = true;
        }
        if (!duplicate) {
            const TMove move{{origin->File, origin->Rank}, {node->File, node->Rank}};
            TMoveNode* element = NewMoveNode(move, list);
            if (list != nullptr) list->Prev = element;
            list = element;
        }
    }
    // Each direction's step goes before its jump. This fixes the list's order, and with it which
    // of several equally scored moves a search keeps.
    for (int i = 0; i <= 3; ++i) {
        if (node->Children[i] != nullptr) CollectMoves(origin, node->Children[i], list);
        if (node->Children[i + 4] != nullptr) CollectMoves(origin, node->Children[i + 4], list);
    }
}

void LiteralPosition::FreeReach(TJumpNode* node) {
    for (int i = 0; i <= 3; ++i) {
        if (node->Children[i] != nullptr) FreeReach(node->Children[i]);
        if (node->Children[i + 4] != nullptr) FreeReach(node->Children[i + 4]);
    }
    Note(Live.JumpNodes, -1);
    delete node;
}

// The caller owns the list and must release it with FreeMoves; null means no moves. Pieces are
// taken file by file from a1, and prepending reverses that, so the last piece's moves come first.
TMoveNode* LiteralPosition::GenerateMoves() const {
    TMoveNode* list = nullptr;
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            if (Board[f][r] != Turn) continue;
            TJumpNode* root = nullptr;
            BuildReach(&root, nullptr, f, r, true);
            CollectMoves(root, root, list);
            FreeReach(root);
        }
    }
    return list;
}

void LiteralPosition::FreeMoves(TMoveNode* list) {
    while (list != nullptr) {
        TMoveNode* next = list->Next;
        DisposeMoveNode(list);
        list = next;
    }
}

// Looks through the full move list, so a move by the side not on turn is refused.
bool LiteralPosition::IsLegalMove(std::uint8_t fromFile, std::uint8_t fromRank, std::uint8_t toFile,
                                  std::uint8_t toRank) const {
    TMoveNode* list = GenerateMoves();
    bool legal = false;
    for (const TMoveNode* e = list; e != nullptr; e = e->Next)
        if (e->Move.From.File == fromFile && e->Move.From.Rank == fromRank &&
            e->Move.To.File == toFile && e->Move.To.Rank == toRank)
            legal = true;
    FreeMoves(list);
    return legal;
}

bool LiteralPosition::IsLegalMove(TSquare from, TSquare to) const {
    return IsLegalMove(from.File, from.Rank, to.File, to.Rank);
}

bool LiteralPosition::IsLegalMove(TMove move) const {
    return IsLegalMove(move.From, move.To);
}

// --- Game end --------------------------------------------------------------------------------

std::uint8_t LiteralPosition::Winner() const {
    // "Short" means a target not yet filled. The loops find each area from StartBoard, along its
    // edge rank and then inwards while the colour lasts, so the area has to be joined to its
    // corner.
    bool blackShort = false, whiteShort = false;
    // Under the home rule a square of the target counts as filled when it holds a piece of the
    // side that is heading there or of the side that started there; the side needs one piece of
    // its own in the target at least.
    bool blackInside = !HomeRule, whiteInside = !HomeRule;

    // White's starting area, black's target: files from a, ranks from 1.
    for (int f = 0; f <= 7 && StartBoard[f][1] == CellWhite && !blackShort; ++f)
        for (int r = 1; r <= 8 && StartBoard[f][r] == CellWhite; ++r) {
            // Under the home rule a target still full of its first owners passes the square test
            // below, so a piece of the side heading there must be seen as well.
            if (Board[f][r] == CellBlack) blackInside = true;
            if (Board[f][r] != CellBlack && !(HomeRule && Board[f][r] == CellWhite)) {
                blackShort = true;
                break;
            }
        }
    blackShort = blackShort || !blackInside;

    // Black's starting area, white's target: files from h, ranks from 8. Always walked.
    for (int f = 7; f >= 0 && StartBoard[f][8] == CellBlack && !whiteShort; --f)
        for (int r = 8; r >= 1 && StartBoard[f][r] == CellBlack; --r) {
            if (Board[f][r] == CellWhite) whiteInside = true;
            if (Board[f][r] != CellWhite && !(HomeRule && Board[f][r] == CellBlack)) {
                whiteShort = true;
                break;
            }
        }
    whiteShort = whiteShort || !whiteInside;

    // If both targets are filled, neither test applies and white is returned.
    if (whiteShort && blackShort) return NoWinner;
    if (whiteShort) return CellBlack;
    return CellWhite;
}

// --- Evaluation ------------------------------------------------------------------------------

std::int32_t LiteralPosition::ContactEvaluate(const TDrawProc& draw) const {
    // These are distances left to go, so less is better. White's ranks 7 and 8 count alike: h7 and
    // h8 both give 16 - 7 - 7 = 2. For black, files a to c count alike and so do ranks 1 and 2: a1
    // gives 2 + 2 = 4.
    std::int32_t w = 0, b = 0;
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            if (Board[f][r] == CellWhite) w += 16 - (f < 7 ? f : 7) - (r < 7 ? r : 7);
            if (Board[f][r] == CellBlack) b += (f > 2 ? f : 2) + (r > 2 ? r : 2);
        }
    }
    const std::int32_t random = Draw(&draw);
    // Turn 0 is black, for whom white's larger distance is a gain: the score is always the
    // mover's.
    if (Turn == 0) return random + 10 * (w - b);
    return random + 10 * (b - w);
}

std::int32_t LiteralPosition::RaceEvaluate(const TDrawProc& draw) const {
    std::int32_t w = 0, b = 0, whiteHome = 0, blackHome = 0;
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            if (Board[f][r] == CellWhite) {
                // A white piece still on files a to d or ranks 1 and 2 weighs fivefold. On d4 it
                // costs 5 * 9 = 45 and on e4 only 8, so that step is worth 370 points in the final
                // score.
                const std::int32_t d = 16 - f - r;
                if (f < 4 || r < 3)
                    w += 5 * d;
                else
                    w += d;
                if (StartBoard[f][r] == CellBlack) ++whiteHome;
            }
            if (Board[f][r] == CellBlack) {
                const std::int32_t d = f + r;
                if (f > 5 || r > 6)
                    b += 5 * d;
                else
                    b += d;
                if (StartBoard[f][r] == CellWhite) ++blackHome;
            }
        }
    }
    const std::int32_t random = Draw(&draw);
    // Only the mover's pieces count: 50 points for each one on the other side's starting squares,
    // less ten times the weighted distance.
    if (Turn == 0) return random + 50 * blackHome - 10 * b;
    return random + 50 * whiteHome - 10 * w;
}

// --- The computer player ---------------------------------------------------------------------

void LiteralPosition::StopThinking() {
    LiteralStopRequested = true;
}

// A depth below 0 never reaches a search from the game; it is scored like depth 0 here rather
// than recursing without end.
std::int32_t LiteralPosition::ContactSearch(TMove& best, std::int32_t depth,
                                            const TProgressReport* progress,
                                            TContext& context) const {
    ++context.Nodes;
    if (depth <= 0) return ContactEvaluate(*context.Draw);

    TMoveNode* list = GenerateMoves();
    LiteralPosition* scratch = NewScratch();
    scratch->Assign(*this);
    // Also the result when there are no moves; `best` is then left as it was.
    std::int32_t bestScore = INT32_MIN;
    std::int32_t done = 0, total = 0;

    for (const TMoveNode* e = list; e != nullptr; e = e->Next) {
        const TMove m = e->Move;
        scratch->MakeMove(m);
        scratch->SetTurn(TurnToggle);
        TMove own = NullMove;
        // The child's score is the opponent's, hence the change of sign. A child without moves
        // returns INT32_MIN, whose plain negation would overflow.
        const std::int32_t v =
            NegateScore(scratch->ContactSearch(own, depth - 1, nullptr, context));
        // Strictly greater, so the first of equal moves in list order stands.
        if (v > bestScore) {
            bestScore = v;
            best = m;
        }
        // Undone before the callbacks and the stop test, so the next move starts from this
        // position again.
        scratch->MovePiece(m.To, m.From);
        scratch->SetTurn(TurnToggle);
        if (progress != nullptr && *progress) {
            if (total == 0) total = ListSize(list);
            ++done;
            (*progress)(done, total);
        }
        ++context.Pumps;
        if (*context.Pump) (*context.Pump)();
        // After a stop each level leaves here with its best so far, and Search then discards the
        // move.
        if (LiteralStopRequested) {
            FreeMoves(list);
            DisposeScratch(scratch);
            return bestScore;
        }
    }
    FreeMoves(list);
    DisposeScratch(scratch);
    return bestScore;
}

std::int32_t LiteralPosition::RaceSearch(TMove& best, std::int32_t depth,
                                         const TProgressReport* progress, TContext& context) const {
    ++context.Nodes;
    // Tested before the depth, so a win is seen at depth 0 too. The remaining depth makes a
    // quicker win worth more: from depth 4, winning after one move gives 100003, after three
    // 100001.
    if (Winner() == Turn) {
        best = NullMove;
        return depth + 100000;
    }
    if (depth <= 0) return RaceEvaluate(*context.Draw);

    TMoveNode* list = GenerateMoves();
    LiteralPosition* scratch = NewScratch();
    scratch->Assign(*this);
    std::int32_t bestScore = INT32_MIN;
    std::int32_t done = 0, total = 0;

    for (const TMoveNode* e = list; e != nullptr; e = e->Next) {
        const TMove m = e->Move;
        scratch->MakeMove(m);
        TMove own = NullMove;
        // The turn is not toggled: the same side moves again while the other stands still, so the
        // score keeps its sign.
        const std::int32_t v = scratch->RaceSearch(own, depth - 1, nullptr, context);
        if (v > bestScore) {
            bestScore = v;
            best = m;
        }
        scratch->MovePiece(m.To, m.From);
        if (progress != nullptr && *progress) {
            if (total == 0) total = ListSize(list);
            ++done;
            (*progress)(done, total);
        }
        ++context.Pumps;
        if (*context.Pump) (*context.Pump)();
        if (LiteralStopRequested) {
            FreeMoves(list);
            DisposeScratch(scratch);
            return bestScore;
        }
    }
    FreeMoves(list);
    DisposeScratch(scratch);
    return bestScore;
}

TLiteralSearch LiteralPosition::Search(std::int32_t depth, const TProgressReport& progress,
                                       const TPumpProc& pump, const TDrawProc& draw) const {
    // Drops a stop left over from an earlier search.
    LiteralStopRequested = false;

    std::int32_t whiteDistance = 0, pieceCount = 0, blackDistance = 0;
    std::int32_t whiteLeft = 0, blackLeft = 0;
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            if (Board[f][r] == CellWhite) {
                whiteDistance += 16 - f - r;
                ++pieceCount;
            }
            if (Board[f][r] == CellBlack) blackDistance += f + r;
            if (StartBoard[f][r] == CellBlack && Board[f][r] != CellWhite) ++whiteLeft;
            if (StartBoard[f][r] == CellWhite && Board[f][r] != CellBlack) ++blackLeft;
        }
    }

    TLiteralSearch result;
    TContext context{&draw, &pump, 0, 0};
    // Contact search while the mover's mean distance is above 5; the count, taken from white's
    // pieces, serves both sides. With 12 pieces the limit is 60, and a distance of exactly 60
    // already goes to the race search.
    if ((Turn == 1 && 5 * pieceCount < whiteDistance) ||
        (Turn == 0 && 5 * pieceCount < blackDistance)) {
        result.Race = false;
        result.Depth = depth;
        result.Score = ContactSearch(result.Move, depth, &progress, context);
    } else {
        // With at most three target squares left to fill, the depth is at least 4: a request for 2
        // becomes 4, while 6 stays. result.Depth reports the depth used.
        if ((Turn == 1 && whiteLeft <= 3) || (Turn == 0 && blackLeft <= 3))
            depth = depth > 4 ? depth : 4;
        result.Race = true;
        result.Depth = depth;
        result.Score = RaceSearch(result.Move, depth, &progress, context);
    }
    // A stopped search may not have compared all moves, so its move is dropped; the score and the
    // counts stay.
    if (LiteralStopRequested) {
        result.Move = NullMove;
        result.Stopped = true;
    }
    result.Nodes = context.Nodes;
    result.Pumps = context.Pumps;
    return result;
}

TMove LiteralPosition::FindBestMove(std::int32_t depth, const TProgressReport& progress,
                                    const TPumpProc& pump, const TDrawProc& draw) const {
    return Search(depth, progress, pump, draw).Move;
}

// Counts the sequences of exactly `depth` moves. No winner is looked for, so play goes on past a
// won position; a position without moves adds 0.
std::uint64_t LiteralPerft(const LiteralPosition& pos, int depth) {
    if (depth <= 0) return 1;
    TMoveNode* list = pos.GenerateMoves();
    LiteralPosition* child = NewScratch();
    child->Assign(pos);
    // One toggle serves every move below, since neither MakeMove nor MovePiece changes the turn.
    child->SetTurn(TurnToggle);
    std::uint64_t leaves = 0;
    for (const TMoveNode* e = list; e != nullptr; e = e->Next) {
        child->MakeMove(e->Move);
        leaves += LiteralPerft(*child, depth - 1);
        child->MovePiece(e->Move.To, e->Move.From);
    }
    LiteralPosition::FreeMoves(list);
    DisposeScratch(child);
    return leaves;
}

}  // namespace pinarki::oracle
