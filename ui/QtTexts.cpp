/*
 * Loads Qt's Bulgarian qtbase catalogue from Qt's installed translations directory and installs it
 * on the application.
 */
#include "ui/QtTexts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

void installBulgarianQtTexts(QApplication& app)
{
    // Parented to the application, so once installed it lives as long as the application.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator; // none installed: the English texts stay
}

} // namespace ui
