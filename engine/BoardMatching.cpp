// Matches of touching same-coloured blocks, their vanishing, the score and
// the time and move limits.

#include "engine/Board.h"

bool Board::findMatches()
{
    std::fill(cellIndex.begin(), cellIndex.begin() + width * height, emptyMarkerId);

    // The cells the blocks that take part fill are noted, so only those are
    // looked at below.
    QVarLengthArray<qint16, 64> filled;
    for (int c = 0; c < width; ++c) {
        for (ObjectId id : columnLists[size_t(c)]) {
            const BoardObject& o = stored(id);
            if (takesPartInMatches(o)) {
                cellIndex[size_t(o.row * width + o.col)] = id;
                filled.append(qint16(o.row * width + o.col));
            }
        }
    }

    bool found = false;
    const auto markPair = [&](ObjectId a, ObjectId b) {
        for (ObjectId id : { a, b }) {
            stored(id).countdown = vanishSteps;
            stored(id).carried = false;
        }
        found = true;
    };
    // Each block against its right and lower neighbours: every touching
    // pair is seen once (a cell noted twice only repeats the same marks).
    for (const qint16 cell : filled) {
        const int col = cell % width;
        const int row = cell / width;
        const ObjectId q = cellIndex[size_t(cell)];
        const ObjectKind kind = stored(q).kind;
        if (col + 1 < width) {
            const ObjectId right = cellIndex[size_t(cell + 1)];
            if (stored(right).kind == kind)
                markPair(q, right);
        }
        if (row + 1 < height) {
            const ObjectId down = cellIndex[size_t(cell + width)];
            if (stored(down).kind == kind)
                markPair(q, down);
        }
    }
    if (found)
        cue(SoundCue::Match);
    matchFree = !found;
    return found;
}

void Board::vanishStep()
{
    --vanishCountdown;
    for (int c = 0; c < width; ++c) {
        ObjectList& list = columnLists[size_t(c)];
        QVarLengthArray<int, 16> removed;  // indices, bottom first
        for (int i = 0; i < list.size(); ++i) {
            const ObjectId id = list[i];
            BoardObject& o = stored(id);
            if (!o.isBlock() || o.countdown <= 0)
                continue;
            // All vanishing blocks count down together; each earns 2 points
            // in each of the 16 steps.
            o.countdown = vanishCountdown;
            addScore(blockValue / vanishSteps);
            if (o.countdown == 0) {
                if (selected == id) {
                    emptyMarker().hasCursor = true;
                    emptyMarker().placeAt(o.col, o.row);
                    selected = emptyMarkerId;
                }
                removed.append(i);
            }
            hudDirty = true;
            dirtyColumns.set(c);
        }
        if (removed.isEmpty())
            continue;
        releaseRiders(c, removed.first());
        for (qsizetype k = removed.size() - 1; k >= 0; --k) {
            addScore(blockValue % vanishSteps);
            removeFromColumn(c, removed[k]);
            --blocksLeft;
        }
        sortColumn(c);
    }
    if (blocksLeft == 0) {
        state = BoardState::Over;
        completed = true;
        if (limitsEnabled())
            addScore(qint64(limit) * limitBonus);
    }
}

void Board::timeLimitTick()
{
    if (!limitsEnabled() || moveLimited)
        return;
    if (tickCounter == 0) {
        hudDirty = true;
        tickCounter = tickReload;
        --limit;
    } else {
        --tickCounter;
    }
    if (limit <= 0)
        state = BoardState::Over;
}

void Board::moveLimitCheck(bool changed)
{
    if (!moveLimitApplies() || changed || limit > 0)
        return;
    state = BoardState::Over;
    hudDirty = true;
}
