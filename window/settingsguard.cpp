#include "settingsguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>

#include "filereader.h"
#include "problemtexts.h"
#include "texts.h"

namespace pinarki {

namespace {

// The program's own file holds a few dozen short lines; anything near this is not its own.
constexpr std::size_t MaxSettingsBytes = std::size_t{64} << 10;

QString ConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Renames the file at `path` to a free name beside it; the new name, or empty when it failed.
QString RenameAside(const QString& path) {
    for (int n = 1; n < 1000; ++n) {
        const QString name = path + QStringLiteral(".unreadable") +
                             (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        if (Occupied(Native(name))) continue;
        // QFile::rename never replaces an existing file.
        if (QFile::rename(path, name)) return name;
        if (!QFileInfo(path).exists()) return {};
    }
    return {};
}

// Why nothing can be written into the settings' folder, in Russian; empty when it can.
QString WriteProblemOf(const QString& folder) {
    if (!QDir().mkpath(folder)) return FolderProblem(folder);
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".pinarki-XXXXXX")));
    if (!probe.open()) return texts::NoRightToWriteFolder;
    return {};
}

}  // namespace

TSettingsGuard::~TSettingsGuard() {
    if (memory_ != nullptr)
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ConfigFolder());
}

QString TSettingsGuard::Path() {
    return ConfigFolder() + QStringLiteral("/pinarki/pinarki.conf");
}

bool TSettingsGuard::IsOwnText(const QByteArray& text) {
    if (text.contains('\0')) return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(text);
    if (utf8.hasError()) return false;
    for (const QStringView raw : QStringView(decoded).split(u'\n')) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2) continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && !line.left(equals).trimmed().isEmpty()) continue;
        return false;
    }
    return true;
}

void TSettingsGuard::KeepInMemory() {
    if (memory_ != nullptr) return;
    memory_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, memory_->path());
}

QString TSettingsGuard::Check() {
    const QString path = Path();
    const std::string place = Native(path);
    if (Occupied(place)) {
        const TFileReadKind kind = LookAt(place);
        if (kind != TFileReadKind::Read) {
            // Nothing of the player's to keep aside, and nothing the settings could be kept in.
            KeepInMemory();
            const QString why =
                kind == TFileReadKind::Missing ? texts::DanglingLink : FileReadProblem(kind);
            return texts::SettingsPlaceUnusable.arg(Shown(path), why);
        }
        const TFileText file = ReadFileText(place, MaxSettingsBytes);
        const QByteArray bytes = QByteArray::fromStdString(file.Text);
        if (!file.Ok() || !IsOwnText(bytes)) {
            const QString why = file.Ok() ? texts::NotOwnSettings
                                          : FileReadProblem(file.Kind, texts::SettingsTooLarge);
            const QString aside = RenameAside(path);
            if (aside.isEmpty()) {
                // It cannot be moved: it is not rewritten either.
                KeepInMemory();
                return texts::SettingsLeftAlone.arg(Shown(path), why);
            }
            return texts::SettingsSetAside.arg(Shown(path), why, Shown(aside));
        }
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (const QString why = WriteProblemOf(folder); !why.isEmpty())
        return texts::SettingsNotWritable.arg(Shown(folder), why);
    if (QFileInfo(path).exists() && !QFileInfo(path).isWritable())
        return texts::SettingsNotWritable.arg(Shown(path), texts::NoRightToWriteFile);
    return {};
}

}  // namespace pinarki
