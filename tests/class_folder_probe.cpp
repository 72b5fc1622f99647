// The class view and the settings window as one account sees them, for the class folder test run
// as real accounts (class_folder_accounts.sh): what the windows show goes to standard output.
//   class_folder_probe classview FOLDER   every row clicked, the answers and the notes shown
//   class_folder_probe settings           the machine's class file opened, a value typed, Ctrl+S
#include "classview/ClassWindow.h"
#include "settings/SettingsWindow.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <cstdio>

namespace {

void print(const QString& text) { std::printf("%s\n", qPrintable(text)); }

int classView(const QString& folder)
{
    classview::ClassWindow window;
    window.show();
    // The folder is read off the window's thread: what the teacher sees comes with folderRead.
    QSignalSpy read(&window, &classview::ClassWindow::folderRead);
    window.openFolder(folder);
    if (!read.wait(60'000))
        print(QStringLiteral("the class folder was not read"));
    print(window.findChild<QLabel*>(QStringLiteral("status"))->text());
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("classTable"));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QRect cell = table->visualItemRect(table->item(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        print(QStringLiteral("row: ") + table->item(row, table->columnCount() - 1)->text());
        print(window.findChild<QTextBrowser*>(QStringLiteral("answers"))->toPlainText());
    }
    return 0;
}

int settingsWindow()
{
    // Every question answered Yes: the test sees what a save does, not a box waiting.
    ui::MessageBox::setAnswerer([](const ui::Message& message) {
        print(QStringLiteral("asked: ") + message.text);
        return true;
    });
    settings::SettingsWindow window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) // Ctrl+S is a shortcut of the active window
        print(QStringLiteral("the window did not become active"));
    print(QStringLiteral("notice: ") + window.findChild<QLabel*>(QStringLiteral("placeNotice"))->text());
    print(QStringLiteral("save enabled: %1").arg(window.findChild<QAction*>(QStringLiteral("actionSave"))->isEnabled()));
    auto* version = window.findChild<QSpinBox*>(QStringLiteral("version"));
    version->setFocus();
    QTest::keyClick(version, Qt::Key_Up);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    print(QStringLiteral("status: ") + window.findChild<QLabel*>(QStringLiteral("notice"))->text());
    print(QStringLiteral("last save: ") + window.findChild<QLabel*>(QStringLiteral("lastSave"))->text());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.value(1) == QStringLiteral("classview") && arguments.size() == 3)
        return classView(arguments.at(2));
    if (arguments.value(1) == QStringLiteral("settings"))
        return settingsWindow();
    std::fprintf(stderr, "usage: class_folder_probe classview FOLDER | settings\n");
    return 2;
}
