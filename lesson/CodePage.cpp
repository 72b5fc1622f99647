#include "lesson/CodePage.h"

#include <QStringDecoder>

#include <array>
#include <vector>

namespace lesson {
namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    std::vector<short> fromUnicode = std::vector<short>(0x10000, -1);

    Tables()
    {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QStringDecoder decoder("windows-1251");
        const QString decoded = decoder.decode(all);
        Q_ASSERT(decoded.size() == 256);
        for (int b = 0; b < 256; ++b) {
            toUnicode[b] = decoded.at(b).unicode();
            fromUnicode[toUnicode[b]] = short(b);
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

} // namespace

int Windows1251::code(QChar c) { return tables().fromUnicode[c.unicode()]; }

QChar Windows1251::character(unsigned char code) { return QChar(tables().toUnicode[code]); }

bool Windows1251::canEncode(const QString& text)
{
    for (QChar c : text)
        if (code(c) < 0)
            return false;
    return true;
}

QString Windows1251::unrepresentable(const QString& text)
{
    QString bad;
    for (QChar c : text)
        if (code(c) < 0 && !bad.contains(c))
            bad.append(c);
    return bad;
}

QByteArray Windows1251::encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int b = code(c);
        out.append(char(b < 0 ? '?' : b));
    }
    return out;
}

QString Windows1251::decode(const QByteArray& bytes)
{
    // Written in place: the lesson's task texts pass through here at every start.
    const std::array<char16_t, 256>& toUnicode = tables().toUnicode;
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (char b : bytes)
        *to++ = QChar(toUnicode[static_cast<unsigned char>(b)]);
    return out;
}

} // namespace lesson
