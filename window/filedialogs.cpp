#include "filedialogs.h"

#include <QFileDialog>

namespace pinarki {

QString TQtFileDialogs::SaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                                     const QString& suggested) {
    // The window asks before replacing a file, in its own words and for the name it really
    // writes (the dialog would ask only when the suffix was typed).
    return QFileDialog::getSaveFileName(owner, caption, suggested, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString TQtFileDialogs::OpenFileName(QWidget* owner, const QString& caption,
                                     const QString& filter) {
    return QFileDialog::getOpenFileName(owner, caption, QString(), filter);
}

}  // namespace pinarki
