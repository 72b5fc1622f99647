#include "lesson/CodePage.h"

#include <QStringDecoder>

namespace lesson {

std::array<char16_t, 256> detail::windows1251Characters()
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    QStringDecoder decoder("windows-1251");
    const QString decoded = decoder.decode(all);
    Q_ASSERT(decoded.size() == 256);
    std::array<char16_t, 256> characters{};
    for (int b = 0; b < 256; ++b)
        characters[b] = decoded.at(b).unicode();
    return characters;
}

} // namespace lesson
