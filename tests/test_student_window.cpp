// The first window of a student in a class, used as a student uses it: the number and the name
// typed, the folder they make shown, "Започни" pressed.
#include "launcher/StudentWindow.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>

class TestStudentWindow : public QObject {
    Q_OBJECT

private slots:
    void startsOnceNumberAndNameAreTyped();
    void aNameOfBlanksStartsNothing();
    void aClassFolderThatDoesNotAnswerHoldsNoWindow();
};

namespace {

QPushButton* button(QWidget& window, const QString& text)
{
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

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
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

QString shownFolder(QWidget& window) { return window.findChild<QLabel*>("folder")->text(); }

// The folder's preparation: what it was asked for and gives back.
launcher::StudentWindow::Prepare preparedIn(const QString& classFolder)
{
    return [classFolder](const QString& folderName) {
        return launcher::Preparation{.folder = classFolder + u'/' + folderName, .notice = {}};
    };
}

// A preparation held like a server that stops answering, until let go. Shared with the
// preparing thread, which may outlive the test's window.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool entered = false;
};

} // namespace

void TestStudentWindow::startsOnceNumberAndNameAreTyped()
{
    launcher::StudentWindow window(QStringLiteral("/srv/class/7a"), preparedIn(QStringLiteral("/srv/class/7a")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(shows(window, QStringLiteral("Работата ви ще се записва в папката на класа „%1“.")
                              .arg(QDir::toNativeSeparators(QStringLiteral("/srv/class/7a")))));
    QPushButton* start = button(window, QStringLiteral("Започни"));
    QVERIFY(start);
    QVERIFY(!start->isEnabled());

    auto* number = window.findChild<QSpinBox*>();
    number->setFocus();
    type(number, QStringLiteral("7"));
    QVERIFY(!start->isEnabled()); // a name is still missing
    QTest::keyClick(&window, Qt::Key_Tab);
    type(QApplication::focusWidget(), QStringLiteral("Иван Петров"));
    QVERIFY(shows(window, QStringLiteral("Вашата папка: 07 Иван Петров")));
    QVERIFY(start->isEnabled());

    QSignalSpy accepted(&window, &QDialog::accepted);
    QTest::mouseClick(start, Qt::LeftButton);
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
    type(window.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly), QStringLiteral("  ?. "));
    QVERIFY(!button(window, QStringLiteral("Започни"))->isEnabled());
    QVERIFY(shows(window, QStringLiteral("Въведете номера си в класа и името си.")));
    QCOMPARE(window.folderName(), QString());
    // Enter does not start either.
    QTest::keyClick(&window, Qt::Key_Return);
    QVERIFY(window.isVisible());
}

// "Започни" on a class folder whose server is frozen: the window goes on, says so, and lets the
// student leave.
void TestStudentWindow::aClassFolderThatDoesNotAnswerHoldsNoWindow()
{
    auto gate = std::make_shared<Gate>();
    launcher::StudentWindow window(QStringLiteral("/srv/class/7a"), [gate](const QString&) {
        std::unique_lock lock(gate->mutex);
        gate->entered = true;
        gate->changed.notify_all();
        gate->changed.wait(lock, [&] { return gate->open; });
        return launcher::Preparation{.folder = QStringLiteral("/srv/class/7a/05 Ани"), .notice = {}};
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QSpinBox*>()->setValue(5);
    window.findChild<QLineEdit*>()->setText(QStringLiteral("Ани"));
    QTest::mouseClick(button(window, QStringLiteral("Започни")), Qt::LeftButton);
    {
        std::unique_lock lock(gate->mutex);
        gate->changed.wait(lock, [&] { return gate->entered; });
    }

    // Events go on while the preparation waits; "Започни" is not pressed twice.
    QTimer tick;
    QSignalSpy ticked(&tick, &QTimer::timeout);
    tick.start(0);
    QVERIFY(ticked.wait());
    QVERIFY(window.isVisible());
    QCOMPARE(shownFolder(window), QStringLiteral("Папката ви се подготвя…"));
    QVERIFY(!button(window, QStringLiteral("Започни"))->isEnabled());
    auto* notAnswering = window.findChild<QTimer*>("notAnsweringTimer");
    QVERIFY(notAnswering->isActive());
    QVERIFY(QMetaObject::invokeMethod(notAnswering, "timeout"));
    QCOMPARE(shownFolder(window), QStringLiteral("Папката на класа не отговаря… Можете да изчакате или да се откажете."));

    QTest::mouseClick(button(window, QStringLiteral("Отказ")), Qt::LeftButton);
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QVERIFY(!window.isVisible());

    // The server back after the student left: the late preparation starts nothing.
    QSignalSpy accepted(&window, &QDialog::accepted);
    const qsizetype waiting = window.children().size(); // the preparation's receiver among them
    {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->changed.notify_all();
    }
    QTRY_COMPARE(window.children().size(), waiting - 1);
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QCOMPARE(accepted.size(), 0);
}

QTEST_MAIN(TestStudentWindow)
#include "test_student_window.moc"
