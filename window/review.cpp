// The review of a game: the board shows the position after an earlier half-move, read-only,
// until the player comes back to the present. The game itself, its history lines and the kept
// game do not change meanwhile.
#include <QTimer>

#include "jumppath.h"
#include "mframe.h"
#include "texts.h"

namespace pinarki {

TPosition TForm1::ShownPosition() const {
    if (animStep_ >= 0) {
        TPosition shown = animBefore_;
        const TJumpPath path = JumpPath(animBefore_, animMove_);
        if (animStep_ < path.Length)
            shown.MakeMove({animMove_.From, SquareOf(path.Squares[std::size_t(animStep_)])});
        return shown;
    }
    return reviewPly_ ? game_.PositionAt(*reviewPly_) : GamePosition;
}

void TForm1::Animate(const TPosition& before, TMove move) {
    if (!animation_) return;
    if (animTimer_ == nullptr) {
        animTimer_ = new QTimer(this);
        connect(animTimer_, &QTimer::timeout, this, &TForm1::AnimationTick);
    }
    animBefore_ = before;
    animMove_ = move;
    animStep_ = 0;
    animTimer_->start(AnimationStepMs);
}

void TForm1::AnimationTick() {
    // The last square shown is the destination: then the game's own position again.
    if (++animStep_ >= JumpPath(animBefore_, animMove_).Length) {
        animStep_ = -1;
        animTimer_->stop();
    }
    DrawGrid->repaint();
}

bool TForm1::GameOver() const {
    return GamePosition.Winner() != NoWinner || game_.Outcome().Over();
}

void TForm1::ReviewAt(std::size_t ply) {
    if (thinking_) return;
    const std::size_t played = game_.PlayedCount();
    if (ply >= played && !GameOver()) return EndReview();
    reviewPly_ = std::min(ply, played);
    PieceSelected = false;
    ShowReview();
}

void TForm1::EndReview() {
    // A finished game has no present to play on: it stays under review.
    if (!reviewPly_ || thinking_ || GameOver()) return;
    reviewPly_.reset();
    HistoryListBox->setCurrentRow(-1);
    HistoryListBox->clearSelection();
    ShowTurn();
    DrawGrid->repaint();
    emit GameChanged();
}

void TForm1::ReviewBack() {
    const std::size_t ply = ShownPly();
    if (ply > 0) ReviewAt(ply - 1);
}

void TForm1::ReviewForward() {
    if (reviewPly_) ReviewAt(*reviewPly_ + 1);
}

void TForm1::ReviewStart() {
    if (game_.PlayedCount() > 0) ReviewAt(0);
}

void TForm1::HistoryLineClicked(int row) {
    if (row < 0) return;
    // Line n holds half-moves 2n+1 and 2n+2 (counted as if white had begun).
    const std::size_t lineEnd = std::size_t(2 * (row + 1) - historyShift_);
    ReviewAt(std::min(lineEnd, game_.PlayedCount()));
}

void TForm1::ShowReview() {
    SetLabel(TurnLabel, GameOver() && ShownPly() == game_.PlayedCount()
                            ? texts::ReviewFinished
                            : texts::Review.arg(ShownPly()).arg(game_.PlayedCount()));
    // The line of the half-move shown stands out; none before the first.
    const std::size_t ply = ShownPly();
    if (ply == 0)
        HistoryListBox->setCurrentRow(-1);
    else
        HistoryListBox->setCurrentRow(int((ply - 1 + std::size_t(historyShift_)) / 2));
    DrawGrid->repaint();
    emit GameChanged();
}

}  // namespace pinarki
