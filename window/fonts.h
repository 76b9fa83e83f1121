// The window's two fonts. The design names families that a Linux desktop rarely has; asking for
// them by name leaves the choice to the machine's font substitution, which picks whatever the
// installed packages alias to those names (a proportional face for "Courier New" on some
// machines). So a named family is used only where it is really installed; otherwise a family that
// the set-up script installs and the package depends on stands in, and the window looks the same
// on every such machine.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace pinarki {

struct TFontChoice {
    QString Named;     // the family of the design
    QString Fallback;  // the stand-in that every installation has
    int PixelSize;
    QFont::StyleHint Hint;  // only where neither family is there
};

// The labels, buttons and list entries: "MS Sans Serif", 11 px.
extern const TFontChoice WindowFontChoice;
// The move history, whose moves stand in columns: "Courier New", 13 px, fixed pitch.
extern const TFontChoice HistoryFontChoice;

// The family to ask for among `installed` (the families of the font database).
QString ChooseFamily(const TFontChoice& choice, const QStringList& installed);
// The font for `choice` on a machine with the families `installed`.
QFont ChooseFont(const TFontChoice& choice, const QStringList& installed);
// The same against this machine's font database.
QFont ChooseFont(const TFontChoice& choice);

}  // namespace pinarki
