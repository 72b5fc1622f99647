#pragma once

#include <QFile>
#include <QString>
#include <QTest>

#ifdef Q_OS_WIN
#include <cstdlib>
#endif

// A path in the environment as the program reads it back: on Windows in UTF-16, which keeps a
// Cyrillic folder that the system's 8-bit code page may not hold.
inline void putPathInEnvironment(const char* name, const QString& path)
{
#ifdef Q_OS_WIN
    QVERIFY(::_wputenv_s(reinterpret_cast<const wchar_t*>(QString::fromLatin1(name).utf16()),
                         reinterpret_cast<const wchar_t*>(path.utf16())) == 0);
#else
    QVERIFY(qputenv(name, QFile::encodeName(path)));
#endif
}
