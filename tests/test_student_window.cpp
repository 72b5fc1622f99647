// The first window of a student in a class, used as a student uses it: the number and the name
// typed, the folder they make shown, "Започни" pressed.
#include "launcher/StudentWindow.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>

class TestStudentWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startsOnceNumberAndNameAreTyped();
    void aNameOfBlanksStartsNothing();
    void theStudentIsRememberedOnThisAccount();
    void aTypoInTheNameAsksBeforeASecondFolder_data();
    void aTypoInTheNameAsksBeforeASecondFolder();
    void aClassFolderThatDoesNotAnswerHoldsNoWindow();
};

namespace {

// This returns the first push button whose text matches exactly, or nullptr; callers dereference
// the result unchecked.
QPushButton* button(QWidget& window, const QString& text)
{
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The match is on exact label text, so a changed wording or separator fails the search.
bool shows(QWidget& window, const QString& text)
{
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

// Typed key by key, as a Bulgarian keyboard layout gives the letters.
void type(QWidget* widget, const QString& text)
{
    // The key code is the upper-case code point, and the event text is the character as typed, as
    // a keyboard layout would give it.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void typeStudent(launcher::StudentWindow& window, const QString& number, const QString& name)
{
    auto* numberBox = window.findChild<QSpinBox*>();
    numberBox->setFocus();
    // Selecting the spin box content first lets the typed digits replace the old number instead of
    // adding to it.
    numberBox->selectAll();
    type(numberBox, number);
    // FindDirectChildrenOnly skips the line edit that QSpinBox holds inside itself, so only the
    // name box is found.
    auto* nameBox = window.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    nameBox->clear();
    type(nameBox, name);
}

QString shownFolder(QWidget& window) { return window.findChild<QLabel*>("folder")->text(); }

// The folder's preparation: what it was asked for and gives back.
launcher::StudentWindow::Prepare preparedIn(const QString& classFolder)
{
    // The preparation makes nothing on disk; it joins the class folder and the name with '/', so
    // "/srv/class/7a" and "07 Иван Петров" give "/srv/class/7a/07 Иван Петров".
    return [classFolder](const QString& folderName) {
        return launcher::Preparation{.folder = classFolder + u'/' + folderName, .notice = {}, .refused = {}};
    };
}

// A preparation held like a server that stops answering, until let go. Shared with the
// preparing thread, which may outlive the test's window.
struct Gate {
    // The mutex guards both flags. changed is notified whenever either flag changes, from the
    // preparing thread or from the test.
    std::mutex mutex;
    std::condition_variable changed;
    // The test sets this to release the waiting preparation.
    bool open = false;
    // The preparing thread sets this once it has been handed the folder name and starts waiting.
    bool entered = false;
};

} // namespace

void TestStudentWindow::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void TestStudentWindow::init()
{
    // No student remembered from an earlier case.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lesson-player"),
              QStringLiteral("lesson-player-start"))
        .clear();
    // qFatal never returns, so this answerer needs no return value. Any question a case does not
    // expect ends the run; aTypoInTheNameAsksBeforeASecondFolder installs its own answerer.
    ui::MessageBox::setAnswerer([](const ui::Message& message) -> bool {
        qFatal("unexpected question: %s", qPrintable(message.text));
    });
}

void TestStudentWindow::startsOnceNumberAndNameAreTyped()
{
    // The class folder need not exist, because preparedIn creates nothing.
    launcher::StudentWindow window(QStringLiteral("/srv/class/7a"), preparedIn(QStringLiteral("/srv/class/7a")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The path is shown with native separators, so the expected text is converted the same way.
    QVERIFY(shows(window, QStringLiteral("Работата ви ще се записва в папката на класа „%1“.")
                              .arg(QDir::toNativeSeparators(QStringLiteral("/srv/class/7a")))));
    QPushButton* start = button(window, QStringLiteral("Започни"));
    QVERIFY(start);
    QVERIFY(!start->isEnabled());

    auto* number = window.findChild<QSpinBox*>();
    number->setFocus();
    // The number 7 must appear zero-padded as "07" in the folder name checked below.
    type(number, QStringLiteral("7"));
    QVERIFY(!start->isEnabled()); // a name is still missing
    QTest::keyClick(&window, Qt::Key_Tab);
    // The name goes to whatever has focus after Tab, so this also checks that the tab order leads
    // from the number to the name.
    type(QApplication::focusWidget(), QStringLiteral("Иван Петров"));
    QVERIFY(shows(window, QStringLiteral("Вашата папка: 07 Иван Петров")));
    QVERIFY(start->isEnabled());

    QSignalSpy accepted(&window, &QDialog::accepted);
    QTest::mouseClick(start, Qt::LeftButton);
    // The test waits for accepted instead of checking at once, since the preparation finishes
    // asynchronously, as the frozen-server case shows.
    QVERIFY(accepted.wait());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(window.folderName(), QStringLiteral("07 Иван Петров"));
    QCOMPARE(window.preparation().folder, QStringLiteral("/srv/class/7a/07 Иван Петров"));
}

void TestStudentWindow::aNameOfBlanksStartsNothing()
{
    launcher::StudentWindow window(QStringLiteral("/srv/class/7a"), preparedIn(QStringLiteral("/srv/class/7a")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QSpinBox*>()->setValue(3);
    // Blanks and punctuation alone give no folder name: the button stays off, the prompt is shown
    // and folderName is empty.
    type(window.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly), QStringLiteral("  ?. "));
    QVERIFY(!button(window, QStringLiteral("Започни"))->isEnabled());
    QVERIFY(shows(window, QStringLiteral("Въведете номера си в класа и името си.")));
    QCOMPARE(window.folderName(), QString());
    // Enter does not start either.
    QTest::keyClick(&window, Qt::Key_Return);
    QVERIFY(window.isVisible());
}

void TestStudentWindow::theStudentIsRememberedOnThisAccount()
{
    QTemporaryDir classFolder;
    {
        // The first window is destroyed at the end of this block, so the next one can only know
        // the student from what was remembered.
        launcher::StudentWindow first(classFolder.path(), preparedIn(classFolder.path()));
        first.show();
        typeStudent(first, QStringLiteral("1"), QStringLiteral("Анна Георгиева"));
        QTest::mouseClick(button(first, QStringLiteral("Започни")), Qt::LeftButton);
        QTRY_COMPARE(first.result(), int(QDialog::Accepted));
    }
    launcher::StudentWindow next(classFolder.path(), preparedIn(classFolder.path()));
    next.show();
    QCOMPARE(next.findChild<QSpinBox*>()->value(), 1);
    QCOMPARE(next.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)->text(), QStringLiteral("Анна Георгиева"));
    QVERIFY(shows(next, QStringLiteral("Вашата папка: 01 Анна Георгиева")));
    QVERIFY(button(next, QStringLiteral("Започни"))->isEnabled());
}

void TestStudentWindow::aTypoInTheNameAsksBeforeASecondFolder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("asked"); // empty: no question
    QTest::addColumn<QString>("folder");
    // The question quotes the name of the folder that already exists under number 01.
    const QString question = QStringLiteral("В класа вече има ученик с номер 01: „Анна Георгиева“. Това вие ли сте?");
    // When the student confirms, the existing folder is used and the typo is dropped; when they
    // deny it, the row below expects a new folder with the typed name.
    QTest::newRow("a typo, and it is them") << QStringLiteral("Ана Георгиева") << true << question << QStringLiteral("01 Анна Георгиева");
    QTest::newRow("a typo, and it is not") << QStringLiteral("Ана Георгиева") << false << question << QStringLiteral("01 Ана Георгиева");
    // If the typed name matches the existing folder, no question is asked.
    QTest::newRow("the same name") << QStringLiteral("Анна Георгиева") << false << QString() << QStringLiteral("01 Анна Георгиева");
}

void TestStudentWindow::aTypoInTheNameAsksBeforeASecondFolder()
{
    QFETCH(QString, typed);
    QFETCH(bool, answer);
    QFETCH(QString, asked);
    QFETCH(QString, folder);
    QTemporaryDir classFolder;
    // Two folders exist, but only "01 …" shares the typed number 1.
    QVERIFY(QDir(classFolder.path()).mkpath(QStringLiteral("01 Анна Георгиева")));
    QVERIFY(QDir(classFolder.path()).mkpath(QStringLiteral("02 Борис Илиев")));
    QStringList questions;
    ui::MessageBox::setAnswerer([&](const ui::Message& message) {
        questions << message.text;
        return answer;
    });
    launcher::StudentWindow window(classFolder.path(), preparedIn(classFolder.path()));
    window.show();
    typeStudent(window, QStringLiteral("1"), typed);
    QTest::mouseClick(button(window, QStringLiteral("Започни")), Qt::LeftButton);
    QTRY_COMPARE(window.result(), int(QDialog::Accepted));
    // This expects exactly one question, or none when asked is empty.
    QCOMPARE(questions, asked.isEmpty() ? QStringList() : QStringList{asked});
    QCOMPARE(window.preparation().folder, classFolder.path() + u'/' + folder);
}

// "Започни" on a class folder whose server is frozen: the window goes on, says so, and lets the
// student leave.
void TestStudentWindow::aClassFolderThatDoesNotAnswerHoldsNoWindow()
{
    // The preparation captures the shared Gate by value, so the Gate stays alive even if the
    // thread finishes after the window is gone.
    auto gate = std::make_shared<Gate>();
    launcher::StudentWindow window(QStringLiteral("/srv/class/7a"), [gate](const QString&) {
        std::unique_lock lock(gate->mutex);
        gate->entered = true;
        gate->changed.notify_all();
        // The preparation blocks here until the test sets open, the way a server that stops
        // answering would.
        gate->changed.wait(lock, [&] { return gate->open; });
        return launcher::Preparation{.folder = QStringLiteral("/srv/class/7a/05 Ани"), .notice = {}, .refused = {}};
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QSpinBox*>()->setValue(5);
    window.findChild<QLineEdit*>()->setText(QStringLiteral("Ани"));
    QTest::mouseClick(button(window, QStringLiteral("Започни")), Qt::LeftButton);
    // The window's thread goes on meanwhile: it hands the folder's name to the preparation.
    QTRY_VERIFY([&] {
        const std::lock_guard lock(gate->mutex);
        return gate->entered;
    }());

    // Events go on while the preparation waits; "Започни" is not pressed twice.
    QTimer tick;
    QSignalSpy ticked(&tick, &QTimer::timeout);
    // A 0 ms timer only fires if the event loop runs, so its timeout shows the window is not
    // blocked by the preparation.
    tick.start(0);
    QVERIFY(ticked.wait());
    QVERIFY(window.isVisible());
    QCOMPARE(shownFolder(window), QStringLiteral("Папката ви се подготвя…"));
    QVERIFY(!button(window, QStringLiteral("Започни"))->isEnabled());
    auto* notAnswering = window.findChild<QTimer*>("notAnsweringTimer");
    QVERIFY(notAnswering->isActive());
    // Invoking timeout emits the signal at once, instead of waiting out the real delay.
    QVERIFY(QMetaObject::invokeMethod(notAnswering, "timeout"));
    QCOMPARE(shownFolder(window), QStringLiteral("Папката на класа не отговаря… Можете да изчакате или да се откажете."));

    // The student cancels while the preparation is still blocked.
    QTest::mouseClick(button(window, QStringLiteral("Отказ")), Qt::LeftButton);
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QVERIFY(!window.isVisible());

    // The server back after the student left: the late preparation starts nothing.
    QSignalSpy accepted(&window, &QDialog::accepted);
    // The child count is taken now so the receiver's removal can be seen once the late result
    // arrives.
    const qsizetype waiting = window.children().size(); // the preparation's receiver among them
    {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->changed.notify_all();
    }
    // One child fewer means the receiver was removed when the result came back. The window must
    // still be rejected and must never have emitted accepted.
    QTRY_COMPARE(window.children().size(), waiting - 1);
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QCOMPARE(accepted.size(), 0);
}

QTEST_MAIN(TestStudentWindow)
#include "test_student_window.moc"
