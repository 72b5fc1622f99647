#pragma once

#include "lesson/CodePage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A class folder as the lessons leave it, made anew for each test: three students with answer
// files and summaries, a folder that is not a student's, a file that cannot be read (a folder
// where an answer file should be: unreadable even for root) and files cut short.
class ClassViewFixture {
public:
    static inline const QString kHeader = QStringLiteral("Има въведен текст по следните задачи:\r\n");

    ClassViewFixture()
    {
        write("01 Ана Иванова/LINPROG_01.TXT", "cout << 1;");
        write("01 Ана Иванова/LINPROG_03.TXT",
              "Условие на задачата:\r\n\r\nПървият ред.\r\nВторият редПредставено решение:\r\nint n;\r\ncin >> n;");
        write("01 Ана Иванова/otgovori@example.com",
              kHeader + "Задача 1\r\ncout << 1;\r\nЗадача 2\r\nЗадача 1\r\nвтори ред\r\n", leftAt(1));

        write("07 Иван Петров/LINPROG_02.TXT", "a = sqrt(b);");
        write("07 Иван Петров/LINPROG_12.TXT", "x = pow(2, 10);");
        QDir(path()).mkpath("07 Иван Петров/LINPROG_05.TXT");
        write("07 Иван Петров/uchenik@example.com", kHeader, leftAt(7));

        write("12 Мария Георгиева/LINPROG_04.TXT", "");
        write("12 Мария Георгиева/LINPROG_06.TXT", "Условие на задачата:\r\n\r\nред");
        write("12 Мария Георгиева/otgovori@example.com", kHeader + "Задача 4\r\ncin >> a", leftAt(12));

        write("Учител/бележки.txt", "не е ученик");
        write("LINPROG.LCF", "");
        QDir(path()).mkpath(".Trash-0");
    }

    QString path(const QString& relative = QString()) const { return m_dir.filePath(relative); }

    // When student n left the lesson: a different minute for each.
    static QDateTime leftAt(int n) { return QDateTime(QDate(2026, 12, 10), QTime(9, 30 + n)); }

    // A lesson's text file, Windows-1251; with a time, its modification time.
    void write(const QString& relative, const QString& text, const QDateTime& modified = QDateTime()) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(lesson::Windows1251::encode(text)) < 0)
            qFatal("cannot write %s", qPrintable(file));
        out.flush(); // before the time is set, or the write would change it again
        if (modified.isValid())
            out.setFileTime(modified, QFileDevice::FileModificationTime);
    }

private:
    QTemporaryDir m_dir;
};
