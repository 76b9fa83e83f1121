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
    return IsReviewing() ? controller_.ShownPosition() : GamePosition;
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
    return GamePosition.Winner() != NoWinner || controller_.Over();
}

void TForm1::ReviewAt(std::size_t ply) {
    if (thinking_) return;
    if (ply >= controller_.Game().PlayedCount() && !GameOver()) return EndReview();
    controller_.ReviewAt(ply);
    PieceSelected = false;
    ShowReview();
}

void TForm1::EndReview() {
    if (!IsReviewing() || thinking_) return;
    controller_.EndReview();
    // A finished game has no present to play on: its review goes to its last position.
    if (IsReviewing()) return ShowReview();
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
    if (IsReviewing()) ReviewAt(ShownPly() + 1);
}

void TForm1::ReviewStart() {
    if (controller_.Game().PlayedCount() > 0) ReviewAt(0);
}

void TForm1::HistoryLineClicked(int row) {
    if (row >= 0) ReviewAt(controller_.PlyAtLineEnd(std::size_t(row)));
}

void TForm1::ShowReview() {
    const std::size_t played = controller_.Game().PlayedCount();
    SetLabel(TurnLabel, GameOver() && ShownPly() == played
                            ? texts::ReviewFinished
                            : texts::Review.arg(ShownPly()).arg(played));
    // The line of the half-move shown stands out; none before the first.
    const std::optional<std::size_t> line = controller_.ShownLine();
    HistoryListBox->setCurrentRow(line ? int(*line) : -1);
    DrawGrid->repaint();
    emit GameChanged();
}

}  // namespace pinarki
