#include "keptgame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "filereader.h"
#include "finishedgames.h"
#include "problemtexts.h"
#include "recordfiles.h"
#include "texts.h"

namespace pinarki {

QString TKeptGame::Path() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/interrupted-game.pinarki");
}

bool IsFreshGame(const TGameRecord& game) {
    if (!game.Moves.empty()) return false;
    for (const TLayout* layout : {&RectangleLayout, &TriangleLayout}) {
        TPosition start;
        start.LoadStartLayout(*layout);
        start.ResetToStart();
        start.SetTurn(CellWhite);
        start.SetHomeRule(game.Start.HomeRule());
        if (game.Start == start) return true;
    }
    return false;
}

namespace {

// The file's text; empty when there is none or it cannot be read. Through the program's reader:
// a pipe or a device in the file's place is never opened, nor more than a record read.
std::string FileText(const QString& path) {
    TFileText file = ReadFileText(QFile::encodeName(path).toStdString(), MaxRecordBytes);
    return file.Ok() ? std::move(file.Text) : std::string();
}

}  // namespace

QString TKeptGame::Keep(const TGameRecord& game, bool over) {
    const bool nothing = over || IsFreshGame(game);
    const std::string text = nothing ? std::string() : FormatRecord(game);
    if (!started_) {
        // The window's own first game is the empty board it opens with: the game the last run
        // left stays until this run plays something of its own.
        started_ = true;
        kept_ = text;
        if (nothing) return {};
    }
    if (text == kept_) return {};
    if (placeUnusable_) return {};
    if (const QString problem = PlaceProblem(); !problem.isEmpty()) {
        placeUnusable_ = true;
        return problem;
    }
    const QString path = Path();
    const std::string onDisk = FileText(path);
    if (nothing) {
        // A new game: the one on disk, this window's or not, goes into the games folder.
        kept_.clear();
        return SetAside();
    }
    // The game brought back is the one on disk: nothing to write.
    if (onDisk == text) {
        kept_ = text;
        return {};
    }
    // Another game than this window left there (the last run's, or another copy's): kept aside.
    if (!onDisk.empty() && onDisk != kept_) {
        // Never written over; a file that could not move at start-up has been told of then.
        const QString problem = SetAside();
        if (!problem.isEmpty()) return onDisk == stuck_ ? QString() : problem;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString problem = WriteRecordFile(path, game);
    if (problem.isEmpty()) kept_ = text;
    return problem;
}

QString TKeptGame::PlaceProblem() const {
    const std::string place = QFile::encodeName(Path()).toStdString();
    if (!Occupied(place)) return {};
    const TFileReadKind kind = LookAt(place);
    if (kind == TFileReadKind::Read) return {};
    const QString why =
        kind == TFileReadKind::Missing ? texts::DanglingLink : FileReadProblem(kind);
    return texts::KeptPlaceUnusable.arg(QDir::toNativeSeparators(Path()), why);
}

TKeptStart TKeptGame::LookAtStart() {
    TKeptStart start;
    if (const QString problem = PlaceProblem(); !problem.isEmpty()) {
        started_ = true;
        placeUnusable_ = true;
        start.Problem = problem;
        return start;
    }
    const QString path = Path();
    if (!QFileInfo(path).isFile()) return start;
    TRecordFile file = ReadRecordFile(path);
    if (file.Game) {
        if (!IsFreshGame(*file.Game)) start.Game = std::move(file.Game);
        return start;
    }
    // Not a game the window can go on with: kept, whole, where the player finds old games.
    const TFinishedGameFile moved = MoveAside();
    if (!moved.Problem.isEmpty()) stuck_ = FileText(path);
    start.Problem =
        moved.Problem.isEmpty()
            ? texts::KeptGameMoved.arg(file.Reason, QDir::toNativeSeparators(moved.Path))
            : texts::KeptGameNotMoved.arg(file.Reason, moved.Problem);
    return start;
}

TFinishedGameFile TKeptGame::MoveAside() {
    started_ = true;
    kept_.clear();
    const QString path = Path();
    if (placeUnusable_ || !QFileInfo(path).isFile()) return {};
    return MoveUnfinishedGame(FinishedGamesFolder(), path, QDateTime::currentDateTime());
}

QString TKeptGame::SetAside() {
    return MoveAside().Problem;
}

void TKeptGame::Forget() {
    if (placeUnusable_) return;
    // Only this window's own game: another copy's goes aside instead.
    if (!kept_.empty() && FileText(Path()) != kept_) {
        SetAside();
        return;
    }
    QFile::remove(Path());
    started_ = true;
    kept_.clear();
}

bool TKeptGame::Exists() const {
    return QFileInfo(Path()).isFile();
}

bool TKeptGame::Holds(const TGameRecord& game) const {
    return started_ && !kept_.empty() && kept_ == FormatRecord(game);
}

}  // namespace pinarki
