// The teacher's settings window, driven through its controls: open, change, check, save; the
// file it saves is the one lcfwriter writes from the exported description.
#include "FileBytes.h"
#include "BulgarianText.h"
#include "Environment.h"
#include "FileFaults.h"
#include "lesson/ConfigDescription.h"
#include "settings/SettingsWindow.h"
#include "ui/FileChooser.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <memory>

using settings::SettingsWindow;

namespace {

const QString kLcfwriter = QStringLiteral(LESSON_LCFWRITER);
const QString kShippedFile = QStringLiteral(LESSON_BINARY_DIR "/LINPROG.LCF");

enum Page { LessonPage, SwitchesPage, TasksPage, PointsPage };
enum TaskColumn { TaskAllowanceShown = 6, TaskHintShown = 7, TaskNote = 8 };
enum PointColumn { PointLength = 2, PointSeconds = 4 };

// Answers the window's dialogs: files from a queue, questions from a queue (then No); keeps
// the messages told.
class ScriptedDialogs {
public:
    ScriptedDialogs()
    {
        ui::MessageBox::setAnswerer([this](const ui::Message& m) {
            if (m.buttons == ui::Message::Buttons::Ok) {
                told.append(m.text);
                return false;
            }
            asked.append(m.text);
            return !confirmations.isEmpty() && confirmations.takeFirst();
        });
        ui::setFileChooserScript([this](const ui::FileChoice& choice) {
            starts.append(choice.start);
            return files.isEmpty() ? QString() : files.takeFirst();
        });
    }
    ~ScriptedDialogs()
    {
        ui::setFileChooserScript({});
        ui::MessageBox::setAnswerer({});
    }

    QStringList files, asked, told, starts;
    QList<bool> confirmations;
};

template<typename T>
T* control(QWidget& window, const QString& name)
{
    T* widget = window.findChild<T*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

void trigger(QWidget& window, const char* action) { control<QAction>(window, QString::fromLatin1(action))->trigger(); }

void showPage(QWidget& window, Page page)
{
    QTabBar* bar = control<QTabWidget>(window, QStringLiteral("tabs"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

// Types into a spin box as a teacher does: all selected, typed over, Enter.
void typeText(QWidget& window, const char* name, const QString& text)
{
    auto* box = control<QSpinBox>(window, QString::fromLatin1(name));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void typeNumber(QWidget& window, const char* name, int value) { typeText(window, name, QString::number(value)); }

int spinValue(QWidget& window, const char* name) { return control<QSpinBox>(window, QString::fromLatin1(name))->value(); }

void toggleSwitch(QWidget& window, int row)
{
    auto* check = control<QCheckBox>(window, QStringLiteral("switch%1").arg(row));
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
}

void chooseRow(QWidget& window, const char* table, int row)
{
    auto* t = control<QTableWidget>(window, QString::fromLatin1(table));
    t->scrollToItem(t->item(row, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 0)).center());
}

QString cell(QWidget& window, const char* table, int row, int column)
{
    return control<QTableWidget>(window, QString::fromLatin1(table))->item(row, column)->text();
}

// The lesson folder in the documents folder of the home main() sets up.
QString lessonsFolderOfTheTests()
{
    return QDir::homePath() + QStringLiteral("/Documents/Електронен урок - линейни програми");
}

QString labelText(QWidget& window, const char* name) { return control<QLabel>(window, QString::fromLatin1(name))->text(); }

// The machine's settings file that main() points the lesson at, with a class folder in it for
// the life of this object.
class MachineClassFolder {
public:
    explicit MachineClassFolder(const QString& folder)
    {
        QSettings settings(path(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("class/folder"), folder);
    }
    ~MachineClassFolder() { QFile::remove(path()); }
    static QString path() { return qEnvironmentVariable("LESSON_PLAYER_MACHINE_SETTINGS"); }
};

void writeWritten(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.flush();
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QStringList hiddenAndPlainFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

lesson::ConfigDescription decoded(const QByteArray& bytes)
{
    lesson::ConfigDescription d;
    QString fault;
    if (!lesson::decodeConfiguration(bytes, &d, &fault))
        qWarning() << "not a configuration file:" << fault;
    return d;
}

// Run with LC_ALL set in a child process (QLocale::system() is read once per process): the
// window's times for point 1 at factors 3 and 50 and for tasks 5 and 10 as shipped.
int timesChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    SettingsWindow window;
    window.show();
    QStringList lines;
    showPage(window, PointsPage);
    chooseRow(window, "points", 0);
    lines << cell(window, "points", 0, PointLength) << cell(window, "points", 0, PointSeconds);
    typeNumber(window, "pointFactor", 50);
    lines << cell(window, "points", 0, PointSeconds);
    // A version is no decimal number: its point stays whatever the locale.
    lines << control<QSpinBox>(window, QStringLiteral("version"))->text();
    for (int row : {4, 9})
        lines << cell(window, "tasks", row, TaskAllowanceShown) << cell(window, "tasks", row, TaskHintShown);
    const QByteArray out = (lines.join(u'\n') + u'\n').toUtf8();
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    return 0;
}

} // namespace

class TestSettingsWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void teachersPathSavesWhatLcfwriterWrites();
    void checksNameTheField_data();
    void checksNameTheField();
    void switchThatLooksOnIsOff();
    void openingWhatIsNoConfiguration_data();
    void openingWhatIsNoConfiguration();
    void descriptionFaultsTellTheirLines();
    void typedValueTheSaveWouldRefuse_data();
    void typedValueTheSaveWouldRefuse();
    void savingOverAFileChangedMeanwhile_data();
    void savingOverAFileChangedMeanwhile();
    void showsTheFilesOwnIdentifierAndVersion();
    void startsInTheLessonsFolder();
    void opensAndSavesTheClasssFile();
    void aClassFolderOutOfReachIsSaid();
    void openingRemovesInterruptedSavesOfTheFile();
    void saveAsSuggestsTheLessonsName();
    void timesFollowTheLessonsRules();
    void timesUnderTheTeachersLocale_data();
    void timesUnderTheTeachersLocale();
    void everyFieldIsNamed();

private:
    QTemporaryDir m_dir;
    QString m_file;
};

void TestSettingsWindow::init()
{
    QVERIFY2(QFile::exists(kShippedFile), "LINPROG.LCF is not built");
    m_file = m_dir.filePath(QStringLiteral("LINPROG.LCF"));
    QFile::remove(m_file);
    QVERIFY(QFile::copy(kShippedFile, m_file));
    QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestSettingsWindow::teachersPathSavesWhatLcfwriterWrites()
{
    ScriptedDialogs dialogs;
    SettingsWindow window;
    window.show();
    dialogs.files << m_file;
    trigger(window, "actionOpen");
    QCOMPARE(labelText(window, "fileName"), QFileInfo(m_file).absoluteFilePath());
    QCOMPARE(labelText(window, "allTasksCaption"), QStringLiteral("+ 11 задачи"));

    typeNumber(window, "tasksOffered", 10);
    QCOMPARE(labelText(window, "allTasksCaption"), QStringLiteral("+ 16 задачи"));
    QCOMPARE(labelText(window, "taskList"), QStringLiteral("10 реда: 01, 02, 03, 04, 05, 06, 07, 08, 09, 10"));
    typeText(window, "version", QStringLiteral("1.05"));
    typeNumber(window, "edition", 20270115);
    QCOMPARE(labelText(window, "caption"),
             QStringLiteral("Програмиран урок - урочно съдържание. Обобщение линейни програми  Версия  1.05 от  20270115"));

    showPage(window, SwitchesPage);
    toggleSwitch(window, 5);
    QVERIFY(!control<QCheckBox>(window, QStringLiteral("switch5"))->isChecked());

    showPage(window, TasksPage);
    chooseRow(window, "tasks", 2);
    auto* difficulty = control<QComboBox>(window, QStringLiteral("taskDifficulty"));
    difficulty->setFocus();
    QTest::keyClick(difficulty, Qt::Key_Down); // 1 -> 2
    typeNumber(window, "taskAllowance", 90);
    QCOMPARE(cell(window, "tasks", 2, TaskHintShown), QStringLiteral("няма (подсказките са изключени)"));

    showPage(window, PointsPage);
    chooseRow(window, "points", 1);
    typeNumber(window, "pointFactor", 10);
    QVERIFY(window.isWindowModified());

    trigger(window, "actionSave");
    QVERIFY2(dialogs.told.isEmpty(), qPrintable(dialogs.told.join(u'\n')));
    QVERIFY(dialogs.asked.isEmpty()); // nobody else changed the file meanwhile
    QVERIFY(!window.isWindowModified());
    QCOMPARE(labelText(window, "notice"),
             QStringLiteral("Настройката е записана във файла ") + QDir::toNativeSeparators(QFileInfo(m_file).absoluteFilePath()));
    const QByteArray saved = fileBytes(m_file);
    const lesson::ConfigDescription d = decoded(saved);
    QCOMPARE(d.tasksOffered, 10);
    QCOMPARE(d.tasksKept, 26);
    QCOMPARE(d.version, 105);
    QCOMPARE(d.edition, 20270115);
    QCOMPARE(d.switches[5 - 1], std::int16_t(0));
    QCOMPARE(d.difficulty[3 - 1], std::int16_t(2));
    QCOMPARE(d.allowance[3 - 1], std::int16_t(90));
    QCOMPARE(d.viewingFactor[2 - 1], std::int16_t(10));
    // What the window does not offer stays as the file had it.
    QCOMPARE(d.switches[27 - 1], std::int16_t(1));
    QCOMPARE(d.switches[39 - 1], std::int16_t(0));

    // The exported description, written by lcfwriter, is the same file byte for byte.
    const QString description = m_dir.filePath(QStringLiteral("class.conf"));
    dialogs.files << description;
    trigger(window, "actionExport");
    QVERIFY(dialogs.told.isEmpty());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("lcfwriter")));
    const QString written = m_dir.filePath(QStringLiteral("lcfwriter/LINPROG.LCF"));
    QCOMPARE(QProcess::execute(kLcfwriter, {QStringLiteral("write"), description, written}), 0);
    QCOMPARE(fileBytes(written), saved);

    // And imported back, the description gives the same form and the same bytes.
    SettingsWindow second;
    dialogs.files << description;
    trigger(second, "actionImport");
    QVERIFY(dialogs.told.isEmpty());
    QCOMPARE(labelText(second, "allTasksCaption"), QStringLiteral("+ 16 задачи"));
    const QString again = m_dir.filePath(QStringLiteral("again.LCF"));
    dialogs.files << again;
    dialogs.confirmations << true; // another name than LINPROG.LCF
    trigger(second, "actionSaveAs");
    QCOMPARE(fileBytes(again), saved);
}

void TestSettingsWindow::checksNameTheField_data()
{
    QTest::addColumn<QString>("description"); // lines over the shipped description
    QTest::addColumn<QString>("finding");
    QTest::addColumn<bool>("blocking");
    QTest::newRow("more offered than kept") << "tasks_kept = 12\ntasks_offered = 20"
                                            << "Задачи в списъка (20) са повече от запазените задачи (12)" << true;
    QTest::newRow("another lesson") << "identifier = LINPROG2" << "Идентификатор „LINPROG2“" << true;
    QTest::newRow("switch 31 off") << "switch.31 = 0" << "Превключвател 31 („Кодирани текстове на задачите“) е изключен"
                                   << false;
}

void TestSettingsWindow::checksNameTheField()
{
    QFETCH(QString, description);
    QFETCH(QString, finding);
    QFETCH(bool, blocking);
    ScriptedDialogs dialogs;
    SettingsWindow window;
    // The shipped description with these keys changed, imported as a teacher would.
    QString text = QString::fromUtf8(fileBytes(QStringLiteral(LESSON_SOURCE_DIR "/config/LINPROG.conf")));
    for (const QString& line : description.split(u'\n'))
        text.replace(QRegularExpression(QStringLiteral("(?m)^") + QRegularExpression::escape(line.section(u'=', 0, 0)) +
                                        QStringLiteral("=.*$")),
                     line);
    writeFileBytes(m_dir.filePath(QStringLiteral("changed.conf")), text.toUtf8());
    dialogs.files << m_dir.filePath(QStringLiteral("changed.conf"));
    trigger(window, "actionImport");
    QVERIFY2(dialogs.told.isEmpty(), qPrintable(dialogs.told.join(u'\n')));

    const QByteArray before = fileBytes(m_file);
    dialogs.files << m_file;
    trigger(window, "actionSaveAs");
    const QStringList& shown = blocking ? dialogs.told : dialogs.asked;
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(finding), qPrintable(shown.first()));
    QCOMPARE(fileBytes(m_file), before); // refused, or not confirmed
    QVERIFY(window.isWindowModified());

    if (!blocking) {
        dialogs.files << m_file;
        dialogs.confirmations << true;
        trigger(window, "actionSaveAs");
        QCOMPARE(decoded(fileBytes(m_file)).switches[31 - 1], std::int16_t(0));
        QVERIFY(!window.isWindowModified());
    }
}

// A value a file may hold that the form would not make: 2 looks on and reads off.
void TestSettingsWindow::switchThatLooksOnIsOff()
{
    ScriptedDialogs dialogs;
    lesson::ConfigDescription d = decoded(fileBytes(m_file));
    d.switches[5 - 1] = 2;
    writeFileBytes(m_file, lesson::encodeConfiguration(d));
    SettingsWindow window;
    window.show();
    dialogs.files << m_file;
    trigger(window, "actionOpen");
    QVERIFY(!control<QCheckBox>(window, QStringLiteral("switch5"))->isChecked());

    showPage(window, TasksPage);
    chooseRow(window, "tasks", 2);
    typeNumber(window, "taskHintTime", 200);

    trigger(window, "actionSave");
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY2(dialogs.asked.first().contains(QStringLiteral("Превключвател 5 („Подсказки“): стойността 2 изглежда "
                                                           "включена, но урокът я чете като изключена")),
             qPrintable(dialogs.asked.first()));
    QCOMPARE(decoded(fileBytes(m_file)).hintTime[3 - 1], d.hintTime[3 - 1]);

    // Ticked by the teacher, the switch is a plain 1 and the question is gone.
    showPage(window, SwitchesPage);
    toggleSwitch(window, 5);
    toggleSwitch(window, 5);
    toggleSwitch(window, 5);
    trigger(window, "actionSave");
    QCOMPARE(dialogs.asked.size(), 1);
    const lesson::ConfigDescription saved = decoded(fileBytes(m_file));
    QCOMPARE(saved.switches[5 - 1], std::int16_t(1));
    QCOMPARE(saved.hintTime[3 - 1], std::int16_t(200));
}

void TestSettingsWindow::openingWhatIsNoConfiguration_data()
{
    QTest::addColumn<QString>("standing"); // what is at the name besides plain bytes
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // %1: the path

    const QByteArray shipped = fileBytes(kShippedFile);
    const QString notAFile =
        QStringLiteral("%1 не е обикновен файл (а устройство или именуван канал) и не може да бъде отворен тук.");
    const QString notAConfiguration = QStringLiteral("Файлът %1 не е настройка на урока: ");
    // Never opened for a read that waits, never read whole, and every size told as it is.
    QTest::newRow("a FIFO") << "fifo" << QByteArray() << notAFile;
    QTest::newRow("a device") << kDevice << QByteArray() << notAFile;
    QTest::newRow("a folder") << "folder" << QByteArray() << "%1 е папка, а не файл.";
    QTest::newRow("nothing there") << "nothing" << QByteArray()
                                   << "Файлът %1 не може да бъде отворен: няма такъв файл.";
    QTest::newRow("2 GiB") << "2 GiB" << QByteArray()
                           << notAConfiguration + "дълъг е 2147483648 байта, а файлът с настройка е точно 600 байта.";
    QTest::newRow("599 bytes") << "" << shipped.left(599)
                               << notAConfiguration + "дълъг е 599 байта, а файлът с настройка е точно 600 байта.";
    QByteArray longText = shipped;
    longText[84] = char(78); // record 1's text length
    QTest::newRow("text length 78") << "" << longText
                                    << notAConfiguration + "запис 1 от 6 казва, че текстът му е дълъг 78 знака, а най-много са 15.";
    QByteArray offered = shipped;
    offered.replace(180, 4, QByteArray::fromHex("00800000")); // record 2's count: 32768
    QTest::newRow("32768 offered") << "" << offered
                                   << notAConfiguration + "задачите в списъка са 32768, а списъкът побира най-много 32767.";
}

void TestSettingsWindow::openingWhatIsNoConfiguration()
{
    QFETCH(QString, standing);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("picked.LCF"));
    std::unique_ptr<PipeNobodyWritesTo> pipe;
    if (standing == u"fifo") {
        pipe = std::make_unique<PipeNobodyWritesTo>(path);
        QVERIFY(pipe->active());
        path = pipe->path();
    } else if (standing == u"folder")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picked.LCF")));
    else if (standing == u"2 GiB") {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64(2) << 30)); // sparse: no disk taken
    }
    else if (standing == kDevice)
        path = standing;
    else if (standing.isEmpty())
        writeFileBytes(path, bytes);

    ScriptedDialogs dialogs;
    SettingsWindow window;
    window.show();
    dialogs.files << path;
    trigger(window, "actionOpen");
    QCOMPARE(dialogs.told, QStringList{message.arg(path)});
    QVERIFY2(latinWordIn(dialogs.told.first(), {path}).isEmpty(), qPrintable(dialogs.told.first()));
    // The form keeps what it had.
    QCOMPARE(labelText(window, "fileName"), QStringLiteral("(нова, още незаписана)"));
    QVERIFY(!window.isWindowModified());
}

// Every fault of an imported description in Bulgarian, each with its line; a key that is
// missing has none.
void TestSettingsWindow::descriptionFaultsTellTheirLines()
{
    const QString path = m_dir.filePath(QStringLiteral("faulty.conf"));
    writeFileBytes(path, "identifier = LINPROG\nversion = 100\ntasks_kept = 24\ntasks_offered = 15\n\n"
                     "colour = 1\nswitch.3 = 1.5\n");
    ScriptedDialogs dialogs;
    SettingsWindow window;
    dialogs.files << path;
    trigger(window, "actionImport");
    QCOMPARE(dialogs.told, QStringList{QStringLiteral("Описанието %1 не е внесено:\n\nред 6: непознат ключ „colour“\n"
                                                      "ред 7: „1.5“ не е цяло число\n"
                                                      "липсва задължителният ключ „edition“")
                                           .arg(path)});
    QVERIFY2(latinWordIn(dialogs.told.first(), {path}).isEmpty(), qPrintable(dialogs.told.first()));
    QVERIFY(!window.isWindowModified());

    // A FIFO picked as a description is told at once, never waited on.
    const PipeNobodyWritesTo fifo(m_dir.filePath(QStringLiteral("pipe.conf")));
    QVERIFY(fifo.active());
    dialogs.files << fifo.path();
    trigger(window, "actionImport");
    QCOMPARE(dialogs.told.last(),
             QStringLiteral("%1 не е обикновен файл (а устройство или именуван канал) и не може да бъде отворен тук.")
                 .arg(fifo.path()));
}

void TestSettingsWindow::typedValueTheSaveWouldRefuse_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("row"); // of the page's table; -1: none
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("held"); // as shipped
    QTest::addColumn<QString>("fault");

    const QString tooWide = QStringLiteral(": %1 не се побира във файла (от -32768 до 32767).");
    QTest::newRow("task 3's hint time above 16 bits") << int(TasksPage) << 2 << "taskHintTime" << 40000 << 180
                                                      << "Задача 3, време за подсказка" + tooWide.arg(40000);
    QTest::newRow("task 5's allowance below 16 bits") << int(TasksPage) << 4 << "taskAllowance" << -40000 << 72
                                                      << "Задача 5, допустимо време" + tooWide.arg(-40000);
    QTest::newRow("point 1's factor above 16 bits") << int(PointsPage) << 0 << "pointFactor" << 32768 << 3
                                                    << "Точка 1, множител на времето" + tooWide.arg(32768);
    QTest::newRow("more offered than a list holds")
        << int(LessonPage) << -1 << "tasksOffered" << 40000 << 15
        << "Задачи в списъка: 40000 не се побира във файла (от -2147483648 до 32767).";
    QTest::newRow("more offered than kept") << int(LessonPage) << -1 << "tasksOffered" << 30 << 15
                                            << "Задачи в списъка (30) са повече от запазените задачи (26): списъкът на "
                                               "ученика ще има празни редове.";
    QTest::newRow("fewer kept than offered") << int(LessonPage) << -1 << "tasksKept" << 10 << 26
                                             << "Задачи в списъка (15) са повече от запазените задачи (10): списъкът на "
                                                "ученика ще има празни редове.";
}

// Refused in the field, said in the status line, and so never refused later by the save.
void TestSettingsWindow::typedValueTheSaveWouldRefuse()
{
    QFETCH(int, page);
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(int, typed);
    QFETCH(int, held);
    QFETCH(QString, fault);
    ScriptedDialogs dialogs;
    SettingsWindow window;
    window.show();
    dialogs.files << m_file;
    trigger(window, "actionOpen");
    showPage(window, Page(page));
    if (row >= 0)
        chooseRow(window, page == TasksPage ? "tasks" : "points", row);
    const QByteArray name = field.toLatin1();
    typeNumber(window, name.constData(), typed);
    QCOMPARE(spinValue(window, name.constData()), held);
    QCOMPARE(labelText(window, "notice"), QStringLiteral("Не е прието, остава %1. %2").arg(held).arg(fault));
    QVERIFY(!window.isWindowModified());

    // A value that fits is taken, and the refusal is no longer said.
    typeNumber(window, name.constData(), held - 1);
    QCOMPARE(spinValue(window, name.constData()), held - 1);
    QCOMPARE(labelText(window, "notice"), QString());
    trigger(window, "actionSave");
    QVERIFY2(dialogs.told.isEmpty(), qPrintable(dialogs.told.join(u'\n')));
    QVERIFY(dialogs.asked.isEmpty());
    QVERIFY(!window.isWindowModified());
}

void TestSettingsWindow::savingOverAFileChangedMeanwhile_data()
{
    QTest::addColumn<QString>("change"); // what another program does to the file after the open
    QTest::addColumn<bool>("asks");
    QTest::newRow("another version written") << "rewritten" << true;
    QTest::newRow("removed") << "removed" << true;
    QTest::newRow("the same bytes written again") << "same bytes" << false;
}

void TestSettingsWindow::savingOverAFileChangedMeanwhile()
{
    QFETCH(QString, change);
    QFETCH(bool, asks);
    ScriptedDialogs dialogs;
    SettingsWindow window;
    window.show();
    dialogs.files << m_file;
    trigger(window, "actionOpen");
    typeNumber(window, "edition", 20270101);

    lesson::ConfigDescription theirs = decoded(fileBytes(m_file));
    theirs.version = 999;
    if (change == u"rewritten")
        writeFileBytes(m_file, lesson::encodeConfiguration(theirs));
    else if (change == u"removed")
        QVERIFY(QFile::remove(m_file));
    else
        writeFileBytes(m_file, fileBytes(m_file));
    const QByteArray afterTheirs = fileBytes(m_file);

    trigger(window, "actionSave"); // answered No
    QCOMPARE(dialogs.asked.size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(dialogs.asked.first(),
                 QStringLiteral("Файлът %1 е променен или изтрит, откакто е отворен тук (от друга програма или от друг "
                                "човек). Ако запиша, тази промяна ще се загуби.\n\nДа запиша ли настройката от този "
                                "прозорец върху него?")
                     .arg(QDir::toNativeSeparators(QFileInfo(m_file).absoluteFilePath())));
        QCOMPARE(fileBytes(m_file), afterTheirs); // theirs kept
        QCOMPARE(QFile::exists(m_file), change != u"removed");
        QVERIFY(window.isWindowModified());
        dialogs.confirmations << true;
        trigger(window, "actionSave");
        QCOMPARE(dialogs.asked.size(), 2);
    }
    QCOMPARE(decoded(fileBytes(m_file)).edition, 20270101);
    QVERIFY(!window.isWindowModified());

    // What this window saved is what it compares with next time.
    typeNumber(window, "edition", 20270202);
    trigger(window, "actionSave");
    QCOMPARE(dialogs.asked.size(), asks ? 2 : 0);
    QCOMPARE(decoded(fileBytes(m_file)).edition, 20270202);
}

// The form shows the file's own identifier, and its version as a version, typed either way.
void TestSettingsWindow::showsTheFilesOwnIdentifierAndVersion()
{
    lesson::ConfigDescription other = decoded(fileBytes(m_file));
    other.identifier = QStringLiteral("LINPROG2");
    other.version = 101;
    const QString otherFile = m_dir.filePath(QStringLiteral("LINPROG2.LCF"));
    writeFileBytes(otherFile, lesson::encodeConfiguration(other));
    ScriptedDialogs dialogs;
    SettingsWindow window;
    window.show();
    dialogs.files << otherFile;
    trigger(window, "actionOpen");
    QCOMPARE(labelText(window, "identifier"), QStringLiteral("LINPROG2"));
    QCOMPARE(control<QSpinBox>(window, QStringLiteral("version"))->text(), QStringLiteral("1.01"));
    QCOMPARE(labelText(window, "lessonStatus"), QStringLiteral("Урокът няма да приеме файла: идентификаторът не е „LINPROG“."));

    dialogs.files << m_file;
    trigger(window, "actionOpen");
    QCOMPARE(labelText(window, "identifier"), QStringLiteral("LINPROG"));
    const std::pair<QString, int> typed[] = {{"1,05", 105}, {"2", 200}, {"0.5", 50}, {"12.34", 1234}};
    for (const auto& [text, hundredths] : typed) {
        typeText(window, "version", text);
        QCOMPARE(spinValue(window, "version"), hundredths);
    }
    trigger(window, "actionSave");
    QCOMPARE(decoded(fileBytes(m_file)).version, 1234);
    QCOMPARE(control<QSpinBox>(window, QStringLiteral("version"))->text(), QStringLiteral("12.34"));
}

// The window names the folder the lesson reads its configuration from, and its file choosers
// start there: "Запиши като…" also for a file opened elsewhere.
void TestSettingsWindow::startsInTheLessonsFolder()
{
    const QString folder = lessonsFolderOfTheTests();
    const QString lessonsFile = QDir(folder).filePath(QStringLiteral("LINPROG.LCF"));
    ScriptedDialogs dialogs;
    SettingsWindow window;
    window.show();
    // The folders as the system writes them.
    QCOMPARE(labelText(window, "lessonFolder"), QDir::toNativeSeparators(folder));
    QCOMPARE(labelText(window, "lessonStatus"),
             QStringLiteral("Урокът ще приеме тази настройка. Той я чете от файла %1.").arg(QDir::toNativeSeparators(lessonsFile)));
    trigger(window, "actionOpen"); // cancelled
    QCOMPARE(dialogs.starts.last(), folder);

    // The first save of a new configuration, in a folder the launcher has not made yet.
    QVERIFY(QDir(folder).removeRecursively());
    dialogs.files << lessonsFile;
    trigger(window, "actionSave");
    QCOMPARE(dialogs.starts.last(), lessonsFile);
    QCOMPARE(fileBytes(lessonsFile), fileBytes(kShippedFile));

    dialogs.files << m_file;
    trigger(window, "actionOpen");
    trigger(window, "actionSaveAs"); // cancelled
    QCOMPARE(dialogs.starts.last(), lessonsFile);
    QVERIFY(QDir(folder).removeRecursively());
}

// With a class folder on the machine, the teacher's file is the class's: opened at the start,
// saved there, and the window says whose file it is.
void TestSettingsWindow::opensAndSavesTheClasssFile()
{
    const QTemporaryDir classFolder;
    const QString classFile = classFolder.filePath(QStringLiteral("LINPROG.LCF"));
    const MachineClassFolder machine(classFolder.path());
    ScriptedDialogs dialogs;

    // No file there yet: a new one, whose first save goes into the class folder.
    {
        SettingsWindow window;
        window.show();
        QCOMPARE(labelText(window, "fileName"), QStringLiteral("(нова, още незаписана)"));
        QCOMPARE(labelText(window, "lessonFolder"), QDir::toNativeSeparators(classFolder.path()));
        QCOMPARE(labelText(window, "placeNotice"),
                 QStringLiteral("Настройка на класа: файлът LINPROG.LCF в папката на класа „%1“ важи за всички ученици.")
                     .arg(QDir::toNativeSeparators(classFolder.path())));
        QVERIFY(control<QLabel>(window, QStringLiteral("placeNotice"))->isVisible());
        QCOMPARE(labelText(window, "lessonStatus"),
                 QStringLiteral("Урокът ще приеме тази настройка. Урокът на всеки ученик от класа я взема от файла %1.")
                     .arg(QDir::toNativeSeparators(classFile)));
        trigger(window, "actionOpen"); // cancelled
        QCOMPARE(dialogs.starts.last(), classFolder.path());
        typeText(window, "version", QStringLiteral("1.07"));
        dialogs.files << classFile;
        trigger(window, "actionSave");
        QCOMPARE(dialogs.starts.last(), classFile);
        QCOMPARE(decoded(fileBytes(classFile)).version, 107);
        QVERIFY(dialogs.asked.isEmpty());
    }
    // The next start opens it, and a save goes back into it without a question.
    SettingsWindow window;
    window.show();
    QCOMPARE(labelText(window, "fileName"), classFile);
    QCOMPARE(control<QSpinBox>(window, QStringLiteral("version"))->text(), QStringLiteral("1.07"));
    typeText(window, "version", QStringLiteral("1.08"));
    const int chosen = int(dialogs.starts.size());
    trigger(window, "actionSave");
    QCOMPARE(dialogs.starts.size(), chosen);
    QCOMPARE(decoded(fileBytes(classFile)).version, 108);
    QVERIFY(dialogs.asked.isEmpty());
    QVERIFY(dialogs.told.isEmpty());

    // A file named on the command line is opened instead.
    SettingsWindow named(m_file);
    QCOMPARE(labelText(named, "fileName"), QFileInfo(m_file).absoluteFilePath());
}

// A class folder that is set and cannot be reached: said at the top, and a save goes to this
// computer's lesson folder, as the launcher's lessons fall back to it, only when the teacher agrees.
void TestSettingsWindow::aClassFolderOutOfReachIsSaid()
{
    const QString missing = m_dir.filePath(QStringLiteral("share/7a"));
    const MachineClassFolder machine(missing);
    const QString folder = lessonsFolderOfTheTests();
    const QString lessonsFile = QDir(folder).filePath(QStringLiteral("LINPROG.LCF"));
    ScriptedDialogs dialogs;
    SettingsWindow window;
    window.show();
    const QString notice = QStringLiteral("Папката на класа „%1“ не е достъпна, затова тук се отваря и записва "
                                          "настройката на този компютър в „%2“: тя не важи за класа, а само за урок, "
                                          "започнат тук, докато папката на класа липсва.")
                               .arg(QDir::toNativeSeparators(missing), QDir::toNativeSeparators(folder));
    QCOMPARE(labelText(window, "placeNotice"), notice);
    QVERIFY(control<QLabel>(window, QStringLiteral("placeNotice"))->isVisible());
    QCOMPARE(labelText(window, "lessonFolder"), QDir::toNativeSeparators(folder));
    trigger(window, "actionOpen"); // cancelled
    QCOMPARE(dialogs.starts.last(), folder);

    dialogs.files << lessonsFile;
    trigger(window, "actionSave"); // not agreed
    QCOMPARE(dialogs.asked, QStringList{notice + QStringLiteral("\n\nДа запиша ли настройката на този компютър?")});
    QCOMPARE(dialogs.starts.size(), 1);
    QVERIFY(!QFileInfo::exists(lessonsFile));

    dialogs.confirmations << true;
    trigger(window, "actionSave");
    QCOMPARE(dialogs.starts.last(), lessonsFile);
    QCOMPARE(fileBytes(lessonsFile), fileBytes(kShippedFile));
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(QDir(folder).removeRecursively());
}

// A save killed on the way leaves ".LINPROG.LCF.<random>.tmp" beside the file: opening the file
// removes such a leftover, but not one so fresh that a save may be going on, nor anything else.
void TestSettingsWindow::openingRemovesInterruptedSavesOfTheFile()
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("LINPROG.LCF"));
    QVERIFY(QFile::copy(kShippedFile, file));
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-600);
    const QString leftover = QStringLiteral(".LINPROG.LCF.3k8fz0q1xj2m.tmp");
    const QStringList kept{QStringLiteral(".LINPROG.LCF.a1b2.tmp"),   // written just now
                           QStringLiteral(".LINPROG_01.TXT.3k8f.tmp"), // a lesson's, not this file's
                           QStringLiteral(".LINPROG.LCF.3k8f.tmp.keep"), QStringLiteral(".LINPROG.LCF.3K8F.tmp"),
                           QStringLiteral("notes.tmp")};
    writeWritten(folder.filePath(leftover), "cut", longAgo);
    writeFileBytes(folder.filePath(kept.first()), "a save going on");
    for (const QString& name : kept.mid(1))
        writeWritten(folder.filePath(name), "x", longAgo);

    ScriptedDialogs dialogs;
    SettingsWindow window;
    QCOMPARE(hiddenAndPlainFiles(folder.path()).size(), kept.size() + 2);
    dialogs.files << file;
    trigger(window, "actionOpen");
    QCOMPARE(labelText(window, "fileName"), file);
    QStringList expected = kept;
    expected << QStringLiteral("LINPROG.LCF");
    expected.sort();
    QCOMPARE(hiddenAndPlainFiles(folder.path()), expected);
}

void TestSettingsWindow::saveAsSuggestsTheLessonsName()
{
    ScriptedDialogs dialogs;
    SettingsWindow window;
    dialogs.files << m_file;
    trigger(window, "actionOpen");

    // A new configuration from the lesson's own is saved under the lesson's name as well.
    trigger(window, "actionNew");
    QCOMPARE(labelText(window, "fileName"), QStringLiteral("(нова, още незаписана)"));
    const QString other = m_dir.filePath(QStringLiteral("class-b"));
    QVERIFY(QDir().mkpath(other));
    dialogs.files << QDir(other).filePath(QStringLiteral("LINPROG.LCF"));
    trigger(window, "actionSave");
    QVERIFY(dialogs.asked.isEmpty());
    QCOMPARE(fileBytes(QDir(other).filePath(QStringLiteral("LINPROG.LCF"))), fileBytes(kShippedFile));
    QCOMPARE(labelText(window, "notice"),
             QStringLiteral("Настройката е записана във файла ")
                 + QDir::toNativeSeparators(QDir(other).absoluteFilePath(QStringLiteral("LINPROG.LCF"))));

    // A save that cannot be done is told, and the old file stays.
    const QByteArray before = fileBytes(m_file);
    dialogs.files << QDir(m_dir.filePath(QStringLiteral("no-such-folder"))).filePath(QStringLiteral("LINPROG.LCF"));
    trigger(window, "actionSaveAs");
    QCOMPARE(dialogs.told.size(), 1);
    QVERIFY2(dialogs.told.first().contains(QStringLiteral("не е записан")), qPrintable(dialogs.told.first()));
    QCOMPARE(fileBytes(m_file), before);
}

// Hand-worked from the lesson's rules: factor 1, 10 or 1000 by difficulty; the hint after
// (f - 1) x allowance + f x hint time - 1 s, if that comes before the end.
void TestSettingsWindow::timesFollowTheLessonsRules()
{
    ScriptedDialogs dialogs;
    SettingsWindow window;
    window.show();
    showPage(window, TasksPage);
    // Task 5 as shipped: difficulty 2, allowance 72, hint time 0: 720 s, hint after 647 s.
    chooseRow(window, "tasks", 4);
    QCOMPARE(cell(window, "tasks", 4, TaskAllowanceShown), QStringLiteral("720 с (12 мин)"));
    QVERIFY(cell(window, "tasks", 4, TaskNote).isEmpty());
    // Hint time 7: 648 + 70 - 1 = 717 s, still before 720 s.
    typeNumber(window, "taskHintTime", 7);
    QVERIFY(cell(window, "tasks", 4, TaskHintShown).startsWith(QStringLiteral("след 717")));
    QVERIFY(cell(window, "tasks", 4, TaskNote).isEmpty());
    // Hint time 8: 727 s, after the time is over.
    typeNumber(window, "taskHintTime", 8);
    QCOMPARE(cell(window, "tasks", 4, TaskHintShown), QStringLiteral("никога"));
    QCOMPARE(cell(window, "tasks", 4, TaskNote), QStringLiteral("Внимание: времето изтича преди подсказката"));
    QVERIFY(labelText(window, "taskTimes").contains(QStringLiteral("времето изтича преди подсказката")));
    // Difficulty 1 again: 72 s, the hint once more than 8 - 1 s have passed.
    auto* difficulty = control<QComboBox>(window, QStringLiteral("taskDifficulty"));
    difficulty->setFocus();
    QTest::keyClick(difficulty, Qt::Key_Up);
    QCOMPARE(cell(window, "tasks", 4, TaskAllowanceShown), QStringLiteral("72 с (1 мин 12 с)"));
    QCOMPARE(cell(window, "tasks", 4, TaskHintShown), QStringLiteral("след 7") + QLocale::system().decimalPoint() +
                                                          QStringLiteral("1 с"));
    // No allowance: the task is over at once.
    typeNumber(window, "taskAllowance", 0);
    QCOMPARE(cell(window, "tasks", 4, TaskNote), QStringLiteral("Внимание: без време – задачата приключва веднага"));

    // Fewer tasks kept: the later ones are not in the lesson.
    showPage(window, LessonPage);
    typeNumber(window, "tasksKept", 20);
    typeNumber(window, "tasksOffered", 20);
    QCOMPARE(labelText(window, "allTasksCaption"), QStringLiteral("+ 0 задачи"));
    QCOMPARE(cell(window, "tasks", 20, TaskNote), QStringLiteral("не е в урока"));
    QVERIFY(cell(window, "tasks", 19, TaskNote).isEmpty());
}

void TestSettingsWindow::timesUnderTheTeachersLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("hint");
    QTest::newRow("decimal comma") << "bg_BG.UTF-8" << ",";
    QTest::newRow("decimal point") << "en_US.UTF-8" << ".";
}

void TestSettingsWindow::timesUnderTheTeachersLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, hint);
#ifdef Q_OS_WIN
    QSKIP("Windows takes the number format from the user's settings, not from LC_ALL");
#endif
    // Point 1's length as the lesson counts it: its file's characters, every line end CR LF,
    // the last line end dropped.
    QString point = QString::fromUtf8(fileBytes(QStringLiteral(LESSON_SOURCE_DIR "/content/points/01.txt")));
    if (point.endsWith(u'\n'))
        point.chop(1);
    const qsizetype length = point.size() + point.count(u'\n');
    // The viewing time is length x factor / 100 + 2 seconds, written in the teacher's number
    // form: a decimal comma ends the lesson's reading of it, a decimal point rounds it, halves
    // to even.
    const auto viewing = [&](int factor) {
        const double exact = double(length * factor) / 100 + 2;
        const qint64 whole = hint == u"," ? qint64(std::floor(exact)) : qint64(std::nearbyint(exact));
        if (whole < 60)
            return QStringLiteral("%1 с").arg(whole);
        if (whole % 60 == 0)
            return QStringLiteral("%1 с (%2 мин)").arg(whole).arg(whole / 60);
        return QStringLiteral("%1 с (%2 мин %3 с)").arg(whole).arg(whole / 60).arg(whole % 60);
    };
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--times")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
    const QStringList expected = {
        QString::number(length),
        viewing(3),
        viewing(50),
        QStringLiteral("1.00"),
        QStringLiteral("720 с (12 мин)"),
        QStringLiteral("след 647") + hint + QStringLiteral("1 с (10 мин 47") + hint + QStringLiteral("1 с)"),
        QStringLiteral("1000 с (16 мин 40 с)"),
        QStringLiteral("след 998") + hint + QStringLiteral("1 с (16 мин 38") + hint + QStringLiteral("1 с)"),
        QString()};
    QCOMPARE(lines, expected);
}

// Every control a teacher reaches has a name a screen reader can say, and the tab order
// reaches every field of a page.
void TestSettingsWindow::everyFieldIsNamed()
{
    ScriptedDialogs dialogs;
    SettingsWindow window;
    window.show();
    const auto fields = window.findChildren<QWidget*>();
    int named = 0;
    for (QWidget* w : fields) {
        if (!qobject_cast<QSpinBox*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QComboBox*>(w) &&
            !qobject_cast<QTableWidget*>(w))
            continue;
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(w->objectName()));
        ++named;
    }
    QCOMPARE(named, 4 + 25 + 3 + 1 + 2);

    // Tab from the version field goes on through the lesson page's fields in reading order.
    auto* version = control<QSpinBox>(window, QStringLiteral("version"));
    version->setFocus();
    QStringList order;
    QWidget* w = version;
    for (int i = 0; i < 4; ++i) {
        w = w->nextInFocusChain();
        // A spin box's own line edit is part of the spin box.
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || w->objectName().startsWith(u"qt_"))
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order, QStringList({"edition", "caption", "tasksKept", "tasksOffered"}));
}

int main(int argc, char** argv)
{
    // A teacher's home of the test's own, with a documents folder and no user-dirs.dirs.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    // No class folder unless a test sets one, whatever this machine has.
    putPathInEnvironment("LESSON_PLAYER_MACHINE_SETTINGS", home.filePath(QStringLiteral("lesson-player.conf")));
    if (argc == 2 && qstrcmp(argv[1], "--times") == 0)
        return timesChild(argc, argv);
    QApplication app(argc, argv);
    TestSettingsWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_settings_window.moc"
