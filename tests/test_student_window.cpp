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
#include <QTest>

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

void typeStudent(launcher::StudentWindow& window, const QString& number, const QString& name)
{
    auto* numberBox = window.findChild<QSpinBox*>();
    numberBox->setFocus();
    numberBox->selectAll();
    type(numberBox, number);
    auto* nameBox = window.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    nameBox->clear();
    type(nameBox, name);
}

} // namespace

void TestStudentWindow::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void TestStudentWindow::init()
{
    // No student remembered from an earlier case.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lesson-player"),
              QStringLiteral("lesson-player-start"))
        .clear();
    ui::MessageBox::setAnswerer([](const ui::Message& message) -> bool {
        qFatal("unexpected question: %s", qPrintable(message.text));
    });
}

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

void TestStudentWindow::theStudentIsRememberedOnThisAccount()
{
    QTemporaryDir classFolder;
    {
        launcher::StudentWindow first(classFolder.path());
        first.show();
        typeStudent(first, QStringLiteral("1"), QStringLiteral("Анна Георгиева"));
        QTest::mouseClick(button(first, QStringLiteral("Започни")), Qt::LeftButton);
        QCOMPARE(first.result(), int(QDialog::Accepted));
    }
    launcher::StudentWindow next(classFolder.path());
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
    const QString question = QStringLiteral("В класа вече има ученик с номер 01: „Анна Георгиева“. Това вие ли сте?");
    QTest::newRow("a typo, and it is them") << QStringLiteral("Ана Георгиева") << true << question << QStringLiteral("01 Анна Георгиева");
    QTest::newRow("a typo, and it is not") << QStringLiteral("Ана Георгиева") << false << question << QStringLiteral("01 Ана Георгиева");
    QTest::newRow("the same name") << QStringLiteral("Анна Георгиева") << false << QString() << QStringLiteral("01 Анна Георгиева");
}

void TestStudentWindow::aTypoInTheNameAsksBeforeASecondFolder()
{
    QFETCH(QString, typed);
    QFETCH(bool, answer);
    QFETCH(QString, asked);
    QFETCH(QString, folder);
    QTemporaryDir classFolder;
    QVERIFY(QDir(classFolder.path()).mkpath(QStringLiteral("01 Анна Георгиева")));
    QVERIFY(QDir(classFolder.path()).mkpath(QStringLiteral("02 Борис Илиев")));
    QStringList questions;
    ui::MessageBox::setAnswerer([&](const ui::Message& message) {
        questions << message.text;
        return answer;
    });
    launcher::StudentWindow window(classFolder.path());
    window.show();
    typeStudent(window, QStringLiteral("1"), typed);
    QTest::mouseClick(button(window, QStringLiteral("Започни")), Qt::LeftButton);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(questions, asked.isEmpty() ? QStringList() : QStringList{asked});
    QCOMPARE(window.folder(), QDir(classFolder.path()).filePath(folder));
}

QTEST_MAIN(TestStudentWindow)
#include "test_student_window.moc"
