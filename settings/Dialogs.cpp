#include "settings/Dialogs.h"

#include "ui/MessageBox.h"

#include <QFileDialog>

namespace settings {
namespace {

const DialogScript* g_script = nullptr;

} // namespace

void Dialogs::setScript(const DialogScript* script) { g_script = script; }

bool Dialogs::confirm(QWidget* parent, const QString& question)
{
    return ui::MessageBox::ask({.title = kDialogTitle,
                                .text = question,
                                .buttons = ui::Message::Buttons::YesNo,
                                .icon = ui::Message::Icon::Question,
                                .defaultButton = 2},
                               parent) == u"Yes";
}

void Dialogs::tell(QWidget* parent, const QString& message)
{
    ui::MessageBox::ask({.title = kDialogTitle, .text = message, .icon = ui::Message::Icon::Warning}, parent);
}

QString Dialogs::openFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    if (g_script)
        return g_script->chooseFile ? g_script->chooseFile(title, folder) : QString();
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString Dialogs::saveFile(QWidget* parent, const QString& title, const QString& suggestion, const QString& filter)
{
    if (g_script)
        return g_script->chooseFile ? g_script->chooseFile(title, suggestion) : QString();
    return QFileDialog::getSaveFileName(parent, title, suggestion, filter);
}

} // namespace settings
