#include "checker/Sandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

#include <grp.h>
#include <unistd.h>

// bubblewrap (Debian's bubblewrap) makes the sandbox: new namespaces of every kind (no network:
// only a loopback of its own), /usr and the links to it read-only, a /proc and a minimal /dev of
// its own, a private /tmp of limited size, and nothing else of the machine: no home, no class
// folder, no /etc. Inside, prlimit (util-linux) sets the resource limits and runs the program in
// its own place, so the limits hold for the program and not for bubblewrap's helper.
//
// Started by root, the sandbox is entered as nobody: the kernel never counts root's processes
// against a process limit, so a fork loop of root's would run free.
namespace checker {
namespace {

constexpr uid_t kNobody = 65534;
constexpr qint64 kPrivateTmpBytes = qint64(64) << 20;
constexpr int kPollMilliseconds = 20;

bool startedByRoot() { return ::geteuid() == 0; }

QString bwrapProgram() { return QStandardPaths::findExecutable(QStringLiteral("bwrap")); }

// The top-level system folders that merged-/usr systems keep as links into /usr, and older
// ones as folders of their own.
QStringList systemArguments()
{
    QStringList arguments{QStringLiteral("--ro-bind"), QStringLiteral("/usr"), QStringLiteral("/usr")};
    for (const char* name : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        const QFileInfo entry(QString::fromLatin1(name));
        if (entry.isSymLink())
            arguments << QStringLiteral("--symlink") << entry.symLinkTarget() << entry.filePath();
        else if (entry.isDir())
            arguments << QStringLiteral("--ro-bind") << entry.filePath() << entry.filePath();
    }
    return arguments;
}

QStringList sandboxArguments(const SandboxRun& run)
{
    QStringList arguments{QStringLiteral("--unshare-all"), QStringLiteral("--die-with-parent"),
                          QStringLiteral("--new-session"), QStringLiteral("--clearenv"),
                          QStringLiteral("--setenv"), QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"),
                          QStringLiteral("--setenv"), QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")};
    arguments << systemArguments();
    arguments << QStringLiteral("--proc") << QStringLiteral("/proc") << QStringLiteral("--dev") << QStringLiteral("/dev")
              << QStringLiteral("--size") << QString::number(std::max(kPrivateTmpBytes, run.limits.fileBytes))
              << QStringLiteral("--tmpfs") << QStringLiteral("/tmp");
    // A compiler installed outside /usr (say /opt/gcc-13/bin/g++, or linked to from /usr/local/bin)
    // brings its whole prefix; never the whole machine, as a /bin/g++ of an older system would.
    const QString program = QFileInfo(run.command.value(0)).canonicalFilePath();
    const QString prefix = QFileInfo(QFileInfo(program).absolutePath()).absolutePath();
    if (!program.isEmpty() && !program.startsWith(QStringLiteral("/usr/")) && !program.startsWith(QFileInfo(run.folder).canonicalFilePath() + u'/') &&
        prefix != QStringLiteral("/"))
        arguments << QStringLiteral("--ro-bind") << prefix << prefix;
    for (const QString& folder : run.readableFolders)
        arguments << QStringLiteral("--ro-bind") << folder << folder;
    if (!run.folder.isEmpty()) {
        arguments << (run.folderWritable ? QStringLiteral("--bind") : QStringLiteral("--ro-bind")) << run.folder
                  << run.folder << QStringLiteral("--chdir")
                  << (run.folderWritable ? run.folder : QStringLiteral("/tmp"));
    }
    const SandboxLimits& limits = run.limits;
    const qint64 seconds = limits.processorTime.count();
    arguments << QStringLiteral("--") << QStringLiteral("/usr/bin/prlimit")
              << QStringLiteral("--cpu=%1:%2").arg(seconds).arg(seconds + 1)
              << QStringLiteral("--as=%1").arg(limits.memoryBytes) << QStringLiteral("--fsize=%1").arg(limits.fileBytes)
              << QStringLiteral("--nproc=%1").arg(limits.processes) << QStringLiteral("--core=0")
              << QStringLiteral("--") << run.command;
    return arguments;
}

// False when the check's folder cannot be handed over to nobody.
bool startSandbox(QProcess& process, const SandboxRun& run)
{
    if (startedByRoot()) {
        process.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(126);
        });
        // nobody writes the compiler's files into the check's folder.
        if (run.folderWritable && ::chown(QFile::encodeName(run.folder).constData(), kNobody, kNobody) != 0)
            return false;
    }
    process.start(bwrapProgram(), sandboxArguments(run));
    return true;
}

// A signal's 128 + number, as bubblewrap passes it on, told plainly.
QString exitReason(int code)
{
    if (code <= 128)
        return QStringLiteral("завърши с код %1").arg(code);
    switch (code - 128) {
    case SIGSEGV:
    case SIGBUS: return QStringLiteral("опита достъп до памет извън своята (сигнал %1)").arg(code - 128);
    case SIGABRT: return QStringLiteral("беше прекратена, например при липса на памет (сигнал %1)").arg(code - 128);
    case SIGFPE: return QStringLiteral("направи аритметична грешка, например деление на нула (сигнал %1)").arg(code - 128);
    case SIGXFSZ: return QStringLiteral("опита да запише твърде голям файл (сигнал %1)").arg(code - 128);
    default: return QStringLiteral("беше спряна със сигнал %1").arg(code - 128);
    }
}

bool outOfProcessorTime(int code) { return code == 128 + SIGXCPU || code == 128 + SIGKILL; }

// bubblewrap or prlimit refusing (no namespaces allowed, say) says so before the program runs.
bool sandboxRefused(int code, const QByteArray& errors)
{
    return code != 0 && (errors.startsWith("bwrap: ") || errors.startsWith("prlimit: ") || code == 126);
}

} // namespace

QString sandboxMissing()
{
    static const QString missing = [] {
        if (bwrapProgram().isEmpty())
            return QStringLiteral("Липсва bubblewrap, с който програмите се пускат изолирано. Инсталирайте го: "
                                  "sudo apt install bubblewrap");
        SandboxRun probe{{QStringLiteral("/usr/bin/true")}, {}, false, {}, {}, kRunLimits};
        QProcess process;
        startSandbox(process, probe);
        process.waitForFinished(30000);
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return QString();
        return QStringLiteral("bubblewrap не може да направи изолирана среда тук: %1")
            .arg(QString::fromUtf8(process.readAllStandardError()).trimmed());
    }();
    return missing;
}

SandboxOutcome runInSandbox(const SandboxRun& run, const std::atomic_bool& cancel)
{
    SandboxOutcome outcome;
    if (const QString missing = sandboxMissing(); !missing.isEmpty()) {
        outcome.problem = missing;
        return outcome;
    }
    QProcess process;
    if (!startSandbox(process, run) || !process.waitForStarted()) {
        outcome.problem = process.errorString();
        return outcome;
    }
    process.write(run.input);
    process.closeWriteChannel();
    QElapsedTimer clock;
    clock.start();
    outcome.ended = SandboxOutcome::Ended::Exited;
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(kPollMilliseconds);
        outcome.output += process.readAllStandardOutput();
        outcome.errors += process.readAllStandardError();
        outcome.ended = stopReason(outcome, run.limits, std::chrono::milliseconds(clock.elapsed()), cancel);
        if (outcome.ended != SandboxOutcome::Ended::Exited) {
            process.kill(); // bubblewrap's own end takes everything in the sandbox with it
            process.waitForFinished();
            return outcome;
        }
    }
    outcome.output += process.readAllStandardOutput();
    outcome.errors += process.readAllStandardError();
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128 + SIGKILL;
    if (sandboxRefused(outcome.exitCode, outcome.errors)) {
        outcome.ended = SandboxOutcome::Ended::NoSandbox;
        outcome.problem = QString::fromUtf8(outcome.errors).trimmed();
    } else if (outOfProcessorTime(outcome.exitCode)) {
        outcome.ended = SandboxOutcome::Ended::TimedOut;
    } else if (outcome.exitCode != 0) {
        outcome.exitReason = exitReason(outcome.exitCode);
    }
    return outcome;
}

} // namespace checker
