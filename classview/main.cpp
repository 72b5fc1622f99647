// The teacher's view of a class folder: the one given as the argument, else the machine's class folder.
#include "classview/ClassWindow.h"
#include "lesson/ClassFolder.h"
#include "ui/QtTexts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::installBulgarianQtTexts(app);
    classview::ClassWindow window;
    const QStringList arguments = app.arguments();
    const QString folder = arguments.size() > 1 ? arguments.at(1) : lesson::classFolder();
    if (!folder.isEmpty())
        window.openFolder(folder);
    window.show();
    return app.exec();
}
