// The game on the play screen and the saved games: restarting, pausing,
// failing and retrying, levels following one another with the celebration,
// the completed game, leaving with or without saving, and the saved-games
// screen listing, deleting and restoring games.

#include "tests/game/GameFixture.h"

#include "assets/CelebrationDialog.h"
#include "assets/Theme.h"
#include "game/GameSnapshot.h"
#include "game/SavedGamesList.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"
#include "levels/LevelText.h"
#include "persistence/SavedGame.h"
#include "toolkit/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <deque>

namespace {

// Small level sets: a pair of one-move levels, and levels that end in
// failure after a unit of time or one move.
const char* const pairLevels = ".0\r\n2\r\n"
                               "001-05-02-020\r\nWR.RW\r\nWWWWW\r\n\r\n"
                               "002-05-02-020\r\nWG.GW\r\nWWWWW\r\n";
// The timed and moves sets hold the same one-level board and differ only in the first header line;
// AFailedLevelOffersAgainOrQuit expects "Out of Time" from the first and "Out of Moves" from the
// second.
const char* const timedLevel = ".0\r\n1\r\n001-06-02-001\r\nWR..RW\r\nWWWWWW\r\n";
const char* const movesLevel = ".1\r\n1\r\n001-06-02-001\r\nWR..RW\r\nWWWWWW\r\n";

// A colour as the 16-bit screen shows it.
Rgb seen(QColor c)
{
    // Round-tripping through toPixel and fromPixel drops the bits the screen format cannot hold. A
    // colour compared with screen.pixel must go through this first, or colours whose low bits are
    // lost would never match.
    return fromPixel(toPixel(rgb(c.red(), c.green(), c.blue())));
}

// A question as the player saw it.
struct Question {
    // Each text line of the box as shown. Empty lines are removed after collection, so a box with
    // a blank spacer line still compares equal to its non-empty lines alone.
    QStringList lines;
    // The texts of the buttons that exist, in index order, up to three; absent buttons leave no
    // entry.
    QStringList buttons;
    // Sampled on the first frame the box is seen, so it tells whether showing the question had
    // already stopped the game timer.
    bool timerStopped { false };
};

// Gives each test its own temporary home, its own levels folder with the small sets, and scripted
// answers to every modal box. Modal boxes are answered inside the app's present hook, so a click
// that opens one returns only after the box is answered.
class FlowTest : public GameTest {
protected:
    void SetUp() override
    {
        // The XDG variables must be set before GameTest::SetUp, so that anything the base setup
        // creates for saved games and settings resolves under this test's temporary home.
        ASSERT_TRUE(home.isValid());
        // Saved games and settings of this test alone.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
        // The program folder is built before the base setup and is assigned to the settings only
        // after it.
        makeProgramFolder();
        GameTest::SetUp();
        Settings::shared().programFolder = programFolder;
        // modalFrame runs on every present while a modal is up. That is how questions get recorded
        // and answered without the test blocking inside the modal loop.
        app.onPresent = [this] { modalFrame(); };
    }

    // The game's data with a levels folder of our own.
    void makeProgramFolder()
    {
        // The trailing separator lets entry names and "levels/..." be appended directly.
        programFolder = home.path() + QStringLiteral("/game/");
        // The real levels folder is made first. QFile::link does not overwrite, so an entry named
        // "levels" in the data folder gets no link, and the test's own sets land in a folder of
        // this test only.
        QDir().mkpath(programFolder + QStringLiteral("levels"));
        const QDir data(QStringLiteral(KUBRIX_DATA_DIR));
        // Every other data entry is linked rather than copied, so the game finds its usual assets
        // under the test's program folder.
        for (const QString& entry : data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QFile::link(data.filePath(entry), programFolder + entry);
        // These three sets are chosen by name: "Pair", "Timed" and "Moves" as
        // Settings::currentLevelName.
        writeFile(programFolder + QStringLiteral("levels/Pair.levels"), pairLevels);
        writeFile(programFolder + QStringLiteral("levels/Timed.levels"), timedLevel);
        writeFile(programFolder + QStringLiteral("levels/Moves.levels"), movesLevel);
    }

    // A failed ASSERT in this void helper returns only from the helper, so the calling test goes
    // on. The QFile closes and flushes when it goes out of scope.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }

    // The folder path ends with a separator: names are appended to it directly, and chopped(1)
    // gives the folder's own path.
    QString savedFolder() const { return game->savedGames().folderPath(); }
    // Only *.puzzle files count, so a stray file of another kind in the folder does not change the
    // expected numbers.
    QStringList savedFiles() const { return QDir(savedFolder()).entryList({ QStringLiteral("*.puzzle") }, QDir::Files); }

    // A saved game of a level as it is loaded, with the given scores.
    void writeSave(const QString& name, const QString& levelSet, int level, int gameScore, int boardScore,
                   int limit = -1)
    {
        // The board is loaded fresh from its level. The saved file then holds the level's starting
        // layout with only the scores, and optionally the limit, changed.
        Board board;
        // An empty set name means the built-in levels. Any other name is read from
        // programFolder/levels/<name>.levels, so that file must still exist when the save is
        // written.
        ASSERT_TRUE(levelSet.isEmpty()
                        ? loadBuiltInLevel(board, builtInLevelSet(), level)
                        : loadLevelFile(board, programFolder + QStringLiteral("levels/") + levelSet
                                                   + QStringLiteral(".levels"),
                                        level));
        board.score = boardScore;
        // A negative limit, the default, keeps the level's own limit.
        if (limit >= 0)
            board.limit = limit;
        // gameScore is the score carried from finished levels and boardScore the current level's.
        // For example, 100 and 64 show up as 164 in the saved-games list.
        ASSERT_TRUE(saveGame(board, savedFolder() + name, gameScore, levelSet));
    }

    // Questions are answered from `answers` (the first button when it runs
    // out) after `holdFrames` frames; celebrations run by themselves.
    void modalFrame()
    {
        // Only MessageBox and CelebrationDialog are handled. Any other modal top is left alone on
        // this frame.
        Widget* top = app.modalTop();
        if (auto* box = dynamic_cast<MessageBox*>(top)) {
            // openFrames counts the frames the current box has been up. The question is recorded
            // once, on its first frame, together with a copy of the board at that moment.
            if (openFrames++ == 0) {
                Question q;
                for (int k = 0; k < box->lineCount(); ++k)
                    q.lines << box->line(k)->text();
                // A box has at most three buttons. The indexes that return null are skipped.
                for (int k = 0; k < 3; ++k) {
                    if (box->button(k))
                        q.buttons << box->button(k)->text();
                }
                q.timerStopped = !game->gameTimer()->isActive();
                q.lines.removeAll(QString());
                asked.push_back(q);
                // The copied board lets tests check that play stood still while the question was
                // up, by comparing its stepCounter with the live board's after the answer.
                boardAtQuestion = *game->gameBoard();
            }
            // Post-increment makes the box close on frame holdFrames + 1. With holdFrames 0 it is
            // answered on the same frame it was first seen; with 30 it stays up for 31 presents.
            if (openFrames > holdFrames) {
                openFrames = 0;
                // The button index comes from the front of answers; when none are left, index 0,
                // the first button, is chosen.
                int answer = 0;
                if (!answers.empty()) {
                    answer = answers.front();
                    answers.pop_front();
                }
                // openFrames was reset before done(), so the next box starts counting from zero
                // again.
                box->done(answer);
            }
        } else if (auto* celebration = dynamic_cast<CelebrationDialog*>(top)) {
            // A new run restarts the countdown.
            if (celebration->countdown() > lastCountdown)
                celebrations << celebration->message();
            // The countdown rising above its previous value marks a new celebration. Because
            // lastCountdown starts at -1, the very first celebration is always recorded.
            lastCountdown = celebration->countdown();
            // The flag is ANDed on every celebration frame. It stays true only if the game timer
            // was stopped on all of them.
            celebrationTimerStopped = celebrationTimerStopped && !game->gameTimer()->isActive();
        }
    }

    void startGame(const QString& levelSet = QString())
    {
        // The level set is chosen before the display comes up and Play is pressed; an empty name
        // plays the built-in levels.
        Settings::shared().currentLevelName = levelSet;
        displayReady();
        frames(1);
        click(GameButton::Play);
        playUntilPlaying();
    }

    // Tap the board's cell (col, row).
    void tapCell(int col, int row)
    {
        // Taps land 10 pixels right of and below the cell's top-left corner, measured from the
        // board origin on screen.
        tap(game->boardOrigin().x() + col * Board::cellSize + 10, game->boardOrigin().y() + row * Board::cellSize + 10);
    }

    // Frames until `done` holds, at most `limit`.
    bool framesUntil(const std::function<bool()>& done, int limit = 600)
    {
        // done is checked before each frame, so it runs no frame at all when it already holds. At
        // most limit frames run, with a final check after the last one.
        for (int k = 0; k < limit; ++k) {
            if (done())
                return true;
            frames(1);
        }
        return done();
    }

    // Pick up the block of cell (1, 0) and move it right: that clears each
    // level of the small sets.
    void clearSmallLevel()
    {
        // The first tap picks up the block and the second moves it one column right.
        tapCell(1, 0);
        tapCell(2, 0);
    }

    // The saved-games screen and its row `row` chosen.
    void openSavedGames(int row = 0)
    {
        // Load Saved Games is clicked from the title screen, so any other screen is left for the
        // title first, with one frame to settle.
        if (game->currentScreen() != GameScreen::TitleScreen) {
            game->setScreen(GameScreen::TitleScreen);
            frames(1);
        }
        click(GameButton::LoadSavedGames);
        // A row outside the list, such as any row when the list is empty or -1, taps nothing and
        // leaves the list's current row as it was.
        if (row >= 0 && row < game->savedGames().count()) {
            const QRect list = game->savedGames().mapRect();
            const int rowHeight = game->savedGames().itemHeight();
            // The 1 skips the list's frame, and the tap falls halfway down the row. For example,
            // with rows 30 pixels high, row 1 is tapped at top + 1 + 30 + 15 = top + 46.
            tap(list.left() + 40, list.top() + 1 + row * rowHeight + rowHeight / 2);
        }
    }

    QTemporaryDir home;
    QString programFolder;
    // Button indexes, used front first, one per question.
    std::deque<int> answers;
    // How many extra frames a question stays up before it is answered; raising it gives the game
    // frames in which it could wrongly go on playing.
    int holdFrames { 0 };
    int openFrames { 0 };
    // Every question seen since the last clear, in order.
    std::vector<Question> asked;
    Board boardAtQuestion;
    // One message per celebration run, in order.
    QStringList celebrations;
    int lastCountdown { -1 };
    bool celebrationTimerStopped { true };
};

TEST_F(FlowTest, RestartCostsThirtyTwoPointsOfTheFinishedLevelsAndNoPlaysOn)
{
    displayReady();
    frames(1);
    // Restarting takes 32 from the finished levels' score and stops at zero. So 100 becomes 68, 33
    // becomes 1, and both 32 and 20 become 0; the 50 points of the level in play are dropped in
    // every case.
    const struct {
        unsigned gameScore;
        unsigned expected;
    } cases[] = { { 20, 0 }, { 100, 68 }, { 32, 0 }, { 33, 1 } };
    for (const auto& c : cases) {
        // Each case starts with a folder holding one save, so row 0 of the list is that save.
        QDir(savedFolder()).removeRecursively();
        QDir().mkpath(savedFolder());
        writeSave(QStringLiteral("1.puzzle"), QString(), 1, int(c.gameScore), 50);
        openSavedGames();
        click(GameButton::Load);
        ASSERT_EQ(game->currentScreen(), GameScreen::PlayScreen);
        ASSERT_EQ(game->currentGameScore(), c.gameScore);
        frames(10);

        // Button 0 is "Yes".
        answers = { 0 };
        asked.clear();
        click(GameButton::Restart);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].lines, QStringList { "Restart current level ?" });
        EXPECT_EQ(asked[0].buttons, (QStringList { "Yes", "No" }));
        EXPECT_TRUE(asked[0].timerStopped);
        // The failure message names the starting score, so the failing case can be identified.
        EXPECT_EQ(game->currentGameScore(), c.expected) << c.gameScore;
        EXPECT_EQ(game->gameBoard()->score, 0) << "the level's own score is discarded";
        EXPECT_EQ(game->gameBoard()->state, BoardState::Intro) << "the level starts again";
        EXPECT_EQ(game->currentLevelNumber(), 1);
        EXPECT_TRUE(game->gameTimer()->isActive());
    }

    // "No", or the C key's question answered so, plays on where the level was.
    playUntilPlaying();
    frames(40);
    const Board& board = *game->gameBoard();
    const int steps = board.stepCounter;
    const int limit = board.limit;
    // Button 1 is "No". The 30 held frames would move the board on if the question did not freeze
    // it.
    answers = { 1 };
    holdFrames = 30;
    // The C key reaches the game only when it has the focus.
    app.setFocusWidget(game);
    key(HardwareKey::C);
    // board is a reference to the live board, so these reads see its state after the question was
    // answered.
    EXPECT_EQ(board.stepCounter, boardAtQuestion.stepCounter) << "the board stood still behind the question";
    EXPECT_EQ(board.limit, limit);
    EXPECT_EQ(game->currentGameScore(), 1u);
    EXPECT_TRUE(game->gameTimer()->isActive());
    frames(5);
    // Five frames after the answer, the running timer has advanced the board past its count from
    // before the question.
    EXPECT_GT(board.stepCounter, steps);
}

TEST_F(FlowTest, LevelsFollowWithTheCelebrationAndTheLastCompletesTheGame)
{
    startGame(QStringLiteral("Pair"));
    const Theme& theme = *Theme::instance();
    // The image pointers for the eight block colours, taken before the first level ends and again
    // after it, detect whether the colours were reassigned.
    std::vector<const Surface*> dealt;
    for (ImageId colour : { ImageId::Red, ImageId::Green, ImageId::Blue, ImageId::Purple, ImageId::Yellow,
                            ImageId::Cyan, ImageId::White, ImageId::Grey })
        dealt.push_back(theme.image(colour));

    clearSmallLevel();
    // The level number changes only after the celebration has run by itself, with no question
    // asked.
    ASSERT_TRUE(framesUntil([&] { return game->currentLevelNumber() == 2; }));
    EXPECT_EQ(celebrations, QStringList { "* Level 1 completed *" });
    // The celebration ran with the game timer stopped on every frame.
    EXPECT_TRUE(celebrationTimerStopped);
    EXPECT_TRUE(asked.empty());
    const Board& board = *game->gameBoard();
    EXPECT_EQ(board.levelNumber, 2);
    EXPECT_EQ(board.score, 0);
    // Two blocks and the limit's bonus, carried into the game's score.
    EXPECT_GE(game->currentGameScore(), 2u * Board::blockValue);
    // The same colours are read again once level 2 is up.
    std::vector<const Surface*> dealtAgain;
    for (ImageId colour : { ImageId::Red, ImageId::Green, ImageId::Blue, ImageId::Purple, ImageId::Yellow,
                            ImageId::Cyan, ImageId::White, ImageId::Grey })
        dealtAgain.push_back(theme.image(colour));
    // The vectors differ if any colour got a different picture.
    EXPECT_NE(dealtAgain, dealt) << "the block pictures are dealt anew";
    EXPECT_TRUE(game->gameTimer()->isActive());

    // The last level: no celebration, the game is complete.
    playUntilPlaying();
    // Level 2 is the last of the Pair set.
    clearSmallLevel();
    ASSERT_TRUE(framesUntil([&] { return game->currentScreen() == GameScreen::TitleScreen; }));
    // The celebration count stays at one: the last level ends with the completion question
    // instead.
    EXPECT_EQ(celebrations.size(), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lines, QStringList { "*** Game Completed ***" });
    EXPECT_EQ(asked[0].buttons, QStringList { "OK" });
    EXPECT_TRUE(asked[0].timerStopped);
    EXPECT_FALSE(game->gameTimer()->isActive());
}

TEST_F(FlowTest, AFailedLevelOffersAgainOrQuit)
{
    // Both sets fail after a single move that clears nothing. The header line is the only
    // difference, and it decides which message appears.
    const struct {
        const char* levelSet;
        const char* message;
    } cases[] = { { "Timed", "Sorry - Out of Time !" }, { "Moves", "Sorry - Out of Moves !" } };
    for (const auto& c : cases) {
        asked.clear();
        Settings::shared().currentLevelName = QString::fromLatin1(c.levelSet);
        // The display is set up only on the first pass. Each pass ends on the title screen, from
        // which Play starts the next set.
        if (!game->isSetUp()) {
            displayReady();
            frames(1);
        }
        click(GameButton::Play);
        playUntilPlaying();
        // A move that clears nothing uses up the only move.
        tapCell(1, 0);
        tapCell(2, 0);

        // Button 0 is "Again".
        answers = { 0 };
        ASSERT_TRUE(framesUntil([&] { return !asked.empty(); }, 200)) << c.levelSet;
        EXPECT_EQ(asked[0].lines, QStringList { QString::fromLatin1(c.message) });
        EXPECT_EQ(asked[0].buttons, (QStringList { "Again", "Quit" }));
        EXPECT_TRUE(asked[0].timerStopped);
        // "Again": the level from the start.
        EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
        EXPECT_EQ(game->gameBoard()->state, BoardState::Intro);
        // A retried level starts from a game score of 0 again.
        EXPECT_EQ(game->currentGameScore(), 0u);
        EXPECT_TRUE(game->gameTimer()->isActive());

        playUntilPlaying();
        tapCell(1, 0);
        tapCell(2, 0);
        // Button 1 is "Quit", which leads back to the title with the timer stopped.
        answers = { 1 };
        ASSERT_TRUE(framesUntil([&] { return asked.size() == 2; }, 200));
        EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
        EXPECT_FALSE(game->gameTimer()->isActive());
    }
}

TEST_F(FlowTest, AbortAsksToSaveUnlessThePromptIsOff)
{
    // The cases run in order and share one game. After Cancel the game stays in play with the blue
    // block still carried, so the "Yes" case saves that same board without playing again.
    const struct {
        const char* what;
        bool prompt;
        int answer;
        GameScreen screen;
        int savedFiles;
    } cases[] = {
        { "prompt off", false, -1, GameScreen::TitleScreen, 0 },
        { "Just Quit", true, 1, GameScreen::TitleScreen, 0 },
        { "Cancel", true, 2, GameScreen::PlayScreen, 0 },
        { "Yes", true, 0, GameScreen::TitleScreen, 1 },
    };
    displayReady();
    frames(1);
    // The prompt setting decides whether Abort asks anything at all.
    for (const auto& c : cases) {
        Settings::shared().progressSaving = c.prompt;
        // A new game is started only when the previous case left the play screen.
        if (game->currentScreen() != GameScreen::PlayScreen) {
            click(GameButton::Play);
            playUntilPlaying();
            tapCell(3, 2); // pick up the blue block
        }
        frames(5);
        asked.clear();
        // answer is the button index: 0 "Yes", 1 "Just Quit", 2 "Cancel". The -1 of the prompt-off
        // case is never used, because no question comes.
        answers = { c.answer };
        // The 25 held frames give the board time to move if the question did not hold it still.
        holdFrames = 25;
        click(GameButton::Abort);
        EXPECT_EQ(game->currentScreen(), c.screen) << c.what;
        EXPECT_EQ(savedFiles().size(), c.savedFiles) << c.what;
        if (!c.prompt) {
            EXPECT_TRUE(asked.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(asked.size(), 1u) << c.what;
        EXPECT_EQ(asked[0].lines, QStringList { "Save the current game ?" });
        EXPECT_EQ(asked[0].buttons, (QStringList { "Yes", "Just Quit", "Cancel" }));
        EXPECT_TRUE(asked[0].timerStopped);
        // Only Cancel keeps the level going, and then play must resume with the board as it was
        // when asked.
        if (c.screen == GameScreen::PlayScreen) {
            EXPECT_EQ(game->gameBoard()->stepCounter, boardAtQuestion.stepCounter)
                << "the board stood still behind the question";
            EXPECT_TRUE(game->gameTimer()->isActive());
        }
    }

    // The save holds the board as it was left, the cursor on the carried block.
    ASSERT_EQ(savedFiles().size(), 1);
    // A built-in game's save reads back with level 1 and an empty set name.
    int score = -1;
    int level = 0;
    QString levelSet;
    ASSERT_TRUE(readSavedGameSummary(savedFolder() + savedFiles()[0], score, level, levelSet));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(levelSet, QString());
    Board restored;
    // The carried block and its column survive the save, so the player picks up where they left.
    ASSERT_TRUE(loadSavedGame(restored, savedFolder() + savedFiles()[0], nullptr, builtInLevelSet(), QString()));
    ASSERT_NE(restored.selectedObject(), nullptr);
    EXPECT_EQ(restored.selectedObject()->col, 3);
    EXPECT_TRUE(restored.selectedObject()->carried);
}

TEST_F(FlowTest, ASaveNeverReplacesAnEarlierOne)
{
    displayReady();
    const SavedGamesList& list = game->savedGames();
    // These two files take the names 500 and 501.
    writeFile(savedFolder() + QStringLiteral("500.puzzle"), "older");
    writeFile(savedFolder() + QStringLiteral("501.puzzle"), "older");
    // Names taken by existing files are skipped upward: 500 and 501 are taken, so 502 is returned;
    // 499 is free and is returned unchanged.
    EXPECT_EQ(list.unusedFileName(500), QStringLiteral("502.puzzle"));
    EXPECT_EQ(list.unusedFileName(499), QStringLiteral("499.puzzle"));

    // Two games saved one after the other are both kept.
    frames(1);
    // Each pass plays a new game and answers "Yes" to the save question.
    for (int k = 0; k < 2; ++k) {
        click(GameButton::Play);
        playUntilPlaying();
        answers = { 0 };
        click(GameButton::Abort);
        ASSERT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    }
    // Two existing files plus two new saves make four.
    EXPECT_EQ(savedFiles().size(), 4);
}

TEST_F(FlowTest, ASaveThatFailsSaysSoAndTheLevelGoesOn)
{
    startGame();
    // Nothing can be written where the folder was.
    ASSERT_TRUE(QDir(savedFolder()).removeRecursively());
    // chopped(1) drops the trailing separator, so a plain file now sits at the folder's own path.
    writeFile(savedFolder().chopped(1), "not a folder");
    // The first 0 answers "Yes" to saving; the second answers "OK" to the error.
    answers = { 0, 0 };
    click(GameButton::Abort);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].lines, QStringList { "Unable to save game." });
    EXPECT_EQ(asked[1].buttons, QStringList { "OK" });
    // A failed save keeps the game in play and running.
    EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
    EXPECT_EQ(game->gameBoard()->state, BoardState::Playing);
    EXPECT_TRUE(game->gameTimer()->isActive());
}

TEST_F(FlowTest, AGameLeftDuringTheIntroIsSavedWithItsPiecesInPlace)
{
    displayReady();
    frames(1);
    click(GameButton::Play);
    // The save question comes while the pieces are still in their intro.
    ASSERT_EQ(game->gameBoard()->state, BoardState::Intro);
    answers = { 0 };
    click(GameButton::Abort);
    ASSERT_EQ(savedFiles().size(), 1);

    Board restored;
    ASSERT_TRUE(loadSavedGame(restored, savedFolder() + savedFiles()[0], nullptr, builtInLevelSet(), QString()));
    Board level;
    ASSERT_TRUE(loadBuiltInLevel(level, builtInLevelSet(), 1));
    // The restored pieces match, column by column, the level's own starting positions, with zero
    // velocity, rather than wherever the intro had them.
    for (int c = 0; c < level.width; ++c) {
        ASSERT_EQ(restored.columns[c].size(), level.columns[c].size());
        for (qsizetype i = 0; i < level.columns[c].size(); ++i) {
            const BoardObject& o = restored.object(restored.columns[c][i]);
            const BoardObject& expected = level.object(level.columns[c][i]);
            EXPECT_EQ(o.x, expected.x) << c;
            EXPECT_EQ(o.y, expected.y) << c;
            EXPECT_EQ(o.vx, 0.0f);
            EXPECT_EQ(o.vy, 0.0f);
        }
    }
}

TEST_F(FlowTest, TheSavedGamesScreenListsDeletesAndLoads)
{
    displayReady();
    frames(1);

    // None: the heading counts 0 and Delete asks nothing.
    openSavedGames();
    EXPECT_EQ(game->savedGames().count(), 0);
    EXPECT_TRUE(game->savedGames().isVisible());
    // With no saves, Delete and Load do nothing and ask nothing.
    click(GameButton::Delete);
    click(GameButton::Load);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(game->currentScreen(), GameScreen::SavedGamesScreen);

    // The list has one built-in save, one unreadable file and one Pair save at level 2.
    writeSave(QStringLiteral("1.puzzle"), QString(), 1, 100, 64);
    // This file cannot be read as a saved game, so it does not get a row.
    writeFile(savedFolder() + QStringLiteral("2.puzzle"), "no saved game\r\n");
    writeSave(QStringLiteral("3.puzzle"), QStringLiteral("Pair"), 2, 7, 0);
    openSavedGames();
    const QJsonObject listed = GameSnapshot::of(*game).toJson(Settings::shared())["savedGames"].toObject();
    // A row holds the set, the game score plus the board score, and the level. An empty set shows
    // as "Default", and 100 + 64 = 164; the unreadable 2.puzzle has no row.
    EXPECT_EQ(listed["rows"].toArray(), (QJsonArray { "Default|164|1", "Pair|7|2" }));
    EXPECT_EQ(listed["current"].toInt(), 0);

    // Delete asks first; "No" keeps the game.
    openSavedGames(1);
    // Row 1 is 3.puzzle; answer 1 is "No".
    answers = { 1 };
    click(GameButton::Delete);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lines, QStringList { "Delete Selected Game ?" });
    EXPECT_EQ(asked[0].buttons, (QStringList { "Yes", "No" }));
    EXPECT_EQ(game->savedGames().count(), 2);
    answers = { 0 };
    click(GameButton::Delete);
    EXPECT_EQ(game->savedGames().count(), 1);
    EXPECT_FALSE(QFile::exists(savedFolder() + QStringLiteral("3.puzzle")));
    EXPECT_TRUE(QFile::exists(savedFolder() + QStringLiteral("1.puzzle")));

    // Load plays the game on, without a new game.
    const std::size_t questions = asked.size();
    // The remaining row, 1.puzzle, is current.
    click(GameButton::Load);
    EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
    EXPECT_EQ(game->currentLevelNumber(), 1);
    EXPECT_EQ(game->currentGameScore(), 100u);
    EXPECT_EQ(game->gameBoard()->score, 64);
    EXPECT_EQ(game->gameBoard()->state, BoardState::Playing);
    EXPECT_EQ(game->boardOrigin(), QPoint(40, 90));
    EXPECT_EQ(app.focusWidget(), game);
    EXPECT_FALSE(game->savedGames().isVisible());
    EXPECT_TRUE(game->button(GameButton::Abort)->isVisible());
    EXPECT_FALSE(game->button(GameButton::Load)->isVisible());
    EXPECT_TRUE(game->gameTimer()->isActive());
    // The save and the selected set are both built-in, so no switching message appears.
    EXPECT_EQ(asked.size(), questions) << "no level set switched";
}

TEST_F(FlowTest, RestoringAGameOfAnotherLevelSetSaysSo)
{
    // A message comes only when the saved set differs from the selected one. In every case the
    // selected set becomes the saved set once the game is loaded.
    const struct {
        const char* selected;
        const char* saved;
        QStringList message;
    } cases[] = {
        { "", "Pair", { "Switching to ", "'Pair' levels set." } },
        { "Pair", "", { "Switching to default levels set." } },
        { "Pair", "Pair", {} },
        { "", "", {} },
    };
    displayReady();
    frames(1);
    for (const auto& c : cases) {
        QDir(savedFolder()).removeRecursively();
        QDir().mkpath(savedFolder());
        // An empty saved name means the built-in levels.
        writeSave(QStringLiteral("1.puzzle"), QString::fromLatin1(c.saved), 1, 0, 0);
        Settings::shared().currentLevelName = QString::fromLatin1(c.selected);
        asked.clear();
        openSavedGames();
        click(GameButton::Load);
        EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
        EXPECT_EQ(Settings::shared().currentLevelName, QString::fromLatin1(c.saved));
        // A named set's message spans two lines; the message for the default set has only one.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(asked.empty()) << c.selected << " to " << c.saved;
        } else {
            ASSERT_EQ(asked.size(), 1u) << c.selected << " to " << c.saved;
            EXPECT_EQ(asked[0].lines, c.message);
            EXPECT_EQ(asked[0].buttons, QStringList { "OK" });
            EXPECT_TRUE(asked[0].timerStopped);
        }
        EXPECT_TRUE(game->gameTimer()->isActive());
    }
}

TEST_F(FlowTest, ARestoreThatFailsLeavesEverythingAsItWas)
{
    // This game is left on the title screen with its board kept. The failed loads below must leave
    // that board untouched.
    startGame(QStringLiteral("Pair"));
    tapCell(1, 0);
    answers = { 1 }; // Just Quit
    click(GameButton::Abort);
    ASSERT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    // A copy, so that later changes to the game's board cannot alter it.
    const Board before = *game->gameBoard();

    // A level set that is gone, and a game that breaks off after its terrain.
    writeSave(QStringLiteral("1.puzzle"), QStringLiteral("Pair"), 1, 5, 0);
    // 1.puzzle was written while Pair.levels still existed; after this rename, the set it names is
    // gone.
    QFile::rename(programFolder + QStringLiteral("levels/Pair.levels"),
                  programFolder + QStringLiteral("levels/Gone.levels"));
    // 2.puzzle is a built-in save cut off just before the first "0-" in its text.
    Board board;
    ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 1));
    const QString text = savedGameText(board, 5, QString());
    writeFile(savedFolder() + QStringLiteral("2.puzzle"), text.left(text.indexOf(QStringLiteral("0-"))).toLatin1());
    // Other is a set that exists, so the currently selected set stays valid.
    QFile::rename(programFolder + QStringLiteral("levels/Gone.levels"),
                  programFolder + QStringLiteral("levels/Other.levels"));
    Settings::shared().currentLevelName = QStringLiteral("Other");

    // Both rows fail: row 0 because its set is missing, row 1 because its file is cut short.
    for (int row = 0; row < 2; ++row) {
        asked.clear();
        openSavedGames(row);
        ASSERT_EQ(game->savedGames().count(), 2);
        click(GameButton::Load);
        ASSERT_EQ(asked.size(), 1u) << row;
        EXPECT_EQ(asked[0].lines, QStringList { "Unable to load saved game." });
        EXPECT_EQ(game->currentScreen(), GameScreen::SavedGamesScreen);
        EXPECT_TRUE(game->savedGames().isVisible());
        EXPECT_EQ(Settings::shared().currentLevelName, QStringLiteral("Other"));
        EXPECT_EQ(game->currentGameScore(), 0u);
        const Board& after = *game->gameBoard();
        // The failed load leaves the board's state, width, level and selection as they were
        // before.
        EXPECT_EQ(after.state, before.state);
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.levelNumber, before.levelNumber);
        EXPECT_EQ(after.selected, before.selected);
        EXPECT_FALSE(game->gameTimer()->isActive());
    }
}

TEST_F(FlowTest, PauseShowsThePauseScreenAndIgnoresTheBoard)
{
    startGame();
    // The green block of cell (4, 5), below the pause screen's lines.
    const QPoint block = game->boardOrigin() + QPoint(4 * 20 + 10, 5 * 20 + 10);
    // The sampled pixel must differ from the background, or the cover check below would prove
    // nothing.
    const Rgb blockPixel = screen.pixel(block.x(), block.y());
    ASSERT_NE(blockPixel, seen(game->color(ColorRole::Background)));
    click(GameButton::Pause);
    EXPECT_TRUE(game->isPaused());
    EXPECT_EQ(game->button(GameButton::Pause)->text(), "Resume");
    EXPECT_FALSE(game->button(GameButton::Restart)->isVisible());
    EXPECT_FALSE(game->button(GameButton::Abort)->isVisible());
    EXPECT_FALSE(game->gameTimer()->isActive());
    // The pause screen covers the board with the background.
    EXPECT_EQ(screen.pixel(block.x(), block.y()), seen(game->color(ColorRole::Background)));

    // Taps and keys, B and C among them, do nothing.
    const int steps = game->gameBoard()->stepCounter;
    // While paused, a tap, A, B and C change nothing. C, unpaused, asks to restart, as the restart
    // test shows.
    tapCell(3, 2);
    for (HardwareKey k : { HardwareKey::A, HardwareKey::B, HardwareKey::C })
        key(k);
    frames(10);
    // Nothing was picked up and the step count stayed put.
    EXPECT_EQ(game->gameBoard()->selectedObject(), nullptr);
    EXPECT_EQ(game->gameBoard()->stepCounter, steps);
    EXPECT_TRUE(asked.empty());

    click(GameButton::Pause);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(game->button(GameButton::Pause)->text(), "Pause");
    EXPECT_TRUE(game->button(GameButton::Restart)->isVisible());
    EXPECT_TRUE(game->button(GameButton::Abort)->isVisible());
    EXPECT_TRUE(game->gameTimer()->isActive());
    // Resuming brings the board's picture back exactly.
    EXPECT_EQ(screen.pixel(block.x(), block.y()), blockPixel);
    frames(2);
    // Two frames after resuming, the board steps again.
    EXPECT_GT(game->gameBoard()->stepCounter, steps);
}

TEST_F(FlowTest, TheListDrawsTwoLinesARowWithTheCurrentRowHighlighted)
{
    displayReady();
    writeSave(QStringLiteral("1.puzzle"), QString(), 1, 0, 10);
    writeSave(QStringLiteral("2.puzzle"), QStringLiteral("Pair"), 2, 0, 20);
    frames(1);
    openSavedGames();
    frames(1);
    const SavedGamesList& list = game->savedGames();
    const int lineHeight = list.fontHeight();
    // Each row holds two lines, and each line takes the font height plus 4 pixels.
    EXPECT_EQ(list.itemHeight(), (lineHeight + 4) * 2);
    // Four rows and the frame.
    EXPECT_EQ(list.geometry(), QRect(4, 116, 232, 4 * list.itemHeight() + 2));

    // Row 0 is current: filled with the highlight; row 1 with the background.
    const Rgb background = seen(list.color(ColorRole::Background));
    // Samples are taken 4 pixels in from the right edge, just inside each row: 2 pixels below row
    // 0's top, and 2 below row 1's top.
    const QRect area = list.mapRect();
    const int right = area.right() - 4;
    EXPECT_EQ(screen.pixel(right, area.top() + 2), seen(list.color(ColorRole::Highlight)));
    EXPECT_EQ(screen.pixel(right, area.top() + 1 + list.itemHeight() + 2), background);
    // Each row has text on both of its lines.
    const auto inkIn = [&](int top) {
        // A line has ink if any pixel in its first lineHeight rows, between 5 and 120 pixels from
        // the left, differs from the background.
        for (int y = top; y < top + lineHeight; ++y) {
            for (int x = area.left() + 5; x < area.left() + 120; ++x) {
                if (screen.pixel(x, y) != background)
                    return true;
            }
        }
        return false;
    };
    // Row 1's top, past the 1-pixel frame and row 0.
    const int secondRow = area.top() + 1 + list.itemHeight();
    // Each line's probe starts 4 pixels below the line's top, matching the 4 pixels added to each
    // line.
    EXPECT_TRUE(inkIn(secondRow + 4));
    EXPECT_TRUE(inkIn(secondRow + lineHeight + 4));
}

} // namespace
