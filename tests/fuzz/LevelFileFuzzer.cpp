// Level-set files: the loader with its mode line and cache, and the checks
// of kubrix-levels, on any file.

#include "tests/fuzz/FuzzSupport.h"

#include "levels/LevelFile.h"
#include "levels/LevelSetCheck.h"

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
    if (board.cachedFileName != path)
        return 0;  // too large to read: kubrix-levels check refuses it too
    // The check reads the file's lines as the loader did, and its loads start
    // from the loader's board, which has read the file once already.
    checkLevelSet(board.cachedLines, true, [&](Board& loaded, int number) {
        if (loaded.cachedFileName.isEmpty())
            loaded = board;
        return loadLevelFile(loaded, path, number);
    });
    return 0;
}
