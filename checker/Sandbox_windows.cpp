/*
 * Runs one program on Windows inside a job object that holds the limits of a SandboxRun. start
 * builds the job and three pipes, creates the process suspended with only its own pipe ends
 * inheritable, puts it in the job and then resumes it. runInSandbox writes all the input, closes
 * the input pipe and polls every 20 ms. On each poll it drains both output pipes and asks
 * stopReason whether the whole job must be terminated. Each handle is owned by a Handle, so an
 * early return closes whatever was opened, and closing the job kills whatever is still in it.
 */
#include "checker/Sandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <windows.h>

// A job object makes the sandbox: the program is created suspended, put in the job and only then
// resumed, so it never runs a moment outside it. The job holds the limits (processor time, memory
// of each process, the number of processes), keeps it from the desktop, the clipboard and other
// programs' windows, and takes every process in it along when the job's last handle closes.
// Unlike Linux's sandbox it does not hide files or the network: Windows keeps those for the user.
namespace checker {
namespace {

constexpr DWORD kPollMilliseconds = 20;
// Job limits count time in 100 ns ticks: 2 seconds of processor time is 20'000'000 ticks.
constexpr LONGLONG kTicksPerSecond = 10'000'000; // FILETIME's 100 ns

// Owns one Windows handle and closes it when destroyed. It can be neither copied nor moved, so
// each handle has exactly one owner.
class Handle {
public:
    Handle() = default;
    // INVALID_HANDLE_VALUE is stored as null, so get() has a single failure value and reset()
    // never passes that value to CloseHandle.
    explicit Handle(HANDLE value) : value_(value == INVALID_HANDLE_VALUE ? nullptr : value) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return value_; }
    // Closes whatever is held before an API writes a new handle through the returned pointer.
    HANDLE* out() { reset(); return &value_; }
    void reset()
    {
        if (value_)
            ::CloseHandle(value_);
        value_ = nullptr;
    }

private:
    HANDLE value_ = nullptr;
};

// One argument as CommandLineToArgvW and the C runtime read it back.
std::wstring quoted(const QString& argument)
{
    const std::wstring text = argument.toStdWString();
    // An argument with no blanks or quotes goes out as it is. Any other argument, the empty one
    // included, is wrapped in quotes.
    if (!text.empty() && text.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return text;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes matter only before a quote. n of them before a quote become 2n + 1, so the
        // quote reads as a literal character.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}

std::wstring commandLine(const QStringList& command)
{
    std::wstring line;
    for (const QString& argument : command) {
        if (!line.empty())
            line.push_back(L' ');
        // Every argument, not only the program, has its forward slashes turned into backslashes.
        line += quoted(QDir::toNativeSeparators(argument));
    }
    return line;
}

// The machine's environment with the program's own folder first on PATH: MinGW's passes and DLLs.
std::wstring environmentBlock(const QString& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program's folder goes ahead of the existing PATH, so files beside it are found there
    // first.
    environment.insert(QStringLiteral("PATH"), QDir::toNativeSeparators(QFileInfo(program).absolutePath()) + u';' +
                                                   environment.value(QStringLiteral("PATH")));
    // Each NAME=value entry ends in a NUL, and one more NUL ends the block. This is the layout
    // CreateProcessW reads with CREATE_UNICODE_ENVIRONMENT.
    std::wstring block;
    for (const QString& variable : environment.toStringList())
        block += variable.toStdWString() + L'\0';
    block.push_back(L'\0');
    return block;
}

bool createJob(Handle& job, const SandboxLimits& limits)
{
    *job.out() = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION extended{};
    JOBOBJECT_BASIC_LIMIT_INFORMATION& basic = extended.BasicLimitInformation;
    // KILL_ON_JOB_CLOSE ends every process in the job when its last handle closes. JOB_TIME makes
    // PerJobUserTimeLimit the user time of all the job's processes together. PROCESS_MEMORY caps
    // each process separately, and ACTIVE_PROCESS caps how many can run at once.
    basic.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION |
                       JOB_OBJECT_LIMIT_ACTIVE_PROCESS | JOB_OBJECT_LIMIT_JOB_TIME | JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    basic.ActiveProcessLimit = DWORD(limits.processes);
    basic.PerJobUserTimeLimit.QuadPart = limits.processorTime.count() * kTicksPerSecond;
    extended.ProcessMemoryLimit = SIZE_T(limits.memoryBytes);
    JOBOBJECT_BASIC_UI_RESTRICTIONS ui{};
    ui.UIRestrictionsClass = JOB_OBJECT_UILIMIT_DESKTOP | JOB_OBJECT_UILIMIT_DISPLAYSETTINGS |
                             JOB_OBJECT_UILIMIT_EXITWINDOWS | JOB_OBJECT_UILIMIT_GLOBALATOMS | JOB_OBJECT_UILIMIT_HANDLES |
                             JOB_OBJECT_UILIMIT_READCLIPBOARD | JOB_OBJECT_UILIMIT_WRITECLIPBOARD |
                             JOB_OBJECT_UILIMIT_SYSTEMPARAMETERS;
    // If CreateJobObjectW failed, get() is null and the chain stops there. Callers read
    // GetLastError after whichever step failed.
    return job.get() &&
           ::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &extended, sizeof extended) &&
           ::SetInformationJobObject(job.get(), JobObjectBasicUIRestrictions, &ui, sizeof ui);
}

// A pipe whose one end the program inherits; the other end stays here only.
bool createPipe(Handle& ours, Handle& theirs, bool theyRead, DWORD size)
{
    // Both ends are created inheritable. SetHandleInformation then clears the flag on our end, so
    // the child can inherit only its own end.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, size))
        return false;
    *ours.out() = theyRead ? writeEnd : readEnd;
    *theirs.out() = theyRead ? readEnd : writeEnd;
    return ::SetHandleInformation(ours.get(), HANDLE_FLAG_INHERIT, 0);
}

// What the pipe holds now, without waiting; stops a little past limit.
void drain(HANDLE pipe, QByteArray& into, qint64 limit)
{
    // Reads only what PeekNamedPipe reports as available, at most 64 KiB at a time, so ReadFile
    // does not block the polling loop.
    char block[65536];
    DWORD available = 0;
    // The size test comes before each read, so into can end up to one block past limit. That
    // excess is what lets stopReason see output longer than outputBytes.
    while (into.size() <= limit && ::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        DWORD got = 0;
        if (!::ReadFile(pipe, block, std::min<DWORD>(available, sizeof block), &got, nullptr) || got == 0)
            return;
        into.append(block, got);
    }
}

bool usedProcessorTime(HANDLE job, const SandboxLimits& limits)
{
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    // Compares the job's total user time with processorTime in the same ticks createJob set. If
    // the query fails, the run does not count as out of time.
    return ::QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                       nullptr) &&
           accounting.TotalUserTime.QuadPart >= limits.processorTime.count() * kTicksPerSecond;
}

QString exitReason(DWORD code)
{
    // 3 is the exit code of abort() in the Microsoft C runtime. The exception codes are shown in
    // hexadecimal and any other code in decimal.
    switch (code) {
    case 3: return QStringLiteral("беше прекратена, например при липса на памет (код 3)");
    case DWORD(EXCEPTION_ACCESS_VIOLATION):
    case DWORD(EXCEPTION_STACK_OVERFLOW): return QStringLiteral("опита достъп до памет извън своята (код 0x%1)").arg(code, 0, 16);
    case DWORD(EXCEPTION_INT_DIVIDE_BY_ZERO):
        return QStringLiteral("направи аритметична грешка, например деление на нула (код 0x%1)").arg(code, 0, 16);
    default: return QStringLiteral("завърши с код %1").arg(code);
    }
}

// The program inherits this process's error mode: set so that a crash ends it without a dialog
// or a debugger (Wine's), and a missing DLL is an exit code, not a message box. Only for the
// moment of its creation: the lesson's own mode stays.
class QuietErrors {
public:
    // lock_ is declared before previous_, so the mutex is taken before SetErrorMode runs and
    // released only after the destructor has restored the old mode. The error mode belongs to the
    // whole process, so without the lock two threads starting programs at once could restore each
    // other's modes wrongly.
    QuietErrors() : lock_(mutex()), previous_(::SetErrorMode(kQuiet)) {}
    ~QuietErrors() { ::SetErrorMode(previous_); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    static constexpr UINT kQuiet = SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX;
    static std::mutex& mutex()
    {
        static std::mutex shared;
        return shared;
    }
    std::lock_guard<std::mutex> lock_;
    UINT previous_;
};

// Members are destroyed in reverse order: the pipes and the process close first, then the job,
// whose closing kills anything still in it.
struct Started {
    Handle job, process, input, output, errors;
    QString problem; // empty when started
};

void start(Started& started, const SandboxRun& run)
{
    // Our copies of the child's pipe ends close when start returns, so each pipe then ends when
    // the child's end closes.
    Handle theirInput, theirOutput, theirErrors;
    // The input pipe asks for a buffer of the whole input plus 4096 bytes, since runInSandbox
    // writes all the input in one blocking WriteFile before reading any output.
    if (!createJob(started.job, run.limits) ||
        !createPipe(started.input, theirInput, true, DWORD(run.input.size()) + 4096) ||
        !createPipe(started.output, theirOutput, false, 65536) || !createPipe(started.errors, theirErrors, false, 65536)) {
        started.problem = qt_error_string(int(::GetLastError()));
        return;
    }
    // Only the three pipe ends are inherited, whatever other handles this process holds.
    HANDLE inherited[] = {theirInput.get(), theirOutput.get(), theirErrors.get()};
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributes(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = theirInput.get();
    startup.StartupInfo.hStdOutput = theirOutput.get();
    startup.StartupInfo.hStdError = theirErrors.get();
    startup.lpAttributeList = list;
    std::wstring line = commandLine(run.command);
    std::wstring environment = environmentBlock(run.command.value(0));
    const std::wstring folder = QDir::toNativeSeparators(run.folder).toStdWString();
    PROCESS_INFORMATION created{};
    // Held through CreateProcessW until start returns, so the child starts with the quiet error
    // mode.
    const QuietErrors quiet;
    const bool made = ::InitializeProcThreadAttributeList(list, 1, 0, &size) &&
                      ::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                                  sizeof inherited, nullptr, nullptr) &&
                      ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                       CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT |
                                           CREATE_UNICODE_ENVIRONMENT,
                                       environment.data(), folder.empty() ? nullptr : folder.c_str(),
                                       &startup.StartupInfo, &created);
    // Saved at once, because the cleanup below may change the last error before it is reported.
    const DWORD error = ::GetLastError();
    if (size > 0 && !attributes.empty())
        ::DeleteProcThreadAttributeList(list);
    if (!made) {
        started.problem = qt_error_string(int(error));
        return;
    }
    *started.process.out() = created.hProcess;
    Handle thread(created.hThread);
    // The process is still suspended here; if it cannot join the job, it is ended before it has
    // run.
    if (!::AssignProcessToJobObject(started.job.get(), created.hProcess)) {
        started.problem = qt_error_string(int(::GetLastError()));
        ::TerminateProcess(created.hProcess, 1);
        return;
    }
    ::ResumeThread(thread.get());
}

} // namespace

QString sandboxMissing()
{
    // Probed once per process, even when several threads call at once: can a job object with the
    // run limits be made here? The probe job closes at once.
    static const QString missing = [] {
        Handle job;
        return createJob(job, kRunLimits) ? QString()
                                          : QStringLiteral("Windows не позволява ограничена среда (job object): %1")
                                                .arg(qt_error_string(int(::GetLastError())));
    }();
    return missing;
}

SandboxOutcome runInSandbox(const SandboxRun& run, const std::atomic_bool& cancel)
{
    SandboxOutcome outcome;
    // outcome.ended starts as NoSandbox, so an early return reports that the program never ran.
    Started started;
    start(started, run);
    if (!started.problem.isEmpty()) {
        outcome.problem = started.problem;
        return outcome;
    }
    DWORD written = 0;
    ::WriteFile(started.input.get(), run.input.constData(), DWORD(run.input.size()), &written, nullptr);
    // Closing our write end after the single write lets the program read end of file.
    started.input.reset();
    QElapsedTimer clock;
    clock.start();
    outcome.ended = SandboxOutcome::Ended::Exited;
    for (;;) {
        const DWORD waited = ::WaitForSingleObject(started.process.get(), kPollMilliseconds);
        // Both pipes are drained in the same round as the wait, so output written just before the
        // exit is read before the loop breaks.
        drain(started.output.get(), outcome.output, run.limits.outputBytes);
        drain(started.errors.get(), outcome.errors, run.limits.outputBytes);
        if (waited == WAIT_OBJECT_0)
            break;
        // Only a still running process is tested against the limits. On a stop, the whole job is
        // terminated, children included, and the output so far is returned with the reason.
        outcome.ended = stopReason(outcome, run.limits, std::chrono::milliseconds(clock.elapsed()), cancel);
        if (outcome.ended != SandboxOutcome::Ended::Exited) {
            ::TerminateJobObject(started.job.get(), 1);
            return outcome;
        }
    }
    DWORD code = 0;
    ::GetExitCodeProcess(started.process.get(), &code);
    outcome.exitCode = int(code);
    // The time test comes first, so a process stopped by the job's user time limit is TimedOut
    // whatever exit code it got.
    if (usedProcessorTime(started.job.get(), run.limits))
        outcome.ended = SandboxOutcome::Ended::TimedOut;
    else if (code != 0)
        outcome.exitReason = exitReason(code);
    return outcome;
}

} // namespace checker
