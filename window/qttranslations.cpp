#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pinarki {

namespace {

// The few words of Qt's that its Russian catalogue lacks: the file dialog's "Type" column.
class TMissingWords final : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const struct {
            const char* English;
            const char16_t* Russian;
        } words[] = {{"Drive", u"Диск"},  {"Folder", u"Папка"},   {"File Folder", u"Папка"},
                     {"Alias", u"Ярлык"}, {"Shortcut", u"Ярлык"}, {"Unknown", u"Неизвестно"}};
        for (const auto& word : words)
            if (qstrcmp(source, word.English) == 0) return QString::fromUtf16(word.Russian);
        return {};
    }
};

}  // namespace

QString QtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool LoadQtTranslations(const QString& folder) {
    // Dates, sizes and the like in the file dialogs follow the language of the texts.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"), folder)) {
        delete translator;
        return false;
    }
    // Installed first, asked last: Qt's own catalogue goes before it.
    QCoreApplication::installTranslator(new TMissingWords(QCoreApplication::instance()));
    return QCoreApplication::installTranslator(translator);
}

}  // namespace pinarki
