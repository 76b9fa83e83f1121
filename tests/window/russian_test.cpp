// Qt's own texts in Russian whatever the system's language (the test runs under LANG=C): the
// file dialog, the standard buttons of a message box, a text field's context menu. Without the
// translations the window still starts.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "harness.h"
#include "qttranslations.h"
#include "texts.h"

using namespace pinarki;
using namespace pinarki::testing;

namespace {

// A text a player reads: the mnemonic's '&' and a shortcut after a tab left out.
QString Shown(QString text) {
    return text.section(u'\t', 0, 0).remove(u'&');
}

bool HasEnglish(const QString& text) {
    return Shown(text).contains(QRegularExpression("[A-Za-z]{2,}"));
}

}  // namespace

class TestRussian : public QObject {
    Q_OBJECT

  private slots:
    // First, while nothing is installed yet: a folder without the translations.
    void startsWithoutTranslations() {
        QTemporaryDir empty;
        QVERIFY(!LoadQtTranslations(empty.path()));
        TForm1 form;
        QVERIFY(ShowActive(form));
        QCOMPARE(form.TurnLabel->text(), texts::WhiteToMove);
        QMessageBox box(QMessageBox::NoIcon, "t", "t", QMessageBox::Cancel);
        QCOMPARE(Shown(box.button(QMessageBox::Cancel)->text()), QStringLiteral("Cancel"));
    }

    void translationsInstalled() {
        QVERIFY2(LoadQtTranslations(), qPrintable(QtTranslationsFolder()));
    }

    void messageBoxButtons() {
        QMessageBox box(QMessageBox::NoIcon, "t", "t",
                        QMessageBox::Save | QMessageBox::Cancel | QMessageBox::Yes |
                            QMessageBox::No | QMessageBox::Open);
        for (QAbstractButton* button : box.buttons())
            QVERIFY2(!HasEnglish(button->text()), qPrintable(button->text()));
        QCOMPARE(Shown(box.button(QMessageBox::Cancel)->text()), QStringLiteral("Отмена"));
    }

    void fileDialogs_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("open") << false;
    }
    void fileDialogs() {
        QFETCH(bool, save);
        QTemporaryDir dir;
        // The window's own dialog as Qt draws it (no desktop's native dialog offscreen).
        QFileDialog dialog(nullptr, texts::SaveGame, dir.path(), texts::RecordFilter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList seen;
        for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
            seen << button->text();
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible()) seen << label->text();
        // The list's headers and a folder's type.
        QDir(dir.path()).mkdir("folder");
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model != nullptr);
        for (int column = 0; column < model->columnCount(); ++column)
            seen << model->headerData(column, Qt::Horizontal).toString();
        const QModelIndex folder = model->index(dir.filePath("folder"));
        QTRY_VERIFY(folder.isValid());
        seen << model->type(folder);
        for (const QString& text : seen) QVERIFY2(!HasEnglish(text), qPrintable(text));
        QVERIFY(seen.contains(save ? QStringLiteral("&Сохранить") : QStringLiteral("&Открыть")) ||
                seen.contains(save ? QStringLiteral("Сохранить") : QStringLiteral("Открыть")));
        dialog.reject();
    }

    void contextMenuOfATextField() {
        QLineEdit edit("text");
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                QVERIFY2(!HasEnglish(action->text()), qPrintable(action->text()));
    }
};

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TestRussian test;
    return QTest::qExec(&test, argc, argv);
}

#include "russian_test.moc"
