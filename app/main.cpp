// The game's entry: the application, the one window, the message loop.
#include <QApplication>

#include "gameactions.h"
#include "mframe.h"
#include "pictures.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pinarki"));
    QApplication::setWindowIcon(pinarki::ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(PINARKI_APP_ID));
    pinarki::TForm1 form;
    // The player's settings and the game kept at close live in the user's folders.
    form.Actions().UseUserStorage();
    form.show();
    return QApplication::exec();
}
