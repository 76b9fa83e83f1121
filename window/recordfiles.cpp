#include "recordfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <string>

#include "problemtexts.h"

namespace pinarki {

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What the reader found wrong, in Russian, from the gist of its English message.
QString Gist(const std::string& what) {
    const auto starts = [&](const char* words) { return what.starts_with(words); };
    const auto has = [&](const char* words) { return what.find(words) != std::string::npos; };
    if (starts("more than")) return QStringLiteral("файл слишком велик для записи игры");
    if (starts("NUL byte") || has("not UTF-8")) return QStringLiteral("это не текстовый файл");
    if (starts("empty record")) return QStringLiteral("файл пуст");
    if (starts("record version")) return QStringLiteral("эта версия записи не поддерживается");
    if (starts("not a game record") || starts("no game record"))
        return QStringLiteral("это не запись игры");
    if (starts("bad start position: "))
        return QStringLiteral("начальная позиция записана неверно: ") +
               PositionProblem(what.substr(20));
    if (has("start")) return QStringLiteral("нет начальной позиции или она записана неверно");
    if (has("has won")) return QStringLiteral("ход после окончания игры");
    if (starts("illegal move")) return QStringLiteral("невозможный ход");
    if (starts("bad move")) return QStringLiteral("ход записан неверно");
    if (starts("move number")) return QStringLiteral("номер хода не по порядку");
    if (has("'...'") || starts("black moves first"))
        return QStringLiteral("неверно указано, чей ход первый");
    if (has("white's move alone")) return QStringLiteral("после неполной строки идут еще ходы");
    return QStringLiteral("строка ходов записана неверно");
}

}  // namespace

QString RecordProblemText(const QString& path, const TRecordError& error) {
    if (error.Line <= 0)
        return QStringLiteral("Не удалось прочитать игру из файла «%1»: %2.")
            .arg(Shown(path), Gist(error.What));
    return QStringLiteral("Не удалось прочитать игру из файла «%1».\nСтрока %2: %3.")
        .arg(Shown(path))
        .arg(error.Line)
        .arg(Gist(error.What));
}

TRecordFile ReadRecordFile(const QString& path) {
    TRecordFile result;
    const auto unreadable = [&](const QString& why) {
        result.Problem =
            QStringLiteral("Не удалось прочитать игру из файла «%1»: %2.").arg(Shown(path), why);
        return result;
    };
    const QFileInfo info(path);
    if (!info.exists()) return unreadable(QStringLiteral("такого файла нет"));
    // Only a regular file: a folder, a device or a pipe is never read (a pipe could block).
    if (!info.isFile()) return unreadable(QStringLiteral("это не файл"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return unreadable(ReadProblem(file, path));
    // One byte more than a record may have, so that the reader sees a file that is too long.
    const QByteArray bytes = file.read(qint64(MaxRecordBytes) + 1);
    if (file.error() != QFileDevice::NoError) return unreadable(ReadProblem(file, path));

    TGameRecord game;
    TRecordError error;
    if (!ParseRecord(std::string_view(bytes.constData(), std::size_t(bytes.size())), game, error)) {
        result.Problem = RecordProblemText(path, error);
        return result;
    }
    result.Game = std::move(game);
    return result;
}

QString WriteRecordFile(const QString& path, const TGameRecord& game) {
    const std::string text = FormatRecord(game);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit())
        return {};
    const QString why = WriteProblem(file, path);
    file.cancelWriting();
    return QStringLiteral("Не удалось записать игру в файл «%1»: %2.").arg(Shown(path), why);
}

}  // namespace pinarki
