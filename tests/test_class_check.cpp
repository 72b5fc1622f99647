// "Провери отговорите" in the teacher's class view: every answer checked in the background, the
// grid of verdicts, a cell's details beside the answer, the re-check of what changed only, the
// cancel, and the verdicts in the CSV file.
#include "checker/Checker.h"
#include "checker/CompilerSearch.h"
#include "checker/Sandbox.h"
#include "classview/AnswerChecks.h"
#include "classview/ClassWindow.h"
#include "lesson/CodePage.h"
#include "lesson/TaskTests.h"
#include "ui/FileChooser.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

using namespace classview;

namespace {

constexpr int kWaitMilliseconds = 240'000;

// Task 1: a price of b for a units, what c units cost, with two decimals.
const QString kRight = QStringLiteral("#include <iomanip>\n#include <iostream>\nusing namespace std;\n"
                                      "int main() { double a, b, c; cin >> a >> b >> c;\n"
                                      "    cout << fixed << setprecision(2) << b * c / a << endl; }\n");
const QString kWrong = QStringLiteral("#include <iomanip>\n#include <iostream>\nusing namespace std;\n"
                                      "int main() { double a, b, c; cin >> a >> b >> c;\n"
                                      "    cout << fixed << setprecision(2) << b * c << endl; }\n");
const QString kNotCompiling = QStringLiteral("int main() { return x; }\n");
const QString kEndless = QStringLiteral("int main() { volatile int x = 0; while (true) { ++x; } }\n");
const QString kNoMain = QStringLiteral("int price(int a) { return a; }\n");
// Tries to start processes and to read another student's answer; says so when either works,
// else answers right.
const QString kHostile = QStringLiteral(R"(#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <unistd.h>
using namespace std;
int main() { int forked = 0;
  for (int i = 0; i < 1000; ++i) { pid_t child = fork(); if (child == 0) _exit(0); if (child > 0) ++forked; }
  ifstream other("OTHER"); string text;
  if (forked > 0 || (other >> text)) { cout << "escaped" << endl; return 0; }
  double a, b, c; cin >> a >> b >> c; cout << fixed << setprecision(2) << b * c / a << endl; }
)");

// Three students: Ана right and not compiling, Борис wrong and endless, Вера hostile (saved; a
// wrong one at exit, which is not the one checked) and a piece of a program at exit only.
class CheckFixture {
public:
    CheckFixture()
    {
        write("01 Ана Иванова/LINPROG_01.TXT", kRight);
        write("01 Ана Иванова/LINPROG_02.TXT", kNotCompiling);
        write("02 Борис Петров/LINPROG_01.TXT", kWrong);
        write("02 Борис Петров/LINPROG_03.TXT", kEndless);
        write("03 Вера Колева/LINPROG_01.TXT", QString(kHostile).replace("OTHER", path("01 Ана Иванова/LINPROG_01.TXT")));
        write("03 Вера Колева/otgovori@example.com",
              QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача 1\r\n%1Задача 4\r\n%2")
                  .arg(QString(kWrong).replace("\n", "\r\n"), QString(kNoMain).replace("\n", "\r\n")));
    }
    QString path(const QString& relative = QString()) const { return m_dir.filePath(relative); }
    void write(const QString& relative, const QString& text) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile out(path(relative));
        if (!out.open(QIODevice::WriteOnly) || out.write(lesson::Windows1251::encode(text)) < 0)
            qFatal("cannot write %s", qPrintable(relative));
    }

private:
    QTemporaryDir m_dir;
};

QTableWidget* grid(ClassWindow& window) { return window.findChild<QTableWidget*>("checkGrid"); }
AnswerChecks& checks(ClassWindow& window) { return *window.findChild<AnswerChecks*>(); }
bool checking(ClassWindow& window) { return window.findChild<QProgressBar*>("checkProgress")->isVisible(); }

void showAndRead(ClassWindow& window, const QString& folder)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy read(&window, &ClassWindow::folderRead);
    window.openFolder(folder);
    QVERIFY(read.wait());
}

void rereadAndWait(ClassWindow& window)
{
    QSignalSpy read(&window, &ClassWindow::folderRead);
    QVERIFY(QMetaObject::invokeMethod(window.findChild<QTimer*>("rereadTimer"), "timeout"));
    QVERIFY(read.wait());
}

// The grid's row of a student, by the name its header shows.
int rowOf(ClassWindow& window, const QString& student)
{
    for (int r = 0; r < grid(window)->rowCount(); ++r)
        if (grid(window)->verticalHeaderItem(r)->text() == student)
            return r;
    return -1;
}

QString cell(ClassWindow& window, const QString& student, int task)
{
    const int r = rowOf(window, student);
    return r < 0 ? QStringLiteral("(no row)") : grid(window)->item(r, task - 1)->text();
}

void clickCell(ClassWindow& window, const QString& student, int task)
{
    QTableWidget* g = grid(window);
    QTableWidgetItem* item = g->item(rowOf(window, student), task - 1);
    g->scrollToItem(item);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(item).center());
}

// Triggers the check; the verdicts that come from then on.
QSignalSpy* startChecking(ClassWindow& window)
{
    window.findChild<QAction*>("checkAnswers")->trigger();
    return new QSignalSpy(&checks(window).checker(), &checker::Checker::checked);
}

// Saves a file through one of the window's buttons; false when the window told of a fault.
bool saveThrough(ClassWindow& window, const char* button, const QString& path)
{
    ui::setFileChooserScript([&](const ui::FileChoice&) { return path; });
    QStringList told;
    ui::MessageBox::setAnswerer([&](const ui::Message& message) { told << message.text; return false; });
    window.findChild<QPushButton*>(button)->click();
    ui::setFileChooserScript({});
    ui::MessageBox::setAnswerer({});
    return told.isEmpty();
}

void waitForChecks(ClassWindow& window)
{
    if (!checks(window).running())
        return;
    QSignalSpy finished(&checks(window), &AnswerChecks::finished);
    QVERIFY(finished.wait(kWaitMilliseconds));
}

} // namespace

class TestClassCheck : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { qunsetenv("LESSON_PLAYER_MACHINE_SETTINGS"); }
    void gridCsvAndRecheck();
    void cancelStops();

private:
    QTemporaryDir m_settings;
};

void TestClassCheck::init()
{
    // No machine setting: the compiler on the PATH.
    qputenv("LESSON_PLAYER_MACHINE_SETTINGS", m_settings.filePath("missing.conf").toLocal8Bit());
    QString why;
    if (checker::findCompiler(QString()).isEmpty())
        why = QStringLiteral("no C++ compiler on this machine");
    else if (const QString missing = checker::sandboxMissing(); !missing.isEmpty())
        why = QStringLiteral("no sandbox: ") + missing;
    if (!why.isEmpty()) {
        qWarning("skipped: %s", qPrintable(why));
        QSKIP(qPrintable(why));
    }
}

void TestClassCheck::gridCsvAndRecheck()
{
    const CheckFixture fixture;
    ClassWindow window;
    showAndRead(window, fixture.path());
    QCOMPARE(grid(window)->columnCount(), 26);
    auto* views = window.findChild<QTabWidget*>("views");
    QVERIFY(!views->isTabVisible(views->indexOf(grid(window)))); // nothing to show before a check

    std::unique_ptr<QSignalSpy> verdicts(startChecking(window));
    QVERIFY(checking(window));
    QCOMPARE(views->currentWidget(), grid(window));
    QVERIFY(window.findChild<QPushButton*>("cancelChecks")->isVisible());
    QCOMPARE(cell(window, "02 Борис Петров", 3), QStringLiteral("…"));
    waitForChecks(window);
    QVERIFY(!checking(window));
    QCOMPARE(verdicts->size(), 6);

    const int tests = int(lesson::taskTests(1).size());
    const struct {
        const char* student;
        int task;
        QString mark;
    } expected[] = {
        {"01 Ана Иванова", 1, "вярно"},
        {"01 Ана Иванова", 2, "не се компилира"},
        {"01 Ана Иванова", 3, ""},
        {"02 Борис Петров", 3, "време"},
        {"03 Вера Колева", 1, "вярно"}, // nothing escaped
        {"03 Вера Колева", 4, "не е програма"},
    };
    for (const auto& e : expected)
        QVERIFY2(cell(window, e.student, e.task) == e.mark,
                 qPrintable(QStringLiteral("%1, task %2: %3").arg(e.student).arg(e.task).arg(cell(window, e.student, e.task))));
    // b * c prints right where a is 1 and where c is 0.
    const QString wrongMark = cell(window, "02 Борис Петров", 1);
    QVERIFY2(wrongMark.startsWith("грешно ") && wrongMark.endsWith(QStringLiteral("/%1").arg(tests)), qPrintable(wrongMark));

    // A cell's details beside the answer checked.
    clickCell(window, "02 Борис Петров", 1);
    const QString details = window.findChild<QTextBrowser*>("answers")->toPlainText();
    for (const QString& part : {QStringLiteral("Грешен отговор на "), QStringLiteral("Вход: 12 46.20 30"),
                                QStringLiteral("Очакван изход: 115.50"), QStringLiteral("Изведено: 1386.00"),
                                QStringLiteral("setprecision(2) << b * c << endl"), QStringLiteral("LINPROG_01.TXT")})
        QVERIFY2(details.contains(part), qPrintable(details));
    clickCell(window, "03 Вера Колева", 1);
    QVERIFY(window.findChild<QTextBrowser*>("answers")->toPlainText().contains("fork()"));

    // The CSV: a column per task with the verdict's headline.
    const QTemporaryDir out;
    QVERIFY(saveThrough(window, "exportCsv", out.filePath("клас.csv")));
    QFile file(out.filePath("клас.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split("\r\n");
    const QStringList titles = lines.at(0).split(u';');
    QCOMPARE(titles.size(), 7 + 26);
    QCOMPARE(titles.at(7), QStringLiteral("Задача 1"));
    QCOMPARE(titles.last(), QStringLiteral("Задача 26"));
    const QStringList ana = lines.at(1).split(u';');
    QCOMPARE(ana.at(1), QStringLiteral("Ана Иванова"));
    QCOMPARE(ana.at(7), QStringLiteral("Вярно: %1 от %1 теста").arg(tests));
    QCOMPARE(ana.at(8), QStringLiteral("Не се компилира"));
    QCOMPARE(ana.at(9), QString());
    QCOMPARE(lines.at(2).split(u';').at(9), QStringLiteral("Превишено време"));

    // The PDF: a line per task answered.
#ifndef Q_OS_WIN
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext is missing: scripts/setup installs poppler-utils");
    QVERIFY(saveThrough(window, "exportPdf", out.filePath("клас.pdf")));
    QProcess process;
    process.start(pdftotext, {"-enc", "UTF-8", out.filePath("клас.pdf"), "-"});
    QVERIFY(process.waitForFinished());
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    for (const QString& part : {QStringLiteral("Проверка на отговорите"), QStringLiteral("Задача 1: Вярно: %1 от %1 теста").arg(tests),
                                QStringLiteral("Задача 2: Не се компилира"), QStringLiteral("Задача 3: Превишено време"),
                                QStringLiteral("Задача 4: Не е цяла програма")})
        QVERIFY2(text.contains(part), qPrintable(part + " not in:\n" + text));
#endif

    // Борис mends his answer: the re-read checks that one alone.
    verdicts->clear();
    fixture.write("02 Борис Петров/LINPROG_01.TXT", kRight + "// поправено\n");
    rereadAndWait(window);
    QVERIFY(checking(window));
    QCOMPARE(cell(window, "02 Борис Петров", 1), QStringLiteral("…"));
    waitForChecks(window);
    QCOMPARE(verdicts->size(), 1);
    QCOMPARE(cell(window, "02 Борис Петров", 1), QStringLiteral("вярно"));
    // And the answer back as it was: its verdict is known.
    fixture.write("02 Борис Петров/LINPROG_01.TXT", kWrong);
    rereadAndWait(window);
    QVERIFY(!checking(window));
    QCOMPARE(cell(window, "02 Борис Петров", 1), wrongMark);
    // A second check of the whole class runs nothing.
    window.findChild<QAction*>("checkAnswers")->trigger();
    QVERIFY(!checks(window).running());
    QCOMPARE(verdicts->size(), 1);
}

void TestClassCheck::cancelStops()
{
    const CheckFixture fixture;
    ClassWindow window;
    showAndRead(window, fixture.path());
    std::unique_ptr<QSignalSpy> verdicts(startChecking(window));
    QSignalSpy idle(&checks(window).checker(), &checker::Checker::idle);
    QVERIFY(checking(window));
    window.findChild<QPushButton*>("cancelChecks")->click();
    QVERIFY(!checking(window));
    QVERIFY(!checks(window).running());
    QVERIFY(idle.wait(kWaitMilliseconds));
    QCOMPARE(verdicts->size(), 0);
    QCOMPARE(cell(window, "01 Ана Иванова", 1), QStringLiteral("непроверен"));
    QCOMPARE(cell(window, "01 Ана Иванова", 3), QString());

    // Stopped, a change saved meanwhile is not checked either.
    fixture.write("01 Ана Иванова/LINPROG_05.TXT", kRight);
    rereadAndWait(window);
    QVERIFY(!checks(window).running());
    QCOMPARE(cell(window, "01 Ана Иванова", 5), QStringLiteral("непроверен"));
}

QTEST_MAIN(TestClassCheck)
#include "test_class_check.moc"
