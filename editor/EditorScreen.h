#pragma once

#include "editor/EditorDocument.h"
#include "editor/LevelVerdict.h"
#include "engine/Board.h"
#include "toolkit/Timer.h"
#include "toolkit/Widget.h"

#include <QPoint>

#include <memory>
#include <optional>

class Button;
class EditorHost;

// The level editor's screen: the level in hand at the top at its size, the
// line that says what the level is (the check's warnings and the solver's
// answer, or what an edit was refused for), and a bar with the piece in
// hand, the set and the level, and the menu's button.
//
// The mouse paints the piece in hand where it clicks and drags, erases
// with the right button, and turns the piece with the wheel; a click on
// the piece in the bar turns it too. Keys come from the game widget, which
// looks them up in its key table and calls the commands below. An
// elevator goes in two steps: its cell, then the other end of its track in
// the same column.
class EditorScreen : public Widget {
public:
    static constexpr int clockFrequency = 25; // ticks a second: the verdict's, and held arrows'
    static constexpr int barHeight = 24;

    EditorScreen(EditorHost& host, int x, int y, int width, int height, Widget* parent = nullptr);
    ~EditorScreen() override;

    // Opens the level-set file at `path` (a set of the game's is edited as a
    // copy) on level `levelIndex`; false, saying why, when it cannot.
    bool openFile(const QString& path, int levelIndex, QString& problem);
    // The built-in set, as a copy.
    void openBuiltIn(int levelIndex);

    // The keys' commands.
    void pressArrow(HardwareKey key); // the cursor a cell that way (held, the application presses it again)
    void paintAtCursor(); // the piece in hand
    void eraseAtCursor(); // or the elevator's second step given up
    void nextPiece(int steps = 1);
    void openMenu();
    void undo();
    void redo();

    // Asks about unsaved changes; false when the author stays.
    bool leave();
    // The program is ending: unsaved changes are written as a set of the
    // player's of their own ("NAME unsaved"), never over a file. False when
    // they could not be.
    bool keepUnsavedChanges();

    // What it shows, for tests and the state runs leave behind.
    const EditorDocument& document() const { return doc; }
    QPoint cursor() const { return cursorCell; }
    ObjectKind piece() const { return pieceInHand; }
    std::optional<QPoint> elevatorStart() const { return trackStart; }
    const LevelVerdict& verdict() const { return judge; }
    // The refusal or notice shown instead of the verdict for a while.
    QString notice() const { return noticeText; }
    QPoint boardOrigin() const { return origin; }
    Button* menuButton() const { return menu.get(); }

protected:
    void paintEvent(Painter& painter) override;
    void stylusDownEvent(PointerEvent& event) override;
    void stylusMoveEvent(PointerEvent& event) override;
    void stylusUpEvent(PointerEvent& event) override;
    void secondaryStylusEvent(PointerEvent& event) override;
    void wheelEvent(PointerEvent& event) override;
    void resizeEvent() override;

private:
    enum class Drag { None, Painting, Erasing };

    void menuClicked(int);
    void opened();
    // The editor is left: the verdict stops looking.
    void close();
    void placeBoard();
    // The level or the set changed (or another level is in hand).
    void levelChanged();
    void tick();
    void moveCursor(int dx, int dy);
    void paintCell(QPoint cell, ObjectKind piece);
    void placeElevatorEnd(QPoint cell);
    void showNotice(const QString& text);
    void runCommand(int command);
    bool save();
    bool saveCopy();
    void testPlay();
    std::optional<QPoint> cellAt(int x, int y) const;
    QRect pieceArea() const;

    void drawGrid(Painter& painter) const;
    void drawTracks(Painter& painter) const;
    void drawCursor(Painter& painter) const;
    void drawVerdict(Painter& painter, int top) const;
    void drawBar(Painter& painter) const;

    EditorHost& host;
    EditorDocument doc;
    LevelVerdict judge;
    Board shown;   // the level in hand, as the game loads it
    QPoint origin; // the board's top-left cell
    QPoint cursorCell;
    ObjectKind pieceInHand { ObjectKind::Wall };
    std::optional<QPoint> trackStart; // an elevator placed, waiting for its track's end
    Drag drag { Drag::None };
    QPoint lastDragCell { -1, -1 };
    QString noticeText;
    int noticeTicks { 0 };
    Timer clock;
    std::unique_ptr<Button> menu;
};
