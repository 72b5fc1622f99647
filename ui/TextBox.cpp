#include "ui/TextBox.h"

#include <QEvent>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace ui {
namespace {

class FocusWatcher : public QObject {
public:
    FocusWatcher(QObject* parent, std::function<void()>& handler) : QObject(parent), m_handler(handler) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && m_handler)
            m_handler();
        return false;
    }

private:
    std::function<void()>& m_handler;
};

} // namespace

TextBox::TextBox(QWidget* parent, const QString& objectName)
    : Control(new QPlainTextEdit(parent)), m_edit(static_cast<QPlainTextEdit*>(widget()))
{
    m_edit->setObjectName(objectName);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setTabChangesFocus(true);
    m_backRole = QPalette::Base;
    m_foreRole = QPalette::Text;
    m_edit->installEventFilter(new FocusWatcher(m_edit, onGotFocus));
    QObject::connect(m_edit, &QPlainTextEdit::textChanged, m_edit, [this] {
        if (!m_setting)
            m_userEdited = true;
    });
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
    QTextBlockFormat format;
    format.setAlignment(centered ? Qt::AlignHCenter : Qt::AlignLeft);
    QTextCursor cursor(m_edit->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
}

} // namespace ui
