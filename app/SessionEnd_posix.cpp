#include "app/SessionEnd.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The signal handler only writes a byte into this pipe; the event loop reads it.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t signalled = 0;

void onSignal(int signo)
{
    if (signalled) {
        // The lesson is already being left and someone insists: end now.
        std::signal(signo, SIG_DFL);
        std::raise(signo);
        return;
    }
    signalled = 1;
    const int saved = errno;
    const char byte = char(signo);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void SessionEnd::watchPlatform()
{
    signalled = 0;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
    m_platformWatch.reset(notifier);
    QObject::connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        leave();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signo : kSignals)
        sigaction(signo, &action, nullptr);
}

void SessionEnd::unwatchPlatform()
{
    if (!m_platformWatch)
        return;
    for (int signo : kSignals)
        std::signal(signo, SIG_DFL);
    m_platformWatch.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void SessionEnd::tellPlatformLeaving() { signalled = 1; }
