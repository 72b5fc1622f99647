/*
 * Turns the result of reading a file into one Bulgarian sentence for the teacher, or into an empty
 * string when the bytes read form a configuration. A missing or unreadable file carries the
 * system's reason. A file that is not text or is too large gets the size fault. A file that was
 * read gets the content fault of its bytes.
 */
#include "settings/OpenFault.h"

namespace settings {
QString openFault(const QString& path, const lesson::ReadResult& file)
{
    using Kind = lesson::ReadResult::Kind;
    switch (file.kind) {
    case Kind::Missing:
    case Kind::Unreadable:
        return QStringLiteral("Файлът %1 не може да бъде отворен: %2.").arg(path, lesson::readFailureReason(file));
    case Kind::Folder:
        return QStringLiteral("%1 е папка, а не файл.").arg(path);
    case Kind::NotAFile:
        return QStringLiteral("%1 не е обикновен файл (а устройство или именуван канал) и не може да бъде отворен тук.")
            .arg(path);
    case Kind::NotText: // no kind the settings window reads is text
    case Kind::TooLarge:
        return QStringLiteral("Файлът %1 не е настройка на урока: %2.").arg(path, lesson::configurationSizeFault(file.size));
    case Kind::Read:
        // Read is the only kind that can give an empty result, and only when configurationFault
        // finds nothing wrong in the bytes.
        if (const QString fault = lesson::configurationFault(file.bytes); !fault.isEmpty())
            return QStringLiteral("Файлът %1 не е настройка на урока: %2.").arg(path, fault);
        return QString();
    }
    // Reached when file.kind matches none of the cases above; the result is then empty, as it is
    // for a configuration.
    return QString();
}

} // namespace settings
