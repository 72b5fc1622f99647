#pragma once

// Shared by the floor and the lesson's start-up benchmark, so both are timed the same way: the
// moment the main window's first exposure has been handled (painted and flushed) is printed on
// the monotonic clock, for the runner to subtract the moment it started the process; the
// spans from main() and from the event loop's start are printed too. Then the process ends on
// the spot, so that an instruction count of the whole process (callgrind) stops at that moment.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace bench {

// CLOCK_MONOTONIC on Linux, the clock of Python's time.monotonic_ns() in the runner.
using Clock = std::chrono::steady_clock;

class FirstShown : public QObject {
public:
    explicit FirstShown(Clock::time_point mainStart) : m_mainStart(mainStart) {}

    // Call after show() and right before exec().
    void watch(QWidget& window)
    {
        QWindow* handle = window.windowHandle();
        if (!handle) {
            std::fprintf(stderr, "the window has no native window after show()\n");
            QTimer::singleShot(0, [] { QCoreApplication::exit(2); });
            return;
        }
        m_window = &window;
        handle->installEventFilter(this);
        // A window that is never exposed must not hang the benchmark.
        QTimer::singleShot(30000, [] {
            std::fprintf(stderr, "the window was not exposed within 30 s\n");
            QCoreApplication::exit(3);
        });
        m_loopStart = Clock::now();
        m_loopStartCpu = cpuMicroseconds();
        m_loopStartFaults = pageFaults();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            m_done = true;
            // Queued: runs once the exposure, and the paint it causes, have been handled.
            QMetaObject::invokeMethod(this, [this] { report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report()
    {
        const Clock::time_point now = Clock::now();
        const auto us = [](Clock::duration d) {
            return (long long)std::chrono::duration_cast<std::chrono::microseconds>(d).count();
        };
        std::printf("shown_monotonic_ns %lld\n", (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                   now.time_since_epoch()).count());
        std::printf("loop_to_shown_us %lld\nmain_to_shown_us %lld\n", us(now - m_loopStart), us(now - m_mainStart));
        // Where the wall time of the event loop's start went: the processor, or first touches of memory.
        std::printf("loop_to_shown_cpu_us %lld\nloop_to_shown_page_faults %ld\n", cpuMicroseconds() - m_loopStartCpu,
                    pageFaults() - m_loopStartFaults);
        std::printf("window_px %dx%d\n", m_window->width(), m_window->height());
        std::fflush(stdout);
        std::_Exit(0);
    }

    static long long cpuMicroseconds()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
    }
    static long pageFaults()
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt + u.ru_majflt;
    }

    QWidget* m_window = nullptr;
    long long m_loopStartCpu = 0;
    long m_loopStartFaults = 0;
    Clock::time_point m_mainStart;
    Clock::time_point m_loopStart;
    bool m_done = false;
};

// The reference programs' last step: the window shown maximized, also without a window
// manager, as the lesson's windows are, then the event loop until its first paint.
inline int showMaximizedUntilPainted(QWidget& window, Clock::time_point mainStart)
{
    if (const QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    FirstShown probe(mainStart);
    probe.watch(window);
    return QCoreApplication::exec();
}

} // namespace bench
