// TPosition: one game position (the board, the starting layout of the game in progress and the
// side to move) with its primitive operations, the rules of movement and the test for a winner.
// The evaluations and the computer player take a position as their argument (player/).
#pragma once

#include <cstdint>

#include "movelist.h"
#include "types.h"

namespace pinarki {

class TPosition {
  public:
    // A new position: white to move and 0 in every cell of both boards. Creating a position
    // also clears a pending stop request.
    TPosition();
    TPosition(const TPosition&) = default;
    TPosition& operator=(const TPosition&) = default;

    // --- The board (position.cpp) ---
    TCell GetCell(int file, int rank) const {
        const Bitboard b = SquareBB(SquareIndex(file, rank));
        return (white_ & b) ? CellWhite : (black_ & b) ? CellBlack : CellEmpty;
    }
    TCell GetStartCell(int file, int rank) const {
        const Bitboard b = SquareBB(SquareIndex(file, rank));
        return (startWhite_ & b) ? CellWhite : (startBlack_ & b) ? CellBlack : CellEmpty;
    }
    std::uint8_t GetTurn() const { return turn_; }
    // TurnToggle passes the turn; any other value is stored as it is.
    void SetTurn(std::uint8_t value) {
        turn_ = value == TurnToggle ? std::uint8_t(turn_ == 1 ? 0 : 1) : value;
    }
    void Assign(const TPosition& source) { *this = source; }
    // Takes a layout as the starting layout of the game; the board does not change.
    void LoadStartLayout(const TLayout& layout);
    // The board takes the starting layout; the side to move does not change.
    void ResetToStart() {
        white_ = startWhite_;
        black_ = startBlack_;
    }
    // Sets one cell of the board (for composing positions; the game never does this).
    void SetCell(int file, int rank, TCell cell);

    // The mover must hold a piece, the destination must be empty and differ from it.
    void MovePiece(std::uint8_t fromFile, std::uint8_t fromRank, std::uint8_t toFile,
                   std::uint8_t toRank) {
        MoveBits(SquareIndex(fromFile, fromRank), SquareIndex(toFile, toRank));
    }
    void MovePiece(TSquare from, TSquare to) { MoveBits(IndexOf(from), IndexOf(to)); }
    void MakeMove(TMove move) { MoveBits(IndexOf(move.From), IndexOf(move.To)); }

    // --- Moves (movegen.cpp) ---
    // Every legal move of the side to move, head first.
    TMoveList GenerateMoves() const;
    void GenerateMoves(TMoveList& list) const;
    bool IsLegalMove(std::uint8_t fromFile, std::uint8_t fromRank, std::uint8_t toFile,
                     std::uint8_t toRank) const;
    bool IsLegalMove(TSquare from, TSquare to) const;
    bool IsLegalMove(TMove move) const;

    // --- Game end ---
    // CellWhite or CellBlack when that side has filled its target, NoWinner otherwise; white
    // takes precedence when both have. Under the home rule, once the opening is over, a side has
    // also won when every square of its target holds a piece, the enemy's counting for it, and
    // one at least its own.
    std::uint8_t Winner() const {
        if (HomeRuleInForce()) return HomeRuleWinner();
        const bool whiteShort = (white_ & whiteTarget_) != whiteTarget_;
        const bool blackShort = (black_ & blackTarget_) != blackTarget_;
        return whiteShort ? (blackShort ? NoWinner : CellBlack) : CellWhite;
    }
    // The home rule is part of the position, so that every search and every winner test that
    // is handed the position plays under it. The position string does not carry it.
    bool HomeRule() const { return homeRule_; }
    void SetHomeRule(bool on) { homeRule_ = on; }
    // Whether the game is still in its opening (fewer than HomeRuleFromPly half-moves played),
    // where the home rule decides nothing yet: a side must have had time to leave home before
    // the enemy pieces still there count for the other. The game sets it for each of its
    // positions; a lone position is past the opening. A search keeps its root's for the whole
    // tree.
    bool InOpening() const { return opening_; }
    void SetInOpening(bool on) { opening_ = on; }
    // The home rule decides this position's game: chosen, and the opening over.
    bool HomeRuleInForce() const { return homeRule_ && !opening_; }
    // The board is its layout's start, whichever side is to move.
    bool AtStart() const { return white_ == startWhite_ && black_ == startBlack_; }
    // The same board, side to move and layout (the rule in force aside): what repeats in a game.
    bool SameBoard(const TPosition& other) const {
        return white_ == other.white_ && black_ == other.black_ && turn_ == other.turn_ &&
               startWhite_ == other.startWhite_ && startBlack_ == other.startBlack_;
    }

    // --- Bitboard access for the engine ---
    Bitboard Pieces(std::uint8_t side) const { return side == CellWhite ? white_ : black_; }
    Bitboard Occupied() const { return white_ | black_; }
    Bitboard StartArea(std::uint8_t side) const {
        return side == CellWhite ? startWhite_ : startBlack_;
    }
    // The squares the winner test looks at for a side's target (the other side's starting area,
    // as far as it has the shape of both layouts).
    Bitboard Target(std::uint8_t side) const {
        return side == CellWhite ? whiteTarget_ : blackTarget_;
    }
    void MoveBits(int from, int to) {
        const Bitboard m = SquareBB(from) | SquareBB(to);
        if (white_ & SquareBB(from))
            white_ ^= m;
        else
            black_ ^= m;
    }

    // The same board, side to move, layout and rule. Whether the game is still in its opening
    // is left out: it is the game's count of half-moves, not something on the board.
    friend bool operator==(const TPosition& a, const TPosition& b) {
        return a.SameBoard(b) && a.homeRule_ == b.homeRule_;
    }

  private:
    std::uint8_t HomeRuleWinner() const {
        const Bitboard occupied = white_ | black_;
        const bool whiteWins = (whiteTarget_ & ~occupied) == 0 && (whiteTarget_ & white_) != 0;
        const bool blackWins = (blackTarget_ & ~occupied) == 0 && (blackTarget_ & black_) != 0;
        return whiteWins ? CellWhite : blackWins ? CellBlack : NoWinner;
    }

    Bitboard white_ = 0;
    Bitboard black_ = ~Bitboard{0};
    Bitboard startWhite_ = 0;
    Bitboard startBlack_ = ~Bitboard{0};
    Bitboard whiteTarget_ = 0;  // visited by the winner test's pass over black's area
    Bitboard blackTarget_ = 0;  // visited by the pass over white's area
    std::uint8_t turn_ = CellWhite;
    bool homeRule_ = false;
    bool opening_ = false;
};

}  // namespace pinarki
