#include "engine/DemoPlayback.h"

#include "engine/Board.h"

#include <utility>

DemoPlayback::DemoPlayback(QList<DemoMove> moves)
    : moves(std::move(moves))
{
}

bool DemoPlayback::tick(Board& board)
{
    bool repaint = false;
    if (movesLeft() && moves[next].step == board.stepCounter) {
        const DemoMove& move = moves[next];
        repaint = board.tap(move.x, move.y);
        ++next;
    }
    if (board.step())
        repaint = true;
    return repaint;
}

bool DemoPlayback::tickAndDraw(Board& board)
{
    const bool repaint = tick(board);
    board.markDrawn();
    return repaint;
}
