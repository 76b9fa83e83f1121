// The settings file is looked at before anything reads it. Qt's settings would block on a pipe
// in its place, read a link to a device without end, and rewrite a file it cannot read as its
// own, dropping the bytes it did not understand. So:
//  - a file that is not the program's own (not text, lines that are neither "[group]" nor
//    "key=value", too large, unreadable) is renamed beside itself, "pinarki.conf.unreadable"
//    (or "-2", "-3", ... after it), and the settings start from their defaults;
//  - something else than a file in its place (a folder, a pipe, a link to a device or to
//    nothing) is left alone, and this run keeps its settings in memory only;
//  - a folder the settings cannot be written to is said, and the values are read as they are.
// Each of these is told once, in Russian.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace pinarki {

class TSettingsGuard {
  public:
    TSettingsGuard() = default;
    // Gives the settings their usual place back, if this run kept them in memory.
    ~TSettingsGuard();
    TSettingsGuard(const TSettingsGuard&) = delete;
    TSettingsGuard& operator=(const TSettingsGuard&) = delete;

    // Where the settings file lives (as Qt's settings find it for "pinarki").
    static QString Path();
    // Whether `text` reads as a settings file of the program's own: UTF-8 text whose lines are
    // all blank, "[group]" or "key=value" (so that rewriting it loses nothing).
    static bool IsOwnText(const QByteArray& text);

    // Looks at the settings file and does as above. An empty text when all is well; otherwise
    // what to tell the player.
    QString Check();
    // True when this run keeps its settings in memory.
    bool InMemory() const { return memory_ != nullptr; }

  private:
    // From now on the settings of this run live in a folder of their own, removed at the end.
    void KeepInMemory();

    std::unique_ptr<QTemporaryDir> memory_;
};

}  // namespace pinarki
