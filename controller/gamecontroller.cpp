#include "gamecontroller.h"

#include <algorithm>

#include "notation.h"
#include "reach.h"

namespace pinarki {

namespace {

bool OverAt(const TGame& game) {
    return game.Outcome().Over() || game.Position().Winner() != NoWinner;
}

}  // namespace

TGameController::TGameController() = default;

bool TGameController::Over() const {
    return OverAt(game_);
}

void TGameController::Reset(const TGame& game) {
    game_ = game;
    hint_.reset();
    reviewPly_.reset();
}

bool TGameController::NewGame(TLayoutKind layout) {
    if (Thinking()) return false;
    TGame game = game_;
    game.Reset(LayoutTable(layout));
    Reset(game);
    return true;
}

bool TGameController::NewGame(const TPosition& start) {
    if (Thinking()) return false;
    Reset(TGame(start, game_.Rules()));
    return true;
}

// --- Who plays -----------------------------------------------------------------------------------

void TGameController::ChooseLevel(std::size_t index) {
    if (index < Levels.size()) computer_ = computer_.At(Levels[index]);
}

std::optional<std::size_t> TGameController::Level() const {
    for (std::size_t i = 0; i < Levels.size(); ++i)
        if (computer_.Matches(Levels[i])) return i;
    return std::nullopt;
}

// --- Moves ---------------------------------------------------------------------------------------

bool TGameController::Played(TMove move) {
    if (!game_.Play(move)) return false;
    hint_.reset();
    reviewPly_.reset();
    if (!Over()) return false;
    // Filed now, before anything else sees the game that has just ended.
    if (archive_ != nullptr) archive_->Finished(game_.Record(), game_.Outcome());
    return true;
}

THandMove TGameController::PlayByHand(TMove move) {
    if (Thinking() || Reviewing() || Over()) return THandMove::Refused;
    if (!Position().IsLegalMove(move)) return THandMove::Illegal;
    const std::uint8_t side = SideToMove();
    if (Played(move)) return THandMove::Finished;
    personSide_ = side;
    return THandMove::Played;
}

bool TGameController::RequestMove() {
    if (Thinking()) return false;
    // A finished game has no turn: the board goes to its end, as End takes it.
    if (Over()) {
        EndReview();
        return false;
    }
    EndReview();
    return Ask(TThinkPurpose::Move);
}

bool TGameController::RequestHint() {
    if (!CanHint()) return false;
    EndReview();
    hint_.reset();
    return Ask(TThinkPurpose::Hint);
}

std::optional<TMove> TGameController::Hint() const {
    if (!hint_ || Reviewing() || !(hint_->Position == Position())) return std::nullopt;
    return hint_->Move;
}

bool TGameController::Ask(TThinkPurpose purpose) {
    if (thinker_ == nullptr || Thinking()) return false;
    thinking_ = TThink{++lastId_, purpose};
    Tell(TEvent::ThinkStarted);
    TThinkRequest request;
    request.Id = thinking_->Id;
    request.Purpose = purpose;
    request.Position = Position();
    const auto earlier = game_.EarlierPositions();
    request.Earlier.assign(earlier.begin(), earlier.end());
    request.Player = computer_;
    // The answer may come back before Start returns.
    thinker_->Start(request);
    return true;
}

void TGameController::Stop() {
    if (Thinking() && thinker_ != nullptr) thinker_->Stop();
}

void TGameController::MoveNow() {
    if (Thinking() && thinker_ != nullptr) thinker_->MoveNow();
}

std::optional<TThinkPurpose> TGameController::ThinkingFor() const {
    if (!thinking_) return std::nullopt;
    return thinking_->Purpose;
}

void TGameController::TakeAnswer(std::uint64_t id, TMove move) {
    if (!thinking_ || thinking_->Id != id) return;
    const TThinkPurpose purpose = thinking_->Purpose;
    thinking_.reset();
    const bool found = !move.IsNull() && Position().IsLegalMove(move);
    if (found && purpose == TThinkPurpose::Move) {
        Tell(Played(move) ? TEvent::Finished : TEvent::ComputerMoved);
    } else if (found) {
        hint_ = THint{Position(), move};
        Tell(TEvent::HintFound);
    }
    Tell(TEvent::ThinkEnded);
}

bool TGameController::TakeBack() {
    if (Thinking() || !game_.TakeBack()) return false;
    // With the computer answering, its answer and the person's move go back together, back to
    // the person's turn; it answers again only when the person moves.
    if (autoReply_ && ComputersTurn()) game_.TakeBack();
    reviewPly_.reset();
    return true;
}

bool TGameController::Replay() {
    if (Thinking() || !game_.Replay()) return false;
    if (autoReply_ && ComputersTurn()) game_.Replay();
    reviewPly_.reset();
    return true;
}

// --- Records and positions -----------------------------------------------------------------------

TGameController::TPrepared TGameController::Prepare(const TGameRecord& record) {
    TPrepared prepared{TGame(record.Start, record.Rules), {}};
    for (const TMove move : record.Moves)
        if (!prepared.Game.Play(move)) break;
    // A game nobody can go on with would leave the computer's turn silently doing nothing.
    if (!OverAt(prepared.Game) && prepared.Game.Position().GenerateMoves().size() == 0)
        prepared.Refusal.Kind = TRefusalKind::NoMoveToPlay;
    return prepared;
}

TGameController::TPrepared TGameController::PreparePaste(std::string_view text) const {
    const TParsedPosition parsed = ParsePosition(text);
    if (!parsed.Position) {
        TPrepared refused{game_, {}};
        refused.Refusal.Kind = TRefusalKind::BadPosition;
        refused.Refusal.Position = parsed.Kind;
        refused.Refusal.Rank = parsed.Rank;
        return refused;
    }
    // There is no place for a finished game here: a won position cannot be played on.
    TPosition pasted = *parsed.Position;
    pasted.SetHomeRule(game_.Rules().HomeRule);
    if (pasted.Winner() != NoWinner) {
        TPrepared refused{game_, {}};
        refused.Refusal.Kind = TRefusalKind::AlreadyOver;
        return refused;
    }
    return Prepare({pasted, {}, game_.Rules()});
}

bool TGameController::SetUp(const TGame& game) {
    if (Thinking()) return false;
    Reset(game);
    // A finished game is looked at, not announced again.
    if (Over()) reviewPly_ = game_.PlayedCount();
    return true;
}

// --- Review --------------------------------------------------------------------------------------

void TGameController::ReviewAt(std::size_t ply) {
    if (Thinking()) return;
    const std::size_t played = game_.PlayedCount();
    if (ply >= played && !Over()) return EndReview();
    reviewPly_ = std::min(ply, played);
}

void TGameController::EndReview() {
    if (!reviewPly_ || Thinking()) return;
    // A finished game has no present to play on: its review ends at its last position.
    if (Over())
        reviewPly_ = game_.PlayedCount();
    else
        reviewPly_.reset();
}

void TGameController::ReviewBack() {
    const std::size_t ply = ShownPly();
    if (ply > 0) ReviewAt(ply - 1);
}

void TGameController::ReviewForward() {
    if (reviewPly_) ReviewAt(*reviewPly_ + 1);
}

void TGameController::ReviewStart() {
    if (game_.PlayedCount() > 0) ReviewAt(0);
}

std::optional<std::size_t> TGameController::ShownLine() const {
    const std::size_t ply = ShownPly();
    if (ply == 0) return std::nullopt;
    // Counted as if white had begun: a game that black began has one half-move less in line 0.
    const std::size_t shift = game_.Start().GetTurn() == CellWhite ? 0 : 1;
    return (ply - 1 + shift) / 2;
}

std::size_t TGameController::PlyAtLineEnd(std::size_t line) const {
    // Line n holds half-moves 2n+1 and 2n+2 (counted as if white had begun).
    const std::size_t shift = game_.Start().GetTurn() == CellWhite ? 0 : 1;
    return std::min(2 * (line + 1) - shift, game_.PlayedCount());
}

// --- What the board marks ------------------------------------------------------------------------

Bitboard TGameController::Reachable(TSquare from) const {
    if (Thinking() || Reviewing()) return 0;
    return ReachableSquares(Position(), from);
}

std::optional<TMove> TGameController::ShownLastMove() const {
    const std::size_t ply = ShownPly();
    if (ply == 0) return std::nullopt;
    return game_.Played()[ply - 1];
}

TJumpPath TGameController::ShownLastPath() const {
    const std::size_t ply = ShownPly();
    if (ply == 0) return {};
    return JumpPath(game_.PositionAt(ply - 1), game_.Played()[ply - 1]);
}

}  // namespace pinarki
