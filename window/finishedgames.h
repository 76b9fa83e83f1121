// Every finished game is written into a folder of its own beside the kept game, one record per
// game named by the date and time it ended, so that a game is never lost when the window starts
// the next one and can be opened again for review.
#pragma once

#include <QDateTime>
#include <QString>

#include "record.h"

namespace pinarki {

// The folder of finished games (in the application's data folder).
QString FinishedGamesFolder();

struct TFinishedGameFile {
    QString Path;     // the file written; empty when nothing was written
    QString Problem;  // why not, in Russian
};

// Writes `game` into `folder` as "<date>_<time>.pinarki" (with "-2", "-3", ... after the time
// when that name is taken). An existing file is never replaced: the record is written whole to
// a temporary file and then given a name that nothing has yet.
TFinishedGameFile WriteFinishedGame(const QString& folder, const TGameRecord& game,
                                    const QDateTime& when);

// Moves the record at `path` into `folder` as "<date>_<time>-unfinished.pinarki" (with "-2",
// "-3", ... after it when that name is taken), never over an existing file: a game left
// unfinished, kept for review. The record is moved whole, by one rename.
TFinishedGameFile MoveUnfinishedGame(const QString& folder, const QString& path,
                                     const QDateTime& when);

// True for a name MoveUnfinishedGame gives.
bool IsUnfinishedGameName(const QString& name);

}  // namespace pinarki
