// The end of a desktop session, a kill or Ctrl+C in a terminal (SIGTERM, SIGHUP, SIGINT) ends
// the program the way the window's close box does: the search stops, the game is kept and the
// program exits with 0. The handler only writes a byte into a socket pair; the window hears it
// through a socket notifier in the event loop, where it may call Qt.
#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace pinarki {

class TQuitSignals : public QObject {
    Q_OBJECT

  public:
    // Installs the handlers; `window` is closed as by its close box when a signal comes.
    explicit TQuitSignals(QWidget* window);
    ~TQuitSignals() override;

  private:
    void Received();

    QWidget* window_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace pinarki
