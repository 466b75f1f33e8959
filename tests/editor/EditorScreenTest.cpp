// The level editor in the game widget, frame by frame: keys and mouse
// drawing a level, the elevator's two steps, the menu and its refusals,
// test play and back, saving a copy under a typed name, leaving and
// quitting with changes not saved.

#include "editor/EditorScreen.h"
#include "base/DataFile.h"
#include "editor/EditorMenu.h"
#include "editor/NameDialog.h"
#include "game/GameSnapshot.h"
#include "levels/LevelFile.h"
#include "levels/LevelSetCheck.h"
#include "levels/LevelText.h"
#include "tests/game/ScreensFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Every test starts in the editor on level 1 of a copy of the built-in set, with a temporary data
// folder of its own that QTemporaryDir removes when the test ends.
class EditorTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // The player's folder of this test alone: the tests run side by side.
        ASSERT_TRUE(home.isValid());
        // Set before the display and the editor start, so the editor sees this folder from its
        // first frame.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        displayReady();
        frames(1);
        ASSERT_TRUE(game->openEditor(QString(), 0)) << "a copy of the built-in set, level 1";
        frames(1);
    }
    const EditorScreen& editor() const { return game->editorScreen(); }
    // Each call takes a fresh snapshot, so values read before and after a key can differ.
    GameSnapshot::Editor shown() const { return *GameSnapshot::of(*game).editor; }
    QStringList rows() const { return shown().rows; }
    // The screen point of a cell's middle.
    QPoint cellPoint(int col, int row) const { return editor().boardOrigin() + QPoint(col * 20 + 10, row * 20 + 10); }
    // Press and release are sent apart, so a key can stay held over many frames.
    void keyDown(HardwareKey k) { app.postKey(int(k), true); }
    void keyUp(HardwareKey k) { app.postKey(int(k), false); }
    void typeInModal(int n, const QString& text)
    {
        inModalFrame(n, [this, text] {
            // Each character goes in alone as text input, so TextEvent::takeBack can be sent among
            // ordinary letters.
            for (const QChar c : text)
                app.textInput(c.unicode());
        });
    }
    // The menu's command, in the n-th modal frame from now.
    void chooseInMenu(int n, EditorMenu::Command command)
    {
        inModalFrame(n, [this, command] {
            auto* menu = dynamic_cast<EditorMenu*>(app.modalTop());
            // A failing ASSERT here returns from the lambda alone, not from the test body.
            ASSERT_NE(menu, nullptr);
            post(*menu->commandButton(command));
        });
    }

    QTemporaryDir home;
};

TEST_F(EditorTest, KeysMoveTheCursorPaintEraseTurnThePieceAndUndo)
{
    EXPECT_EQ(game->currentScreen(), GameScreen::EditorScreen);
    EXPECT_EQ(shown().setName, "Default");
    EXPECT_EQ(shown().levels, 50);
    EXPECT_EQ(rows().first(), "...WW...");
    EXPECT_EQ(shown().piece, "Wall");

    key(HardwareKey::Right);
    key(HardwareKey::Right);
    // C steps to the next piece; after Wall comes Red block.
    key(HardwareKey::C);
    EXPECT_EQ(shown().piece, "Red block");
    // A paints at the cursor, column 2 of row 0; B then erases the same cell.
    key(HardwareKey::A);
    EXPECT_EQ(rows().first(), "..RWW...");
    EXPECT_TRUE(shown().modified);
    key(HardwareKey::B);
    EXPECT_EQ(rows().first(), "...WW...");
    key(HardwareKey::Undo);
    EXPECT_EQ(rows().first(), "..RWW...");
    key(HardwareKey::Undo);
    EXPECT_EQ(rows().first(), "...WW...");
    // Back at the loaded rows, modified reads false again.
    EXPECT_FALSE(shown().modified);
    key(HardwareKey::Redo);
    EXPECT_EQ(rows().first(), "..RWW...");

    // A held arrow repeats until it is let go, and stops at the edge.
    keyDown(HardwareKey::Right);
    // From column 2, sixty held frames reach column 7, the last of 8, and stop there.
    frames(60);
    keyUp(HardwareKey::Right);
    frames(1);
    EXPECT_EQ(shown().cursorColumn, 7);
    const int row = shown().cursorRow;
    frames(20);
    EXPECT_EQ(shown().cursorRow, row);

    // Start opens the menu; B goes back to the level.
    inModalFrame(3, [this] {
        // Arranged before Start, the key that opens the menu, this runs in the menu's third modal
        // frame.
        EXPECT_NE(dynamic_cast<EditorMenu*>(app.modalTop()), nullptr);
        app.postKey(int(HardwareKey::B), true);
    });
    key(HardwareKey::Start);
    EXPECT_EQ(app.modalTop(), nullptr);
    EXPECT_EQ(game->currentScreen(), GameScreen::EditorScreen);
}

TEST_F(EditorTest, AMouseStrokePaintsAsOneStepTheRightButtonErasesAndTheWheelTurnsThePiece)
{
    // Row 1 is "..W..W..": a stroke of wall over (3, 1) and (4, 1).
    const QPoint from = cellPoint(3, 1);
    const QPoint to = cellPoint(4, 1);
    app.postPointer(PointerAction::Down, from.x(), from.y());
    // to.x() - 5 is 85 pixels past the origin, still in cell 4 (80 to 99), so both moves fall on
    // one cell.
    app.postPointer(PointerAction::Move, to.x() - 5, to.y());
    app.postPointer(PointerAction::Move, to.x(), to.y());
    app.postPointer(PointerAction::Up, to.x(), to.y());
    frames(1);
    EXPECT_EQ(rows()[1], "..WWWW..");
    key(HardwareKey::Undo);
    EXPECT_EQ(rows()[1], "..W..W..") << "the stroke was one step";

    const QPoint wall = cellPoint(2, 1);
    // The secondary button erases the cell under it, here the wall at (2, 1).
    app.postPointer(PointerAction::SecondaryDown, wall.x(), wall.y());
    app.postPointer(PointerAction::SecondaryUp, wall.x(), wall.y());
    frames(1);
    EXPECT_EQ(rows()[1], ".....W..");

    // A delta of -2 moves two pieces on from Wall, past Red block to Yellow block; +1 moves one
    // back.
    app.postPointer(PointerAction::Wheel, 100, 100, -2);
    frames(1);
    EXPECT_EQ(shown().piece, "Yellow block");
    app.postPointer(PointerAction::Wheel, 100, 100, 1);
    frames(1);
    EXPECT_EQ(shown().piece, "Red block");
}

TEST_F(EditorTest, AnElevatorGoesInTwoStepsItsTrackInItsOwnColumn)
{
    for (int k = 0; k < 12; ++k)
        key(HardwareKey::C);
    ASSERT_EQ(shown().piece, "Elevator");
    // Level 1, cell (3, 1) is free; its track goes down to (3, 2).
    key(HardwareKey::Right);
    key(HardwareKey::Right);
    key(HardwareKey::Right);
    key(HardwareKey::Down);
    // On (3, 1) the first A only starts the elevator and waits for the other end.
    key(HardwareKey::A);
    EXPECT_TRUE(shown().elevatorStarted);
    EXPECT_EQ(shown().notice, "Now the other end of its track, in column 3.");
    key(HardwareKey::Right);
    // (4, 1) lies in another column, so this second end is refused.
    key(HardwareKey::A);
    EXPECT_EQ(shown().notice, "An elevator runs in its own column: choose a row of column 3.");
    key(HardwareKey::Left);
    key(HardwareKey::Down);
    // (3, 2) finishes the track, one end in row 1 and one in row 2 of column 3.
    key(HardwareKey::A);
    EXPECT_FALSE(shown().elevatorStarted);
    EXPECT_EQ(rows()[1], "..WM0302.W..");

    // A wall on its track is refused; a second elevator in its column too.
    key(HardwareKey::C);
    key(HardwareKey::C); // empty, then wall
    // The cursor is on (3, 2), on the new track, so the wall is refused.
    key(HardwareKey::A);
    EXPECT_EQ(shown().notice, "An elevator's track runs through this cell.");
    for (int k = 0; k < 12; ++k)
        key(HardwareKey::C);
    key(HardwareKey::Down);
    // (3, 3) is free, but column 3 holds an elevator, so even the first step is refused.
    key(HardwareKey::A);
    EXPECT_EQ(shown().notice, "Column 3 has an elevator already.");
    EXPECT_FALSE(shown().elevatorStarted);
}

TEST_F(EditorTest, TheMenuChangesTheLevelInPlaceAndSaysWhatItRefuses)
{
    inModalFrame(2, [this] {
        auto* menu = dynamic_cast<EditorMenu*>(app.modalTop());
        ASSERT_NE(menu, nullptr);
        // From width 8, four steps reach 12 and the fifth is refused.
        for (int k = 0; k < 5; ++k)
            post(*menu->stepButton(EditorMenu::Row::Width, +1));
    });
    inModalFrame(8, [this] {
        auto* menu = dynamic_cast<EditorMenu*>(app.modalTop());
        EXPECT_EQ(menu->refusal(), "A level is 1 to 12 columns wide.");
        EXPECT_EQ(menu->lines()[1], "Width: 12");
        // By keys: down to the limit, left lowers it.
        for (HardwareKey k : { HardwareKey::Down, HardwareKey::Down, HardwareKey::Down }) {
            app.postKey(int(k), true);
            app.postKey(int(k), false);
        }
        // Left lowers the limit from the 20 of level 1's header to 19.
        app.postKey(int(HardwareKey::Left), true);
        app.postKey(int(HardwareKey::Left), false);
    });
    // Back in the twelfth modal frame closes the menu and keeps what was changed in it.
    chooseInMenu(12, EditorMenu::Command::Back);
    // The menu button opens the menu that the three frames above act in.
    post(*editor().menuButton());
    frames(1);
    EXPECT_EQ(app.modalTop(), nullptr);
    // The four new columns are empty, on the right.
    EXPECT_EQ(rows().first(), "...WW.......");
    EXPECT_EQ(shown().limit, 19);
}

TEST_F(EditorTest, TestPlayPlaysTheLevelInHandAndComesBackToItOnB)
{
    // Level 2 in hand, then Test Play.
    inModalFrame(2, [this] {
        auto* menu = dynamic_cast<EditorMenu*>(app.modalTop());
        post(*menu->stepButton(EditorMenu::Row::Level, +1));
    });
    chooseInMenu(6, EditorMenu::Command::TestPlay);
    key(HardwareKey::Start);
    frames(1);
    EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
    EXPECT_EQ(game->currentLevelNumber(), 2);
    // 6 columns, not level 1's 8: the board played is the level in hand.
    EXPECT_EQ(game->gameBoard()->width, 6);
    playUntilPlaying();

    key(HardwareKey::B); // Abort: straight back, nothing asked, nothing saved
    EXPECT_EQ(game->currentScreen(), GameScreen::EditorScreen);
    EXPECT_EQ(shown().level, 2);
    EXPECT_TRUE(QDir(Settings::savedGamesFolder()).entryList({ "*.puzzle" }, QDir::Files).isEmpty());
}

TEST_F(EditorTest, ACopyIsSavedUnderATypedNameThatTheOptionsThenList)
{
    key(HardwareKey::A); // a wall in (0, 0)
    chooseInMenu(2, EditorMenu::Command::Save);
    inModalFrame(6, [this] {
        auto* naming = dynamic_cast<NameDialog*>(app.modalTop());
        ASSERT_NE(naming, nullptr);
        EXPECT_EQ(naming->name(), "My Levels");
        EXPECT_TRUE(app.isTyping());
    });
    // Six take-backs remove "Levels" from "My Levels", and "Tricks" follows "My ".
    typeInModal(7, QString(QChar(TextEvent::takeBack)).repeated(6) + QStringLiteral("Tricks"));
    inModalFrame(9, [this] {
        EXPECT_EQ(dynamic_cast<NameDialog*>(app.modalTop())->name(), "My Tricks");
        app.postKey(int(HardwareKey::A), true);
    });
    key(HardwareKey::Start);
    frames(1);
    EXPECT_FALSE(app.isTyping());
    // The editor now edits the saved copy, so its set name becomes the typed one and it counts as
    // unmodified.
    EXPECT_EQ(shown().setName, "My Tricks");
    EXPECT_FALSE(shown().modified);
    EXPECT_EQ(shown().notice, "Saved as My Tricks.");
    EXPECT_TRUE(levelSetNames(Settings::shared().levelSetFolders()).contains("My Tricks"));

    // What the check says of the file is what the editor showed.
    QStringList lines;
    ASSERT_TRUE(readLines(shown().path, lines, { maxLevelSetBytes }));
    // Level 1's header is the third line; the wall painted at (0, 0) starts its first row.
    EXPECT_EQ(lines.mid(0, 3), (QStringList { ".0", "50", "001-08-07-020" }));
    EXPECT_EQ(lines[3], "W..WW...");
    const CheckReport report = checkLevelSet(
        lines, true, [&](Board& board, int number) { return loadLevelBlock(board, lines, 2, number, 50); });
    EXPECT_FALSE(report.failed());
    EXPECT_TRUE(report.findings.isEmpty());
    EXPECT_TRUE(shown().warnings.isEmpty());
}

TEST_F(EditorTest, LeavingAsksAboutChangesAndQuittingKeepsThemAsASetOfTheirOwn)
{
    // A paints a wall, giving Leave a change to ask about.
    key(HardwareKey::A);
    chooseInMenu(2, EditorMenu::Command::Leave);
    inModalFrame(6, [this] {
        const GameSnapshot state = GameSnapshot::of(*game);
        ASSERT_EQ(state.dialogs.size(), 1u);
        EXPECT_EQ(state.dialogs[0].lines, (QStringList { "Save the changes to", "Default ?" }));
        app.postKey(int(HardwareKey::B), true); // Cancel
    });
    key(HardwareKey::Start);
    EXPECT_EQ(game->currentScreen(), GameScreen::EditorScreen);

    // Quitting with that change unsaved writes it as a set of its own, in the user levels folder.
    game->quitGame();
    EXPECT_TRUE(QFile::exists(Settings::userLevelsFolder() + QStringLiteral("My Levels unsaved.levels")));
}

} // namespace
