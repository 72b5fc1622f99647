/*
 * Wraps ui::MessageBox::ask for the settings window's yes/no question and its warning, both titled
 * with kDialogTitle.
 */
#include "settings/Dialogs.h"

#include "ui/MessageBox.h"

namespace settings {

// True only when the answer is "Yes"; any other answer gives false.
bool Dialogs::confirm(QWidget* parent, const QString& question)
{
    return ui::MessageBox::ask({.title = kDialogTitle,
                                .text = question,
                                .buttons = ui::Message::Buttons::YesNo,
                                .icon = ui::Message::Icon::Question,
                                .defaultButton = 2},
                               parent) == u"Yes";
}

// The answer is not used; the call only shows the warning.
void Dialogs::tell(QWidget* parent, const QString& message)
{
    ui::MessageBox::ask({.title = kDialogTitle, .text = message, .icon = ui::Message::Icon::Warning}, parent);
}

} // namespace settings
