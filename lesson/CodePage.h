#pragma once

#include <QByteArray>
#include <QString>

namespace lesson {

// The lesson's single-byte code page. Every byte maps to exactly one character and back
// (0x98, unassigned in the code page, maps to U+0098), so scrambled texts survive the trip.
class Windows1251 {
public:
    // -1 when the character has no byte in the code page.
    static int code(QChar c);
    static QChar character(unsigned char code);

    // A text is taken composed (normal form C), so a letter followed by a combining mark
    // counts as the one letter it shows ("и" and a combining breve are "й").
    static bool canEncode(const QString& text);
    // The characters of text that the code page cannot hold, each once, in order of appearance;
    // a character outside the BMP is one character, not two halves.
    static QString unrepresentable(const QString& text);
    // One "?" for each character without a byte. Callers check canEncode first or tell the
    // user: a character without a byte is never written silently.
    static QByteArray encode(const QString& text);
    static QString decode(const QByteArray& bytes);
};

} // namespace lesson
