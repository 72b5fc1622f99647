#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>

namespace checker {

// Precompiled standard headers: parsing <iostream> and its kin is most of an answer's compile.
// Answers begin with the same few #include lines, so each distinct block of them is compiled once
// into a precompiled header, which the answer's compile then takes in ahead of its own text
// (-include). The block is exactly the answer's own first lines, so the answer means the same:
// a missing #include is still missing. Shared by the worker threads of a Checker.
class HeaderCache {
public:
    explicit HeaderCache(const QString& compiler);

    // The header to -include for answer, or empty: it starts with no #include <...> block, or that
    // block did not compile (the answer's own compile then tells why).
    QString headerFor(const QString& answer, const std::atomic_bool& cancel);
    // The folder the headers are in: the answers' compiles read it.
    QString folder() const { return folder_.path(); }

    // The #include <...> lines an answer starts with (blank lines and // comments between them
    // skipped), up to its first other line.
    static QStringList leadingIncludes(const QString& answer);

private:
    QString compiler_;
    QTemporaryDir folder_;
    QMutex mutex_; // one build at a time; the others wait for it, most for the same header
    QHash<QString, QString> headers_; // the include block -> its header, empty when it failed
};

} // namespace checker
