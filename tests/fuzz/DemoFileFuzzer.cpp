// Demonstration files: any file reads into moves or fails, and its moves
// play back on the built-in level it names through the game's playback.

#include "tests/fuzz/FuzzSupport.h"

#include "engine/DemoPlayback.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"
#include "persistence/DemoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = inputFile(data, size, QStringLiteral("Level_01.demo"));
    Demonstration demo;
    if (!readDemonstration(path, demo))
        return 0;
    QList<DemoMove> moves;
    readMoves(path, moves);

    Board board;
    if (!loadBuiltInLevel(board, builtInLevelSet(), demo.levelNumber)
        && !loadBuiltInLevel(board, builtInLevelSet(), 1))
        std::abort();
    board.setState(BoardState::Playing);
    DemoPlayback playback(demo.moves);
    for (int tick = 0; tick < playTicks && board.state != BoardState::Over; ++tick)
        playback.tickAndDraw(board);
    return 0;
}
