#include "fonts.h"

#include <QFontDatabase>

namespace pinarki {

const TFontChoice WindowFontChoice{QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"),
                                   11, QFont::SansSerif};
const TFontChoice HistoryFontChoice{QStringLiteral("Courier New"),
                                    QStringLiteral("DejaVu Sans Mono"), 13, QFont::TypeWriter};

QString ChooseFamily(const TFontChoice& choice, const QStringList& installed) {
    if (installed.contains(choice.Named, Qt::CaseInsensitive)) return choice.Named;
    if (installed.contains(choice.Fallback, Qt::CaseInsensitive)) return choice.Fallback;
    return {};
}

QFont ChooseFont(const TFontChoice& choice, const QStringList& installed) {
    const QString family = ChooseFamily(choice, installed);
    // Neither family: a machine that neither the set-up script nor the package prepared. The
    // style hint is the best that is left there.
    QFont font = family.isEmpty() && choice.Hint == QFont::TypeWriter
                     ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                     : QFont(family.isEmpty() ? choice.Named : family);
    font.setStyleHint(choice.Hint);
    font.setPixelSize(choice.PixelSize);
    return font;
}

QFont ChooseFont(const TFontChoice& choice) {
    return ChooseFont(choice, QFontDatabase::families());
}

}  // namespace pinarki
