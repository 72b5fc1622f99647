// The real message box, with no scripted answers: how the one set-up in ui/MessageBox shows a
// message of the lesson and of the settings form, and which key gives which answer.
#include "settings/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/ProgramIcon.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using ui::Message;

Q_DECLARE_METATYPE(Message)

namespace {

struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
};

// Runs `open`, which opens a modal box; once the box is up, records it and closes it with `act`.
SeenBox onBox(const std::function<void(QMessageBox*)>& act, const std::function<void()>& open)
{
    SeenBox seen;
    QTimer::singleShot(0, [&seen, &act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton,
                box->textFormat(), box->parentWidget()};
        act(box);
    });
    open();
    return seen;
}

SeenBox pressOnBox(int key, const std::function<void()>& open)
{
    return onBox([key](QMessageBox* box) { QTest::keyClick(box, Qt::Key(key)); }, open);
}

} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void lessonMessages_data();
    void lessonMessages();
    void aHiddenWindowHoldsNoBox();
    void settingsFormMessages();
    void programIconIsTheMenuEntrysIcon();
    void lessonWindowBearsTheProgramIcon();
};

void TestMessageBox::lessonMessages_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QString>("answer");
    const Message question{.title = "Електронен урок", .text = "Желаете ли\r\nизход?",
                           .buttons = Message::Buttons::YesNo, .defaultButton = 2};
    Message yesFirst = question;
    yesFirst.defaultButton = 1;
    const Message stop{.title = "Електронен урок", .text = "Липсва\r\nфайл", .icon = Message::Icon::Stop};
    QTest::newRow("Enter takes the default No") << question << int(Qt::Key_Return) << int(QMessageBox::NoIcon)
                                                << int(QMessageBox::No) << "No";
    QTest::newRow("Enter takes the default Yes") << yesFirst << int(Qt::Key_Return) << int(QMessageBox::NoIcon)
                                                 << int(QMessageBox::Yes) << "Yes";
    QTest::newRow("Escape is No") << yesFirst << int(Qt::Key_Escape) << int(QMessageBox::NoIcon)
                                  << int(QMessageBox::Yes) << "No";
    QTest::newRow("a stop message has no Yes") << stop << int(Qt::Key_Return) << int(QMessageBox::Critical)
                                               << int(QMessageBox::Ok) << "No";
}

void TestMessageBox::lessonMessages()
{
    QFETCH(Message, message);
    QFETCH(int, key);
    QFETCH(int, icon);
    QFETCH(int, defaultButton);
    QFETCH(QString, answer);
    QWidget window;
    window.show();
    QString given;
    const SeenBox seen = pressOnBox(key, [&] { given = ui::MessageBox::ask(message, &window); });
    QCOMPARE(given, answer);
    QCOMPARE(seen.title, message.title);
    QCOMPARE(seen.text, QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.buttons, message.buttons == Message::Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                                      : QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(int(seen.defaultButton), defaultButton);
    QCOMPARE(seen.parent, &window);
}

// A window that is not shown (the tasks window while the lesson runs) leaves the box on its own.
void TestMessageBox::aHiddenWindowHoldsNoBox()
{
    QWidget hidden;
    const SeenBox seen = pressOnBox(Qt::Key_Return, [&] { ui::MessageBox::ask({.text = "x"}, &hidden); });
    QCOMPARE(seen.parent, nullptr);
}

// The teacher's form asks and warns through the same box, with its own title and icons.
void TestMessageBox::settingsFormMessages()
{
    QWidget form;
    form.show();
    bool confirmed = true;
    SeenBox seen = pressOnBox(Qt::Key_Return, [&] { confirmed = settings::Dialogs::confirm(&form, "Да запиша ли?"); });
    QVERIFY(!confirmed);
    QCOMPARE(seen.title, settings::kDialogTitle);
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.defaultButton, QMessageBox::No);
    onBox([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); },
          [&] { confirmed = settings::Dialogs::confirm(&form, "Да запиша ли?"); });
    QVERIFY(confirmed);

    seen = pressOnBox(Qt::Key_Return, [&] { settings::Dialogs::tell(&form, "Файлът не е записан.\nПричина"); });
    QCOMPARE(seen.text, QStringLiteral("Файлът не е записан.\nПричина"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// The windows of both programs bear the icon their menu entries show, at every size installed.
void TestMessageBox::programIconIsTheMenuEntrysIcon()
{
    const QIcon icon = ui::programIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage installed(QStringLiteral(LESSON_SOURCE_DIR "/packaging/icons/%1x%1/bg.example.LessonLinprog.png").arg(size));
        QVERIFY(!installed.isNull());
        QCOMPARE(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// The lesson player, started in a lesson folder as a student starts it, puts the icon on its window.
void TestMessageBox::lessonWindowBearsTheProgramIcon()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(QStringLiteral(LESSON_BINARY_DIR "/LINPROG.LCF"), folder.filePath(QStringLiteral("LINPROG.LCF"))));
    QProcess lesson;
    lesson.setWorkingDirectory(folder.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    lesson.setProcessEnvironment(env);
    lesson.start(QStringLiteral(LESSON_WINDOW_ICON), {});
    QVERIFY(lesson.waitForFinished(60000));
    QCOMPARE(lesson.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lesson.exitCode(), 0);
}

QTEST_MAIN(TestMessageBox)
#include "test_message_box.moc"
