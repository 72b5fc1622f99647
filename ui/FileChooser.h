#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// A file or a folder a teacher's program asks for: the settings form's files, the class view's
// folder and exports. The questions and messages around it go through ui::MessageBox.
struct FileChoice {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString title{};
    QString start{};  // the folder, or the full path suggested
    QString filter{}; // "Name (*.ext);;…"; none for a folder
};

// The path chosen; empty when cancelled.
QString chooseFile(QWidget* parent, const FileChoice& choice);

// Chooses instead of the teacher, as MessageBox::setAnswerer answers: tests script the choices
// so that none waits on a modal dialog. An empty script restores the real choosers.
using FileChooserScript = std::function<QString(const FileChoice&)>;
void setFileChooserScript(FileChooserScript script);

} // namespace ui
