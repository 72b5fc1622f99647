// libFuzzer target: any bytes as the lesson's configuration file LINPROG.LCF, read by the
// lesson at start-up and printed by the settings tool.
#include "fuzz/ConfigProperties.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const lesson::LessonData start;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString broken = lesson::fuzzing::checkConfigurationFile(bytes, start);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "configuration file: %s\n", broken.toUtf8().constData());
        std::abort();
    }
    return 0;
}
