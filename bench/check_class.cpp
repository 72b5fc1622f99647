// A class's answers checked from a cold start: STUDENTS x TASKS different programs, each on seven
// tests, through the Checker a window uses; then as many other answers compiled only (no test
// run), which splits the time between compiling and running; then one changed answer alone. A timer
// in the event loop measures the longest wait of an event meanwhile.
//   bench_check_class [STUDENTS [TASKS]]   (default 30 x 26)
#include "checker/Checker.h"
#include "checker/CompilerSearch.h"
#include "checker/Sandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdio>

using namespace checker;

namespace {

constexpr int kTests = 7;

// A task-like answer: reads two numbers, prints a whole and a real result; the numbers in it make
// every student's answer to every task a different program.
QString answer(int student, int task)
{
    return QStringLiteral(R"(#include <cmath>
#include <iomanip>
#include <iostream>
using namespace std;
int main() {
    long long a, b;
    cin >> a >> b;
    long long whole = a * %1 + b * %2;
    double real = sqrt(double(a * a + b * b)) + %3;
    cout << whole << "\n" << fixed << setprecision(2) << real << "\n";
    return 0;
}
)").arg(student + 1).arg(task + 1).arg(student * 100 + task);
}

QList<CheckTest> tests(int student, int task)
{
    QList<CheckTest> list;
    for (int i = 0; i < kTests; ++i) {
        const long long a = i * 3 - 5;
        const long long b = i * 7 + 1;
        const double real = std::sqrt(double(a * a + b * b)) + (student * 100 + task);
        list.append({QStringLiteral("%1 %2").arg(a).arg(b),
                     QStringLiteral("%1\n%2").arg(a * (student + 1) + b * (task + 1)).arg(real, 0, 'f', 2)});
    }
    return list;
}

struct Figures {
    double seconds = 0;
    int right = 0;
    int checked = 0;
    qint64 longestEventWait = 0; // ms
};

// Checks the answers of students x tasks (each with its tests, or none) and waits for the last.
Figures checkAll(Checker& checker, int students, int tasks, bool withTests, int offset = 0)
{
    Figures figures;
    QEventLoop loop;
    const QMetaObject::Connection counting = QObject::connect(&checker, &Checker::checked, [&](int, const Verdict& verdict) {
        ++figures.checked;
        figures.right += verdict.right();
    });
    const QMetaObject::Connection ending = QObject::connect(&checker, &Checker::idle, &loop, &QEventLoop::quit);
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        figures.longestEventWait = std::max(figures.longestEventWait, sinceTick.restart() - ticks.interval());
    });
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticks.start();
    for (int student = 0; student < students; ++student) {
        for (int task = 0; task < tasks; ++task)
            checker.check(answer(student + offset, task), withTests ? tests(student + offset, task) : QList<CheckTest>());
    }
    loop.exec();
    figures.seconds = clock.elapsed() / 1000.0;
    QObject::disconnect(counting);
    QObject::disconnect(ending);
    return figures;
}

void print(const char* what, int answers, const Figures& figures)
{
    std::printf("%-34s %4d answers %8.1f s %7.0f ms/answer  right %4d/%d  longest event wait %lld ms\n", what, answers,
                figures.seconds, 1000 * figures.seconds / answers, figures.right, figures.checked,
                static_cast<long long>(figures.longestEventWait));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int students = argc > 1 ? QByteArray(argv[1]).toInt() : 30;
    const int tasks = argc > 2 ? QByteArray(argv[2]).toInt() : 26;
    const QString compiler = findCompiler(QString());
    if (compiler.isEmpty() || !sandboxMissing().isEmpty()) {
        std::fprintf(stderr, "no compiler or no sandbox: %s\n", qPrintable(sandboxMissing()));
        return 1;
    }
    std::printf("%s, %d cores, %d tests per answer\n", qPrintable(compiler), QThread::idealThreadCount(), kTests);
    const int answers = students * tasks;
    // One checker throughout, as a window keeps one: its precompiled headers are made in the first round.
    Checker checker{compiler};
    print("compiled and run on the tests", answers, checkAll(checker, students, tasks, true));
    print("compiled only", answers, checkAll(checker, students, tasks, false, students));
    print("one changed answer", 1, checkAll(checker, 1, 1, true, 2 * students));
    return 0;
}
