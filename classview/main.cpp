// The teacher's view of a class folder. An optional argument is the class folder to open.
#include "classview/ClassWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslations);
    classview::ClassWindow window;
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1)
        window.openFolder(arguments.at(1));
    window.show();
    return app.exec();
}
