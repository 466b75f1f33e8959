// Every screen of the game by the eight keys alone: the menu's highlight,
// the questions, the text screens, the saved games, play and pause, the
// cursor's look; and the window's manners: closing it leaves through the
// game's Quit path, losing its focus pauses play.

#include "tests/game/DemoFiles.h"
#include "tests/game/GameFixture.h"

#include "game/SavedGamesList.h"
#include "settings/SettingsStore.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TextView.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <deque>

namespace {

using K = HardwareKey;

// The fixture points the XDG data and config homes at a temporary directory, so saved games and
// the settings file land there. It writes a level-1 demonstration and answers each modal question
// with queued keys.
class KeysTest : public GameTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Set before the base SetUp builds the game, so paths derived from them point into the
        // temporary home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
        GameTest::SetUp();
        const QString demos = home.path() + QStringLiteral("/demos");
        ASSERT_TRUE(writeDemo(demos, 1, 1, levelOneSolution));
        Settings::shared().demoFilePath = demos + QStringLiteral("/Level_01.demo");
        // Every presented frame, including frames inside a modal loop, goes through modalFrame.
        app.onPresent = [this] { modalFrame(); };
        displayReady();
        frames(1);
    }

    // In a modal loop: the question is noted, then answered by the keys of
    // `dialogKeys`, one a frame. A loop nobody answers ends the test.
    void modalFrame()
    {
        // Comparing with lastBox records each new box's first line once, however many frames it
        // stays open.
        if (auto* box = dynamic_cast<MessageBox*>(app.modalTop()); box && box != lastBox) {
            lastBox = box;
            questions << box->line(0)->text();
        }
        if (!dialogKeys.empty()) {
            // A press and its release in the same frame make one key stroke.
            app.postKey(int(dialogKeys.front()), true);
            app.postKey(int(dialogKeys.front()), false);
            dialogKeys.pop_front();
        } else if (app.presented > 2000) {
            // After 2000 presented frames with no keys left, a quit request ends a loop nobody
            // answers.
            app.requestQuit();
        }
    }

    void keys(std::initializer_list<HardwareKey> pressed)
    {
        for (const HardwareKey k : pressed)
            key(k);
    }

    QStringList savedFiles() const
    {
        // Saved games are the *.puzzle files in the saved-games folder.
        return QDir(game->savedGames().folderPath()).entryList({ QStringLiteral("*.puzzle") }, QDir::Files);
    }
    QString settingsFile() const { return home.path() + QStringLiteral("/config/kubrix/kubrix.ini"); }

    void closeWindow(int saved);

    void startPlaying()
    {
        key(K::A); // "Play the Game", highlighted at the start
        ASSERT_EQ(game->currentScreen(), GameScreen::PlayScreen);
        playUntilPlaying();
    }

    QTemporaryDir home;
    std::deque<HardwareKey> dialogKeys;
    QStringList questions;
    // Only compared by address in modalFrame, never read through.
    const MessageBox* lastBox { nullptr };
};

TEST_F(KeysTest, AOnAFreshTitleStartsLevelOne)
{
    key(K::A);
    EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
    EXPECT_EQ(game->currentLevelNumber(), 1);
}

TEST_F(KeysTest, TheMenuHighlightGoesDownAndRoundAndAOpensItsItem)
{
    key(K::Down);
    key(K::A);
    // The menu runs Play, Load Saved Games, Options, Instructions, Credits, Quit, from top to
    // bottom.
    EXPECT_EQ(game->currentScreen(), GameScreen::SavedGamesScreen) << "one down: Load Saved Games";
    key(K::B);
    ASSERT_EQ(game->currentScreen(), GameScreen::TitleScreen);

    // The highlight stays where it was: Options, with a question by keys.
    dialogKeys = { K::B };
    keys({ K::Down, K::A });
    EXPECT_TRUE(dialogKeys.empty()) << "the options dialog took the key";
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    EXPECT_EQ(app.focusWidget(), game) << "the keys come back to the menu";

    keys({ K::Down, K::A });
    EXPECT_EQ(game->currentScreen(), GameScreen::InstructionsScreen);
    keys({ K::B, K::Down, K::A });
    EXPECT_EQ(game->currentScreen(), GameScreen::CreditsScreen);
    // From Instructions: Down gives Credits, then Quit, then wraps to Play; three Ups go to Quit,
    // Credits, then Instructions.
    keys({ K::B, K::Down, K::Down, K::Up, K::Up, K::Up, K::A });
    EXPECT_EQ(game->currentScreen(), GameScreen::InstructionsScreen) << "round the end and back";
    EXPECT_FALSE(app.quitRequested());
}

TEST_F(KeysTest, UpFromTheFirstItemIsQuitWhichWritesTheSettings)
{
    // Up from Play, the first item, wraps round to Quit.
    keys({ K::Up, K::A });
    EXPECT_TRUE(app.quitRequested());
    // The default passed is true, so false can only come from the written file.
    EXPECT_FALSE(SettingsStore(settingsFile()).readBool(QStringLiteral("firstTime"), true));
}

TEST_F(KeysTest, TheHighlightShowsOnlyAfterAKey)
{
    const QRect play = game->button(GameButton::Play)->mapRect();
    const Rgb before = screen.pixel(play.left(), play.top());
    // Passing white through the pixel format makes it match what the screen stores.
    const Rgb white = fromPixel(toPixel(rgb(255, 255, 255)));
    ASSERT_NE(before, white);
    // Down then Up brings the highlight back to Play, now drawn because a key was used.
    keys({ K::Down, K::Up });
    EXPECT_EQ(screen.pixel(play.left(), play.top()), white) << "the highlight is on Play the Game";
    tap(5, 5); // nothing there; the stylus is in use again
    EXPECT_EQ(screen.pixel(play.left(), play.top()), before);
}

TEST_F(KeysTest, StartPausesAndStartAOrBResumes)
{
    startPlaying();
    key(K::Start);
    EXPECT_TRUE(game->isPaused());
    EXPECT_FALSE(game->gameTimer()->isActive());
    EXPECT_TRUE(game->button(GameButton::Pause)->hasKeyFocus()) << "Resume has the key focus";
    keys({ K::C, K::Left, K::Hint, K::NextBlock });
    // C, Left, Hint and NextBlock are among the keys that must not resume play or open a question.
    EXPECT_TRUE(game->isPaused()) << "only start, A and B act on the pause screen";
    EXPECT_TRUE(questions.isEmpty());
    for (const HardwareKey resume : { K::Start, K::A, K::B }) {
        key(resume);
        EXPECT_FALSE(game->isPaused()) << int(resume);
        EXPECT_FALSE(game->button(GameButton::Pause)->hasKeyFocus());
        // Pauses again so the next resume key is tried from the pause screen.
        key(K::Start);
    }
    key(K::B);
    EXPECT_TRUE(questions.isEmpty()) << "B resumed; it did not ask to abort";
    EXPECT_TRUE(game->gameTimer()->isActive());
}

TEST_F(KeysTest, TabAndShiftTabPickUpTheNextAndPreviousBlock)
{
    startPlaying();
    const Board& board = *game->gameBoard();
    std::vector<QPoint> blocks;
    for (int col = 0; col < board.width; ++col) {
        for (const ObjectId id : board.column(col)) {
            if (board.object(id).isBlock())
                blocks.push_back({ col, board.object(id).row });
        }
    }
    // Row first, then column: the order that the Tab presses at 821 to 827 expect.
    std::sort(blocks.begin(), blocks.end(), [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    ASSERT_GE(blocks.size(), 2u);
    const auto held = [&] {
        const BoardObject* o = board.selectedObject();
        EXPECT_TRUE(o && o->carried);
        return o ? QPoint(o->col, o->row) : QPoint(-1, -1);
    };
    key(K::NextBlock);
    EXPECT_EQ(held(), blocks.front());
    key(K::NextBlock);
    EXPECT_EQ(held(), blocks[1]);
    key(K::PreviousBlock);
    // Two presses go from blocks[1] to blocks[0], then wrap round to the last block.
    key(K::PreviousBlock);
    EXPECT_EQ(held(), blocks.back()) << "round the end";
}

TEST_F(KeysTest, HeldArrowsMoveTheCursorOnUntilLetGo)
{
    startPlaying();
    key(K::Down); // the cursor appears in the middle
    const int row = game->gameBoard()->selectedObject()->row;
    app.postKey(int(K::Left), true);
    frames(13 + 50); // a quarter second, then a second of repeats: 13 steps
    app.postKey(int(K::Left), false);
    frames(1);
    const BoardObject* cursor = game->gameBoard()->selectedObject();
    // Level 1's cursor starts in column 4, so it needs a few steps left to reach 0; the 13 steps
    // are more than enough.
    EXPECT_EQ(cursor->col, 0) << "held long enough to reach the left edge";
    EXPECT_EQ(cursor->row, row);
}

TEST_F(KeysTest, BAsksToLeaveAndBAgainPlaysOn)
{
    startPlaying();
    dialogKeys = { K::B };
    key(K::B);
    EXPECT_EQ(questions, QStringList { "Save the current game ?" });
    EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
    EXPECT_TRUE(game->gameTimer()->isActive());

    // Right moves the question's focus from Yes to Just Quit, and A presses it; nothing is saved.
    dialogKeys = { K::Right, K::A }; // "Just Quit"
    key(K::B);
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    EXPECT_TRUE(savedFiles().isEmpty());
}

TEST_F(KeysTest, CAsksToRestartAndBPlaysOn)
{
    startPlaying();
    key(K::Right);
    const int column = game->gameBoard()->selectedObject()->col;
    dialogKeys = { K::B };
    key(K::C);
    EXPECT_EQ(questions, QStringList { "Restart current level ?" });
    EXPECT_EQ(game->gameBoard()->selectedObject()->col, column) << "the level goes on where it was";
    EXPECT_TRUE(game->gameTimer()->isActive());
}

// Two saved games are made, browsed, one is deleted, one is loaded, and the title highlight stays
// on Load Saved Games.
TEST_F(KeysTest, TheSavedGamesByKeys)
{
    startPlaying();
    for (int k = 0; k < 2; ++k) {
        dialogKeys = { K::A, K::A }; // "Yes", save it; "OK" to "Game saved."
        key(K::B);
        ASSERT_EQ(game->currentScreen(), GameScreen::TitleScreen);
        startPlaying();
    }
    dialogKeys = { K::Right, K::A }; // "Just Quit"
    key(K::B);
    ASSERT_EQ(savedFiles().size(), 2);
    keys({ K::Down, K::A });
    ASSERT_EQ(game->currentScreen(), GameScreen::SavedGamesScreen);
    const SavedGamesList& list = game->savedGames();
    EXPECT_EQ(list.currentItem(), 0);
    key(K::Down);
    EXPECT_EQ(list.currentItem(), 1);
    // Down was released after one frame, so 30 more frames must not move the selection.
    frames(30); // the key was let go: no repeat
    EXPECT_EQ(list.currentItem(), 1);
    key(K::Up);
    EXPECT_EQ(list.currentItem(), 0);

    dialogKeys = { K::B }; // "No"
    key(K::C);
    EXPECT_EQ(questions.last(), "Delete Selected Game ?");
    EXPECT_EQ(savedFiles().size(), 2);
    dialogKeys = { K::A }; // "Yes"
    key(K::C);
    EXPECT_EQ(savedFiles().size(), 1);

    key(K::A);
    EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen) << "loaded";
    dialogKeys = { K::Right, K::A };
    key(K::B);
    ASSERT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    key(K::A); // the highlight is still on Load Saved Games
    ASSERT_EQ(game->currentScreen(), GameScreen::SavedGamesScreen);
    key(K::B);
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
}

TEST_F(KeysTest, TheTextScreensScrollAndReachTheirButtons)
{
    keys({ K::Down, K::Down, K::Down, K::A });
    ASSERT_EQ(game->currentScreen(), GameScreen::InstructionsScreen);
    const TextView& text = game->textArea();
    // The first ten characters show the instructions text is loaded.
    ASSERT_EQ(text.text().left(10), QStringLiteral("\nKubrix is"));
    key(K::Down);
    EXPECT_EQ(text.topItem(), 1);
    key(K::Up);
    EXPECT_EQ(text.topItem(), 0);
    app.postPointer(PointerAction::Wheel, 100, 150, -2);
    frames(1);
    // Two wheel notches at three lines each give top item 6.
    EXPECT_EQ(text.topItem(), 6) << "three lines a notch";

    // Left and right move the focus here: Right goes from Go Back to the demo button.
    keys({ K::Right, K::A });
    EXPECT_EQ(game->currentScreen(), GameScreen::DemoScreen) << "the demo button";
    key(K::B);
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);

    keys({ K::Down, K::A });
    ASSERT_EQ(game->currentScreen(), GameScreen::CreditsScreen);
    keys({ K::Right, K::A });
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen) << "no demo button on the credits: Go Back";
}

TEST_F(KeysTest, TheCursorShowsAThickFrameWhileTheKeysSteerIt)
{
    startPlaying();
    key(K::Right);
    const BoardObject* cursor = game->gameBoard()->selectedObject();
    ASSERT_NE(cursor, nullptr);
    frames(1);
    // Top-left pixel of the cursor's cell on screen.
    const QPoint cell = game->boardOrigin() + QPoint(cursor->col * Board::cellSize, cursor->row * Board::cellSize);
    const Rgb red = fromPixel(toPixel(rgb(255, 0, 0)));
    const Rgb black = fromPixel(toPixel(rgb(0, 0, 0)));
    // Halfway down the cell's left edge: the frame, then its dark line.
    EXPECT_EQ(screen.pixel(cell.x(), cell.y() + 10), red);
    EXPECT_EQ(screen.pixel(cell.x() + 1, cell.y() + 10), red);
    // The key cursor's frame is two pixels thick, red, with a black line inside it.
    EXPECT_EQ(screen.pixel(cell.x() + 2, cell.y() + 10), black);

    // A tap on it: the stylus's corner brackets, nothing halfway down.
    tap(cell.x() + 10, cell.y() + 10);
    frames(1);
    // A carried block is framed in white, a chosen one in red.
    const Rgb colour = fromPixel(toPixel(game->gameBoard()->selectedObject()->carried ? rgb(255, 255, 255) : rgb(255, 0, 0)));
    EXPECT_EQ(screen.pixel(cell.x(), cell.y()), colour);
    EXPECT_NE(screen.pixel(cell.x(), cell.y() + 10), colour);
}

// Closes the window and checks what was kept: `saved` saved games, and
// the settings written with progress saving as it was.
void KeysTest::closeWindow(int saved)
{
    // Read before closing, so the file must hold the value that was set. The default at 972 is its
    // negation, so a match proves it was written.
    const bool progressSaving = Settings::shared().progressSaving;
    app.closeRequested();
    frames(1);
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(savedFiles().size(), saved);
    const SettingsStore written(settingsFile());
    EXPECT_FALSE(written.readBool(QStringLiteral("firstTime"), true));
    EXPECT_EQ(written.readBool(QStringLiteral("progressSaving"), !progressSaving), progressSaving);
}

TEST_F(KeysTest, ClosingTheWindowDuringPlaySavesTheLevelAndTheSettings)
{
    startPlaying();
    closeWindow(1);
}

TEST_F(KeysTest, ClosingTheWindowWithProgressSavingOffSavesOnlyTheSettings)
{
    Settings::shared().progressSaving = false;
    startPlaying();
    closeWindow(0);
}

TEST_F(KeysTest, ClosingTheWindowOnTheTitleWritesTheSettings)
{
    closeWindow(0);
}

TEST_F(KeysTest, ClosingTheWindowDuringAQuestionSavesTheLevel)
{
    startPlaying();
    // The question is open when the window closes: its loop ends unanswered.
    app.onPresent = [this] {
        // The quitRequested check makes the close happen only once, on the first frame the
        // question shows.
        if (app.modalTop() && !app.quitRequested())
            app.closeRequested();
    };
    key(K::B);
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(savedFiles().size(), 1);
    // The unanswered question leaves the play screen as it was, while the level is still saved.
    EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
}

TEST_F(KeysTest, LosingTheWindowsFocusOrTheControllerPausesPlayOnly)
{
    // Runs the same checks for each of the two Application handlers, called through member
    // pointers.
    for (const auto away : { &Application::windowDeactivated, &Application::controllerRemoved }) {
        key(K::B);
        ASSERT_EQ(game->currentScreen(), GameScreen::TitleScreen);
        (app.*away)();
        frames(1);
        startPlaying();
        EXPECT_FALSE(game->isPaused());
        (app.*away)();
        frames(1);
        EXPECT_TRUE(game->isPaused());
        (app.*away)();
        frames(1);
        EXPECT_TRUE(game->isPaused()) << "a paused game stays paused";
        key(K::Start);
        dialogKeys = { K::Right, K::A }; // "Just Quit"
        // Just Quit returns to the title for the next pass.
        key(K::B);
    }
}

} // namespace
