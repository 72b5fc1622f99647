#pragma once

#include "ui/Control.h"

#include <QPlainTextEdit>

namespace ui {

// A multi-line text box with a vertical scroll bar. Its text keeps the lesson's CR LF line
// ends: what is set is read back exactly, and the user's typing reads back with CR LF.
class TextBox : public Control {
    Q_OBJECT
public:
    TextBox(QWidget* parent, const QString& objectName);

    QString text() const;
    void setText(const QString& text);

    bool isReadOnly() const { return m_edit->isReadOnly(); }
    void setReadOnly(bool readOnly) { m_edit->setReadOnly(readOnly); }
    void setCentered(bool centered);

    QPlainTextEdit* edit() const { return m_edit; }

signals:
    void gotFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_edit;
    QString m_text;
    bool m_userEdited = false;
    bool m_setting = false;
};

} // namespace ui
