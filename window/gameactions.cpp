#include "gameactions.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

#include "finishedgames.h"
#include "levelmenu.h"
#include "mframe.h"
#include "notation.h"
#include "problemtexts.h"
#include "recordfiles.h"
#include "rulesdialog.h"
#include "settings.h"
#include "texts.h"
#include "windowscale.h"

namespace pinarki {

namespace {

const QString RecordSuffix = QStringLiteral("pinarki");

}  // namespace

TGameActions::TGameActions(TForm1* form) : QObject(form), form_(form) {
    NewRectangles = Add(texts::NewRectangles, {QKeySequence(Qt::CTRL | Qt::Key_N)});
    NewTriangles = Add(texts::NewTriangles, {QKeySequence(Qt::CTRL | Qt::Key_T)});
    TakeBack = Add(texts::TakeBack, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    Replay = Add(texts::Replay, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                 QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Hint = Add(texts::Hint, {QKeySequence(Qt::CTRL | Qt::Key_H)});
    MoveNow = Add(texts::MoveNow, {QKeySequence(Qt::CTRL | Qt::Key_M)});
    AutoReply = Add(texts::AutoReply, {}, true);
    StrongPlay = Add(texts::StrongPlay, {}, true);
    ShowMoves = Add(texts::ShowMoves, {}, true);
    ShowLastMove = Add(texts::ShowLastMove, {}, true);
    Animation = Add(texts::Animation, {}, true);
    PickAnother = Add(texts::PickAnother, {}, true);
    HomeRule = Add(texts::HomeRule, {}, true);
    DrawByRepetition = Add(texts::DrawByRepetition, {}, true);
    Save = Add(texts::SaveGameItem, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    Open = Add(texts::OpenGameItem, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    Resume = Add(texts::ResumeGame, {QKeySequence(Qt::CTRL | Qt::Key_R)});
    LastGame = Add(texts::LastGame, {QKeySequence(Qt::CTRL | Qt::Key_L)});
    ReviewBack = Add(texts::ReviewBack, {QKeySequence(Qt::ALT | Qt::Key_Left)});
    ReviewForward = Add(texts::ReviewForward, {QKeySequence(Qt::ALT | Qt::Key_Right)});
    // Home and End move the board's cursor; they step through the game on the history list.
    ReviewStart = Add(texts::ReviewStart, {QKeySequence(Qt::ALT | Qt::Key_Home)});
    ReviewEnd = Add(texts::ReviewEnd, {QKeySequence(Qt::ALT | Qt::Key_End)});
    for (const auto& [key, slot] : {std::pair{Qt::Key_Home, &TForm1::ReviewStart},
                                    std::pair{Qt::Key_End, &TForm1::EndReview}}) {
        auto* onList = new QAction(this);
        onList->setShortcut(QKeySequence(key));
        onList->setShortcutContext(Qt::WidgetShortcut);
        form->HistoryListBox->addAction(onList);
        connect(onList, &QAction::triggered, form, slot);
    }
    Copy = Add(texts::CopyPosition, {QKeySequence(Qt::CTRL | Qt::Key_C)});
    Paste = Add(texts::PastePosition, {QKeySequence(Qt::CTRL | Qt::Key_V)});
    Rules = Add(texts::Rules, {QKeySequence(Qt::Key_F1)});
    Quit = Add(texts::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    menu_ = new QMenu(form);
    menu_->addActions({NewRectangles, NewTriangles});
    menu_->addSeparator();
    menu_->addActions({TakeBack, Replay, Hint});
    menu_->addSeparator();
    menu_->addAction(MoveNow);
    ThinkingTime = menu_->addMenu(texts::ThinkingTime);
    auto* times = new QActionGroup(this);
    for (const std::int32_t seconds : TComputerThinker::Choices) {
        QAction* choice = ThinkingTime->addAction(texts::Seconds.arg(seconds));
        choice->setCheckable(true);
        choice->setData(seconds);
        choice->setChecked(seconds == form_->Computer().Seconds());
        times->addAction(choice);
        ThinkingTimes << choice;
    }
    Levels = new TLevelMenu(form, this, menu_);
    menu_->addSeparator();
    menu_->addActions({AutoReply, StrongPlay, ShowMoves, ShowLastMove, Animation, PickAnother});
    ScaleMenu = menu_->addMenu(texts::Scale);
    auto* scales = new QActionGroup(this);
    for (const int percent : TWindowScale::Choices) {
        QAction* choice = ScaleMenu->addAction(texts::Percent.arg(percent));
        choice->setCheckable(true);
        choice->setData(percent);
        choice->setChecked(percent == form_->Scale().Percent());
        scales->addAction(choice);
        Scales << choice;
    }
    menu_->addSeparator();
    menu_->addActions({HomeRule, DrawByRepetition});
    menu_->addSeparator();
    menu_->addActions({Save, Open, Resume, LastGame});
    menu_->addSeparator();
    menu_->addActions({Copy, Paste});
    menu_->addSeparator();
    menu_->addActions({Rules, Quit});

    connect(NewRectangles, &QAction::triggered, form, &TForm1::Start1Click);
    connect(NewTriangles, &QAction::triggered, form, &TForm1::Start2Click);
    connect(TakeBack, &QAction::triggered, this, &TGameActions::TakeBackMove);
    connect(Replay, &QAction::triggered, this, &TGameActions::ReplayMove);
    connect(Hint, &QAction::triggered, form, &TForm1::ShowHint);
    connect(MoveNow, &QAction::triggered, form, &TForm1::MoveNowClick);
    connect(times, &QActionGroup::triggered, this, &TGameActions::ThinkingTimeChosen);
    connect(scales, &QActionGroup::triggered, this, &TGameActions::ScaleChosen);
    connect(Save, &QAction::triggered, this, &TGameActions::SaveGame);
    connect(Open, &QAction::triggered, this, &TGameActions::OpenGame);
    connect(Resume, &QAction::triggered, this, &TGameActions::ResumeGame);
    connect(LastGame, &QAction::triggered, this, &TGameActions::OpenLastGame);
    connect(ReviewBack, &QAction::triggered, form, &TForm1::ReviewBack);
    connect(ReviewForward, &QAction::triggered, form, &TForm1::ReviewForward);
    connect(ReviewStart, &QAction::triggered, form, &TForm1::ReviewStart);
    connect(ReviewEnd, &QAction::triggered, form, &TForm1::EndReview);
    connect(Copy, &QAction::triggered, this, &TGameActions::CopyPosition);
    connect(Paste, &QAction::triggered, this, &TGameActions::PastePosition);
    connect(Rules, &QAction::triggered, this, &TGameActions::ShowRules);
    connect(Quit, &QAction::triggered, form, &QWidget::close);
    connect(ShowMoves, &QAction::toggled, this, &TGameActions::MarksToggled);
    connect(ShowLastMove, &QAction::toggled, this, &TGameActions::MarksToggled);
    connect(HomeRule, &QAction::toggled, this, &TGameActions::HouseRulesToggled);
    connect(DrawByRepetition, &QAction::toggled, this, &TGameActions::HouseRulesToggled);
    connect(AutoReply, &QAction::toggled, this, [this](bool on) {
        if (storage_) TSettings().SetAutoReply(on);
    });
    connect(Animation, &QAction::toggled, this, [this](bool on) {
        form_->SetAnimation(on);
        if (storage_) TSettings().SetAnimation(on);
    });
    connect(PickAnother, &QAction::toggled, this, [this](bool on) {
        form_->SetPickAnother(on);
        if (storage_) TSettings().SetPickAnother(on);
    });
    connect(StrongPlay, &QAction::toggled, this, [this](bool on) {
        form_->Computer().SetStrong(on);
        if (storage_) TSettings().SetStrongPlay(on);
    });
    connect(form, &TForm1::GameChanged, this, &TGameActions::Update);
    connect(form, &TForm1::GameChanged, this, &TGameActions::KeepGame);
    connect(form, &TForm1::GameFinished, this, &TGameActions::KeepFinishedGame);
    connect(form, &TForm1::PlayedByHand, this, &TGameActions::AnswerByItself);

    // The right button on the board and on the history opens the menu.
    for (QWidget* widget : std::initializer_list<QWidget*>{form->DrawGrid, form->HistoryListBox}) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this,
                [this, widget](const QPoint& at) { PopUp(widget, at); });
    }
    Update();
}

TGameActions::~TGameActions() = default;

QAction* TGameActions::Add(const QString& text, const QList<QKeySequence>& keys, bool checkable) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setCheckable(checkable);
    // The shortcuts work anywhere in the main window.
    action->setShortcutContext(Qt::WindowShortcut);
    form_->addAction(action);
    return action;
}

void TGameActions::PopUp(QWidget* widget, const QPoint& at) {
    Update();
    // The list reports the point in its viewport's coordinates.
    QWidget* origin = widget == form_->HistoryListBox ? form_->HistoryListBox->viewport() : widget;
    menu_->popup(origin->mapToGlobal(at));
}

void TGameActions::Update() {
    const bool idle = !form_->IsThinking();
    const TGame& game = form_->GameHistory();
    TakeBack->setEnabled(idle && game.CanTakeBack());
    Replay->setEnabled(idle && game.CanReplay());
    Hint->setEnabled(idle && form_->GamePosition.Winner() == NoWinner);
    // Saving waits for the computer too: its dialog would hold the search up. The rules and the
    // player do not change under a running search.
    for (QAction* action :
         {NewRectangles, NewTriangles, Save, Open, Paste, HomeRule, DrawByRepetition, StrongPlay,
          LastGame, ReviewBack, ReviewForward, ReviewStart, ReviewEnd})
        action->setEnabled(idle);
    // Only a kept game other than the one on the board can be brought back.
    Resume->setEnabled(idle && storage_ && kept_.Exists() && !kept_.Holds(CurrentGame()));
    // Only the thinking time has a finished depth to play at any moment.
    MoveNow->setEnabled(!idle && form_->DepthComboBox->currentIndex() == 0);
}

// --- The player's storage
// -------------------------------------------------------------------------

void TGameActions::UseUserStorage() {
    storage_ = true;
    // Before anything reads the settings file: one that is not the program's own is kept aside.
    storageProblem_ = settingsGuard_.Check();
    // All read before any is set: setting one writes the items back to the settings, and
    // would write the ones not yet read as off.
    const TSettings settings;
    const bool autoReply = settings.AutoReply();
    const bool showMoves = settings.ShowMoves();
    const bool showLastMove = settings.ShowLastMove();
    const bool homeRule = settings.HomeRule();
    const bool drawByRepetition = settings.DrawByRepetition();
    const bool strongPlay = settings.StrongPlay();
    const bool animation = settings.Animation();
    const bool pickAnother = settings.PickAnother();
    const int scale = settings.Scale();
    AutoReply->setChecked(autoReply);
    ShowMoves->setChecked(showMoves);
    ShowLastMove->setChecked(showLastMove);
    HomeRule->setChecked(homeRule);
    DrawByRepetition->setChecked(drawByRepetition);
    StrongPlay->setChecked(strongPlay);
    Animation->setChecked(animation);
    PickAnother->setChecked(pickAnother);
    // Like the time: a scale not offered leaves the designed size.
    for (QAction* choice : Scales) {
        if (choice->data().toInt() != scale) continue;
        choice->setChecked(true);
        form_->SetScale(scale);
    }
    // A value that is not one of the choices (an old or edited file) leaves the default.
    const int seconds = settings.ThinkingSeconds();
    for (QAction* choice : ThinkingTimes) {
        if (choice->data().toInt() != seconds) continue;
        choice->setChecked(true);
        form_->Computer().SetSeconds(seconds);
    }
    Levels->UseUserStorage();
    // The board the window opens with is noted, not written: the kept game stays.
    KeepGame();
    Update();
}

TGameRecord TGameActions::CurrentGame() const {
    return form_->GameHistory().Record();
}

QString TGameActions::KeptGamePath() {
    return TKeptGame::Path();
}

void TGameActions::KeepGame() {
    if (!storage_) return;
    // A game that is over has been written into the games folder: nothing to come back to.
    const TGame& game = form_->GameHistory();
    const bool over = game.Outcome().Over() || form_->GamePosition.Winner() != NoWinner;
    const QString problem = kept_.Keep(CurrentGame(), over);
    // Said once, not after every move: the game goes on either way.
    if (!problem.isEmpty() && !keepFailedShown_) {
        keepFailedShown_ = true;
        ShowProblem(problem);
    }
    Update();
}

void TGameActions::KeepFinishedGame() {
    if (!storage_) return;
    const TFinishedGameFile file =
        WriteFinishedGame(FinishedGamesFolder(), CurrentGame(), QDateTime::currentDateTime());
    if (!file.Problem.isEmpty()) return ShowProblem(file.Problem);
    kept_.Forget();
}

void TGameActions::ReportStorage() {
    if (!storageProblem_.isEmpty()) ShowProblem(std::exchange(storageProblem_, QString()));
}

void TGameActions::ShowFirstNote() {
    if (!storage_) return;
    TSettings settings;
    if (settings.NoteShown()) return;
    settings.SetNoteShown(true);
    form_->MessageBoxes().Show(texts::FirstNote, texts::Title, TMessageButtons::Ok, form_);
}

void TGameActions::OfferKeptGame() {
    if (!storage_ || form_->IsThinking()) return;
    // A file that is no game has gone into the games folder; the box says why and where.
    const TKeptStart kept = kept_.LookAtStart();
    if (!kept.Problem.isEmpty()) ShowProblem(kept.Problem);
    if (!kept.Game) return Update();
    const TMessageAnswer answer = form_->MessageBoxes().Show(texts::OfferKeptGame, texts::Title,
                                                             TMessageButtons::YesNo, form_);
    // Closed unanswered (the program ended meanwhile): the game stays, to be offered again.
    if (closing_) return;
    if (answer == TMessageAnswer::Yes) return SetUpGame(*kept.Game);
    const QString problem = kept_.SetAside();
    if (!problem.isEmpty()) ShowProblem(problem);
    Update();
}

void TGameActions::WindowClosing() {
    closing_ = true;
    // The game is on disk already after every change; this catches anything not yet written.
    KeepGame();
}

void TGameActions::ResumeGame() {
    if (form_->IsThinking()) return;
    const QString path = KeptGamePath();
    if (!storage_ || !QFileInfo::exists(path)) {
        form_->MessageBoxes().Show(texts::NoInterruptedGame, texts::Attention, TMessageButtons::Ok,
                                   form_);
        return;
    }
    const TRecordFile file = ReadRecordFile(path);
    if (!file.Game) return ShowProblem(file.Problem);
    SetUpGame(*file.Game);
}

// --- Records
// --------------------------------------------------------------------------------------

void TGameActions::SaveGame() {
    if (form_->IsThinking()) return;
    QString path = dialogs_->SaveFileName(form_, texts::SaveGame, texts::RecordFilter, QString());
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + RecordSuffix;
    // The dialog asks nothing itself (whether it would depends on the suffix being typed); the
    // window asks once, for the name that is really written.
    if (QFileInfo::exists(path) &&
        form_->MessageBoxes().Show(texts::ReplaceFile.arg(QDir::toNativeSeparators(path)),
                                   texts::Warning, TMessageButtons::YesNo,
                                   form_) == TMessageAnswer::No)
        return;
    const QString problem = WriteRecordFile(path, CurrentGame());
    if (!problem.isEmpty()) ShowProblem(problem);
}

void TGameActions::OpenGame() {
    if (form_->IsThinking()) return;
    const QString path = dialogs_->OpenFileName(form_, texts::OpenGame, texts::RecordFilter);
    if (path.isEmpty()) return;
    const TRecordFile file = ReadRecordFile(path);
    if (!file.Game) return ShowProblem(file.Problem);
    SetUpGame(*file.Game);
}

void TGameActions::SetUpGame(const TGameRecord& game) {
    // The dialog or the box may have let the pump run; the game must still be idle.
    if (form_->IsThinking()) return;
    // A game nobody can go on with is refused, or ">>>" would silently do nothing.
    const TPosition position = ReplayRecord(game);
    if (position.Winner() == NoWinner && position.GenerateMoves().size() == 0)
        return ShowProblem(texts::NoMoveToPlay);
    if (form_->GetMoveCount() != 0 &&
        form_->MessageBoxes().Show(texts::AbandonGame, texts::Warning, TMessageButtons::YesNo,
                                   form_) == TMessageAnswer::No)
        return;
    // The game goes on under the rules it was played under; the items show them.
    {
        const QSignalBlocker blockHome(HomeRule), blockDraw(DrawByRepetition);
        HomeRule->setChecked(game.Rules.HomeRule);
        DrawByRepetition->setChecked(game.Rules.DrawByRepetition);
    }
    StoreRules();
    form_->SetHouseRules(game.Rules);
    // A finished game is looked at, not announced again.
    form_->SetUpGame(game.Start, game.Moves, false);
}

void TGameActions::OpenLastGame() {
    if (form_->IsThinking()) return;
    // The names sort by the time the games ended; the ones set aside unfinished are no results.
    const QDir folder(FinishedGamesFolder());
    QStringList names = folder.entryList({QStringLiteral("*.") + RecordSuffix}, QDir::Files,
                                         QDir::Name | QDir::Reversed);
    names.erase(std::remove_if(names.begin(), names.end(), IsUnfinishedGameName), names.end());
    if (names.isEmpty()) {
        form_->MessageBoxes().Show(texts::NoFinishedGame, texts::Attention, TMessageButtons::Ok,
                                   form_);
        return;
    }
    const TRecordFile file = ReadRecordFile(folder.filePath(names.front()));
    if (!file.Game) return ShowProblem(file.Problem);
    SetUpGame(*file.Game);
}

void TGameActions::ShowProblem(const QString& text) {
    form_->MessageBoxes().Show(text, texts::Attention, TMessageButtons::Ok, form_);
}

// --- Positions through the clipboard ------------------------------------------------------------

void TGameActions::CopyPosition() {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(FormatPosition(form_->GamePosition)));
}

void TGameActions::PastePosition() {
    if (form_->IsThinking()) return;
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    const TParsedPosition parsed =
        ParsePosition(std::string_view(text.constData(), std::size_t(text.size())));
    if (!parsed.Position) {
        return ShowProblem(
            texts::NoPositionInClipboard.arg(PositionProblem(parsed.Kind, parsed.Rank)));
    }
    // The window has no place for a finished game: a won position cannot be played on.
    TPosition pasted = *parsed.Position;
    pasted.SetHomeRule(form_->HouseRules().HomeRule);
    if (pasted.Winner() != NoWinner) return ShowProblem(texts::GameAlreadyOver);
    SetUpGame({pasted, {}, form_->HouseRules()});
}

// --- The rest
// -------------------------------------------------------------------------------------

void TGameActions::ShowRules() {
    if (rules_ == nullptr) {
        rules_ = new TRulesDialog(form_);
        rules_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    rules_->show();
    rules_->raise();
    rules_->activateWindow();
}

bool TGameActions::ComputersTurn() const {
    // The player's side is the one that moved last by hand; before any such move, the side
    // that is not to move after a take back is taken to be the computer's.
    if (!playerSide_) return true;
    return form_->GamePosition.GetTurn() != *playerSide_;
}

void TGameActions::TakeBackMove() {
    if (form_->IsThinking()) return;
    form_->TakeBack();
    // With the computer answering, its answer and the player's move go back together, back to
    // the player's turn; it answers again only when the player moves.
    if (AutoReply->isChecked() && ComputersTurn()) form_->TakeBack();
}

void TGameActions::ReplayMove() {
    if (form_->IsThinking()) return;
    form_->ReplayMove();
    if (AutoReply->isChecked() && ComputersTurn()) form_->ReplayMove();
}

void TGameActions::AnswerByItself() {
    playerSide_ = form_->GamePosition.GetTurn() == CellWhite ? CellBlack : CellWhite;
    // Exactly as if ">>>" were pressed now, for the side that is to move after the player.
    if (AutoReply->isChecked() && !form_->IsThinking()) form_->CompMoveButtonClick();
}

THouseRules TGameActions::CheckedRules() const {
    return {HomeRule->isChecked(), DrawByRepetition->isChecked()};
}

void TGameActions::StoreRules() {
    if (!storage_) return;
    TSettings settings;
    settings.SetHomeRule(HomeRule->isChecked());
    settings.SetDrawByRepetition(DrawByRepetition->isChecked());
}

void TGameActions::HouseRulesToggled() {
    // The game in progress goes on under the rules now checked, and ends at once if they end it.
    form_->SetHouseRules(CheckedRules());
    StoreRules();
    form_->CheckGameOver();
}

void TGameActions::ThinkingTimeChosen(QAction* choice) {
    // Counts from the next move on; a move being thought about keeps its time.
    form_->Computer().SetSeconds(choice->data().toInt());
    if (storage_) TSettings().SetThinkingSeconds(choice->data().toInt());
}

void TGameActions::ScaleChosen(QAction* choice) {
    form_->SetScale(choice->data().toInt());
    if (storage_) TSettings().SetScale(choice->data().toInt());
}

void TGameActions::MarksToggled() {
    form_->SetMarks(ShowMoves->isChecked(), ShowLastMove->isChecked());
    if (!storage_) return;
    TSettings settings;
    settings.SetShowMoves(ShowMoves->isChecked());
    settings.SetShowLastMove(ShowLastMove->isChecked());
}

}  // namespace pinarki
