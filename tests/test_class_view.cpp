// The teacher's class view through its controls: the rows, a student's answers beside the
// conditions, the CSV and PDF files read back, and the re-reading while the lesson runs.
#include "ClassViewFixture.h"

#include "classview/ClassWindow.h"
#include "classview/LessonTasks.h"
#include "files/FolderLock.h"
#include "lesson/LessonData.h"
#include "ui/FileChooser.h"
#include "ui/MessageBox.h"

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

// The periodic re-read, come round: what a network folder gets when its watch stays silent.
void rereadTimeComes(ClassWindow& window)
{
    QVERIFY(QMetaObject::invokeMethod(window.findChild<QTimer*>("rereadTimer"), "timeout"));
}

void folderChanges(ClassWindow& window, const QString& folder)
{
    auto* watcher = window.findChild<QFileSystemWatcher*>("folderWatcher");
    QVERIFY(watcher->directories().contains(folder));
    QVERIFY(QMetaObject::invokeMethod(watcher, "directoryChanged", Q_ARG(QString, folder)));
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
    click(window, "chooseFolder");
    QCOMPARE(window.findChild<QLineEdit*>("classFolder")->text(), QDir::toNativeSeparators(fixture.path()));
    const QList<QStringList> rows = shownRows(window);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0), (QStringList{"01", "Ана Иванова", "1, 2, 3", "3", "10.12.2026 09:31", "", ""}));
    QCOMPARE(rows.at(1), (QStringList{"07", "Иван Петров", "2, 12", "2", "10.12.2026 09:37", "",
                                      "„LINPROG_05.TXT“ не може да бъде прочетен"}));
    QCOMPARE(rows.at(2).mid(0, 5), (QStringList{"12", "Мария Георгиева", "4", "1", "10.12.2026 09:42"}));
    QVERIFY(rows.at(2).at(6).contains("„otgovori@example.com“ е непълен или повреден"));
    QCOMPARE(rows.at(3).mid(0, 2), (QStringList{"", "Учител"}));
    QVERIFY(rows.at(3).at(6).startsWith("Не е папка на ученик"));
    const QString status = window.findChild<QLabel*>("status")->text();
    QVERIFY2(status.startsWith("Ученици: 3."), qPrintable(status));

    script.folder = fixture.path("няма я");
    click(window, "chooseFolder");
    QCOMPARE(table(window)->rowCount(), 0);
    QVERIFY(window.findChild<QLabel*>("status")->text().contains("не съществува или не е достъпна"));
}

void TestClassView::answersOfTheClickedStudent()
{
    const ClassViewFixture fixture;
    ClassWindow window;
    window.openFolder(fixture.path());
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
    window.openFolder(fixture.path());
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
    window.openFolder(fixture.path());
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
    window.openFolder(fixture.path());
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
    window.openFolder(fixture.path());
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

QTEST_MAIN(TestClassView)
#include "test_class_view.moc"
