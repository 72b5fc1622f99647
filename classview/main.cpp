// The teacher's view of a class folder: the one given as the argument, else the machine's class
// folder. With --prepare, the administrator's preparation of a class folder, without a window.
#include "classview/ClassWindow.h"
#include "classview/PrepareCommand.h"
#include "lesson/ClassFolder.h"
#include "ui/ProgramIcon.h"
#include "ui/QtTexts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    {
        const QCoreApplication core(argc, argv);
        if (const auto command = classview::prepareCommand(core.arguments()))
            return classview::runPrepareCommand(*command);
    }
    QApplication app(argc, argv);
    ui::installBulgarianQtTexts(app);
    app.setWindowIcon(ui::programIcon());
    classview::ClassWindow window;
    const QStringList arguments = app.arguments();
    const QString folder = arguments.size() > 1 ? arguments.at(1) : lesson::classFolder();
    if (!folder.isEmpty())
        window.openFolder(folder);
    window.show();
    return app.exec();
}
