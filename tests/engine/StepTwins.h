#pragma once

// The step leaves resting columns alone, skips match searches while nothing
// has moved and lets fire pits and trap doors look only at changed columns.
// Each shortcut must change nothing: a board played as usual and its twin,
// woken whole before every step, must agree on every field after every step.
// Shared by the engine tests and the fuzz target that runs the same
// comparison for longer.

#include "engine/Board.h"
#include "levels/LevelText.h"

#include <QString>
#include <QStringList>

#include <cstring>
#include <functional>
#include <optional>

// Every field of the board and of every object in its store, mixed into one
// number.
inline quint64 boardFingerprint(const Board& board)
{
    quint64 h = 1469598103934665603ull;
    const auto mix = [&h](quint64 value) {
        h ^= value;
        h *= 1099511628211ull;
        h ^= h >> 29;
    };
    const auto mixFloat = [&mix](float value) {
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        mix(bits);
    };
    for (const qint64 value :
         { qint64(board.width), qint64(board.height), qint64(board.levelNumber), qint64(board.limit),
           qint64(board.selected), qint64(board.vanishCountdown), qint64(board.checkMatches),
           qint64(board.tickCounter), qint64(board.score), qint64(board.hudDirty), qint64(board.completed),
           qint64(board.state), qint64(board.blocksLeft), qint64(board.levelCount), qint64(board.stepCounter),
           qint64(board.introStepsLeft), qint64(board.moveLimited) })
        mix(quint64(value));
    for (const ObjectKind kind : board.terrainCells())
        mix(quint64(kind));
    for (int c = 0; c < board.width; ++c) {
        mix(0xC0000 + quint64(board.dirtyColumns.test(c)));
        for (const ObjectId id : board.column(c))
            mix(quint64(id));
    }
    for (const ObjectId id : board.fixtures())
        mix(0xF0000 + quint64(id));
    for (int cell = 0; cell < board.width * board.height; ++cell)
        mix(quint64(board.cellIndex[size_t(cell)]));
    for (ObjectId id = 0; id < board.objectCount(); ++id) {
        const BoardObject& o = board.object(id);
        for (const int value : { int(o.kind), int(o.hasCursor), int(o.carried), o.frame, o.col, o.row, o.pathCol1,
                                 o.pathRow1, o.pathCol2, o.pathRow2, int(o.riding), o.countdown, int(o.stepped),
                                 int(o.goingDown) })
            mix(quint64(quint32(value)));
        for (const float value : { o.x, o.y, o.vy, o.vx })
            mixFloat(value);
    }
    return h;
}

// A source of bytes that decides a random level and a player's taps.
using ByteSource = std::function<int()>;

// A random level of any size the screen takes: walls, blocks of a few
// colours, damaged platforms, fire pits, trap doors and elevators with a
// path in their own column, mixed at random. Loaded as level 1.
inline QStringList randomLevelLines(const ByteSource& next)
{
    const int width = 1 + next() % Board::maxWidth;
    const int height = 1 + next() % Board::maxHeight;
    const int colours = 2 + next() % 3;
    QStringList lines { QStringLiteral("%1-%2-%3-%4")
                            .arg(1, 3, 10, QLatin1Char('0'))
                            .arg(width, 2, 10, QLatin1Char('0'))
                            .arg(height, 2, 10, QLatin1Char('0'))
                            .arg(1 + next() % 40, 3, 10, QLatin1Char('0')) };
    for (int row = 0; row < height; ++row) {
        QString line;
        for (int col = 0; col < width; ++col) {
            const int roll = next() % 100;
            if (roll < 30)
                line += QLatin1Char('.');
            else if (roll < 40)
                line += QLatin1Char('W');
            else if (roll < 80)
                line += QLatin1Char("RYBG"[roll % colours]);
            else if (roll < 86)
                line += QLatin1Char('C');
            else if (roll < 91)
                line += QLatin1Char('F');
            else if (roll < 95)
                line += QLatin1Char('T');
            else
                line += QStringLiteral("M%1%2").arg(col, 2, 10, QLatin1Char('0')).arg(next() % height, 2, 10,
                                                                                    QLatin1Char('0'));
        }
        lines << line;
    }
    lines << QString();
    return lines;
}

// Taps as a restless player makes them: a block picked up here and there,
// moved left and right a few times, now and then a tap anywhere or a cursor
// key. Nothing in between most steps.
inline void tapAtRandom(Board& board, const ByteSource& next, std::function<void(int, int, TapSource)> tap)
{
    const int action = next() % 24;
    const int boardWidth = board.width * Board::cellSize;
    const int boardHeight = board.height * Board::cellSize;
    if (action < 2) {
        tap(next() % boardWidth, next() % boardHeight, TapSource::Stylus);
    } else if (action < 4) {
        const QPoint target = board.cursorTarget(next() % 5);
        tap(target.x(), target.y(), TapSource::Keys);
    } else if (action < 7) {
        if (const BoardObject* selected = board.selectedObject()) {
            const int side = next() % 2 ? -1 : 1;
            tap(selected->nearestX() + 10 + side * Board::cellSize, selected->nearestY() + 10, TapSource::Stylus);
        }
    }
}

// Gives a few objects odd speeds, as a saved game may hold them, which can
// carry them off the grid.
inline void unsettleAtRandom(Board& board, const ByteSource& next)
{
    const int count = 1 + next() % 4;
    for (int k = 0; k < count; ++k) {
        const ObjectList& column = board.column(next() % board.width);
        if (column.isEmpty())
            continue;
        board.changeObject(column[next() % column.size()], [&next](BoardObject& o) {
            o.vx = float(next() % 17 - 8) * 0.75f;
            o.vy = float(next() % 17 - 8) * 0.75f;
        });
    }
}

// Plays two copies of a board in play with taps from `next` for up to
// `steps` steps: `usual` as the game does, `woken` with every column woken
// before every step. Says where the two first disagree, or nothing when
// they never do.
inline std::optional<QString> twinsDiverge(Board usual, Board woken, const ByteSource& next, int steps)
{
    for (int step = 0; step < steps && usual.state != BoardState::Over; ++step) {
        bool tapsAgree = true;
        tapAtRandom(usual, next, [&](int x, int y, TapSource source) {
            tapsAgree = usual.tap(x, y, source) == woken.tap(x, y, source);
        });
        woken.wakeAll();
        const bool usualChanged = usual.step();
        const bool wokenChanged = woken.step();
        if (!tapsAgree || usualChanged != wokenChanged || boardFingerprint(usual) != boardFingerprint(woken))
            return QStringLiteral("level %1 differs after step %2").arg(usual.levelNumber).arg(step);
        usual.markDrawn();
        woken.markDrawn();
    }
    return std::nullopt;
}

// How a twin run begins: with the level's intro, or in play at once, as a
// restored game does.
enum class TwinStart { Intro, Restored };

// twinsDiverge from a level just loaded.
inline std::optional<QString> firstDivergence(const Board& start, const ByteSource& next, int steps,
                                              TwinStart how = TwinStart::Intro)
{
    Board usual = start;
    if (how == TwinStart::Intro)
        usual.setState(BoardState::Playing);
    else
        usual.state = BoardState::Playing;
    return twinsDiverge(usual, usual, next, steps);
}
