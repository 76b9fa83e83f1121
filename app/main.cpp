// The game's entry: the application, the one window, the message loop.
#include <QApplication>
#include <QTimer>

#include "gameactions.h"
#include "mframe.h"
#include "pictures.h"
#include "qttranslations.h"
#include "quitsignals.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pinarki"));
    QApplication::setWindowIcon(pinarki::ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(PINARKI_APP_ID));
    // Qt's own dialogs and buttons in Russian; without the translations they stay English.
    pinarki::LoadQtTranslations();
    pinarki::TForm1 form;
    // The player's settings, the kept game and the finished games live in the user's folders.
    form.Actions().UseUserStorage();
    // SIGTERM, SIGINT and SIGHUP close the window as its close box does.
    new pinarki::TQuitSignals(&form);
    form.show();
    // Once the window is up: a settings file that could not be used, the note of the first
    // start, and the game left unfinished last time is offered.
    QTimer::singleShot(0, &form, [&form] {
        form.Actions().ReportStorage();
        form.Actions().ShowFirstNote();
        form.Actions().OfferKeptGame();
    });
    return QApplication::exec();
}
