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
#include <string>

#include "record.h"

namespace pinarki {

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
    // Moves the kept game, as it stands on disk, into the games folder as an unfinished game.
    // Nothing to do without a file; an empty text when all went well.
    QString SetAside();
    // The game has been finished and written away: nothing is left to come back to.
    void Forget();
    bool Exists() const;
    // True when the file holds `game` as this window wrote it: there is nothing else to resume.
    bool Holds(const TGameRecord& game) const;

  private:
    bool started_ = false;
    std::string kept_;  // the record text on disk, as this window last saw it
};

// True for a game that is the start of a layout with white to move and no moves: a new game.
bool IsFreshGame(const TGameRecord& game);

}  // namespace pinarki
