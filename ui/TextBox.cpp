#include "ui/TextBox.h"

#include <QEvent>
#include <QTextDocument>
#include <QTextOption>

namespace ui {

TextBox::TextBox(QWidget* parent, const QString& objectName)
    : Control(new QPlainTextEdit(parent)), m_edit(static_cast<QPlainTextEdit*>(widget()))
{
    m_edit->setObjectName(objectName);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setTabChangesFocus(true);
    m_backRole = QPalette::Base;
    m_foreRole = QPalette::Text;
    m_edit->installEventFilter(this);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_setting)
            m_userEdited = true;
    });
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        emit gotFocus();
    return Control::eventFilter(watched, event);
}

QString TextBox::text() const
{
    if (!m_userEdited)
        return m_text;
    QString typed = m_edit->toPlainText();
    typed.replace(u'\n', QStringLiteral("\r\n"));
    return typed;
}

void TextBox::setText(const QString& text)
{
    m_text = text;
    m_userEdited = false;
    m_setting = true;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_edit->setPlainText(shown);
    m_setting = false;
}

void TextBox::setCentered(bool centered)
{
    // The plain text layout ignores a block's own alignment; the document's text option
    // counts, and it also holds for text set later.
    QTextOption option = m_edit->document()->defaultTextOption();
    option.setAlignment(centered ? Qt::AlignHCenter : Qt::AlignLeft);
    m_edit->document()->setDefaultTextOption(option);
}

} // namespace ui
