// The teacher's settings window, driven through its controls: open, change, check, save; the
// file it saves is the one lcfwriter writes from the exported description.
#include "lesson/ConfigDescription.h"
#include "settings/Dialogs.h"
#include "settings/SettingsWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <cstdio>

using settings::SettingsWindow;

namespace {

const QString kLcfwriter = QStringLiteral(LESSON_LCFWRITER);
const QString kShippedFile = QStringLiteral(LESSON_BINARY_DIR "/LINPROG.LCF");

enum Page { LessonPage, SwitchesPage, TasksPage, PointsPage };
enum TaskColumn { TaskAllowanceShown = 6, TaskHintShown = 7, TaskNote = 8 };
enum PointColumn { PointLength = 2, PointSeconds = 4 };

// Answers the window's dialogs: files from a queue, confirmations from a queue (then No).
class ScriptedDialogs {
public:
    ScriptedDialogs()
    {
        m_script.confirm = [this](const QString& q) {
            asked.append(q);
            return !confirmations.isEmpty() && confirmations.takeFirst();
        };
        m_script.tell = [this](const QString& m) { told.append(m); };
        m_script.chooseFile = [this](const QString&, const QString& suggestion) {
            suggestions.append(suggestion);
            return files.isEmpty() ? QString() : files.takeFirst();
        };
        settings::Dialogs::setScript(&m_script);
    }
    ~ScriptedDialogs() { settings::Dialogs::setScript(nullptr); }

    QStringList files, asked, told, suggestions;
    QList<bool> confirmations;

private:
    settings::DialogScript m_script;
};

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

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

// Types a number into a spin box as a teacher does: all selected, typed over, Enter.
void typeNumber(QWidget& window, const char* name, int value)
{
    auto* box = control<QSpinBox>(window, QString::fromLatin1(name));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Return);
}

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

QString labelText(QWidget& window, const char* name) { return control<QLabel>(window, QString::fromLatin1(name))->text(); }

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
    QCOMPARE(labelText(window, "allTasksCaption"), QStringLiteral("+ 9 задачи"));

    typeNumber(window, "tasksOffered", 10);
    QCOMPARE(labelText(window, "allTasksCaption"), QStringLiteral("+ 14 задачи"));
    QCOMPARE(labelText(window, "taskList"), QStringLiteral("10 реда: 01, 02, 03, 04, 05, 06, 07, 08, 09, 10"));
    typeNumber(window, "version", 105);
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
    QVERIFY(!window.isWindowModified());
    const QByteArray saved = readBytes(m_file);
    const lesson::ConfigDescription d = decoded(saved);
    QCOMPARE(d.tasksOffered, 10);
    QCOMPARE(d.tasksKept, 24);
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
    QCOMPARE(readBytes(written), saved);

    // And imported back, the description gives the same form and the same bytes.
    SettingsWindow second;
    dialogs.files << description;
    trigger(second, "actionImport");
    QVERIFY(dialogs.told.isEmpty());
    QCOMPARE(labelText(second, "allTasksCaption"), QStringLiteral("+ 14 задачи"));
    const QString again = m_dir.filePath(QStringLiteral("again.LCF"));
    dialogs.files << again;
    dialogs.confirmations << true; // another name than LINPROG.LCF
    trigger(second, "actionSaveAs");
    QCOMPARE(readBytes(again), saved);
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
    QString text = QString::fromUtf8(readBytes(QStringLiteral(LESSON_SOURCE_DIR "/config/LINPROG.conf")));
    for (const QString& line : description.split(u'\n'))
        text.replace(QRegularExpression(QStringLiteral("(?m)^") + QRegularExpression::escape(line.section(u'=', 0, 0)) +
                                        QStringLiteral("=.*$")),
                     line);
    writeBytes(m_dir.filePath(QStringLiteral("changed.conf")), text.toUtf8());
    dialogs.files << m_dir.filePath(QStringLiteral("changed.conf"));
    trigger(window, "actionImport");
    QVERIFY2(dialogs.told.isEmpty(), qPrintable(dialogs.told.join(u'\n')));

    const QByteArray before = readBytes(m_file);
    dialogs.files << m_file;
    trigger(window, "actionSaveAs");
    const QStringList& shown = blocking ? dialogs.told : dialogs.asked;
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(finding), qPrintable(shown.first()));
    QCOMPARE(readBytes(m_file), before); // refused, or not confirmed
    QVERIFY(window.isWindowModified());

    if (!blocking) {
        dialogs.files << m_file;
        dialogs.confirmations << true;
        trigger(window, "actionSaveAs");
        QCOMPARE(decoded(readBytes(m_file)).switches[31 - 1], std::int16_t(0));
        QVERIFY(!window.isWindowModified());
    }
}

// Values a file may hold that the form would not make: 2 looks on and reads off, a hint time
// beyond the 16 bits of the file.
void TestSettingsWindow::switchThatLooksOnIsOff()
{
    ScriptedDialogs dialogs;
    lesson::ConfigDescription d = decoded(readBytes(m_file));
    d.switches[5 - 1] = 2;
    writeBytes(m_file, lesson::encodeConfiguration(d));
    SettingsWindow window;
    window.show();
    dialogs.files << m_file;
    trigger(window, "actionOpen");
    QVERIFY(!control<QCheckBox>(window, QStringLiteral("switch5"))->isChecked());

    showPage(window, TasksPage);
    chooseRow(window, "tasks", 2);
    typeNumber(window, "taskHintTime", 40000);
    trigger(window, "actionSave");
    QCOMPARE(dialogs.told.size(), 1);
    QVERIFY2(dialogs.told.first().contains(QStringLiteral("Задача 3, време за подсказка: 40000 не се побира във файла")),
             qPrintable(dialogs.told.first()));
    typeNumber(window, "taskHintTime", 200);

    trigger(window, "actionSave");
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY2(dialogs.asked.first().contains(QStringLiteral("Превключвател 5 („Подсказки“): стойността 2 изглежда "
                                                           "включена, но урокът я чете като изключена")),
             qPrintable(dialogs.asked.first()));
    QCOMPARE(decoded(readBytes(m_file)).hintTime[3 - 1], d.hintTime[3 - 1]);

    // Ticked by the teacher, the switch is a plain 1 and the question is gone.
    showPage(window, SwitchesPage);
    toggleSwitch(window, 5);
    toggleSwitch(window, 5);
    toggleSwitch(window, 5);
    trigger(window, "actionSave");
    QCOMPARE(dialogs.asked.size(), 1);
    const lesson::ConfigDescription saved = decoded(readBytes(m_file));
    QCOMPARE(saved.switches[5 - 1], std::int16_t(1));
    QCOMPARE(saved.hintTime[3 - 1], std::int16_t(200));
}

void TestSettingsWindow::saveAsSuggestsTheLessonsName()
{
    ScriptedDialogs dialogs;
    SettingsWindow window;
    dialogs.files << m_file;
    trigger(window, "actionOpen");
    trigger(window, "actionSaveAs"); // cancelled
    QCOMPARE(dialogs.suggestions.last(), QDir(m_dir.path()).filePath(QStringLiteral("LINPROG.LCF")));

    // A new configuration from the lesson's own is saved under the lesson's name as well.
    trigger(window, "actionNew");
    QCOMPARE(labelText(window, "fileName"), QStringLiteral("(нова, още незаписана)"));
    const QString other = m_dir.filePath(QStringLiteral("class-b"));
    QVERIFY(QDir().mkpath(other));
    dialogs.files << QDir(other).filePath(QStringLiteral("LINPROG.LCF"));
    trigger(window, "actionSave");
    QVERIFY(dialogs.asked.isEmpty());
    QCOMPARE(readBytes(QDir(other).filePath(QStringLiteral("LINPROG.LCF"))), readBytes(kShippedFile));

    // A save that cannot be done is told, and the old file stays.
    const QByteArray before = readBytes(m_file);
    dialogs.files << QDir(m_dir.filePath(QStringLiteral("no-such-folder"))).filePath(QStringLiteral("LINPROG.LCF"));
    trigger(window, "actionSaveAs");
    QCOMPARE(dialogs.told.size(), 1);
    QVERIFY2(dialogs.told.first().contains(QStringLiteral("не е записан")), qPrintable(dialogs.told.first()));
    QCOMPARE(readBytes(m_file), before);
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
    // Point 1's length as the lesson counts it: its file's characters, every line end CR LF,
    // the last line end dropped.
    QString point = QString::fromUtf8(readBytes(QStringLiteral(LESSON_SOURCE_DIR "/content/points/01.txt")));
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
    if (argc == 2 && qstrcmp(argv[1], "--times") == 0)
        return timesChild(argc, argv);
    QApplication app(argc, argv);
    TestSettingsWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_settings_window.moc"
