/*
 * Holds the parts of reading shared by both platforms. Each platform's readFile calls roomToRead
 * on every pass of its read loop, so the buffer grows only up to the kind's limit plus one byte.
 * It then hands the finished bytes to checkedRead. readFailureReason turns any ReadResult into a
 * Bulgarian reason, falling back to the system code when the kind is Unreadable.
 */
#include "files/ReadFile.h"

#include "files/FileFailure.h"

#include <algorithm>

namespace lesson {

namespace detail {

bool roomToRead(QByteArray* bytes, qsizetype got, FileKind kind)
{
    if (got < bytes->size())
        return true;
    // The buffer is full and already holds more than the limit, so reading stops and the caller
    // reports TooLarge.
    if (got > kind.limit)
        return false;
    // The buffer doubles, capped at limit + 1: with limit 1024 and a full 600-byte buffer,
    // min(1025, 1200) gives 1025.
    bytes->resize(qsizetype(std::min<qint64>(kind.limit + 1, qint64(bytes->size()) * 2)));
    return true;
}

ReadResult checkedRead(FileKind kind, QByteArray bytes, qint64 size)
{
    // The bytes are dropped here, but the size from the disk is kept.
    if (kind.text && bytes.contains('\0'))
        return {.kind = ReadResult::Kind::NotText, .size = size};
    return {.kind = ReadResult::Kind::Read, .size = size, .bytes = std::move(bytes)};
}

} // namespace detail

QString readFailureReason(const ReadResult& result)
{
    using Kind = ReadResult::Kind;
    switch (result.kind) {
    case Kind::Read:
        return {};
    case Kind::Missing:
        return QStringLiteral("няма такъв файл");
    case Kind::Folder:
        return QStringLiteral("на мястото на файла има папка");
    case Kind::NotAFile:
        return QStringLiteral("това не е обикновен файл, а устройство или именуван канал");
    case Kind::TooLarge:
        return QStringLiteral("файлът е твърде голям (%1 байта)").arg(result.size);
    case Kind::NotText:
        return QStringLiteral("файлът не е текст");
    case Kind::Unreadable:
        break;
    }
    // Only Unreadable reaches this point; its error code picks the wording.
    switch (detail::kindOfFailure(result.error)) {
    case detail::FileFailure::Unreachable:
        return detail::unreachableReason();
    case detail::FileFailure::NoPermission:
        return QStringLiteral("нямате право да го четете");
    case detail::FileFailure::LinkLoop:
        return QStringLiteral("връзките в пътя водят в кръг");
    case detail::FileFailure::NameTooLong:
        return QStringLiteral("името е твърде дълго");
    case detail::FileFailure::InvalidName:
        return QStringLiteral("името съдържа непозволени знаци");
    case detail::FileFailure::InUse:
        return QStringLiteral("файлът се използва от друга програма");
    case detail::FileFailure::TooManyOpen:
        return QStringLiteral("отворени са твърде много файлове");
    case detail::FileFailure::DiskFault:
        return QStringLiteral("дискът не може да бъде прочетен");
    default:
        return QStringLiteral("системата отказа да го прочете (код %1)").arg(result.error);
    }
}

bool isUnreachable(int error) { return detail::kindOfFailure(error) == detail::FileFailure::Unreachable; }

} // namespace lesson
