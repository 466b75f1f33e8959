/*
 * Replays recorded taps on a board one tick at a time: the next move is taken only when its step
 * equals the board's stepCounter, tapped, and then the board steps; the draw variants also mark
 * the board drawn afterwards.
 */
#include "engine/DemoPlayback.h"

#include "engine/Board.h"

#include <utility>

DemoPlayback::DemoPlayback(QList<DemoMove> moves)
    : moves(std::move(moves))
{
}

bool DemoPlayback::tick(Board& board)
{
    const DemoMove* due = nullptr;
    // Only the next move is compared, so a recording out of step order stalls at that move.
    if (movesLeft() && moves[next].step == board.stepCounter)
        due = &moves[next++];
    return tick(board, due);
}

bool DemoPlayback::tickAndDraw(Board& board)
{
    const bool repaint = tick(board);
    board.markDrawn();
    return repaint;
}

bool DemoPlayback::tickAndDraw(Board& board, const DemoMove& move)
{
    const bool repaint = tick(board, &move);
    board.markDrawn();
    return repaint;
}

bool DemoPlayback::tick(Board& board, const DemoMove* due)
{
    bool repaint = due && board.tap(due->x, due->y);
    if (board.step())
        repaint = true;
    return repaint;
}
