#include "quitsignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>

namespace pinarki {

namespace {

// The socket pair: the handler writes into [0], the notifier reads from [1].
int Pair[2] = {-1, -1};

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnQuitSignal(int) {
    // Only async-signal-safe calls here; errno is the interrupted code's.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(Pair[0], &byte, 1);
    errno = saved;
}

}  // namespace

TQuitSignals::TQuitSignals(QWidget* window) : QObject(window), window_(window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Pair) != 0) return;
    notifier_ = new QSocketNotifier(Pair[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TQuitSignals::Received);
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : Signals) ::sigaction(number, &action, nullptr);
}

TQuitSignals::~TQuitSignals() {
    for (const int number : Signals) std::signal(number, SIG_DFL);
    delete notifier_;
    for (int& fd : Pair) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void TQuitSignals::Received() {
    char bytes[16];
    while (::read(Pair[1], bytes, sizeof bytes) > 0) {
    }
    // As the close box: during a search the window stops it and closes once it has unwound
    // (the program then ends with its last window). Otherwise the window closes now, keeping
    // the game, and the program ends even if a dialog of it is still open.
    window_->close();
    if (window_->isHidden()) QCoreApplication::exit(0);
}

}  // namespace pinarki
