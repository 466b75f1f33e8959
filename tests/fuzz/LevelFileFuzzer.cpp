// Level-set files: the loader with its mode line and cache, and the checks
// of kubrix-levels, on any file.

#include "tests/fuzz/FuzzSupport.h"

#include "levels/LevelFile.h"
#include "tools/kubrix-levels/LevelSetCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = inputFile(data, size, QStringLiteral("set.levels"));
    Board board;
    for (int number : { 1, 2, 3 }) {
        if (loadLevelFile(board, path, number)) {
            Board played = board;
            playWithTaps(played, data, size, playTicks);
        } else if (board.state != BoardState::NoLevel) {
            std::abort();
        }
    }
    checkLevelSet(inputLines(data, size), true, [&](Board& loaded, int number) {
        return loadLevelFile(loaded, path, number);
    });
    return 0;
}
