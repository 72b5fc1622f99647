#pragma once

#include <QString>

// Starting the lesson program in its folder: the launcher's last step.
namespace launcher {

// The lesson program beside the launcher.
QString lessonProgram(const QString& launcherFolder);

// Starts the program with the folder as its working directory, with no arguments and no shell.
// On success the launcher's work is done: on POSIX the program takes over this process (it
// keeps the process id that a menu or a session watches), on Windows it runs on its own.
// Returns why it could not start, for the user.
QString runLesson(const QString& program, const QString& folder);

} // namespace launcher
