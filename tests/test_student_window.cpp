// The first window of a student in a class, used as a student uses it: the number and the name
// typed, the folder they make shown, "Започни" pressed.
#include "launcher/StudentWindow.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QTest>

class TestStudentWindow : public QObject {
    Q_OBJECT

private slots:
    void startsOnceNumberAndNameAreTyped();
    void aNameOfBlanksStartsNothing();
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

} // namespace

void TestStudentWindow::startsOnceNumberAndNameAreTyped()
{
    launcher::StudentWindow window(QStringLiteral("/srv/class/7a"));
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

    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(window.folderName(), QStringLiteral("07 Иван Петров"));
}

void TestStudentWindow::aNameOfBlanksStartsNothing()
{
    launcher::StudentWindow window(QStringLiteral("/srv/class/7a"));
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

QTEST_MAIN(TestStudentWindow)
#include "test_student_window.moc"
