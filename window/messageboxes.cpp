#include "messageboxes.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>

namespace pinarki {

TMessageAnswer TQtMessageBoxes::Show(const QString& text, const QString& caption,
                                     TMessageButtons buttons, QWidget* owner) {
    const QMessageBox::StandardButtons standard =
        buttons == TMessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::NoIcon, caption, text, standard, owner);
    box->setAttribute(Qt::WA_DeleteOnClose, false);

    int result = QMessageBox::Ok;
    if (owner != nullptr) {
        result = box->exec();
    } else {
        // A box of its own: it waits for its answer in a local loop but blocks no other window,
        // so the game stays playable while it is open.
        box->setWindowModality(Qt::NonModal);
        QEventLoop loop;
        QObject::connect(box, &QMessageBox::finished, &loop, [&](int r) {
            result = r;
            loop.quit();
        });
        box->show();
        loop.exec();
    }
    delete box.data();
    if (buttons == TMessageButtons::Ok) return TMessageAnswer::Ok;
    return result == QMessageBox::Yes ? TMessageAnswer::Yes : TMessageAnswer::No;
}

}  // namespace pinarki
