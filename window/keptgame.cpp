#include "keptgame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "recordfiles.h"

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

QString TKeptGame::Keep(const TGameRecord& game) {
    const bool fresh = IsFreshGame(game);
    const std::string text = fresh ? std::string() : FormatRecord(game);
    if (!started_) {
        // The window's own first game is the empty board it opens with: the game the last run
        // left stays until this run plays something of its own.
        started_ = true;
        kept_ = text;
        if (fresh) return {};
    }
    if (text == kept_) return {};
    if (fresh) {
        Forget();
        return {};
    }
    const QString path = Path();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString problem = WriteRecordFile(path, game);
    if (problem.isEmpty()) kept_ = text;
    return problem;
}

void TKeptGame::Forget() {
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
