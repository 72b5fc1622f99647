#pragma once

#include <QString>

#include <functional>

class QWidget;

// The settings window's questions, messages and file choosers. The questions and messages go
// through ui::MessageBox, whose answerer tests set; the file choosers through a script, so no
// test ever waits on a modal dialog.
namespace settings {

inline const QString kDialogTitle = QStringLiteral("Настройка на урока");

struct DialogScript {
    // The file the teacher picks (empty: cancelled); start is the folder or the full path the
    // chooser starts with.
    std::function<QString(const QString& title, const QString& start)> chooseFile;
};

class Dialogs {
public:
    static bool confirm(QWidget* parent, const QString& question);
    static void tell(QWidget* parent, const QString& message);
    static QString openFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
    static QString saveFile(QWidget* parent, const QString& title, const QString& suggestion, const QString& filter);

    // nullptr restores the real file choosers.
    static void setScript(const DialogScript* script);
};

} // namespace settings
