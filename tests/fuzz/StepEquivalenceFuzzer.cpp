// The step's shortcuts against a twin woken whole before every step, on a
// level and taps made from the input: the engine test's comparison, longer
// and driven by coverage.

#include "tests/engine/StepTwins.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    size_t at = 0;
    const ByteSource next = [&] { return int(data[at++ % size]); };
    const QStringList lines = QStringList { QStringLiteral("1") } + randomLevelLines(next);
    Board level;
    if (!loadBuiltInLevel(level, lines, 1))
        return 0;
    const int settings = next();
    level.timeLimitSetting = [settings] { return (settings & 1) != 0; };
    level.moveLimited = (settings & 2) != 0;
    const TwinStart how = (settings & 4) != 0 ? TwinStart::Restored : TwinStart::Intro;
    if (how == TwinStart::Restored)
        unsettleAtRandom(level, next);
    if (const std::optional<QString> divergence = firstDivergence(level, next, 2000, how)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(*divergence), qPrintable(lines.join(QLatin1Char('\n'))));
        std::abort();
    }
    return 0;
}
