#include "filedialogs.h"

#include <QFileDialog>

namespace pinarki {

QString TQtFileDialogs::SaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                                     const QString& suggested) {
    return QFileDialog::getSaveFileName(owner, caption, suggested, filter);
}

QString TQtFileDialogs::OpenFileName(QWidget* owner, const QString& caption,
                                     const QString& filter) {
    return QFileDialog::getOpenFileName(owner, caption, QString(), filter);
}

}  // namespace pinarki
