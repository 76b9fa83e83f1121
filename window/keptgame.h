// The game in progress, kept on disk after every change, so that whatever ends the program (a
// crash, a kill, a lost session, a power cut) the next start can bring it back with "Продолжить
// прерванную игру". Each write is whole: the record goes to a temporary file that is then
// renamed over the kept one, so the file on disk is always a complete record, the one before
// the last change at worst.
//
// A kept game is never dropped unseen: when a new game replaces it, when the player declines to
// go on with it at start-up, or when another copy of the program has written its own game there
// meanwhile, the game on disk moves into the games folder as an unfinished game first.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "finishedgames.h"
#include "record.h"

namespace pinarki {

// What the start-up finds in the kept game's place.
struct TKeptStart {
    std::optional<TGameRecord> Game;  // a game to offer
    QString Problem;                  // what to tell the player first, in Russian; may be empty
};

class TKeptGame {
  public:
    // Where the kept game lives (in the application's data folder).
    static QString Path();

    // The game as it stands now. The file is rewritten when the game differs from what was
    // kept last; a fresh layout with no moves (a new game) or a game that is over sets the
    // kept one aside instead. The first call only notes the game: a window that has just
    // started keeps whatever the last run left until something is played. A file this window
    // did not write is set aside before it is replaced. An empty text when all went well;
    // otherwise what went wrong, in Russian.
    QString Keep(const TGameRecord& game, bool over = false);
    // At start-up: the game to offer, if any. A file that cannot be read as a game goes into the
    // games folder as an unfinished game at once, and the problem names the reason and its new
    // place; something else than a file in the place (a folder, a pipe, a link to a device or to
    // nothing) is left alone, and this run keeps its game in memory only.
    TKeptStart LookAtStart();
    // Moves the kept game, as it stands on disk, into the games folder as an unfinished game.
    // Nothing to do without a file; an empty text when all went well.
    QString SetAside();
    // The game has been finished and written away: nothing is left to come back to.
    void Forget();
    bool Exists() const;
    // True when the file holds `game` as this window wrote it: there is nothing else to resume.
    bool Holds(const TGameRecord& game) const;

  private:
    TFinishedGameFile MoveAside();
    // Why the place cannot hold the kept game, in Russian; empty when it can.
    QString PlaceProblem() const;

    bool started_ = false;
    bool placeUnusable_ = false;  // told once; nothing is read or written there in this run
    std::string kept_;            // the record text on disk, as this window last saw it
    std::string stuck_;           // a file that is no game and could not be moved aside at start-up
};

// True for a game that is the start of a layout with white to move and no moves: a new game.
bool IsFreshGame(const TGameRecord& game);

}  // namespace pinarki
