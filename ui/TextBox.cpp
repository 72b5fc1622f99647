#include "ui/TextBox.h"

#include <QKeyEvent>
#include <QTextDocument>
#include <QTextOption>

namespace ui {

namespace {

QString shownText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace

TextBox::TextBox(QWidget* parent, const QString& objectName)
    : Control(parent, objectName, [](QWidget* p) -> QWidget* { return new QPlainTextEdit(p); })
{
    m_backRole = QPalette::Base;
    m_foreRole = QPalette::Text;
}

void TextBox::widgetBuilt()
{
    m_edit = static_cast<QPlainTextEdit*>(widget());
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setTabChangesFocus(true);
    m_edit->setReadOnly(m_readOnly);
    showPlaceholder();
    if (m_centered)
        setCentered(true);
    if (!m_text.isEmpty()) {
        m_setting = true;
        m_edit->setPlainText(shownText(m_text));
        m_setting = false;
    }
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
    // Alt and a letter is a menu's, whatever the layout: never typed, passed on to the window.
    // AltGr comes as Control and Alt on Windows, and types.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier && !key->text().isEmpty()) {
            key->ignore();
            return true;
        }
    }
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
    if (!m_edit)
        return;
    m_setting = true;
    m_edit->setPlainText(shownText(text));
    m_setting = false;
}

void TextBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_edit)
        m_edit->setReadOnly(readOnly);
    showPlaceholder();
}

void TextBox::setPlaceholder(const QString& text)
{
    m_placeholder = text;
    showPlaceholder();
}

void TextBox::showPlaceholder()
{
    // The editor shows its placeholder in an empty box whether or not it can be typed into.
    if (m_edit)
        m_edit->setPlaceholderText(m_readOnly ? QString() : m_placeholder);
}

void TextBox::setCentered(bool centered)
{
    m_centered = centered;
    if (!m_edit)
        return;
    // The plain text layout ignores a block's own alignment; the document's text option
    // counts, and it also holds for text set later.
    QTextOption option = m_edit->document()->defaultTextOption();
    option.setAlignment(centered ? Qt::AlignHCenter : Qt::AlignLeft);
    m_edit->document()->setDefaultTextOption(option);
}

} // namespace ui
