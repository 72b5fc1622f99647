/*
 * Asks for a file or a folder through the Qt file dialogs, unless a script has been set, which
 * then answers every request instead.
 */
#include "ui/FileChooser.h"

#include <QFileDialog>

namespace ui {
namespace {

FileChooserScript& script()
{
    static FileChooserScript s;
    return s;
}

} // namespace

void setFileChooserScript(FileChooserScript s) { script() = std::move(s); }

QString chooseFile(QWidget* parent, const FileChoice& choice)
{
    // An empty std::function tests false, so the real dialogs are used again.
    if (script())
        return script()(choice);
    switch (choice.kind) {
    case FileChoice::Kind::Open:
        return QFileDialog::getOpenFileName(parent, choice.title, choice.start, choice.filter);
    case FileChoice::Kind::Save:
        return QFileDialog::getSaveFileName(parent, choice.title, choice.start, choice.filter);
    case FileChoice::Kind::Folder:
        break;
    }
    // The Folder case uses the directory chooser, which takes no filter.
    return QFileDialog::getExistingDirectory(parent, choice.title, choice.start);
}

} // namespace ui
