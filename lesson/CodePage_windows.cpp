#include "lesson/CodePage.h"

#include <windows.h>

namespace lesson {

std::array<char16_t, 256> detail::windows1251Characters()
{
    std::array<char16_t, 256> characters{};
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        wchar_t character = 0;
        // 0x98 has no character in the code page: it stands for U+0098, as on Linux, so that
        // every byte survives the trip.
        if (::MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &byte, 1, &character, 1) != 1)
            character = wchar_t(b);
        characters[b] = char16_t(character);
    }
    return characters;
}

} // namespace lesson
