#pragma once

#include "classview/ClassFiles.h"
#include "files/FolderLock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a class folder holds for the teacher: one folder per student, named by the launcher
// "07 Иван Петров" (the number in the class register, a blank, the name), with the answer files
// and the exit summary the lesson wrote there. Read without a window, for the class view and
// its tests; nothing in a folder makes the reading fail, a fault becomes a note on its row.
namespace classview {

struct TaskAnswer {
    int task = 0;
    std::optional<QString> saved;  // the answer in the task's answer file ("Запис")
    bool savedIncomplete = false;  // that file was cut before its answer
    std::optional<QString> atExit; // the text the exit summary lists for the task
};

// The answer of a task that is checked: the one saved in the task's answer file, else the one the
// exit summary lists. None when both are blank.
std::optional<QString> checkedAnswer(const TaskAnswer& answer);

struct StudentFolder {
    QString path;
    QString folderName;
    bool isStudent = false; // named as the launcher names a student's folder
    bool listed = false;    // its files were listed: a folder of the class, not a link out or a loop
    int number = 0;         // in the class register
    QString name;
    QList<TaskAnswer> answers; // by task, ascending
    QDateTime lastLeft;        // when the exit summary was written; invalid without one
    lesson::LockHolder openLesson; // the lesson running in the folder now, if one is
    QStringList notes; // files that could not be read or are incomplete, in Bulgarian

    // The tasks with a non-blank answer in either file.
    QList<int> answeredTasks() const;
    const TaskAnswer* answer(int task) const;
};

struct ClassReport {
    QString folder;
    QString error; // the class folder itself could not be read; empty when it could
    QList<StudentFolder> students; // students by number and name, then the other folders by name
};

// Whether a folder name is a student's: "NN Name", NN two digits.
bool parseStudentFolderName(const QString& folderName, int* number, QString* name);

// here: the computer the view runs on and its clock, which judge the lessons' locks. files: what
// was read before, kept for the next re-read. Links are followed only to a place inside the
// class folder.
ClassReport readClassFolder(const QString& folder, const lesson::LockSurroundings& here, ClassFiles& files);
ClassReport readClassFolder(const QString& folder,
                            const lesson::LockSurroundings& here = lesson::LockSurroundings::thisComputer());
// One student's folder, as a part of the class folder it is in.
StudentFolder readStudentFolder(const QString& path,
                                const lesson::LockSurroundings& here = lesson::LockSurroundings::thisComputer());

// The exit summary's tasks and texts. whole is false when the text is not a summary the lesson
// finished writing (no header, no line end at the end, text before the first task).
struct ExitSummary {
    QList<std::pair<int, QString>> answers;
    bool whole = true;
};
ExitSummary parseExitSummary(const QString& text);

// The answer in an answer file: the text after the condition when the file holds one. whole is
// false when the condition's file lacks the answer's label.
struct SavedAnswer {
    QString answer;
    bool whole = true;
};
SavedAnswer parseAnswerFile(const QString& text);

} // namespace classview
