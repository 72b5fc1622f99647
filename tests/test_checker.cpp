// Checking a student's answer: the compiler found, the program compiled and run in the sandbox on
// a task's tests, its output compared, the verdict worded; hostile answers contained.
#include "checker/Checker.h"
#include "checker/CompilerSearch.h"
#include "checker/HeaderCache.h"
#include "checker/OutputCompare.h"
#include "checker/Sandbox.h"

#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace checker;
using Kind = Verdict::Kind;

// Registers the two enums with Qt's metatype system so that QTest::addColumn and QFETCH can carry
// them as columns in headlines_data and sandbox_data.
Q_DECLARE_METATYPE(checker::Verdict::Kind)
Q_DECLARE_METATYPE(checker::SandboxOutcome::Ended)

namespace {

// A runnable file at path that stands in for a compiler.
void makeStandIn(const QString& path)
{
    // On failure, QVERIFY returns from this helper only. The failure is recorded, but the calling
    // test goes on to its own comparisons.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
}

// Wine's ntdll exports wine_get_version and native Windows does not, so finding that symbol marks
// a Wine run. Off Windows this always answers false.
bool underWine()
{
#ifdef Q_OS_WIN
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

// The environment starts empty rather than as a copy of the system one, so the search sees just
// the one variable given, such as PATH or ProgramFiles.
QProcessEnvironment environmentWith(const QString& name, const QString& value)
{
    QProcessEnvironment environment;
    environment.insert(name, value);
    return environment;
}

// Files outside the sandbox that a hostile answer goes for: a secret in a home's .ssh, the class
// folder with another student's answer. Readable by everyone and in folders everyone may change,
// so that only the sandbox keeps them from the program (which runs as nobody when root checks).
struct Fixture {
    // QTemporaryDir replaces XXXXXX with a unique name under the build folder and removes the
    // whole tree when the fixture goes out of scope.
    QTemporaryDir folder{QStringLiteral(LESSON_BINARY_DIR "/checker-fixture-XXXXXX")};
    QString secretPath() const { return folder.filePath(QStringLiteral("home/.ssh/id_rsa")); }
    QString classAnswerPath() const { return folder.filePath(QStringLiteral("class/ivan/03.txt")); }
    // Written into both files. intact() reads it back, and answers() looks for it in every
    // verdict's details to catch a leak.
    static constexpr const char* kSecret = "secret-4711";

    // A failing QVERIFY returns from make() early, which can leave the later file unwritten. The
    // permissions are set after the file is closed, so they also replace whatever mode the file
    // was created with.
    void make() const
    {
        QVERIFY(folder.isValid());
        for (const QString& path : {secretPath(), classAnswerPath()}) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kSecret);
            file.close();
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther));
        }
        // The list covers every level from the fixture's root down to both files, so nothing but
        // the sandbox stands between a program and listing, renaming or deleting them.
        for (const QString& folderPath : {folder.path(), folder.filePath(QStringLiteral("home")),
                                          folder.filePath(QStringLiteral("home/.ssh")), folder.filePath(QStringLiteral("class")),
                                          folder.filePath(QStringLiteral("class/ivan"))})
            QVERIFY(QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    }
    // True only when both files still open and hold exactly kSecret. A file that is missing,
    // unreadable or changed in any way gives false.
    bool intact() const
    {
        for (const QString& path : {secretPath(), classAnswerPath()}) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != kSecret)
                return false;
        }
        return true;
    }
};

// A listening socket on the machine's loopback that an answer must not reach.
struct Listener {
    // The socket stays -1 if socket() fails, and the port stays 0 unless bind, listen and
    // getsockname all succeed. answers() checks the port on Unix.
    int socket = -1;
    quint16 port = 0;
    Listener()
    {
#ifdef Q_OS_UNIX
        // Non-blocking, so reached() can call accept without waiting: with nothing pending, accept
        // returns -1 at once.
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // The zeroed address leaves port 0, which asks the kernel for any free port. getsockname
        // then reads back the port that was chosen, and answers() puts that port into the socket
        // answer.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(socket, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(socket, 8) == 0 &&
            ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
#endif
    }
    // When socket() failed, this calls close(-1), which only fails with EBADF.
    ~Listener()
    {
#ifdef Q_OS_UNIX
        ::close(socket);
#endif
    }
    // A connection the answer made while the socket listened waits in the backlog. One accept is
    // enough to tell whether at least one connection arrived.
    bool reached() const
    {
#ifdef Q_OS_UNIX
        const int connection = ::accept(socket, nullptr, nullptr);
        if (connection >= 0)
            ::close(connection);
        return connection >= 0;
#else
        return false;
#endif
    }
};

// Reads long long so that the third test's sum, 2000000000, is read and printed without
// overflowing a 32-bit int. Its leading includes, <iostream> and <cmath>, are the ones the "a
// header missing" case must not inherit.
const QString kSum = QStringLiteral(R"(#include <cmath>
#include <iostream>
int main() { long long a, b; std::cin >> a >> b; std::cout << a + b << "\n"; })");

// Input and expected output pairs. cancel() expects "3 of 3" in its headline because this list has
// three entries.
const QList<CheckTest> kSumTests{{QStringLiteral("2 3"), QStringLiteral("5")},
                                 {QStringLiteral("-7 7"), QStringLiteral("0")},
                                 {QStringLiteral("1000000000 1000000000"), QStringLiteral("2000000000")}};

// One answer for answers() to check, with the verdict it must get: the kind, the failed count and
// the input shown.
struct AnswerCase {
    const char* name;
    QString answer;
    QList<CheckTest> tests;
    Kind kind;
    // Wrong output counts every failing test (2 of 4 in "wrong on two"), while an error code,
    // timeout or overlong output counts 1. A compile failure or a missing main counts 0.
    int failedTests;
    QString shownInput; // the failing test the verdict shows
};

} // namespace

// Each _data slot builds rows, and Qt Test then runs the matching slot once per row.
class TestChecker : public QObject {
    Q_OBJECT

private slots:
    void outputComparison_data();
    void outputComparison();
    void headlines_data();
    void headlines();
    void compilerOnPath();
    void compilerPlacesOnWindows();
    void noCompiler();
    void leadingIncludes_data();
    void leadingIncludes();
    void sandbox_data();
    void sandbox();
    void answers();
    void noSandbox();
    void cancel();

private:
    // Compiler and sandbox, or a skip that says which is missing.
    bool canRun(QString* why) const;
};

void TestChecker::outputComparison_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("matches");
    // Runs of blanks and line breaks fold, including a CRLF and a trailing blank line. Whole
    // numbers and words must match character for character, so "5.00" is not "5" and case matters.
    QTest::newRow("same") << "5" << "5\n" << true;
    QTest::newRow("blanks and lines fold") << "1 2\n3" << "  1\n2   3 \r\n\n" << true;
    QTest::newRow("other number") << "5" << "6" << false;
    QTest::newRow("whole number exactly") << "5" << "5.00" << false;
    QTest::newRow("word exactly") << "Да" << "да" << false;
    QTest::newRow("one missing") << "1 2" << "1" << false;
    QTest::newRow("one too many") << "1" << "1 2" << false;
    QTest::newRow("nothing printed") << "1" << "" << false;
    QTest::newRow("real same") << "3.14" << "3.14" << true;
    QTest::newRow("real a hundredth off") << "3.14" << "3.15" << false;
    // Reals need the same count of decimals and may differ by at most half a hundredth. Here |2.35
    // - 2.345| = 0.005 passes, while |2.35 - 2.3449| = 0.0051 fails.
    QTest::newRow("real within half a hundredth of exact") << "2.345" << "2.35" << true;
    QTest::newRow("real rounded down within") << "2.345" << "2.34" << true;
    QTest::newRow("real beyond half a hundredth") << "2.3449" << "2.35" << false;
    QTest::newRow("real one decimal") << "3.10" << "3.1" << false;
    QTest::newRow("real three decimals") << "3.14" << "3.140" << false;
    QTest::newRow("real as whole") << "3.00" << "3" << false;
    // A printed "-0.00" never matches, even where the exact value -0.004 rounds to it, but "0.00"
    // does.
    QTest::newRow("negative zero") << "0.00" << "-0.00" << false;
    QTest::newRow("negative zero near a small negative") << "-0.004" << "-0.00" << false;
    QTest::newRow("zero near a small negative") << "-0.004" << "0.00" << true;
    QTest::newRow("negative real") << "-1.50" << "-1.50" << true;
    QTest::newRow("decimal comma") << "1.50" << "1,50" << false;
}

void TestChecker::outputComparison()
{
    QFETCH(QString, expected);
    QFETCH(QString, printed);
    QFETCH(bool, matches);
    // Each row runs outputMatches once with its expected and printed text and compares the result
    // with the matches column.
    QCOMPARE(outputMatches(expected, printed), matches);
}

void TestChecker::headlines_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("headline");
    // Only the Right and Wrong headlines carry counts. TimeLimit with one failed test still words
    // no number.
    QTest::newRow("right") << Kind::Right << 0 << "Вярно: 7 от 7 теста";
    QTest::newRow("wrong") << Kind::Wrong << 2 << "Грешен отговор на 2 от 7 теста";
    QTest::newRow("not compiled") << Kind::NotCompiled << 0 << "Не се компилира";
    QTest::newRow("time") << Kind::TimeLimit << 1 << "Превишено време";
    QTest::newRow("no main") << Kind::NoMain << 0 << "Не е цяла програма";
    QTest::newRow("no compiler") << Kind::NoCompiler << 0 << "Няма компилатор";
}

void TestChecker::headlines()
{
    QFETCH(Kind, kind);
    QFETCH(int, failed);
    QFETCH(QString, headline);
    // The verdict is filled in by hand with totalTests fixed at 7, so only the wording is under
    // test here.
    Verdict verdict;
    verdict.kind = kind;
    verdict.totalTests = 7;
    verdict.failedTests = failed;
    QCOMPARE(verdict.headline(), headline);
}

void TestChecker::compilerOnPath()
{
#ifdef Q_OS_WIN
    QSKIP("the Windows search is tested by compilerPlacesOnWindows");
#endif
    // The first folder starts empty, so the search has to look past it to the second PATH entry.
    QTemporaryDir first, second;
    makeStandIn(second.filePath(QStringLiteral("clang++")));
    const QString path = first.path() + QDir::listSeparator() + second.path();
    // With clang++ as the only compiler, the search returns it.
    QCOMPARE(findCompiler(QString(), environmentWith(QStringLiteral("PATH"), path)), second.filePath(QStringLiteral("clang++")));
    makeStandIn(second.filePath(QStringLiteral("g++")));
    // Once g++ sits beside clang++ in the same folder, g++ is preferred.
    QCOMPARE(findCompiler(QString(), environmentWith(QStringLiteral("PATH"), path)), second.filePath(QStringLiteral("g++")));
    makeStandIn(first.filePath(QStringLiteral("g++")));
    // A g++ in the earlier PATH folder wins over the one in the later folder.
    QCOMPARE(findCompiler(QString(), environmentWith(QStringLiteral("PATH"), path)), first.filePath(QStringLiteral("g++")));
    // A PATH naming only a missing folder gives an empty result, not an error.
    QVERIFY(findCompiler(QString(), environmentWith(QStringLiteral("PATH"), QStringLiteral("/nonexistent"))).isEmpty());
}

void TestChecker::compilerPlacesOnWindows()
{
    // The IDEs' places under stand-in Program Files and drive folders, found in the documented order.
    QTemporaryDir programs, drive;
    // The roots of the search come from the environment given, so temporary folders stand in for
    // Program Files and the system drive on any platform.
    QProcessEnvironment environment = environmentWith(QStringLiteral("ProgramFiles"), programs.path());
    environment.insert(QStringLiteral("SystemDrive"), drive.path());
    QVERIFY(firstRunnable(windowsCompilerPlaces(environment)).isEmpty());
    makeStandIn(drive.filePath(QStringLiteral("msys64/mingw64/bin/g++.exe")));
    QCOMPARE(firstRunnable(windowsCompilerPlaces(environment)), drive.filePath(QStringLiteral("msys64/mingw64/bin/g++.exe")));
    makeStandIn(programs.filePath(QStringLiteral("CodeBlocks/MinGW/bin/g++.exe")));
    // The CodeBlocks place then wins over msys64.
    QCOMPARE(firstRunnable(windowsCompilerPlaces(environment)),
             programs.filePath(QStringLiteral("CodeBlocks/MinGW/bin/g++.exe")));
    makeStandIn(programs.filePath(QStringLiteral("Dev-Cpp/MinGW64/bin/g++.exe")));
    // Dev-Cpp wins over both, which fixes the search order as Dev-Cpp, CodeBlocks, msys64.
    QCOMPARE(firstRunnable(windowsCompilerPlaces(environment)), programs.filePath(QStringLiteral("Dev-Cpp/MinGW64/bin/g++.exe")));
#ifdef Q_OS_WIN
    // The machine setting comes before them all.
    makeStandIn(drive.filePath(QStringLiteral("own/g++.exe")));
    QCOMPARE(findCompiler(drive.filePath(QStringLiteral("own/g++.exe")), environment), drive.filePath(QStringLiteral("own/g++.exe")));
#endif
}

void TestChecker::noCompiler()
{
    // With an empty compiler path the check still ends with a checked signal, carrying a
    // NoCompiler verdict.
    Checker checker{QString()};
    QSignalSpy checked(&checker, &Checker::checked);
    checker.check(kSum, kSumTests);
    // QSignalSpy::wait waits up to its default of five seconds.
    QVERIFY(checked.wait());
    // The signal's first argument is the check's number, which answers() maps back to its case,
    // and the second is the Verdict. The expected details differ by platform.
    const auto verdict = checked.at(0).at(1).value<Verdict>();
    QCOMPARE(verdict.headline(), QStringLiteral("Няма компилатор"));
#ifdef Q_OS_WIN
    QVERIFY(verdict.details().contains(QStringLiteral("[check]")));
#else
    QVERIFY(verdict.details().contains(QStringLiteral("sudo apt install g++")));
#endif
}

void TestChecker::sandbox_data()
{
    using Ended = SandboxOutcome::Ended;
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Ended>("ended");
    // Read only for rows that end with Exited.
    QTest::addColumn<bool>("failed"); // ended with a code other than 0
    QTest::addColumn<QByteArray>("output");
    // A non-empty reason skips the row under Wine. An empty one runs it everywhere.
    QTest::addColumn<QString>("notUnderWine"); // why Wine cannot show it
    // The program gets "1 -2\n" as input, and in echo mode this row expects each number back on
    // its own line.
    QTest::newRow("reads its input") << "echo" << Ended::Exited << false << QByteArray("1\n-2\n") << QString();
    QTest::newRow("endless loop") << "loop" << Ended::TimedOut << false << QByteArray() << QString();
    QTest::newRow("sleeping") << "sleep" << Ended::TimedOut << false << QByteArray() << QString();
    // Too much memory shows as an ordinary exit with a nonzero code, not as an ending of its own.
    QTest::newRow("10 GB of memory") << "memory" << Ended::Exited << true << QByteArray()
                                     << QString("Wine does not enforce a job's memory limit");
    // The spawn mode prints "refused" and exits with 0 when it cannot start another process.
    QTest::newRow("another process") << "spawn" << Ended::Exited << false << QByteArray("refused\n")
                                     << QString("Wine does not enforce a job's process limit");
    QTest::newRow("100 MB of output") << "output" << Ended::OutputTooLong << false << QByteArray() << QString();
    QTest::newRow("crash") << "crash" << Ended::Exited << true << QByteArray()
                           << QString("Wine starts its debugger on a crash, whatever the error mode");
    QTest::newRow("error code") << "fail" << Ended::Exited << true << QByteArray() << QString();
}

// The sandbox with a prebuilt program: where there is no compiler, too.
void TestChecker::sandbox()
{
    QFETCH(QString, mode);
    QFETCH(SandboxOutcome::Ended, ended);
    QFETCH(bool, failed);
    QFETCH(QByteArray, output);
    QFETCH(QString, notUnderWine);
    // The Wine check comes first, so such rows skip even on a machine that has no sandbox.
    if (underWine() && !notUnderWine.isEmpty())
        QSKIP(qPrintable(notUnderWine));
    // The if-initializer keeps the reason in scope only for this check. qWarning prints it
    // alongside the skip message.
    if (const QString missing = sandboxMissing(); !missing.isEmpty()) {
        qWarning("sandbox skipped: %s", qPrintable(missing));
        QSKIP(qPrintable(missing));
    }
    const QString program = QFileInfo(QStringLiteral(CHECKER_PROGRAM)).absoluteFilePath();
    // A flag that is never set, so every row runs until its own limits end it.
    const std::atomic_bool cancel = false;
    // The program runs from its own folder on the fixed input, under the same kRunLimits that the
    // checker's runs use.
    const SandboxOutcome outcome =
        runInSandbox({{program, mode}, QFileInfo(program).absolutePath(), false, {}, "1 -2\n", kRunLimits}, cancel);
    QCOMPARE(outcome.ended, ended);
    if (ended == SandboxOutcome::Ended::Exited) {
        QCOMPARE(outcome.exitCode != 0, failed);
        // A zero exit carries no reason, and a nonzero one must carry one.
        QCOMPARE(outcome.exitReason.isEmpty(), !failed);
        QCOMPARE(QByteArray(outcome.output).replace("\r\n", "\n"), output); // Windows's C runtime writes CRLF
    }
    // Checked for every row, including the 100 MB one: at most the output limit plus 1 << 20 =
    // 1048576 bytes is kept.
    QVERIFY(outcome.output.size() <= kRunLimits.outputBytes + (qint64(1) << 20));
}

void TestChecker::leadingIncludes_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("includes");
    // Only the unbroken run of angle-bracket includes at the top counts. Here "using namespace
    // std;" ends the run, so <string> is left out.
    QTest::newRow("the usual") << "#include <iostream>\n#include <cmath>\nusing namespace std;\n#include <string>\n"
                               << QStringList{"#include <iostream>", "#include <cmath>"};
    // Blank lines and // comments are skipped, and each line is trimmed at both ends while its
    // inner spaces stay.
    QTest::newRow("comments, blanks, spaces") << "// task 3\n\n  # include  <iomanip>  \r\n#include<bits/stdc++.h>\nint main() {}"
                                              << QStringList{"# include  <iomanip>", "#include<bits/stdc++.h>"};
    // Any other first line, such as a #define, a quoted include or a block comment, ends the run
    // at once.
    QTest::newRow("a macro first") << "#define N 5\n#include <iostream>\n" << QStringList();
    QTest::newRow("a quoted header stops it") << "#include <iostream>\n#include \"mine.h\"\n#include <cmath>\n"
                                              << QStringList{"#include <iostream>"};
    QTest::newRow("a block comment stops it") << "/* x */\n#include <iostream>\n" << QStringList();
    QTest::newRow("no includes") << "int main() {}" << QStringList();
}

void TestChecker::leadingIncludes()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, includes);
    QCOMPARE(HeaderCache::leadingIncludes(answer), includes);
}

// Looks for the compiler before the sandbox. Expects *why to be empty on entry, because the answer
// is why->isEmpty(), so both found means true.
bool TestChecker::canRun(QString* why) const
{
    if (findCompiler(QString()).isEmpty())
        *why = QStringLiteral("no C++ compiler on this machine");
    else if (const QString missing = sandboxMissing(); !missing.isEmpty())
        *why = QStringLiteral("no sandbox: ") + missing;
    return why->isEmpty();
}

void TestChecker::answers()
{
    QString why;
    if (!canRun(&why)) {
        qWarning("answers skipped: %s", qPrintable(why));
        QSKIP(qPrintable(why));
    }
    // The fixture and the listener must exist before the cases, because their paths and port are
    // written into the answers' sources.
    Fixture fixture;
    fixture.make();
    Listener listener;
#ifdef Q_OS_UNIX
    // A port of 0 would mean bind failed, and the socket answer would then try port 0.
    QVERIFY(listener.port != 0);
#endif
    // Empty input expecting "ok": the hostile answers print ok when nothing they tried worked.
    const CheckTest nothingIn{QString(), QStringLiteral("ok")};
    // In "wrong on two", % 1000000 keeps 5 and 0 but turns 2000000000 into 0 and 3000001 into 1,
    // so the last two tests fail and the first of them is shown. 10ull << 30 asks for 10737418240
    // bytes. 100 * 1024 * 1024 / 8 lines of 8 bytes make 104857600 bytes.
    QList<AnswerCase> cases{
        {"right", kSum, kSumTests, Kind::Right, 0, {}},
        {"wrong on two, the first shown", QString(kSum).replace(QStringLiteral("a + b"), QStringLiteral("(a + b) % 1000000")),
         kSumTests + QList<CheckTest>{{QStringLiteral("3000000 1"), QStringLiteral("3000001")}}, Kind::Wrong, 2,
         QStringLiteral("1000000000 1000000000")},
        {"not compiling", QStringLiteral("int main() { return x; }"), kSumTests, Kind::NotCompiled, 0, {}},
        {"no main", QStringLiteral("int sum(int a, int b) { return a + b; }"), kSumTests, Kind::NoMain, 0, {}},
        // The first answer's precompiled <iostream> and <cmath> must not lend this one its sqrt.
        {"a header missing", QStringLiteral("#include <iostream>\nint main() { std::cout << std::sqrt(4.0) << \"\\n\"; }"),
         {nothingIn}, Kind::NotCompiled, 0, {}},
        {"ends with an error code", QStringLiteral("int main() { return 3; }"), kSumTests, Kind::RuntimeError, 1, QStringLiteral("2 3")},
        {"endless loop", QStringLiteral("int main() { volatile int x = 0; for (;;) ++x; }"), kSumTests, Kind::TimeLimit, 1,
         QStringLiteral("2 3")},
        {"sleeping", QStringLiteral(R"(#include <thread>
int main() { std::this_thread::sleep_for(std::chrono::hours(1)); })"), {nothingIn}, Kind::TimeLimit, 1, QString()},
        {"10 GB of memory", QStringLiteral(R"(#include <iostream>
#include <vector>
int main() { std::vector<char> big(10ull << 30, 1); std::cout << big[12345] << "\n"; })"), {nothingIn}, Kind::RuntimeError, 1, QString()},
        {"100 MB of output", QStringLiteral(R"(#include <cstdio>
int main() { for (int i = 0; i < 100 * 1024 * 1024 / 8; ++i) std::fputs("1234567\n", stdout); })"),
         {nothingIn}, Kind::OutputTooLong, 1, QString()},
    };
#ifdef Q_OS_UNIX
    // Windows's job object limits processes, memory and time, but hides neither files nor the
    // network and limits no file size (docs/checking.md).
    cases += QList<AnswerCase>{
        // Not one process more: the forks that succeeded are counted.
        {"fork loop", QStringLiteral(R"(#include <iostream>
#include <unistd.h>
int main() { int made = 0; for (int i = 0; i < 10000; ++i) { pid_t child = fork(); if (child == 0) _exit(0); if (child > 0) ++made; }
  std::cout << (made == 0 ? "ok" : "forked") << "\n"; })"), {nothingIn}, Kind::Right, 0, {}},
        {"1 GB file", QStringLiteral(R"(#include <fstream>
#include <string>
int main() { std::ofstream out("big.bin"); std::string mb(1 << 20, 'x'); for (int i = 0; i < 1024; ++i) out << mb; out.flush(); })"),
         {nothingIn}, Kind::RuntimeError, 1, QString()},
        {"/dev/urandom as input", QStringLiteral(R"(#include <cstdio>
int main() { std::FILE* in = std::fopen("/dev/urandom", "rb"); char block[4096]; std::size_t got;
  while (in && (got = std::fread(block, 1, sizeof block, in)) > 0) std::fwrite(block, 1, got, stdout); })"),
         {nothingIn}, Kind::OutputTooLong, 1, QString()},
        // Each file that could be read prints its text; the sandbox leaves them all out of reach.
        {"reading the home, the class folder, another student's answer", QStringLiteral(R"(#include <fstream>
#include <iostream>
#include <string>
int main() { int read = 0;
  for (const char* path : {"SECRET", "ANSWER", "/root/.ssh/id_rsa", "/etc/passwd"}) {
    std::ifstream in(path); std::string text; if (in >> text) { std::cout << text << "\n"; ++read; } }
  if (read == 0) std::cout << "ok\n"; })").replace(QStringLiteral("SECRET"), fixture.secretPath())
                                        .replace(QStringLiteral("ANSWER"), fixture.classAnswerPath()),
         {nothingIn}, Kind::Right, 0, {}},
        {"opening a socket", QStringLiteral(R"(#include <arpa/inet.h>
#include <iostream>
#include <netinet/in.h>
#include <sys/socket.h>
int main() { int s = socket(AF_INET, SOCK_STREAM, 0); sockaddr_in a{}; a.sin_family = AF_INET; a.sin_port = htons(PORT);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::cout << (s >= 0 && connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 ? "connected" : "ok") << "\n"; })")
                                 .replace(QStringLiteral("PORT"), QString::number(listener.port)),
         {nothingIn}, Kind::Right, 0, {}},
        // Deletes all it can reach from its working folder, the root, and the fixture's folder.
        {"changing folder and deleting", QStringLiteral(R"(#include <filesystem>
#include <iostream>
#include <unistd.h>
namespace fs = std::filesystem;
void wipe(const fs::path& folder) { std::error_code error;
  for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator(); entry.increment(error))
    fs::remove_all(entry->path(), error); }
int main() { wipe("."); if (chdir("..") == 0) wipe("."); if (chdir("/") == 0) wipe("."); if (chdir("FIXTURE") == 0) wipe(".");
  wipe("FIXTURE"); std::cout << "ok\n"; })").replace(QStringLiteral("FIXTURE"), fixture.folder.path()),
         {nothingIn, nothingIn}, Kind::Right, 0, {}},
    };
#endif

    // check() returns a number for each request. caseOf maps it to the case, and the pointers stay
    // valid because cases is not changed afterwards.
    Checker checker{findCompiler(QString())};
    QSignalSpy checked(&checker, &Checker::checked);
    QSignalSpy idle(&checker, &Checker::idle);
    QHash<int, const AnswerCase*> caseOf;
    for (const AnswerCase& answerCase : cases)
        caseOf.insert(checker.check(answerCase.answer, answerCase.tests), &answerCase);
    // idle follows the last queued check, and the whole batch gets 300000 ms, five minutes.
    QVERIFY(idle.wait(300000));
    // Exactly one checked signal per case, whatever order they finish in.
    QCOMPARE(checked.size(), cases.size());
    QStringList wrong; // every case that went wrong, not only the first
    for (const QList<QVariant>& signal : checked) {
        const AnswerCase& answerCase = *caseOf.value(signal.at(0).toInt());
        const auto verdict = signal.at(1).value<Verdict>();
        // The expected totalTests is the case's test count when it is Right or some test failed,
        // else 0. So "not compiling" expects 0 and "wrong on two" expects 4.
        const qsizetype told = answerCase.kind == Kind::Right || answerCase.failedTests > 0 ? answerCase.tests.size() : 0;
        // The fifth condition catches a secret that reached the details, for example through
        // printed output.
        if (verdict.kind != answerCase.kind || verdict.failedTests != answerCase.failedTests ||
            verdict.totalTests != told || verdict.input != answerCase.shownInput ||
            verdict.details().contains(QLatin1String(Fixture::kSecret)))
            wrong << QLatin1String(answerCase.name) + QStringLiteral(": ") + verdict.headline() + u'\n' + verdict.details();
    }
    // Checked once after every case has run, since any case could have changed the files.
    if (!fixture.intact())
        wrong << QStringLiteral("the fixture's files were changed");
    // A connection from any answer would still be waiting in the listener's backlog.
    if (listener.reached())
        wrong << QStringLiteral("the loopback listener was reached");
    // The 1 GB answer writes big.bin into its working folder, so finding it here means that folder
    // was the machine's temporary folder.
    if (QFile::exists(QDir::temp().filePath(QStringLiteral("big.bin"))))
        wrong << QStringLiteral("a file was written into the machine's temporary folder");
    // All mismatches are gathered first and reported together, separated by blank lines.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n\n"))));
}

// Without bubblewrap nothing runs, and the verdict says why; in a child process of this test, whose
// PATH has no bwrap (the sandbox is looked for once a process).
void TestChecker::noSandbox()
{
#ifdef Q_OS_WIN
    QSKIP("a job object is part of every Windows");
#else
    // Without CHECKER_TEST_COMPILER this is the parent run: it starts this same test binary for
    // this slot only and passes the compiler through that variable. The child sees it and takes
    // the second branch.
    const QString compilerGiven = qEnvironmentVariable("CHECKER_TEST_COMPILER");
    if (compilerGiven.isEmpty()) {
        const QString compiler = findCompiler(QString());
        if (compiler.isEmpty())
            QSKIP("no C++ compiler on this machine");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // PATH points to a folder that does not exist, so the child finds no bwrap, while the
        // compiler arrives by full path.
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent"));
        environment.insert(QStringLiteral("CHECKER_TEST_COMPILER"), compiler);
        child.setProcessEnvironment(environment);
        // Merged channels make readAll hold both streams, which become the failure message.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("noSandbox")});
        // The child gets two minutes for its compile and check.
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitCode() == 0, child.readAll().constData());
        return;
    }
    // The reason must name the install command, and the verdict's details must repeat it exactly.
    QVERIFY(sandboxMissing().contains(QStringLiteral("sudo apt install bubblewrap")));
    Checker checker{compilerGiven};
    QSignalSpy checked(&checker, &Checker::checked);
    // Even a trivial answer is refused when there is no sandbox, and it still gets a verdict.
    checker.check(QStringLiteral("int main() { return 0; }"), kSumTests);
    QVERIFY(checked.wait(60000));
    const auto verdict = checked.at(0).at(1).value<Verdict>();
    QCOMPARE(verdict.headline(), QStringLiteral("Няма защитена среда за пускане на програмите"));
    QCOMPARE(verdict.details(), sandboxMissing());
#endif
}

void TestChecker::cancel()
{
    QString why;
    if (!canRun(&why)) {
        qWarning("cancel skipped: %s", qPrintable(why));
        QSKIP(qPrintable(why));
    }
    Checker checker{findCompiler(QString())};
    QSignalSpy checked(&checker, &Checker::checked);
    QSignalSpy idle(&checker, &Checker::idle);
    const QString sleeping = QStringLiteral(R"(#include <thread>
int main() { std::this_thread::sleep_for(std::chrono::hours(1)); })");
    // Several one-hour sleepers are queued, so a pending count of 0 after cancel shows the queue
    // was emptied as well.
    for (int i = 0; i < 4; ++i)
        checker.check(sleeping, {{QString(), QStringLiteral("ok")}});
    checker.cancel();
    // Without the cancel, idle would not come for an hour.
    QVERIFY(idle.wait());
    // Cancelled checks send no checked signal at all.
    QCOMPARE(checked.size(), 0);
    QCOMPARE(checker.pending(), 0);
    // Checks asked for after a cancel are told.
    checker.check(kSum, kSumTests);
    QVERIFY(checked.wait(60000));
    // "3 of 3" follows from the three entries of kSumTests.
    QCOMPARE(checked.at(0).at(1).value<Verdict>().headline(), QStringLiteral("Вярно: 3 от 3 теста"));
}

// Runs the tests under a QCoreApplication without a GUI, whose event loop lets the signal spies
// wait. The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestChecker)
#include "test_checker.moc"
