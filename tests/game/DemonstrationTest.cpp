// The demonstration screen: the series of recordings in the demos folder,
// each played on its built-in level through the game timer, moving on when
// a level is over and starting over when a recording cannot be played.

#include "tests/game/ScreensFixture.h"

#include "game/GameSnapshot.h"
#include "toolkit/MessageBox.h"

namespace {

class DemonstrationTest : public ScreensTest {
protected:
    // A demonstration that changed to the next, as the frames showed it.
    struct Change {
        int number;         // the demonstration started
        int endedAtStep;    // the step the one before had reached
        int blocksLeft;     // blocks the one before had left
    };

    void startSeries()
    {
        displayReady();
        frames(1);
        click(GameButton::Instructions);
        click(GameButton::Demo);
    }

    // Steps `count` frames and notes every change of demonstration.
    std::vector<Change> watch(int count)
    {
        std::vector<Change> changes;
        const Board& board = *game->gameBoard();
        int number = game->currentLevelNumber();
        int step = board.stepCounter;
        int blocks = board.blocksLeft;
        for (int k = 0; k < count && game->currentScreen() == GameScreen::DemoScreen; ++k) {
            frames(1);
            if (game->currentLevelNumber() != number || board.stepCounter < step)
                changes.push_back({ game->currentLevelNumber(), step, blocks });
            number = game->currentLevelNumber();
            step = board.stepCounter;
            blocks = board.blocksLeft;
        }
        return changes;
    }

    static std::vector<int> numbers(const std::vector<Change>& changes)
    {
        std::vector<int> played;
        for (const Change& change : changes)
            played.push_back(change.number);
        return played;
    }
};

TEST_F(DemonstrationTest, TheSeriesPlaysEachRecordingToTheEndOfItsLevelThenStartsOver)
{
    for (int number = 1; number <= 3; ++number)
        ASSERT_TRUE(writeDemo(demos(), number, 1, levelOneSolution));
    startSeries();
    EXPECT_EQ(game->currentScreen(), GameScreen::DemoScreen);
    EXPECT_EQ(game->currentLevelNumber(), 1);
    EXPECT_EQ(game->gameBoard()->levelNumber, 1);
    EXPECT_TRUE(game->gameTimer()->isActive());
    EXPECT_EQ(game->gameTimer()->frequency(), 50);
    EXPECT_EQ(game->boardOrigin(), QPoint(40, 90));
    // The instructions' buttons stay; the text goes.
    EXPECT_TRUE(game->button(GameButton::TextBack)->isVisible());
    EXPECT_TRUE(game->button(GameButton::Demo)->isVisible());
    EXPECT_FALSE(game->button(GameButton::Pause)->isVisible());
    EXPECT_FALSE(textView().isVisible());

    const std::vector<Change> changes = watch(4 * 300);
    EXPECT_EQ(numbers(changes), (std::vector<int> { 2, 3, 1, 2 }));
    // Each recording cleared level 1 (its last pair was vanishing) long
    // before the time ran out.
    for (const Change& change : changes) {
        EXPECT_EQ(change.endedAtStep, 257);
        EXPECT_EQ(change.blocksLeft, 2);
    }
    EXPECT_EQ(game->currentGameScore(), 0u);
}

TEST_F(DemonstrationTest, AFailedLevelMovesOnLikeASolvedOne)
{
    // One block picked up, then nothing until the 20 seconds are gone.
    ASSERT_TRUE(writeDemo(demos(), 1, 1, { { 90, 50, 5 } }));
    ASSERT_TRUE(writeDemo(demos(), 2, 1, levelOneSolution));
    startSeries();
    const std::vector<Change> changes = watch(1000);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front().number, 2);
    EXPECT_EQ(changes.front().blocksLeft, 8);
    EXPECT_GT(changes.front().endedAtStep, 600);
}

TEST_F(DemonstrationTest, TheDemoButtonStartsTheSeriesAgainAtTheFirst)
{
    for (int number = 1; number <= 3; ++number)
        ASSERT_TRUE(writeDemo(demos(), number, 1, levelOneSolution));
    startSeries();
    ASSERT_EQ(numbers(watch(300)), std::vector<int> { 2 });
    frames(40);
    const int stepOfSecond = game->gameBoard()->stepCounter;
    ASSERT_GT(stepOfSecond, 10);
    click(GameButton::Demo);
    EXPECT_EQ(game->currentScreen(), GameScreen::DemoScreen);
    EXPECT_EQ(game->currentLevelNumber(), 1);
    EXPECT_LT(game->gameBoard()->stepCounter, stepOfSecond);
}

TEST_F(DemonstrationTest, TheBuiltInLevelsArePlayedWhateverLevelSetIsChosen)
{
    Settings::shared().currentLevelName = QStringLiteral("NotAFile");
    ASSERT_TRUE(writeDemo(demos(), 1, 1, levelOneSolution));
    startSeries();
    EXPECT_EQ(game->currentScreen(), GameScreen::DemoScreen);
    EXPECT_EQ(numbers(watch(300)), std::vector<int> { 1 });
    EXPECT_EQ(Settings::shared().currentLevelName, "NotAFile");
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

TEST_F(DemonstrationTest, ALaterRecordingThatCannotBePlayedLeadsBackToTheFirst)
{
    ASSERT_TRUE(writeDemo(demos(), 1, 1, levelOneSolution));
    ASSERT_TRUE(writeDemo(demos(), 2, 99, levelOneSolution));
    startSeries();
    EXPECT_EQ(numbers(watch(300)), std::vector<int> { 1 });

    // With the first gone too, the series ends on the instructions, silently.
    QFile::remove(demos() + QStringLiteral("/Level_01.demo"));
    watch(300);
    EXPECT_EQ(game->currentScreen(), GameScreen::InstructionsScreen);
    EXPECT_EQ(app.presented, 0);
    EXPECT_TRUE(textView().isVisible());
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
    EXPECT_EQ(numbers(watch(300)), std::vector<int> { 1 }) << "the recording still clears the level";
}

} // namespace
