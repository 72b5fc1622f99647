#include "ui/MessageBox.h"

#include <QMessageBox>

namespace ui {
namespace {

MessageBox::Answerer& answerer()
{
    static MessageBox::Answerer a;
    return a;
}

QMessageBox::Icon qtIcon(Message::Icon icon)
{
    switch (icon) {
    case Message::Icon::Stop: return QMessageBox::Critical;
    case Message::Icon::Warning: return QMessageBox::Warning;
    case Message::Icon::Question: return QMessageBox::Question;
    case Message::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void MessageBox::setAnswerer(Answerer a) { answerer() = std::move(a); }

QString MessageBox::ask(const Message& message, QWidget* parent)
{
    if (answerer()) {
        // A box with only OK has no Yes to press, whatever the script says.
        const bool yes = answerer()(message);
        return yes && message.buttons == Message::Buttons::YesNo ? QStringLiteral("Yes") : QStringLiteral("No");
    }

    if (parent && !parent->isVisible())
        parent = nullptr;
    QMessageBox box(parent);
    box.setWindowTitle(message.title);
    QString shown = message.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(qtIcon(message.icon));
    if (message.buttons == Message::Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(message.defaultButton == 2 ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    const bool yes = box.exec() == QMessageBox::Yes;
    // The keyboard goes back to the window that asked, also where no window manager gives it back.
    if (parent)
        parent->activateWindow();
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace ui
