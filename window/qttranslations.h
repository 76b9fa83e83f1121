// Qt's own texts (the buttons, captions and questions of the standard dialogs, the context menus
// of text fields) in Russian, whatever the system's language: the window's texts are Russian, so
// everything Qt draws around them must be too.
#pragma once

#include <QString>

namespace pinarki {

// Where Debian's qt6-translations-l10n puts Qt's translations.
QString QtTranslationsFolder();

// Installs Qt's Russian translations from `folder` into the running application and makes
// Russian the default locale. False when they are not there: Qt then keeps its English, and the
// window works the same.
bool LoadQtTranslations(const QString& folder = QtTranslationsFolder());

}  // namespace pinarki
