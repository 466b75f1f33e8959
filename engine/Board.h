#pragma once

#include "engine/BoardObject.h"
#include "engine/BoardState.h"
#include "engine/ColumnSet.h"
#include "engine/ObjectKind.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// What a tap comes from: the stylus, or a cursor key standing for one (which
// moves the cursor without picking up the block under it).
enum class TapSource { Stylus, Keys };

// The moments of play that make a sound.
enum class SoundCue {
    Match,  // touching blocks of one colour start to vanish
    Burn,   // a fire pit takes a block
};

// Index of an object in a board's object store.
using ObjectId = qint16;
// The objects of one column, bottom first; or the fixtures, in their order.
using ObjectList = QVarLengthArray<ObjectId, 16>;

// One level while it is played: the terrain grid, the objects of each column
// (blocks, damaged platforms, elevators), the fixtures (fire pits, trap doors),
// and the rules that move them one step at a time.
//
// Positions are pixels from the board's top-left corner; cells are 20x20.
// Objects live in one store for the whole level and the lists hold their
// indices; a removed object's slot stays unused until the next set-up. So a
// copy of a Board is a deep copy made of plain copies, and step() allocates
// nothing.
//
// The "timeLimit" setting: limits count down and end levels only while
// `timeLimitSetting` answers true. It is empty by default, which means on; the
// game plugs the player's setting in once, and tools and tests set their own.
//
// Sounds: the board names the moments that make one (`SoundCue`) and calls
// `soundCue`, which the game plugs into the sound player; empty, the board
// is silent, as the tools' copies are.
//
// Nothing here touches files: levels, saved games and demonstrations are read
// and written by the levels and persistence libraries.
class Board {
public:
    static constexpr int cellSize = 20;
    static constexpr int maxWidth = 12;   // columns that fit the 240-pixel screen
    static constexpr int maxHeight = 14;  // rows that fit below the status line
    static constexpr int maxCells = maxWidth * maxHeight;
    static_assert(maxWidth <= ColumnSet::maxColumns);

    static constexpr float fallSpeed = 3.0f;      // pixels per step
    static constexpr float elevatorSpeed = 2.0f;  // pixels per step
    static constexpr int elevatorWait = 16;       // steps of rest at either end
    static constexpr int crackDelay = 8;          // steps between crack stages
    static constexpr int crackStages = 5;         // the stage at which a platform breaks
    static constexpr int trapDelay = 3;           // steps before a triggered door closes
    static constexpr float freezeTime = 6.0f;     // a fire pit's timer when it burns a block
    static constexpr int fireFrames = 10;         // each held 3 steps
    static constexpr int introSteps = 5;
    static constexpr int vanishSteps = 16;
    static constexpr int blockValue = 32;         // points per removed block
    static constexpr int limitBonus = 4;          // points per unit of limit left
    static constexpr int tickReload = 33;         // one time unit lasts 34 steps
    static constexpr int firstTickCounter = 50;

    static constexpr ObjectId noObject = -1;
    static constexpr ObjectId emptyMarkerId = 0;  // stands for an empty cell under the cursor
    static constexpr ObjectId wallMarkerId = 1;   // stands for a wall cell under the cursor

    Board();

    // Empties the board and sizes it; false (and nothing changed) when the
    // size does not fit the screen.
    bool setUp(int newWidth, int newHeight);
    // After loading level text: every elevator and the unbroken stack resting
    // on it ride.
    void markRiders();

    // Adds an object to the end of a column's list or of the fixtures.
    ObjectId addToColumn(int column, const BoardObject& object);
    ObjectId addFixture(const BoardObject& object);

    // Read-only views of the level. Everything that changes it goes through
    // the board, which wakes the columns the change concerns.
    const BoardObject& object(ObjectId id) const { return objectStore[size_t(id)]; }
    // The store's size: ids from 0 to objectCount() - 1 are valid.
    qsizetype objectCount() const { return qsizetype(objectStore.size()); }
    // A column's objects, bottom first; none for a number outside the board.
    const ObjectList& column(int column) const;
    const ObjectList& fixtures() const { return fixtureIds; }
    // The terrain by cell index (col + row * width).
    std::span<const ObjectKind> terrainCells() const { return { terrainGrid.data(), size_t(width * height) }; }
    const BoardObject& emptyMarker() const { return objectStore[emptyMarkerId]; }
    const BoardObject& wallMarker() const { return objectStore[wallMarkerId]; }
    const BoardObject* selectedObject() const { return selected == noObject ? nullptr : &object(selected); }

    // Changes an object from outside the rules of play (a test, a tool):
    // `change` gets the object, and every column wakes afterwards.
    template<typename Change>
    void changeObject(ObjectId id, Change change)
    {
        change(objectStore[size_t(id)]);
        wakeAll();
    }
    // Takes every column object for which `remove` answers true off the
    // board; fixtures stay.
    void removeColumnObjects(const std::function<bool(const BoardObject&)>& remove);
    // Forgets every shortcut of the step: the next one looks at every column
    // and searches for matches as if everything had just moved.
    void wakeAll();

    // Terrain queries answer "not open" (and Wall) outside the grid.
    bool isOpen(int col, int row) const
    {
        const ObjectKind kind = terrainAt(col, row);
        return kind != ObjectKind::Wall && kind != ObjectKind::DamagedPlatform && kind != ObjectKind::Sealed;
    }
    ObjectKind terrainAt(int col, int row) const
    {
        if (col < 0 || row < 0 || col >= width || row >= height)
            return ObjectKind::Wall;
        return terrainGrid[size_t(col + row * width)];
    }
    void setTerrain(int col, int row, ObjectKind kind);
    // The match search's entry for a cell, or null outside the grid.
    const BoardObject* indexedObject(int col, int row) const;

    // Playing starts the level intro.
    void setState(BoardState newState);
    // One tick of play; true when the board or the status line needs redrawing.
    bool step();
    // A tap at board pixel (x, y).
    bool tap(int x, int y, TapSource source = TapSource::Stylus);
    // The board pixel a cursor key aims at: 0 up, 1 down, 2 left, 3 right,
    // anything else the cursor's own cell.
    QPoint cursorTarget(int direction) const;
    // The board pixel of the next block (step 1) or the previous one (step
    // -1) after the cursor in reading order (rows top to bottom, each left
    // to right), round the ends; empty cells and walls are passed over.
    // Without a cursor the first or the last block; none without blocks.
    std::optional<QPoint> blockTarget(int step) const;
    bool moveObject(int from, int to, ObjectId id);
    bool findMatches();
    void vanishStep();
    // What drawing the board does to it: its changed columns are painted and
    // the status line is redrawn.
    void markDrawn();

    bool limitsEnabled() const { return !timeLimitSetting || timeLimitSetting(); }

    ColumnSet dirtyColumns;
    std::array<ObjectId, maxCells> cellIndex {};  // scratch of the match search
    int width = 0;
    int height = 0;
    int levelNumber = 0;
    int limit = 0;                                // time units or moves left
    ObjectId selected = noObject;
    int vanishCountdown = 0;
    bool checkMatches = false;
    int tickCounter = firstTickCounter;
    int score = 0;
    bool hudDirty = false;
    bool completed = false;
    BoardState state = BoardState::NoLevel;
    int blocksLeft = 0;
    int levelCount = 0;
    int stepCounter = 0;                          // steps since the intro ended
    int introStepsLeft = 0;
    bool moveLimited = false;
    QStringList cachedLines;                      // the level-set file read last
    QString cachedFileName;
    QHash<int, qsizetype> cachedLevelBlocks;      // level number -> its header's line in cachedLines
    std::function<bool()> timeLimitSetting;
    std::function<void(SoundCue)> soundCue;

private:
    // Private, so that nothing changes them without waking the columns the
    // step would otherwise leave out as resting.
    std::array<ObjectKind, maxCells> terrainGrid {};  // index col + row * width
    std::array<ObjectList, maxWidth> columnLists;
    ObjectList fixtureIds;
    std::vector<BoardObject> objectStore;             // the two markers first

    BoardObject& emptyMarker() { return objectStore[emptyMarkerId]; }
    void cue(SoundCue sound) const
    {
        if (soundCue)
            soundCue(sound);
    }
    // Inline: each step asks it for every moving object.
    bool openAtPixel(int px, int py) const
    {
        // Integer division truncates toward zero, so a pixel left of or
        // above the board would otherwise land in column or row 0.
        return px >= 0 && py >= 0 && isOpen(px / cellSize, py / cellSize);
    }
    // The store's object, for the board's own rules: they wake the columns
    // they change themselves.
    BoardObject& stored(ObjectId id) { return objectStore[size_t(id)]; }
    const BoardObject& stored(ObjectId id) const { return objectStore[size_t(id)]; }
    static const ObjectList noObjects;
    // Something in the column came, went or was put elsewhere: its next
    // step runs, and the next match search too.
    void wake(int column);
    void sortColumn(int column);
    int indexInColumn(int column, ObjectId id) const;
    void removeFromColumn(int column, int index);
    void removeFixture(int index);
    void keepInside(BoardObject& o) const;
    void addScore(qint64 points);

    void introStep();
    void columnStep(int column);
    bool restsOnObjectBelow(const ObjectList& list, int index) const;
    bool fall(int column, int index);
    // Only blocks at rest (or riding) that sit exactly in a row of the grid
    // are matched.
    bool takesPartInMatches(const BoardObject& o) const
    {
        return o.isBlock() && (o.riding || o.vy == 0) && o.isAligned() && o.col >= 0 && o.col < width && o.row >= 0
            && o.row < height;
    }
    // Whether any of the load riding the elevator at `elevatorIndex` does.
    bool loadTakesPartInMatches(int column, int elevatorIndex) const;
    int setChainSpeed(int column, int elevatorIndex, float speed, bool snap);
    void releaseRiders(int column, int index);
    bool atPathEnd(BoardObject& elevator);
    enum class Trip { Up, Down };
    // One step of an elevator's trip with its load, and what the step does
    // to its rest, the match search and the drawing whichever way it goes.
    void elevatorTrip(int column, int elevatorIndex, Trip trip);
    void raiseLoad(int column, int elevatorIndex);
    void lowerLoad(int column, int elevatorIndex);
    bool platformStep(int column, int index);
    bool trapDoorStep(int fixtureIndex);
    bool firePitStep(int fixtureIndex, bool& removed);
    void timeLimitTick();
    void moveLimitCheck(bool changed);
    bool moveLimitApplies() const { return moveLimited && limitsEnabled(); }

    // findMatches() found no pair and no block has moved, landed, boarded or
    // left since: looking again would find none. Everything here that moves
    // a block that takes part, before or after, clears it.
    bool matchFree = false;
    // Columns whose last step only found every object at rest: no elevator,
    // no damaged platform, nothing riding or falling, all on the grid. Their
    // step would do the same again, so it is left out until something in the
    // column or the terrain changes, or an object is handed out for writing.
    ColumnSet restingColumns;
    // Those of them at the start of the step under way.
    ColumnSet restingAtStart;
    // Nothing in the column has moved, come or gone since the last step's
    // fixtures looked at it.
    bool unchangedSinceLastStep(int column) const
    {
        return restingAtStart.test(column) && restingColumns.test(column);
    }
};
