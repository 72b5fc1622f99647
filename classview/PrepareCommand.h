#pragma once

#include <QStringList>

#include <optional>

// lesson-class --prepare FOLDER --teachers GROUP_OR_ACCOUNT --students GROUP_OR_ACCOUNT: the
// administrator's way to prepare a class folder, without a window.
namespace classview {

struct PrepareCommand {
    QString folder;
    QString teachers;
    QString students;
    QString error; // why the arguments are not a preparation; empty when they are
};

// None when the arguments do not ask for a preparation (the class view then opens).
std::optional<PrepareCommand> prepareCommand(const QStringList& arguments);

// Runs it: the report goes to standard output, a failure to standard error, in UTF-8; the exit code.
int runPrepareCommand(const PrepareCommand& command);

// lesson-class.exe is a windows program, without a console of its own: the command's output goes
// to the console it was typed in (PrepareCommand_windows.cpp); nothing to do elsewhere.
void useCallersConsole();

} // namespace classview
