#pragma once

#include <QString>

// A class in one folder: a folder on the school's share, set once per machine, in which every
// student has a folder of their own and the teacher keeps the class's LINPROG.LCF.
namespace lesson {

// The machine-wide settings file (INI): /etc/lesson-player/lesson-player.conf on Linux,
// %ProgramData%\lesson-player\lesson-player.conf on Windows. Only the project's tests set
// LESSON_PLAYER_MACHINE_SETTINGS, to put another file in its place.
QString machineSettingsFile();
// The platform's place for it, without the tests' one (lesson/ClassFolder_posix.cpp, _windows.cpp).
QString systemMachineSettingsFile();

// The class folder: "folder" in the group [class] of that file; empty when none is set.
QString classFolder();

// The group [check] of that file: whether students may check their own answers ("students=yes";
// anything else, or none, is no) and the compiler a Windows machine is to use ("compiler=").
struct CheckSetting {
    bool students = false;
    QString compiler;
};
CheckSetting checkSetting();

// "07 Иван Петров": the number in the class register (1 to 99, two digits) and the name, made a
// name that Windows and Linux shares both take: no / \ : * ? " < > |, no control characters,
// blanks taken together, no dots or blanks at the end. Empty when the name holds nothing usable
// or the number is out of range.
QString studentFolderName(int number, const QString& name);

// The student's folder in the class folder: the folder already there whose name is the same but
// for letter case (a student who comes back, on another computer), else the new name.
QString studentFolder(const QString& classFolder, const QString& folderName);

} // namespace lesson
