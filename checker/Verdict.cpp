/*
 * Turns a Verdict into the text the student sees. headline() gives one line for its kind.
 * details() gives the warnings, or the failed test with its input, expected and printed output, or
 * the message alone.
 */
#include "checker/Verdict.h"

#include <QStringList>

namespace checker {
namespace {

// Enough of a long output to see what went wrong.
QString shortened(const QString& text)
{
    constexpr qsizetype kShown = 300;
    // Texts longer than 300 characters keep their first 300 and get " …" added, so 301 characters
    // become 300 plus the mark.
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral(" …");
}

QString failedTest(const Verdict& verdict)
{
    QStringList lines{QStringLiteral("Вход: ") + shortened(verdict.input.trimmed()),
                      QStringLiteral("Очакван изход: ") + shortened(verdict.expected.trimmed())};
    // The printed output is shown for every wrong answer, even an empty one, and for the other
    // failures only when something was printed.
    if (verdict.kind == Verdict::Kind::Wrong || !verdict.printed.isEmpty())
        lines << QStringLiteral("Изведено: ") + shortened(verdict.printed.trimmed());
    if (!verdict.message.isEmpty())
        lines << verdict.message;
    return lines.join(u'\n');
}

} // namespace

QString Verdict::headline() const
{
    switch (kind) {
    // Right counts the passed tests: 5 tests with 0 failed read "5 от 5".
    case Kind::Right: return QStringLiteral("Вярно: %1 от %2 теста").arg(totalTests - failedTests).arg(totalTests);
    case Kind::Wrong: return QStringLiteral("Грешен отговор на %1 от %2 теста").arg(failedTests).arg(totalTests);
    case Kind::NotCompiled: return QStringLiteral("Не се компилира");
    case Kind::NoMain: return QStringLiteral("Не е цяла програма");
    case Kind::TimeLimit: return QStringLiteral("Превишено време");
    case Kind::RuntimeError: return QStringLiteral("Програмата спря с грешка");
    case Kind::OutputTooLong: return QStringLiteral("Програмата извежда твърде много");
    case Kind::NoCompiler: return QStringLiteral("Няма компилатор");
    case Kind::NoSandbox: return QStringLiteral("Няма защитена среда за пускане на програмите");
    }
    return QString();
}

QString Verdict::details() const
{
    switch (kind) {
    case Kind::Right: return warnings;
    case Kind::Wrong:
    case Kind::TimeLimit:
    case Kind::RuntimeError:
    case Kind::OutputTooLong: return failedTest(*this);
    case Kind::NotCompiled:
    case Kind::NoMain:
    case Kind::NoCompiler:
    case Kind::NoSandbox: return message;
    }
    return QString();
}

} // namespace checker
