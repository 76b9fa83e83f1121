#include "problemtexts.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace pinarki {

namespace {

// The rank a reader's message names ("rank 7 ..." or "... in rank 7 ..."), or 0.
int RankNamed(const std::string& what) {
    const std::size_t at = what.find("rank ");
    if (at == std::string::npos || at + 5 >= what.size()) return 0;
    const char digit = what[at + 5];
    return digit >= '1' && digit <= '8' ? digit - '0' : 0;
}

}  // namespace

QString PositionProblem(const std::string& what) {
    const auto starts = [&](const char* words) { return what.starts_with(words); };
    const auto has = [&](const char* words) { return what.find(words) != std::string::npos; };
    if (starts("empty position")) return QStringLiteral("текст пуст");
    if (has("single spaces")) return QStringLiteral("части позиции разделяются одним пробелом");
    if (has("expected 3"))
        return QStringLiteral("нужны три части через пробел: доска, чей ход и расстановка");
    if (starts("extra field")) return QStringLiteral("после расстановки есть лишний текст");
    if (starts("board ")) return QStringLiteral("на доске должно быть 8 горизонталей через «/»");
    if (starts("rank "))
        return QStringLiteral("в горизонтали %1 должно быть 8 знаков").arg(RankNamed(what));
    if (starts("bad character"))
        return QStringLiteral("в горизонтали %1 недопустимый знак (можно w, b или точку)")
            .arg(RankNamed(what));
    if (starts("bad side")) return QStringLiteral("чей ход, задается буквой w или b");
    if (starts("bad layout")) return QStringLiteral("расстановка задается словом rect или tri");
    return QStringLiteral("позиция записана неверно");
}

QString FolderProblem(const QString& folder) {
    // The nearest folder that exists decides: a file in the way, or no right to write there.
    QFileInfo nearest(folder);
    while (!nearest.exists() && nearest.absoluteFilePath() != nearest.absolutePath())
        nearest = QFileInfo(nearest.absolutePath());
    if (!nearest.isDir()) return QStringLiteral("«%1» не папка").arg(nearest.fileName());
    if (!nearest.isWritable()) return QStringLiteral("нет прав на запись в папку");
    return QStringLiteral("папка не создается");
}

QString WriteProblem(const QFileDevice& file, const QString& path) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists()) return QStringLiteral("такой папки нет");
    if (!folder.isDir()) return QStringLiteral("«%1» не папка").arg(folder.fileName());
    if (info.isDir()) return QStringLiteral("это папка, а не файл");
    if (info.exists() && !info.isWritable()) return QStringLiteral("нет прав на запись в файл");
    if (!folder.isWritable()) return QStringLiteral("нет прав на запись в папку");
    switch (file.error()) {
        case QFileDevice::WriteError:
        case QFileDevice::ResizeError:
            return QStringLiteral("ошибка записи (возможно, диск переполнен)");
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
            return QStringLiteral("файл не открывается для записи");
        default:
            return QStringLiteral("ошибка записи");
    }
}

QString ReadProblem(const QFileDevice& file, const QString& path) {
    const QFileInfo info(path);
    if (!info.isReadable()) return QStringLiteral("нет прав на чтение файла");
    switch (file.error()) {
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
            return QStringLiteral("файл не открывается");
        default:
            return QStringLiteral("ошибка чтения");
    }
}

}  // namespace pinarki
