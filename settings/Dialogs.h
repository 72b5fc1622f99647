#pragma once

#include <QString>

class QWidget;

// The settings window's questions and messages, through ui::MessageBox, whose answerer tests
// set; its files are chosen through ui::chooseFile.
namespace settings {

inline const QString kDialogTitle = QStringLiteral("Настройка на урока");

class Dialogs {
public:
    static bool confirm(QWidget* parent, const QString& question);
    static void tell(QWidget* parent, const QString& message);
};

} // namespace settings
