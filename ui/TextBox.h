#pragma once

#include "ui/Control.h"

#include <QPlainTextEdit>

#include <functional>

namespace ui {

// A multi-line text box with a vertical scroll bar. Its text keeps the lesson's CR LF line
// ends: what is set is read back exactly, and the user's typing reads back with CR LF.
class TextBox : public Control {
public:
    TextBox(QWidget* parent, const QString& objectName);

    QString text() const;
    void setText(const QString& text);

    bool isReadOnly() const { return m_edit->isReadOnly(); }
    void setReadOnly(bool readOnly) { m_edit->setReadOnly(readOnly); }
    void setCentered(bool centered);

    std::function<void()> onGotFocus;

    QPlainTextEdit* edit() const { return m_edit; }

private:
    QPlainTextEdit* m_edit;
    QString m_text;
    bool m_userEdited = false;
    bool m_setting = false;
};

} // namespace ui
