#include "lesson/CodePage.h"

#include <array>
#include <memory>

namespace lesson {
namespace {

// The characters of bytes 0x80 to 0xFF; bytes below are ASCII. Written out rather than asked of
// the system: on Linux Qt asks ICU, whose converter tables cost the lesson a megabyte of memory
// at start-up, and Windows would need its own platform file.
constexpr char16_t kUpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98 stands for U+0098
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // 0xF8
};

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    // The way back in pages of 256 characters; only the few pages the code page reaches exist.
    using Page = std::array<short, 256>;
    std::array<std::unique_ptr<Page>, 256> fromUnicode;

    Tables()
    {
        for (int b = 0; b < 256; ++b) {
            toUnicode[b] = b < 0x80 ? char16_t(b) : kUpperHalf[b - 0x80];
            std::unique_ptr<Page>& page = fromUnicode[toUnicode[b] >> 8];
            if (!page) {
                page = std::make_unique<Page>();
                page->fill(-1);
            }
            (*page)[toUnicode[b] & 0xFF] = short(b);
        }
    }

    int code(char16_t c) const
    {
        const Page* page = fromUnicode[c >> 8].get();
        return page ? (*page)[c & 0xFF] : -1;
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

// Every character of the code page is in normal form C and none composes with another, so a
// text the code page holds needs no composing.
bool holdsEveryUnit(const QString& text)
{
    for (QChar c : text)
        if (tables().code(c.unicode()) < 0)
            return false;
    return true;
}

// Calls f(characters, code) for each character of the composed text: one QChar, or the two
// halves of a character outside the BMP (which has no code).
template <typename F>
void forEachComposedCharacter(const QString& text, F f)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const bool pair = composed.at(i).isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate();
        if (pair) {
            f(QStringView(composed).mid(i, 2), -1);
            ++i;
        } else {
            f(QStringView(composed).mid(i, 1), Windows1251::code(composed.at(i)));
        }
    }
}

} // namespace

int Windows1251::code(QChar c) { return tables().code(c.unicode()); }

QChar Windows1251::character(unsigned char code) { return QChar(tables().toUnicode[code]); }

bool Windows1251::canEncode(const QString& text) { return holdsEveryUnit(text) || unrepresentable(text).isEmpty(); }

QString Windows1251::unrepresentable(const QString& text)
{
    QString bad;
    if (holdsEveryUnit(text))
        return bad;
    forEachComposedCharacter(text, [&](QStringView character, int code) {
        if (code < 0 && !bad.contains(character))
            bad.append(character);
    });
    return bad;
}

QByteArray Windows1251::encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    if (holdsEveryUnit(text)) {
        for (QChar c : text)
            out.append(char(code(c)));
        return out;
    }
    forEachComposedCharacter(text, [&](QStringView, int code) { out.append(char(code < 0 ? '?' : code)); });
    return out;
}

QString Windows1251::decode(const QByteArray& bytes)
{
    const std::array<char16_t, 256>& toUnicode = tables().toUnicode;
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (char b : bytes)
        *to++ = QChar(toUnicode[static_cast<unsigned char>(b)]);
    return out;
}

} // namespace lesson
