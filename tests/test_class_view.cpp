// The teacher's class view through its controls: the rows, a student's answers beside the
// conditions, the CSV and PDF files read back, and the re-reading while the lesson runs.
#include "ClassViewFixture.h"

#include "classview/ClassWindow.h"
#include "classview/LessonTasks.h"
#include "files/FolderLock.h"
#include "lesson/LessonData.h"
#include "ui/FileChooser.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QDialog>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace classview;

namespace {

// Answers the window's file choosers and keeps what it told.
struct ScriptedDialogs {
    ScriptedDialogs()
    {
        ui::setFileChooserScript([this](const ui::FileChoice& choice) {
            return choice.kind == ui::FileChoice::Kind::Folder ? folder : saveAs;
        });
        ui::MessageBox::setAnswerer([this](const ui::Message& message) {
            told << message.text;
            return false;
        });
    }
    ~ScriptedDialogs()
    {
        ui::setFileChooserScript({});
        ui::MessageBox::setAnswerer({});
    }
    QString folder;
    QString saveAs;
    QStringList told;
};

QTableWidget* table(ClassWindow& window) { return window.findChild<QTableWidget*>("classTable"); }

QList<QStringList> shownRows(ClassWindow& window)
{
    QTableWidget* t = table(window);
    QList<QStringList> rows;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < t->columnCount(); ++c)
            row << (t->item(r, c) ? t->item(r, c)->text() : QString());
        rows << row;
    }
    return rows;
}

QStringList shownColumn(ClassWindow& window, int column)
{
    QStringList cells;
    for (const QStringList& row : shownRows(window))
        cells << row.at(column);
    return cells;
}

void clickRow(ClassWindow& window, int r)
{
    QTableWidget* t = table(window);
    t->scrollToItem(t->item(r, 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(r, 1)).center());
}

QString shownAnswers(ClassWindow& window) { return window.findChild<QTextBrowser*>("answers")->toPlainText(); }

void click(ClassWindow& window, const char* button) { window.findChild<QPushButton*>(button)->click(); }

// The folder is read away from the window: what a step starts is shown when its reading is back.
template <typename Step>
void andRead(ClassWindow& window, Step step)
{
    QSignalSpy read(&window, &ClassWindow::folderRead);
    step();
    QVERIFY(read.wait());
}

void openAndRead(ClassWindow& window, const QString& folder)
{
    andRead(window, [&] { window.openFolder(folder); });
}

// The periodic re-read, come round: what a network folder gets when its watch stays silent.
void rereadTimeStarts(ClassWindow& window)
{
    QVERIFY(QMetaObject::invokeMethod(window.findChild<QTimer*>("rereadTimer"), "timeout"));
}

void rereadTimeComes(ClassWindow& window)
{
    andRead(window, [&] { rereadTimeStarts(window); });
}

void folderChanges(ClassWindow& window, const QString& folder)
{
    auto* watcher = window.findChild<QFileSystemWatcher*>("folderWatcher");
    QVERIFY(watcher->directories().contains(folder));
    andRead(window, [&] { QVERIFY(QMetaObject::invokeMethod(watcher, "directoryChanged", Q_ARG(QString, folder))); });
}

QString status(ClassWindow& window) { return window.findChild<QLabel*>("status")->text(); }

// The file reads of a window: counted, and held like a server that stops answering until let go.
class ReadGate {
public:
    ReadFunction read()
    {
        return [state = m_state](const QString& path, lesson::FileKind kind) {
            std::unique_lock lock(state->mutex);
            ++state->reads;
            state->paths << QFileInfo(path).fileName();
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->open; });
            lock.unlock();
            return readCarefully(path, kind);
        };
    }
    int reads() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->reads;
    }
    // The names read since the last call.
    QStringList takePaths()
    {
        const std::lock_guard lock(m_state->mutex);
        return std::exchange(m_state->paths, {});
    }
    void setOpen(bool open)
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->open = open;
        m_state->changed.notify_all();
    }
    // Returns once a read waits at the closed gate.
    void waitForReads(int count)
    {
        std::unique_lock lock(m_state->mutex);
        m_state->changed.wait(lock, [&] { return m_state->reads >= count; });
    }

private:
    // Shared with the reading thread, which may outlive the test's window.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = true;
        int reads = 0;
        QStringList paths;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

QString notesOf(ClassWindow& window, const QString& name)
{
    for (const QStringList& row : shownRows(window))
        if (row.at(1) == name)
            return row.last();
    return QStringLiteral("(no row)");
}

QString plain(QString text) { return text.remove(u'\r'); }

// The fields of a CSV line with ";" between them, a field in quotes holding doubled quotes.
QStringList csvFields(const QString& line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"')
            fields.last() += u'"', ++i;
        else if (c == u'"')
            quoted = !quoted;
        else if (c == u';' && !quoted)
            fields << QString();
        else
            fields.last() += c;
    }
    return fields;
}

} // namespace

class TestClassView : public QObject {
    Q_OBJECT

private slots:
    void rowsOfTheClass();
    void answersOfTheClickedStudent();
    void csvReadBack();
    void pdfReadBack();
    void failedSaveIsTold();
    void updatesWhileTheLessonRuns();
    void linksAndSharedNumbersAreNamed();
    void theFolderIsPreparedThroughTheMenu_data();
    void theFolderIsPreparedThroughTheMenu();
    void filesThatAreNoAnswersAreNamed();
    void onlyChangedFilesAreReadAgain();
    void frozenServerLeavesTheWindowAnswering();
    void tableStaysWhileTheFolderIsAway();
};

void TestClassView::rowsOfTheClass()
{
    const ClassViewFixture fixture;
    ScriptedDialogs script;
    ClassWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(table(window)->rowCount(), 0);

    script.folder = fixture.path();
    andRead(window, [&] { click(window, "chooseFolder"); });
    QCOMPARE(window.findChild<QLineEdit*>("classFolder")->text(), QDir::toNativeSeparators(fixture.path()));
    const QList<QStringList> rows = shownRows(window);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0), (QStringList{"01", "Ана Иванова", "1, 2, 3", "3", "10.12.2026 09:31", "", ""}));
    QCOMPARE(rows.at(1), (QStringList{"07", "Иван Петров", "2, 12", "2", "10.12.2026 09:37", "",
                                      "„LINPROG_05.TXT“ не може да бъде прочетен: на мястото на файла има папка"}));
    QCOMPARE(rows.at(2).mid(0, 5), (QStringList{"12", "Мария Георгиева", "4", "1", "10.12.2026 09:42"}));
    QVERIFY(rows.at(2).at(6).contains("„otgovori@example.com“ е непълен или повреден"));
    QCOMPARE(rows.at(3).mid(0, 2), (QStringList{"", "Учител"}));
    QVERIFY(rows.at(3).at(6).startsWith("Не е папка на ученик"));
    QVERIFY2(status(window).startsWith("Ученици: 3."), qPrintable(status(window)));

    script.folder = fixture.path("няма я");
    andRead(window, [&] { click(window, "chooseFolder"); });
    QCOMPARE(table(window)->rowCount(), 0);
    QVERIFY(status(window).contains("не съществува или не е достъпна"));
}

void TestClassView::answersOfTheClickedStudent()
{
    const ClassViewFixture fixture;
    ClassWindow window;
    openAndRead(window, fixture.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(shownAnswers(window).startsWith("Изберете ученик"));

    clickRow(window, 0);
    const LessonTasks tasks;
    const QString ana = shownAnswers(window);
    for (int task : {1, 2, 3})
        QVERIFY2(ana.contains("Задача " + QString::number(task) + "\n" + plain(tasks.condition(task))), qPrintable(ana));
    QVERIFY(ana.contains("Записан във файла LINPROG_01.TXT и при излизане от урока\ncout << 1;"));
    QVERIFY(ana.contains("При излизане от урока\nЗадача 1\nвтори ред"));
    QVERIFY(ana.contains("Записан във файла LINPROG_03.TXT\nint n;\ncin >> n;"));
    QVERIFY(!ana.contains("Петров"));

    clickRow(window, 1);
    const QString ivan = shownAnswers(window);
    QVERIFY(ivan.contains("„LINPROG_05.TXT“ не може да бъде прочетен"));
    QVERIFY(ivan.contains("x = pow(2, 10);"));
    QVERIFY(ivan.contains(plain(tasks.condition(12))));
    QVERIFY(!ivan.contains("cout << 1;"));

    clickRow(window, 2);
    const QString maria = shownAnswers(window);
    QVERIFY(maria.contains("Записан във файла LINPROG_04.TXT\n(празен файл)\nПри излизане от урока\ncin >> a"));
    QVERIFY(maria.contains("Записан във файла LINPROG_06.TXT\n(файлът е непълен: отговорът не е в него)"));

    clickRow(window, 3);
    QVERIFY(shownAnswers(window).contains("Не е папка на ученик"));
}

void TestClassView::csvReadBack()
{
    const ClassViewFixture fixture;
    const QTemporaryDir out;
    ScriptedDialogs script;
    script.saveAs = out.filePath("клас"); // the extension is added
    ClassWindow window;
    openAndRead(window, fixture.path());
    click(window, "exportCsv");
    QVERIFY(script.told.isEmpty());

    QFile file(out.filePath("клас.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    QCOMPARE(csvFields(lines.at(0)),
             (QStringList{"№", "Ученик", "Задачи с отговор", "Брой", "Излязъл от урока", "Урокът е отворен", "Бележка"}));
    // Every row the window shows, cell for cell.
    const QList<QStringList> rows = shownRows(window);
    for (int r = 0; r < rows.size(); ++r)
        QCOMPARE(csvFields(lines.at(r + 1)), rows.at(r));
    QVERIFY(bytes.contains("Мария Георгиева")); // as UTF-8, not Windows-1251
}

void TestClassView::pdfReadBack()
{
#ifdef Q_OS_WIN
    QSKIP("the PDF is read back with poppler's pdftotext, which the Windows build does not have");
#endif
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext is missing: scripts/setup installs poppler-utils");
    const ClassViewFixture fixture;
    const QTemporaryDir out;
    ScriptedDialogs script;
    script.saveAs = out.filePath("клас.pdf");
    ClassWindow window;
    openAndRead(window, fixture.path());
    const QDate before = QDate::currentDate();
    click(window, "exportPdf");
    const QDate after = QDate::currentDate();
    QVERIFY(script.told.isEmpty());

    QProcess process;
    process.start(pdftotext, {"-enc", "UTF-8", script.saveAs, "-"});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
    // A cell's text may wrap; its words stay in order.
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains("Класът: обобщение линейни програми"), qPrintable(text));
    QVERIFY(text.contains("Дата: " + before.toString("dd.MM.yyyy")) || text.contains("Дата: " + after.toString("dd.MM.yyyy")));
    QVERIFY(text.contains(QDir::toNativeSeparators(fixture.path())));
    for (const QString name : {"Ана Иванова", "Иван Петров", "Мария Георгиева", "Учител"})
        QVERIFY2(text.contains(name), qPrintable(name + " not in:\n" + text));
    QVERIFY(text.contains("10.12.2026 09:37"));
    QVERIFY(text.contains("Излязъл от урока"));
}

void TestClassView::failedSaveIsTold()
{
    const ClassViewFixture fixture;
    ScriptedDialogs script;
    script.saveAs = fixture.path("няма такава папка/клас.csv");
    ClassWindow window;
    openAndRead(window, fixture.path());
    click(window, "exportCsv");
    QCOMPARE(script.told.size(), 1);
    QVERIFY2(script.told.first().startsWith("Файлът „" + QDir::toNativeSeparators(script.saveAs) + "“ не беше записан."),
             qPrintable(script.told.first()));

    script.saveAs.clear(); // cancelled
    click(window, "exportPdf");
    QCOMPARE(script.told.size(), 1);
}

void TestClassView::updatesWhileTheLessonRuns()
{
    const ClassViewFixture fixture;
    ClassWindow window;
    openAndRead(window, fixture.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    clickRow(window, 1);

    // A save of Иван's, on a network folder: seen when the re-read comes round, his row kept.
    fixture.write("07 Иван Петров/LINPROG_08.TXT", "cout << fabs(x);");
    QCOMPARE(shownColumn(window, 2).at(1), QStringLiteral("2, 12"));
    rereadTimeComes(window);
    QCOMPARE(shownColumn(window, 2).at(1), QStringLiteral("2, 8, 12"));
    QCOMPARE(table(window)->selectedItems().first()->row(), 1);
    QVERIFY(shownAnswers(window).contains("cout << fabs(x);"));

    // A student who leaves the lesson: the watch on his folder.
    fixture.write("01 Ана Иванова/otgovori@example.com", ClassViewFixture::kHeader + "Задача 9\r\ncout << 9;\r\n",
                  ClassViewFixture::leftAt(20));
    folderChanges(window, fixture.path("01 Ана Иванова"));
    QCOMPARE(shownRows(window).at(0).mid(2, 3), (QStringList{"1, 3, 9", "3", "10.12.2026 09:50"}));

    // A student who starts: the watch on the class folder, and his folder watched from then on.
    QDir(fixture.path()).mkpath("03 Борис Томов");
    folderChanges(window, fixture.path());
    QCOMPARE(shownColumn(window, 1), (QStringList{"Ана Иванова", "Борис Томов", "Иван Петров", "Мария Георгиева", "Учител"}));
    QCOMPARE(table(window)->selectedItems().first()->text(), QStringLiteral("07")); // Иван, one row lower
    fixture.write("03 Борис Томов/LINPROG_02.TXT", "y = sin(x);");
    folderChanges(window, fixture.path("03 Борис Томов"));
    QCOMPARE(shownColumn(window, 2).at(1), QStringLiteral("2"));

    // Борис's lesson on computer PC-03, open, then left.
    const int open = 5;
    QCOMPARE(shownColumn(window, open).at(1), QString());
    {
        lesson::FolderLock lock(fixture.path("03 Борис Томов"), lesson::kLessonIdentifier,
                                {QStringLiteral("PC-03"), [] { return QDateTime::currentDateTimeUtc(); }});
        QVERIFY(!lock.take().held());
        folderChanges(window, fixture.path("03 Борис Томов"));
        QCOMPARE(shownColumn(window, open), (QStringList{"", "да, на PC-03", "", "", ""}));
    }
    folderChanges(window, fixture.path("03 Борис Томов"));
    QCOMPARE(shownColumn(window, open).at(1), QString());
}

void TestClassView::linksAndSharedNumbersAreNamed()
{
    const ClassViewFixture fixture;
    fixture.write("01 Анна Иванова/LINPROG_01.TXT", "cout << 2;");
#ifndef Q_OS_WIN // QFile::link makes a shortcut file there, not a link
    // Made beforehand in the name of a student who has not come yet, leading to a classmate's work.
    QVERIFY(QFile::link(fixture.path("07 Иван Петров"), fixture.path("08 Мария Иванова")));
#endif
    ScriptedDialogs script;
    ClassWindow window;
    window.show();
    openAndRead(window, fixture.path());
    QCOMPARE(notesOf(window, "Ана Иванова"), "Същият номер има и папката „01 Анна Иванова“");
    QCOMPARE(notesOf(window, "Анна Иванова"), "Същият номер има и папката „01 Ана Иванова“");
#ifndef Q_OS_WIN
    QCOMPARE(notesOf(window, "08 Мария Иванова"), "Връзка към друго място, а не папка на ученик: не се отваря");
    clickRow(window, int(shownColumn(window, 1).indexOf("08 Мария Иванова")));
    QVERIFY(!shownAnswers(window).contains("sqrt")); // Иван Петров's answer is not shown under her name
#endif
}

void TestClassView::theFolderIsPreparedThroughTheMenu_data()
{
    QTest::addColumn<QString>("teachers");
    QTest::addColumn<QString>("students");
    QTest::addColumn<QString>("report"); // its start
    QTest::newRow("no such group") << "no-such-teachers" << "nogroup" << "В системата няма група или акаунт „no-such-teachers“.";
    QTest::newRow("one group for both") << "nogroup" << "nogroup" << "Учителите и учениците трябва да са различни";
#ifndef Q_OS_WIN
    // The user's own group as the teachers: anyone may set the permissions of a folder of their own.
    QTest::newRow("prepared") << QString::fromLocal8Bit(qgetenv("USER").isEmpty() ? "root" : qgetenv("USER"))
                              << "nogroup" << "Папката на класа";
#endif
}

void TestClassView::theFolderIsPreparedThroughTheMenu()
{
    QFETCH(QString, teachers);
    QFETCH(QString, students);
    QFETCH(QString, report);
    const ClassViewFixture fixture;
    ScriptedDialogs script;
    ClassWindow window;
    window.show();
    openAndRead(window, fixture.path());
    window.findChild<QAction*>("prepareFolder")->trigger();
    auto* dialog = window.findChild<QDialog*>("prepareDialog");
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClicks(dialog->findChild<QLineEdit*>("teachers"), teachers);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("students"), students);
    dialog->findChild<QPushButton*>("prepare")->click();
    const QString said = dialog->findChild<QLabel*>("report")->text();
    QVERIFY2(said.startsWith(report), qPrintable(said));
    const bool prepared = report.startsWith("Папката на класа");
    QCOMPARE(said.contains("един общ акаунт"), prepared);
#ifndef Q_OS_WIN // the group's bits are POSIX
    QCOMPARE(QFileInfo(fixture.path()).permission(QFile::WriteGroup), prepared); // a temporary folder is 0700
#endif
}

// What a shared folder may hold besides answers: none is waited on, read whole or followed out
// of the class folder, and each is named on its student's row.
void TestClassView::filesThatAreNoAnswersAreNamed()
{
#ifdef Q_OS_WIN
    QSKIP("FIFOs and links to devices are the POSIX file systems' own");
#else
    const ClassViewFixture fixture;
    const QTemporaryDir outside;
    const auto folder = [&](const QString& name) {
        QDir(fixture.path()).mkpath(name);
        return fixture.path(name) + u'/';
    };
    QVERIFY(::mkfifo(QFile::encodeName(folder("02 Фифо Фифов") + "LINPROG_01.TXT").constData(), 0644) == 0);
    QVERIFY(::mkfifo(QFile::encodeName(folder("10 Фифа Фифова") + "otgovori@example.com").constData(), 0644) == 0);
    for (const auto& [name, size] : {std::pair{QStringLiteral("03 Голям Файлов"), qint64(50) << 20},
                                     std::pair{QStringLiteral("04 Огромен Файлов"), qint64(1) << 30}}) {
        QFile big(folder(name) + "LINPROG_02.TXT");
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(size)); // sparse: no disk is filled
    }
    fixture.write("05 Двоичен Файлов/LINPROG_03.TXT", "cout << 1;");
    {
        QFile binary(fixture.path("05 Двоичен Файлов/LINPROG_03.TXT"));
        QVERIFY(binary.open(QIODevice::Append));
        QVERIFY(binary.write(QByteArray("\x7f" "ELF\0\0\1", 7)) == 7);
    }
    QVERIFY(QFile::link("/dev/zero", folder("06 Нулев Безкраен") + "LINPROG_04.TXT"));
    QVERIFY(QFile::link(fixture.path("08 Цикъл Цикълов"), fixture.path("08 Цикъл Цикълов")));
    QVERIFY(QDir(outside.path()).mkpath("чужда"));
    QVERIFY(QFile::link(outside.filePath("чужда"), fixture.path("09 Навън Навънов")));

    ClassWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    openAndRead(window, fixture.path());

    const QList<std::pair<QString, QString>> notes{
        {"Фифо Фифов", "„LINPROG_01.TXT“ не може да бъде прочетен: това не е обикновен файл, а устройство или именуван канал"},
        {"Голям Файлов", "„LINPROG_02.TXT“ не може да бъде прочетен: файлът е твърде голям (52428800 байта)"},
        {"Огромен Файлов", "„LINPROG_02.TXT“ не може да бъде прочетен: файлът е твърде голям (1073741824 байта)"},
        {"Двоичен Файлов", "„LINPROG_03.TXT“ не може да бъде прочетен: файлът не е текст"},
        {"Нулев Безкраен", "„LINPROG_04.TXT“ не може да бъде прочетен: връзка извън папката на класа, не се следва"},
        {"Цикъл Цикълов", "Папката не се чете: връзка, която не води до нищо (цикъл от връзки или липсваща цел)"},
        {"Навън Навънов", "Папката не се чете: връзка извън папката на класа, не се следва"},
        {"Фифа Фифова", "„otgovori@example.com“ не може да бъде прочетен: това не е обикновен файл, а устройство или именуван канал"},
    };
    for (const auto& [name, note] : notes)
        QCOMPARE(notesOf(window, name), note);
    QCOMPARE(shownRows(window).size(), 12);
    QCOMPARE(shownRows(window).at(0).at(1), QStringLiteral("Ана Иванова")); // the others as before

    // Each row answers its click with its note.
    for (int r = 0; r < shownRows(window).size(); ++r) {
        clickRow(window, r);
        const QString answers = shownAnswers(window);
        for (const QString& note : shownRows(window).at(r).last().split("; ", Qt::SkipEmptyParts))
            QVERIFY2(answers.contains(note), qPrintable(answers));
    }
#endif
}

// A network folder is read every few seconds: a file read once is read again only when its size
// or time changed.
void TestClassView::onlyChangedFilesAreReadAgain()
{
    const ClassViewFixture fixture;
    ReadGate gate;
    ClassWindow window(nullptr, gate.read());
    openAndRead(window, fixture.path());
    QCOMPARE(gate.takePaths().size(), 10); // the answer files and summaries of the fixture

    // A file that could not be read is asked again: a right given, a share back.
    rereadTimeComes(window);
    QCOMPARE(gate.takePaths(), QStringList{"LINPROG_05.TXT"});

    fixture.write("07 Иван Петров/LINPROG_02.TXT", "a = sqrt(b) + 1;", ClassViewFixture::leftAt(30));
    rereadTimeComes(window);
    QCOMPARE(gate.takePaths(), (QStringList{"LINPROG_02.TXT", "LINPROG_05.TXT"}));
    clickRow(window, 1);
    QVERIFY(shownAnswers(window).contains("a = sqrt(b) + 1;"));
}

// A server that stops answering holds the reading, never the window.
void TestClassView::frozenServerLeavesTheWindowAnswering()
{
    const ClassViewFixture fixture;
    ReadGate gate;
    ClassWindow window(nullptr, gate.read());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    openAndRead(window, fixture.path());
    const int before = gate.reads();
    QVERIFY(status(window).startsWith("Ученици: 3."));

    gate.setOpen(false);
    fixture.write("07 Иван Петров/LINPROG_08.TXT", "cout << fabs(x);");
    rereadTimeStarts(window);
    gate.waitForReads(before + 1);

    // The window goes on: a timer fires, a click shows the student's answers from the last table.
    QSignalSpy fired(window.findChild<QTimer*>("rereadTimer"), &QTimer::timeout);
    QTimer::singleShot(0, &window, [] {});
    QTimer tick;
    QSignalSpy ticked(&tick, &QTimer::timeout);
    tick.start(0);
    QVERIFY(ticked.wait());
    clickRow(window, 0);
    QVERIFY(shownAnswers(window).contains("cout << 1;"));
    QCOMPARE(shownRows(window).size(), 4);

    // Said after a few seconds; further re-reads wait for the one on its way.
    auto* notAnswering = window.findChild<QTimer*>("notAnsweringTimer");
    QVERIFY(notAnswering->isActive());
    QVERIFY(QMetaObject::invokeMethod(notAnswering, "timeout"));
    QVERIFY2(status(window).startsWith("Папката на класа не отговаря… Таблицата е прочетена в "), qPrintable(status(window)));
    rereadTimeStarts(window);
    QCOMPARE(gate.reads(), before + 1);
    QCOMPARE(fired.size(), 1);

    // The server back: the waiting reading comes in, then the one asked for meanwhile.
    QSignalSpy read(&window, &ClassWindow::folderRead);
    gate.setOpen(true);
    QVERIFY(read.wait());
    QCOMPARE(gate.reads(), before + 3); // the new file, then the unreadable LINPROG_05.TXT twice
    QVERIFY(!notAnswering->isActive());
    QVERIFY(status(window).startsWith("Ученици: 3."));
    QCOMPARE(shownColumn(window, 2).at(1), QStringLiteral("2, 8, 12"));
}

// A share that is away (a server restarted, a cable out): the last table stays, with its time.
void TestClassView::tableStaysWhileTheFolderIsAway()
{
    const ClassViewFixture fixture;
    ClassWindow window;
    openAndRead(window, fixture.path());
    const QList<QStringList> rows = shownRows(window);
    const QString away = fixture.path() + "-away";
    QVERIFY(QDir().rename(fixture.path(), away));
    rereadTimeComes(window);
    QCOMPARE(shownRows(window), rows);
    QVERIFY2(status(window).contains("не съществува или не е достъпна"), qPrintable(status(window)));
    QVERIFY(status(window).contains("Таблицата е прочетена в "));

    QVERIFY(QDir().rename(away, fixture.path()));
    rereadTimeComes(window);
    QVERIFY(status(window).startsWith("Ученици: 3."));
}

QTEST_MAIN(TestClassView)
#include "test_class_view.moc"
