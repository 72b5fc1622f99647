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
    if (g_script)
        return g_script->confirm && g_script->confirm(question);
    return ui::MessageBox::ask({.title = kDialogTitle,
                                .text = question,
                                .buttons = ui::Message::Buttons::YesNo,
                                .icon = ui::Message::Icon::Question,
                                .defaultButton = 2},
                               parent) == u"Yes";
}

void Dialogs::tell(QWidget* parent, const QString& message)
{
    if (g_script) {
        if (g_script->tell)
            g_script->tell(message);
        return;
    }
    ui::MessageBox::ask({.title = kDialogTitle, .text = message, .icon = ui::Message::Icon::Warning}, parent);
}

QString Dialogs::openFile(QWidget* parent, const QString& title, const QString& filter)
{
    if (g_script)
        return g_script->chooseFile ? g_script->chooseFile(title, QString()) : QString();
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString Dialogs::saveFile(QWidget* parent, const QString& title, const QString& suggestion, const QString& filter)
{
    if (g_script)
        return g_script->chooseFile ? g_script->chooseFile(title, suggestion) : QString();
    return QFileDialog::getSaveFileName(parent, title, suggestion, filter);
}

} // namespace settings
