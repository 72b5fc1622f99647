#pragma once

#include <QString>

#include <functional>

class QWidget;

// The settings window's questions, messages and file choosers. Tests answer them instead of
// the teacher, so no test ever waits on a modal dialog.
namespace settings {

inline const QString kDialogTitle = QStringLiteral("Настройка на урока");

struct DialogScript {
    std::function<bool(const QString& question)> confirm;
    std::function<void(const QString& message)> tell;
    // The file the teacher picks (empty: cancelled); suggestion is a full path or a folder.
    std::function<QString(const QString& title, const QString& suggestion)> chooseFile;
};

class Dialogs {
public:
    static bool confirm(QWidget* parent, const QString& question);
    static void tell(QWidget* parent, const QString& message);
    static QString openFile(QWidget* parent, const QString& title, const QString& filter);
    static QString saveFile(QWidget* parent, const QString& title, const QString& suggestion, const QString& filter);

    // nullptr restores the real dialogs.
    static void setScript(const DialogScript* script);
};

} // namespace settings
