// libFuzzer target: any bytes as a configuration description for the settings tool; what it
// accepts must survive writing, reading, printing and parsing again unchanged.
#include "fuzz/ConfigProperties.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString broken = lesson::fuzzing::checkDescription(text);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "description: %s\n", broken.toUtf8().constData());
        std::abort();
    }
    return 0;
}
