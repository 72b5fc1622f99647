#pragma once

#include "ui/Control.h"

#include <QPlainTextEdit>

namespace ui {

// A multi-line text box with a vertical scroll bar. Its text keeps the lesson's CR LF line
// ends: what is set is read back exactly, and the user's typing reads back with CR LF.
// Its editor is built late (see Control): laying out a text is costly, and most text boxes
// belong to windows that are hidden at start-up.
class TextBox : public Control {
    Q_OBJECT
public:
    TextBox(QWidget* parent, const QString& objectName);

    QString text() const;
    void setText(const QString& text);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    void setCentered(bool centered);
    // Shown in the box while it is empty and can be typed into.
    void setPlaceholder(const QString& text);

    QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(widget()); }

signals:
    void gotFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void widgetBuilt() override;

private:
    void showPlaceholder();
    QPlainTextEdit* m_edit = nullptr; // once built
    QString m_text;
    QString m_placeholder;
    bool m_readOnly = false;
    bool m_centered = false;
    bool m_userEdited = false;
    bool m_setting = false;
};

} // namespace ui
