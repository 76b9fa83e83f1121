/*
 * Copies a position cell by cell between the two engines' forms, the starting layout beside the
 * current board.
 */
#include "convert.h"

namespace pinarki::oracle {

void CopyToLiteral(const TPosition& from, LiteralPosition& to) {
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            to.Board[f][r] = from.GetCell(f, r);
            to.StartBoard[f][r] = from.GetStartCell(f, r);
        }
    }
    to.Turn = from.GetTurn();
    to.HomeRule = from.HomeRuleInForce();
}

std::unique_ptr<LiteralPosition> ToLiteral(const TPosition& from) {
    // LiteralPosition cannot be copied or moved, hence the pointer; creating one also clears the
    // literal engine's stop request.
    auto to = std::make_unique<LiteralPosition>();
    CopyToLiteral(from, *to);
    return to;
}

TPosition ToPosition(const LiteralPosition& from) {
    TLayout layout{};
    for (int f = 0; f <= 7; ++f)
        for (int r = 1; r <= 8; ++r) layout[SquareIndex(f, r)] = from.StartBoard[f][r];
    TPosition to;
    to.LoadStartLayout(layout);
    // Written after the layout, so the current cells stand whatever loading it put on the board.
    for (int f = 0; f <= 7; ++f)
        for (int r = 1; r <= 8; ++r) to.SetCell(f, r, from.Board[f][r]);
    to.SetTurn(from.Turn);
    to.SetHomeRule(from.HomeRule);
    return to;
}

}  // namespace pinarki::oracle
