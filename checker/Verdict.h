#pragma once

#include <QMetaType>
#include <QString>

namespace checker {

// One test of a task: what the program is given and what it must print.
struct CheckTest {
    QString input;
    QString expected;
};

// What checking an answer found, for the teacher's grid and the student's task window.
struct Verdict {
    enum class Kind {
        Right,          // every test passed
        Wrong,          // some test printed another answer
        NotCompiled,
        NoMain,         // compiles, but is a piece of a program
        TimeLimit,
        RuntimeError,   // ended with a code other than 0, or was killed for a fault
        OutputTooLong,
        NoCompiler,
        NoSandbox,      // nothing was run: there is no safe place to run it
    };
    Kind kind = Kind::NoCompiler;
    int failedTests = 0;
    int totalTests = 0;
    // The first test that failed (Wrong, TimeLimit, RuntimeError, OutputTooLong).
    QString input;
    QString expected;
    QString printed;
    // The compiler's first message, how the program ended, or how to get what is missing.
    QString message;
    QString warnings; // the compiler's warnings of an answer that compiled

    bool right() const { return kind == Kind::Right; }
    // The verdict in one line: "Вярно: 7 от 7 теста", "Не се компилира", ...
    QString headline() const;
    // Everything else the verdict has to say, in lines.
    QString details() const;
};

} // namespace checker

Q_DECLARE_METATYPE(checker::Verdict)
