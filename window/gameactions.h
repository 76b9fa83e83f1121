// What the window offers beyond its buttons, through a right-click menu on the board and on the
// history list and through the usual keyboard shortcuts: take back and replay, the computer
// answering by itself, the strong player, the computer's thinking time and "move now", the
// board's marks, picking another piece by a click, the window's scale, saving and opening games,
// resuming the game left at close, copying and pasting positions in the console's notation, the
// house rules (the home rule and the draw by repetition, both off by default) and the rules. While
// nobody uses them, the window looks and behaves exactly as without them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <optional>

#include "filedialogs.h"
#include "keptgame.h"
#include "record.h"
#include "rulesdialog.h"
#include "settingsguard.h"

class QAction;
class QMenu;
class QPoint;

namespace pinarki {

class TForm1;
class TLevelMenu;

class TGameActions : public QObject {
    Q_OBJECT

  public:
    explicit TGameActions(TForm1* form);
    ~TGameActions() override;

    // Turns on the player's own storage: the checkable items are read from the settings now and
    // written back whenever they change, the game in progress is kept in the data folder after
    // every change, and every finished game is written into the games folder beside it. Off until
    // the program turns it on, so that a window made by the tests reads and writes nothing of the
    // player's.
    void UseUserStorage();
    // Where the game left at close is kept (in the application's data folder).
    static QString KeptGamePath();
    // At start-up: when a game was left unfinished, asks whether to go on with it; it is set up
    // on "Да" and moved into the games folder on "Нет". Left unanswered because the program
    // ends, it stays for the next start. A kept file that is no game is moved there at once,
    // and the player told why and where it went.
    void OfferKeptGame();
    // At start-up: what the settings' check found (settingsguard.h), told once.
    void ReportStorage();
    // On the very first start: a note that the right button opens the menu and F1 the rules.
    void ShowFirstNote();
    void SetFileDialogs(TFileDialogs* dialogs) {
        dialogs_ = dialogs != nullptr ? dialogs : &qtDialogs_;
    }

    // The menu that the right button opens (the same for the board and the history).
    QMenu* Menu() const { return menu_; }
    // The rules window, once it has been opened.
    TRulesDialog* RulesWindow() const { return rules_; }

    // A new game from either layout, as the picture buttons start it.
    QAction* NewRectangles = nullptr;
    QAction* NewTriangles = nullptr;
    QAction* TakeBack = nullptr;
    QAction* Replay = nullptr;
    QAction* Hint = nullptr;
    QAction* MoveNow = nullptr;
    // The thinking time of "Auto": one checkable item per choice, in seconds as their data.
    QMenu* ThinkingTime = nullptr;
    QList<QAction*> ThinkingTimes;
    // The named levels (levelmenu.h).
    TLevelMenu* Levels = nullptr;
    QAction* AutoReply = nullptr;
    QAction* StrongPlay = nullptr;
    QAction* ShowMoves = nullptr;
    QAction* ShowLastMove = nullptr;
    QAction* Animation = nullptr;
    QAction* PickAnother = nullptr;
    // The window's scale: one checkable item per choice, in percent as their data.
    QMenu* ScaleMenu = nullptr;
    QList<QAction*> Scales;
    QAction* HomeRule = nullptr;
    QAction* DrawByRepetition = nullptr;
    QAction* Save = nullptr;
    QAction* Open = nullptr;
    QAction* Resume = nullptr;
    // The newest finished game of the games folder, opened for review.
    QAction* LastGame = nullptr;
    // Review: a half-move back or forward, the start, back to the present.
    QAction* ReviewBack = nullptr;
    QAction* ReviewForward = nullptr;
    QAction* ReviewStart = nullptr;
    QAction* ReviewEnd = nullptr;
    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    QAction* Rules = nullptr;
    QAction* Quit = nullptr;

  public slots:
    // The enabled states follow the game: nothing that changes the game while the computer
    // thinks, no take back without a move, no replay without a move taken back.
    void Update();
    // The window is closing for good: the game in progress is kept.
    void WindowClosing();
    // The game has changed: the kept game follows it (see TKeptGame).
    void KeepGame();
    // A game has just been won: it goes into the games folder before the restart.
    void KeepFinishedGame();

  private:
    QAction* Add(const QString& text, const QList<QKeySequence>& keys, bool checkable = false);
    void PopUp(QWidget* widget, const QPoint& at);
    void SaveGame();
    void OpenGame();
    void ResumeGame();
    void OpenLastGame();
    void CopyPosition();
    void PastePosition();
    void ShowRules();
    void AnswerByItself();
    void TakeBackMove();
    void ReplayMove();
    // The game on the board as a record: its start, the moves played and the house rules.
    TGameRecord CurrentGame() const;
    // Whether the side to move now is the one the computer answers for.
    bool ComputersTurn() const;
    void MarksToggled();
    // The house rules as the two items show them, handed to the window and kept.
    THouseRules CheckedRules() const;
    void HouseRulesToggled();
    void StoreRules();
    void ThinkingTimeChosen(QAction* choice);
    void ScaleChosen(QAction* choice);
    // Sets up a checked game, after asking when a game in progress would be thrown away.
    void SetUpGame(const TGameRecord& game);
    void ShowProblem(const QString& text);

    TForm1* form_;
    QMenu* menu_ = nullptr;
    QPointer<TRulesDialog> rules_;
    TQtFileDialogs qtDialogs_;
    TFileDialogs* dialogs_ = &qtDialogs_;
    bool storage_ = false;
    TKeptGame kept_;
    TSettingsGuard settingsGuard_;
    QString storageProblem_;  // what the settings' check found, until told
    bool closing_ = false;    // the window is closing for good
    bool keepFailedShown_ = false;
    std::optional<std::uint8_t> playerSide_;  // the side that last moved by hand
};

}  // namespace pinarki
