// The settings mode of the lesson: a form in which a teacher makes the lesson's configuration
// file. An optional argument is a configuration file to open.
#include "settings/SettingsWindow.h"
#include "ui/ProgramIcon.h"
#include "ui/QtTexts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setWindowIcon(ui::programIcon());
    ui::installBulgarianQtTexts(app);
    settings::SettingsWindow window(app.arguments().value(1));
    window.show();
    return app.exec();
}
