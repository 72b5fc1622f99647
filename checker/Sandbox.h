#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>

// Running a program a student wrote, or the compiler on it, where it can do no harm: on Linux in
// bubblewrap (no network, the system read-only, a private /tmp, no home, no class folder) under
// resource limits; on Windows in a job object (killed with the job, memory, process and time
// limits, no desktop). Sandbox_posix.cpp and Sandbox_windows.cpp do it with the system's means.
// A program is never run outside the sandbox: when there is none, the run says so.
namespace checker {

struct SandboxLimits {
    std::chrono::seconds processorTime;
    std::chrono::milliseconds wallTime; // then the whole sandbox is killed
    qint64 memoryBytes;                 // address space on Linux, committed memory on Windows
    qint64 fileBytes;                   // any one file written; on Linux also the private /tmp as a whole
    int processes;                      // 1: the program cannot start another
    qint64 outputBytes;                 // each of standard output and standard error; then killed
};

// The compiler: it starts its own passes and may take a while on a slow school machine.
inline constexpr SandboxLimits kCompileLimits{std::chrono::seconds(60), std::chrono::seconds(90),
                                              qint64(2) << 30, qint64(256) << 20, 16, qint64(1) << 20};
// A student's program on one test: the lesson's programs need milliseconds and a few kilobytes.
inline constexpr SandboxLimits kRunLimits{std::chrono::seconds(2), std::chrono::seconds(6),
                                          qint64(512) << 20, qint64(16) << 20, 1, qint64(1) << 20};

struct SandboxRun {
    QStringList command; // the program's full path, then its arguments; no shell in between
    QString folder;      // the check's own folder: the working folder of the compiler, readable by the program
    bool folderWritable = false;
    QStringList readableFolders; // more folders the program may read (on Windows it may read any)
    QByteArray input;
    SandboxLimits limits;
};

struct SandboxOutcome {
    enum class Ended {
        Exited,         // by itself or by a signal (see exitCode); output complete
        TimedOut,       // the processor time or the wall time ran out
        OutputTooLong,  // printed more than outputBytes
        Cancelled,
        NoSandbox,      // could not be started in the sandbox: never started outside it either
    };
    Ended ended = Ended::NoSandbox;
    int exitCode = 0;            // 0: success
    QString exitReason;          // how it ended when not with 0, after "Програмата ": "завърши с код 3"
    QByteArray output;
    QByteArray errors;           // its standard error (the compiler's messages)
    QString problem;             // with NoSandbox: why, for the teacher
};

// While a run goes on: Exited when it may go on, else why it must be stopped now (cancelled, too
// much output, out of wall time). Both platforms' runs ask it every few milliseconds.
SandboxOutcome::Ended stopReason(const SandboxOutcome& sofar, const SandboxLimits& limits,
                                 std::chrono::milliseconds elapsed, const std::atomic_bool& cancel);

// Empty when programs can be run in the sandbox here, else why not and how to mend it (in Bulgarian).
QString sandboxMissing();

// Runs one program to its end, a limit or cancel (checked every few milliseconds). Blocks: for a
// worker thread.
SandboxOutcome runInSandbox(const SandboxRun& run, const std::atomic_bool& cancel);

} // namespace checker
