#include "ui/TextBox.h"

#include <QEvent>
#include <QTextDocument>
#include <QTextOption>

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
    // The plain text layout ignores a block's own alignment; the document's text option
    // counts, and it also holds for text set later.
    QTextOption option = m_edit->document()->defaultTextOption();
    option.setAlignment(centered ? Qt::AlignHCenter : Qt::AlignLeft);
    m_edit->document()->setDefaultTextOption(option);
}

} // namespace ui
