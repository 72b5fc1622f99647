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
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace bench {

// CLOCK_MONOTONIC on Linux, the clock of Python's time.monotonic_ns() in the runner. Under Wine
// the clocks differ, so there the runner times up to the moment it reads the report.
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
#ifdef _WIN32
        // Windows has no resident-set figure for the runner to read after the process ends.
        PROCESS_MEMORY_COUNTERS memory{};
        if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
            std::printf("peak_working_set_kb %llu\n", (unsigned long long)memory.PeakWorkingSetSize / 1024);
#endif
        std::fflush(stdout);
        std::_Exit(0);
    }

#ifdef _WIN32
    static long long cpuMicroseconds()
    {
        FILETIME created, ended, kernel, user;
        if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user))
            return 0;
        const auto ticks = [](FILETIME t) { return (long long)t.dwHighDateTime << 32 | t.dwLowDateTime; };
        return (ticks(kernel) + ticks(user)) / 10; // 100 ns ticks
    }
    static long pageFaults()
    {
        PROCESS_MEMORY_COUNTERS memory{};
        return GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory) ? (long)memory.PageFaultCount : 0;
    }
#else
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
#endif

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
