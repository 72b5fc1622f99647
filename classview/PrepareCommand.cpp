/*
 * Parses the command line for a preparation without a window and runs it. prepareCommand yields
 * nothing unless "--prepare" appears anywhere; otherwise it reads the arguments from index 1 as
 * option and value pairs. runPrepareCommand attaches the caller's console first, then exits 2 on
 * bad arguments, or 0 or 1 after the preparation.
 */
#include "classview/PrepareCommand.h"

#include "permissions/ClassFolderPermissions.h"

#include <cstdio>

namespace classview {

std::optional<PrepareCommand> prepareCommand(const QStringList& arguments)
{
    if (!arguments.contains(QStringLiteral("--prepare")))
        return std::nullopt;
    PrepareCommand command;
    const QString usage = QStringLiteral("Употреба: lesson-class --prepare ПАПКА --teachers ГРУПА_ИЛИ_АКАУНТ "
                                         "--students ГРУПА_ИЛИ_АКАУНТ");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        QString* value = option == QStringLiteral("--prepare")    ? &command.folder
                         : option == QStringLiteral("--teachers") ? &command.teachers
                         : option == QStringLiteral("--students") ? &command.students
                                                                  : nullptr;
        // An unknown option, an option with no value after it, or an option given twice stops
        // parsing with the usage text; "--prepare A --prepare B" fails at the second.
        if (!value || i + 1 == arguments.size() || !value->isEmpty()) {
            command.error = usage;
            return command;
        }
        *value = arguments.at(++i);
    }
    // All three are required: "--prepare X --teachers T" leaves students empty and gives the usage
    // text.
    if (command.folder.isEmpty() || command.teachers.isEmpty() || command.students.isEmpty())
        command.error = usage;
    return command;
}

int runPrepareCommand(const PrepareCommand& command)
{
    // Before any output, so that on Windows the usage or report reaches the console the command
    // was typed in.
    useCallersConsole();
    if (!command.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", command.error.toUtf8().constData());
        return 2;
    }
    const permissions::Preparation done =
        permissions::prepareClassFolder(command.folder, command.teachers, command.students);
    std::fprintf(done.ok ? stdout : stderr, "%s\n", done.report.toUtf8().constData());
    return done.ok ? 0 : 1;
}

} // namespace classview
