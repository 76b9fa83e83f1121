#include "messageboxes.h"

#include <QEventLoop>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "texts.h"

namespace pinarki {

QMessageBox* MakeMessageBox(const QString& text, const QString& caption, TMessageButtons buttons,
                            QWidget* owner) {
    const QMessageBox::StandardButtons standard =
        buttons == TMessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    auto* box = new QMessageBox(QMessageBox::NoIcon, caption, text, standard, owner);
    // The standard buttons keep their roles and answers; their texts are the program's own (a
    // text of our own also drops the translation and the mnemonic), and they show no picture.
    const auto plain = [box](QMessageBox::StandardButton which, const QString& label) {
        auto* button = qobject_cast<QPushButton*>(box->button(which));
        button->setText(label);
        button->setIcon(QIcon());
        return button;
    };
    if (buttons == TMessageButtons::YesNo) {
        box->setDefaultButton(plain(QMessageBox::Yes, texts::Yes));
        box->setEscapeButton(plain(QMessageBox::No, texts::No));
    } else {
        QPushButton* ok = plain(QMessageBox::Ok, QStringLiteral("OK"));
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    }
    return box;
}

TMessageAnswer TQtMessageBoxes::Show(const QString& text, const QString& caption,
                                     TMessageButtons buttons, QWidget* owner) {
    QPointer<QMessageBox> box = MakeMessageBox(text, caption, buttons, owner);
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

void TQtMessageBoxes::ShowBeside(const QString& text, const QString& caption, QWidget* owner,
                                 const QRect& keepClear) {
    const std::unique_ptr<QMessageBox> box(
        MakeMessageBox(text, caption, TMessageButtons::Ok, owner));
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->adjustSize();
    // To the right of the area, level with its top; a box moved by hand is not centred again.
    box->move(keepClear.right() + 12, keepClear.top());
    box->exec();
}

}  // namespace pinarki
