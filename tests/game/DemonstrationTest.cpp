// The demonstration screen: what the widget adds to the session's series
// of recordings (GameSessionTest.cpp): the game timer that plays it, the
// buttons it keeps, the demo button, what the player is shown when it
// cannot start or comes to its end, and that the player only watches.

#include "tests/game/ScreensFixture.h"

#include "game/GameSnapshot.h"
#include "toolkit/MessageBox.h"

namespace {

class DemonstrationTest : public ScreensTest {
protected:
    void startSeries()
    {
        displayReady();
        frames(1);
        click(GameButton::Instructions);
        click(GameButton::Demo);
    }

    // The demonstrations started while `count` frames are stepped.
    std::vector<int> playedIn(int count)
    {
        std::vector<int> played;
        const Board& board = *game->gameBoard();
        int number = game->currentLevelNumber();
        int step = board.stepCounter;
        for (int k = 0; k < count && game->currentScreen() == GameScreen::DemoScreen; ++k) {
            frames(1);
            if (game->currentLevelNumber() != number || board.stepCounter < step)
                played.push_back(game->currentLevelNumber());
            number = game->currentLevelNumber();
            step = board.stepCounter;
        }
        return played;
    }
};

TEST_F(DemonstrationTest, TheSeriesRunsOnTheGameTimerBelowTheInstructionsButtons)
{
    for (int number = 1; number <= 2; ++number)
        ASSERT_TRUE(writeDemo(demos(), number, 1, levelOneSolution));
    startSeries();
    EXPECT_EQ(game->currentScreen(), GameScreen::DemoScreen);
    EXPECT_EQ(game->currentLevelNumber(), 1);
    EXPECT_TRUE(game->gameTimer()->isActive());
    EXPECT_EQ(game->gameTimer()->frequency(), 50);
    EXPECT_EQ(game->boardOrigin(), QPoint(40, 90));
    // The instructions' buttons stay; the text goes.
    EXPECT_TRUE(game->button(GameButton::TextBack)->isVisible());
    EXPECT_TRUE(game->button(GameButton::Demo)->isVisible());
    EXPECT_FALSE(game->button(GameButton::Pause)->isVisible());
    EXPECT_FALSE(textView().isVisible());
    EXPECT_EQ(playedIn(300), std::vector<int> { 2 }) << "the frames play it on";
}

TEST_F(DemonstrationTest, TheDemoButtonStartsTheSeriesAgainAtTheFirst)
{
    for (int number = 1; number <= 3; ++number)
        ASSERT_TRUE(writeDemo(demos(), number, 1, levelOneSolution));
    startSeries();
    ASSERT_EQ(playedIn(300), std::vector<int> { 2 });
    frames(40);
    const int stepOfSecond = game->gameBoard()->stepCounter;
    ASSERT_GT(stepOfSecond, 10);
    click(GameButton::Demo);
    EXPECT_EQ(game->currentScreen(), GameScreen::DemoScreen);
    EXPECT_EQ(game->currentLevelNumber(), 1);
    EXPECT_LT(game->gameBoard()->stepCounter, stepOfSecond);
}

// Which recordings cannot be played is the session's business
// (GameSessionTest.cpp); here, what the player is shown.
TEST_F(DemonstrationTest, WithoutAPlayableFirstRecordingThePlayerIsToldOnTheInstructions)
{
    ASSERT_TRUE(writeDemo(demos(), 1, 1, {}));
    displayReady();
    frames(1);
    click(GameButton::Instructions);
    GameSnapshot told;
    inModalFrame(2, [&] {
        told = GameSnapshot::of(*game);
        post(*static_cast<MessageBox*>(app.modalTop())->button(0));
    });
    click(GameButton::Demo);
    ASSERT_EQ(told.dialogs.size(), 1u);
    EXPECT_EQ(told.dialogs[0].title, "Kubrix");
    EXPECT_EQ(told.dialogs[0].lines, QStringList { "Unable to play demo !" });
    EXPECT_EQ(told.screen, GameScreen::InstructionsScreen);
    EXPECT_EQ(game->currentScreen(), GameScreen::InstructionsScreen);
    EXPECT_EQ(game->currentLevelNumber(), -1);
    EXPECT_TRUE(textView().isVisible());
    EXPECT_TRUE(game->button(GameButton::Demo)->isVisible());
    EXPECT_FALSE(game->gameTimer()->isActive());
}

TEST_F(DemonstrationTest, WhenTheSeriesEndsTheInstructionsComeBackSilently)
{
    ASSERT_TRUE(writeDemo(demos(), 1, 1, levelOneSolution));
    startSeries();
    // Gone before its end: neither a next one nor the first can be played.
    QFile::remove(demos() + QStringLiteral("/Level_01.demo"));
    playedIn(300);
    EXPECT_EQ(game->currentScreen(), GameScreen::InstructionsScreen);
    EXPECT_EQ(app.presented, 0);
    EXPECT_TRUE(textView().isVisible());
    EXPECT_FALSE(game->gameTimer()->isActive());
}

TEST_F(DemonstrationTest, ThePlayerOnlyWatches)
{
    ASSERT_TRUE(writeDemo(demos(), 1, 1, levelOneSolution));
    displayReady();
    frames(1);
    click(GameButton::Instructions);
    // C on the instructions is the demo button once the game widget has the focus.
    app.setFocusWidget(game);
    key(HardwareKey::C);
    ASSERT_EQ(game->currentScreen(), GameScreen::DemoScreen);
    frames(20);

    // Between the recording's second and third taps: a tap on another block
    // and the arrows and start leave the recording's cursor where it is (A,
    // B and C press the screen's Go Back and demo buttons).
    const Board& board = *game->gameBoard();
    ASSERT_GT(board.stepCounter, 10);
    const BoardObject* chosen = board.selectedObject();
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chosen->col, 5);
    const QPoint origin = game->boardOrigin();
    tap(origin.x() + 70, origin.y() + 70);
    for (const HardwareKey k : { HardwareKey::Up, HardwareKey::Left, HardwareKey::Down, HardwareKey::Start })
        key(k);
    ASSERT_LT(board.stepCounter, 40);
    EXPECT_EQ(board.selectedObject(), chosen);
    EXPECT_EQ(chosen->col, 5);
    EXPECT_EQ(game->currentScreen(), GameScreen::DemoScreen);
    EXPECT_EQ(playedIn(300), std::vector<int> { 1 }) << "the recording still clears the level";
}

} // namespace
