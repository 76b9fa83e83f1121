// The computer's turn in the window: the search for the controller's request on a thread of its
// own, with the window locked and the progress shown, the move or the hint it brings, "X" and
// "move now".
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <memory>

#include "mframe.h"

namespace pinarki {

// --- The computer's move -------------------------------------------------------------------------

void TForm1::SetGameControlsEnabled(bool enabled) {
    CompMoveButton->setEnabled(enabled);
    DrawGrid->setEnabled(enabled);
    Start1->setEnabled(enabled);
    Start2->setEnabled(enabled);
    Rotate->setEnabled(enabled);
    DepthComboBox->setEnabled(enabled);
    emit GameChanged();
}

TMove TForm1::Think(const TThinkRequest& request) {
    thinking_ = true;
    // Disabling the control that holds the focus would pass it down the tab chain to the
    // history, which then draws its first line as if it were chosen. The window keeps the focus
    // itself while the computer thinks, and it goes back where it was afterwards.
    const QPointer<QWidget> focused = focusWidget();
    if (focused != nullptr) setFocus(Qt::OtherFocusReason);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    SetGameControlsEnabled(false);
    BreakButton->setEnabled(true);
    // A fixed entry is that many plies; "Auto" (0) is the thinking time.
    const int entry = request.Player.Depth;
    // The search runs on a thread of its own; the window's thread goes on with its events (the
    // board repaints, "X" and the close box answer) until the move arrives by a queued call. The
    // progress comes the same way, in order, before it.
    const TProgressProc progress = [this, entry](std::int32_t done, std::int32_t total) {
        QMetaObject::invokeMethod(
            this, [this, entry, done, total] { ShowThinkProgress(entry, done, total); },
            Qt::QueuedConnection);
    };
    QEventLoop waiting;
    TMove result = NullMove;
    bool answered = false;
    const std::unique_ptr<QThread> search(QThread::create([&, entry] {
        result = computer_.Think(request.Position, entry, progress, relay_.Pump(), &noise_,
                                 request.Earlier);
        relay_.Finished();
        QMetaObject::invokeMethod(
            &waiting,
            [&answered, &waiting] {
                answered = true;
                waiting.quit();
            },
            Qt::QueuedConnection);
    }));
    relay_.Begin();
    search->start();
    // The player's next event comes after the search has started, never before it.
    relay_.WaitStarted(this);
    waiting_ = &waiting;
    waiting.exec();
    waiting_ = nullptr;
    // Left before the move came ("X", the close box, the program quitting): the search is stopped,
    // and nothing more is processed until it has unwound.
    if (!answered) relay_.Stop();
    search->wait();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);

    SetGameControlsEnabled(true);
    if (focused != nullptr && focused->isEnabled()) {
        focused->setFocus(Qt::OtherFocusReason);
    } else if (BreakButton->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    BreakButton->setEnabled(false);
    ProgressBar->setValue(0);
    QGuiApplication::restoreOverrideCursor();
    thinking_ = false;
    return closeRequested_ ? TMove{{0, 0}, {0, 0}} : result;
}

void TForm1::ShowThinkProgress(std::int32_t entry, std::int32_t done, std::int32_t total) {
    if (entry != 0) {
        ShowProgress(done, total);
    } else {
        // The share of the thinking time; full when the move is found.
        ProgressBar->setValue(done);
        if (done == total) ProgressBar->repaint();
    }
}

TComputerPlayer TForm1::ComputerSettings() const {
    return {computer_.Strong(), DepthComboBox->currentIndex(), computer_.Seconds()};
}

void TForm1::CompMoveButtonClick() {
    // One search at a time: the pump can deliver events, never a second turn. A review of a
    // game in progress ends for it; a finished game has no turn, its review goes to its end.
    if (thinking_) return;
    EndReview();
    if (GameOver()) return;
    FollowBoard();
    controller_.SetComputer(ComputerSettings());
    // The thinker answers through the controller (Told).
    controller_.RequestMove();
}

void TForm1::ShowHint() {
    if (thinking_ || GameOver()) return;
    EndReview();
    FollowBoard();
    controller_.SetComputer(ComputerSettings());
    controller_.RequestHint();
}

void TForm1::Told(TGameController::TEvent event) {
    using TEvent = TGameController::TEvent;
    if (event == TEvent::ThinkStarted) thinkPurpose_ = *controller_.ThinkingFor();
    if (event == TEvent::ComputerMoved || event == TEvent::Finished) {
        ShowPlayed();
        DrawGrid->repaint();
    }
    if (event == TEvent::ThinkEnded) ThinkEnded();
}

void TForm1::ThinkEnded() {
    DrawGrid->repaint();
    emit GameChanged();
    if (closeRequested_) {
        // The window was closed during the search: the search has unwound, nothing more is shown
        // and the window now really closes.
        close();
        return;
    }
    // A game the computer's move has ended was filed as the move was played; it is announced.
    if (thinkPurpose_ == TThinkPurpose::Move && GameOver()) CheckGameOver();
}

void TForm1::TWindowThinker::Start(const TThinkRequest& request) {
    const TMove move = form_.Think(request);
    form_.controller_.TakeAnswer(request.Id, move);
}

void TForm1::TWindowThinker::Stop() {
    form_.StopSearch();
}

void TForm1::TWindowThinker::MoveNow() {
    form_.computer_.MoveNow();
}

void TForm1::TWindowArchive::Finished(const TGameRecord&, TGameOutcome) {
    // Written away before anything else: the kept game then has nothing left to set aside.
    emit form_.GameFinished();
}

std::optional<TMove> TForm1::ShownHint() const {
    // The marks belong to the position they were found for, and go once a piece is picked.
    if (PieceSelected || !(controller_.Position() == GamePosition)) return std::nullopt;
    return controller_.Hint();
}

void TForm1::ShowProgress(std::int32_t done, std::int32_t total) {
    if (total > 0) ProgressBar->setValue(done * 100 / total);
    RootMoveCount = total;
}

void TForm1::BreakButtonClick() {
    StopSearch();
}

void TForm1::StopSearch() {
    relay_.Stop();
    if (waiting_ != nullptr) waiting_->quit();
}

void TForm1::MoveNowClick() {
    if (thinking_) computer_.MoveNow();
}

}  // namespace pinarki
