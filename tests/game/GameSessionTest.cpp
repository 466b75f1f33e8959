// The game session without a screen: levels following one another, failing
// and retrying, restarting, pausing, leaving with or without saving, saving
// and restoring games, and the demonstration series. A scripted host answers
// the questions and notes what the session asked of the screen.

#include "game/GameSession.h"
#include "game/SessionHost.h"

#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"
#include "levels/LevelText.h"
#include "persistence/SavedGame.h"
#include "settings/Settings.h"
#include "tests/game/DemoFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTemporaryDir>

#include <deque>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Small level sets: a pair of one-move levels, and levels that end in
// failure after a unit of time or one move.
const char* const pairLevels = ".0\r\n2\r\n"
                               "001-05-02-020\r\nWR.RW\r\nWWWWW\r\n\r\n"
                               "002-05-02-020\r\nWG.GW\r\nWWWWW\r\n";
// timedLevel and movesLevel differ only in their first line (".0" against ".1").
// AFailedLevelOffersAgainOrQuit shows that the first ends with "Out of Time" and the second with
// "Out of Moves".
const char* const timedLevel = ".0\r\n1\r\n001-06-02-001\r\nWR..RW\r\nWWWWWW\r\n";
const char* const movesLevel = ".1\r\n1\r\n001-06-02-001\r\nWR..RW\r\nWWWWWW\r\n";
// Its reds are walled apart: there is no hint to give.
const char* const walledLevel = ".0\r\n1\r\n001-05-02-020\r\nWRWRW\r\nWWWWW\r\n";

// Answers questions from a script (the first answer when it runs out) and
// keeps a log of what the session asked of its screen, in order.
class ScriptedHost : public SessionHost {
public:
    // A question as the host received it. The clock's state at that moment is recorded, so tests
    // can check that the session stopped its clock before asking.
    struct Question {
        QString text;
        QStringList answers;
        bool clockRunning { false };
    };

    // Each call records the question and consumes the next scripted answer. Once the script is
    // empty it answers 0, which is the first offered answer, e.g. "OK" or "Yes".
    int ask(const QString& text, const QStringList& offered) override
    {
        asked.push_back({ text, offered, clockRunning() });
        log << QStringLiteral("ask: ") + text;
        if (answers.empty())
            return 0;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void celebrate(const QString& message) override
    {
        // The flag is sticky: a single celebration made with the clock running keeps it true, so
        // one check covers every celebration of a test.
        celebratedWithClockRunning = celebratedWithClockRunning || clockRunning();
        log << QStringLiteral("celebrate: ") + message;
    }
    // The host's clock is only a frequency: it is running while this is nonzero and stopped once
    // stopClock sets it to 0.
    void startClock(int ticksPerSecond) override { clockFrequency = ticksPerSecond; }
    void stopClock() override { clockFrequency = 0; }
    void dealBlockPictures() override { ++picturesDealt; }
    void boardLoaded() override { ++boardsLoaded; }
    void boardChanged() override { ++changes; }
    void boardSound(SoundCue) override { }
    void showHint(const Hint& hint) override
    {
        hintsShown.push_back(hint);
        log << QStringLiteral("hint");
    }
    void playEnded() override { log << QStringLiteral("play ended"); }
    void playRestored() override { log << QStringLiteral("play restored"); }
    void demonstrationsEnded() override { log << QStringLiteral("demonstrations ended"); }

    // ticksUntil and changesIn step only while this holds. A session that ends play therefore also
    // ends those loops.
    bool clockRunning() const { return clockFrequency != 0; }

    std::deque<int> answers;
    std::vector<Question> asked;
    std::vector<Hint> hintsShown;
    QStringList log;
    int clockFrequency { 0 }; // 0: stopped
    bool celebratedWithClockRunning { false };
    int picturesDealt { 0 };
    int boardsLoaded { 0 };
    int changes { 0 };
};

// Every test gets its own temporary home holding the program folder, four small level sets and an
// empty saved folder. Tests cannot see each other's files.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        Settings& settings = Settings::shared();
        // The shared settings are reset to defaults before any field is changed, because an
        // earlier test may have left them altered.
        settings = Settings();
        settings.programFolder = home.path() + QStringLiteral("/game/");
        // The session's demonstrations are looked for at Level_01.demo inside demos(), which is
        // where writeDemo puts the tests' recordings.
        settings.demoFilePath = demos() + QStringLiteral("/Level_01.demo");
        QDir().mkpath(settings.programFolder + QStringLiteral("levels"));
        QDir().mkpath(savedFolder());
        writeFile(settings.programFolder + QStringLiteral("levels/Pair.levels"), pairLevels);
        writeFile(settings.programFolder + QStringLiteral("levels/Timed.levels"), timedLevel);
        writeFile(settings.programFolder + QStringLiteral("levels/Moves.levels"), movesLevel);
        writeFile(settings.programFolder + QStringLiteral("levels/Walled.levels"), walledLevel);
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // Truncate makes a rewritten file, such as evil.puzzle written in a loop, hold only its
        // latest bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }

    QString demos() const { return home.path() + QStringLiteral("/demos"); }
    QString savedFolder() const { return home.path() + QStringLiteral("/saved/"); }
    // Only names ending in ".puzzle" count as saves. Unfinished ".saving" files are left out of
    // this list.
    QStringList savedFiles() const { return QDir(savedFolder()).entryList({ QStringLiteral("*.puzzle") }, QDir::Files); }

    // A saved game of a level as it is loaded, with the given scores.
    void writeSave(const QString& name, const QString& levelSet, int level, int gameScore, int boardScore)
    {
        // The level is loaded from the built-in set or from the program's levels folder, its board
        // score is then overwritten, and it is saved. Restoring the file gives board().score ==
        // boardScore and a game score of gameScore.
        Board board;
        ASSERT_TRUE(levelSet.isEmpty() ? loadBuiltInLevel(board, builtInLevelSet(), level)
                                       : loadLevelFile(board,
                                                       Settings::shared().programFolder + QStringLiteral("levels/")
                                                           + levelSet + QStringLiteral(".levels"),
                                                       level));
        board.score = boardScore;
        ASSERT_TRUE(saveGame(board, savedFolder() + name, gameScore, levelSet));
    }

    // currentLevelName is set before startGame reads it. An empty name plays the built-in set.
    void startGame(const QString& levelSet = QString())
    {
        Settings::shared().currentLevelName = levelSet;
        session.startGame();
        ticksUntilPlaying();
    }

    // The clock's ticks, while it runs, until `done` holds; at most `limit`.
    // Each is followed by what painting does to the board: a move-limited
    // level ends only once a step changes nothing on screen.
    bool ticksUntil(const std::function<bool()>& done, int limit = 2000)
    {
        // The loop also stops once the host's clock stops, e.g. when play has ended, so it does
        // not spin until `limit`. The result is `done()` evaluated after the last tick.
        for (int k = 0; k < limit && !done() && host.clockRunning(); ++k) {
            session.tick();
            session.boardToDraw().markDrawn();
        }
        return done();
    }
    void ticks(int count)
    {
        // The condition never holds, so exactly `count` ticks run, unless the clock stops first.
        ticksUntil([] { return false; }, count);
    }
    void ticksUntilPlaying()
    {
        // An intro is allowed at most 100 ticks. A board still not Playing after that fails the
        // assertion.
        ASSERT_TRUE(ticksUntil([&] { return board().state == BoardState::Playing; }, 100));
    }

    // Ticks until the hint looked for beside the game has come (or a minute
    // has passed): the search runs on a thread of its own.
    bool ticksUntilHintCame()
    {
        QElapsedTimer clock;
        clock.start();
        // The short sleep gives time to the search thread. session.tick keeps being called, so the
        // session can pick up the result once it is ready.
        while (session.isLookingForHint() && clock.elapsed() < 60000) {
            session.tick();
            QThread::msleep(1);
        }
        return !session.isLookingForHint();
    }

    // The point taken is 10 pixels inside the cell's top left corner, given in board coordinates.
    void tapCell(int col, int row) { session.tap(col * Board::cellSize + 10, row * Board::cellSize + 10); }
    // Pick up the block of cell (1, 0) and move it right: that clears each
    // level of the small sets, and uses up the one move or unit of the others.
    void moveFirstBlock()
    {
        tapCell(1, 0);
        tapCell(2, 0);
    }

    const Board& board() const { return session.gameBoard(); }

    // home and host are declared before session, so they are built first. session's initializer
    // calls savedFolder(), which reads home, and it takes host by reference.
    QTemporaryDir home;
    ScriptedHost host;
    GameSession session { host, savedFolder() };
};

TEST_F(SessionTest, ANewGameStartsLevel1OfTheChosenSetOnTheClock)
{
    Settings::shared().timeoutValue = 25;
    // No ticks are run yet: the board is still in its intro and the clock runs at the configured
    // 25 ticks a second.
    session.startGame();
    EXPECT_EQ(session.currentLevelNumber(), 1);
    EXPECT_EQ(session.currentGameScore(), 0u);
    EXPECT_EQ(board().levelNumber, 1);
    EXPECT_EQ(board().width, 8) << "the built-in set";
    EXPECT_EQ(board().state, BoardState::Intro);
    EXPECT_EQ(host.clockFrequency, 25);
    EXPECT_EQ(host.picturesDealt, 1);
    EXPECT_EQ(host.boardsLoaded, 1);
    // Starting a game asks nothing and ends nothing, so the log stays empty.
    EXPECT_TRUE(host.log.isEmpty());

    // The board steps on the clock and reports what changed.
    ticksUntilPlaying();
    EXPECT_GT(host.changes, 0);
}

TEST_F(SessionTest, ALevelSetThatCannotBeLoadedEndsPlayAndSaysSo)
{
    Settings::shared().currentLevelName = QStringLiteral("Gone");
    session.startGame();
    // The order in the log shows that play is ended before the player is told why.
    EXPECT_EQ(host.log, (QStringList { "play ended", "ask: Unable to load game levels." }));
    EXPECT_EQ(host.asked[0].answers, QStringList { "OK" });
    EXPECT_FALSE(host.clockRunning());
}

// The level editor's test play: one level of a set held in memory, played
// as a game plays it, and then play ends.
TEST_F(SessionTest, ATestPlayPlaysOneLevelOfTheEditorsSetAndEnds)
{
    // The editor's set is passed as lines split on "\r\n", the same form the files have.
    const QStringList pair = QString::fromLatin1(pairLevels).split(QStringLiteral("\r\n"));
    session.startTestPlay(pair, 2);
    EXPECT_TRUE(session.isTestPlay());
    ticksUntilPlaying();
    EXPECT_EQ(session.currentLevelNumber(), 2);
    EXPECT_EQ(board().object(board().column(1).first()).kind, ObjectKind::Green);
    moveFirstBlock();
    ASSERT_TRUE(ticksUntil([&] { return host.log.contains("play ended"); }));
    EXPECT_EQ(host.log, (QStringList { "celebrate: * Level 2 completed *", "play ended" })) << "no next level";
    EXPECT_GT(board().score, 0);

    // Lost: the game's question, and Quit ends play.
    host.log.clear();
    // Answer 1 is "Quit", the second of "Again" and "Quit".
    host.answers = { 1 };
    session.startTestPlay(QString::fromLatin1(timedLevel).split(QStringLiteral("\r\n")), 1);
    // The timed level needs more ticks to fail than a level cleared by a single move does.
    ASSERT_TRUE(ticksUntil([&] { return host.log.contains("play ended"); }, 5000));
    EXPECT_EQ(host.log, (QStringList { "ask: Sorry - Out of Time !", "play ended" }));

    // Left: nothing asked, nothing saved, not even when the program ends.
    host.log.clear();
    session.startTestPlay(pair, 1);
    ticksUntilPlaying();
    // A test play has no level in play for the session to save, which is why leaving it asks
    // nothing.
    EXPECT_FALSE(session.hasLevelInPlay());
    session.abortGame();
    EXPECT_EQ(host.log, QStringList { "play ended" });
    EXPECT_TRUE(savedFiles().isEmpty());

    // A game started afterwards is a game again.
    startGame(QStringLiteral("Pair"));
    EXPECT_FALSE(session.isTestPlay());
}

TEST_F(SessionTest, ThePlayersOwnSetIsPlayedWhereTheProgramShipsOneOfTheSameName)
{
    // The player's "Pair" is one green level; the program's stays two.
    const QString own = Settings::userLevelsFolder();
    // userLevelsFolder lies outside the temporary home, so the test removes it itself when it
    // ends.
    ASSERT_TRUE(QDir().mkpath(own));
    writeFile(own + QStringLiteral("Pair.levels"), ".0\r\n1\r\n001-05-02-020\r\nWG.GW\r\nWWWWW\r\n");
    writeFile(own + QStringLiteral("Mine.levels"), timedLevel);
    startGame(QStringLiteral("Pair"));
    // A level count of 1 shows that the player's one-level file was read, not the program's
    // two-level Pair.
    EXPECT_EQ(board().levelCount, 1);
    EXPECT_EQ(board().object(board().column(1).first()).kind, ObjectKind::Green);
    startGame(QStringLiteral("Mine"));
    // Width 6 is timedLevel's width: its rows are six cells wide.
    EXPECT_EQ(board().width, 6) << "a set only the player has";
    QDir(own).removeRecursively();
}

TEST_F(SessionTest, ALevelSetNameIsAFileNameOfTheLevelsFolderAndNothingElse)
{
    // A set beside the game's folder, reached by names that climb out of
    // the levels folder: refused from the settings and from a saved game.
    writeFile(home.path() + QStringLiteral("/Evil.levels"), pairLevels);
    Board evil;
    // The outside set is loaded directly first, to show the file itself is valid. Any refusal
    // below can then come only from its name.
    ASSERT_TRUE(loadLevelFile(evil, home.path() + QStringLiteral("/Evil.levels"), 1));
    for (const QString& name : { QStringLiteral("../../Evil"), QStringLiteral("./../../Evil") }) {
        SCOPED_TRACE(name.toStdString());
        host.log.clear();
        Settings::shared().currentLevelName = name;
        session.startGame();
        EXPECT_EQ(host.log, (QStringList { "play ended", "ask: Unable to load game levels." }));

        host.log.clear();
        Settings::shared().currentLevelName = QStringLiteral("Pair");
        // The saved game names the climbing path as its level set. The restore must be refused,
        // and the chosen set must stay "Pair".
        writeFile(savedFolder() + QStringLiteral("evil.puzzle"), savedGameText(evil, 0, name).toLatin1());
        session.loadSavedGame(savedFolder() + QStringLiteral("evil.puzzle"));
        EXPECT_EQ(host.log, QStringList { "ask: Unable to load saved game." });
        EXPECT_EQ(Settings::shared().currentLevelName, QStringLiteral("Pair"));
    }
}

TEST_F(SessionTest, RestartCostsThirtyTwoPointsOfTheFinishedLevelsAndNoPlaysOn)
{
    const struct {
        unsigned gameScore;
        unsigned expected;
    } cases[] = { { 20, 0 }, { 100, 68 }, { 32, 0 }, { 33, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameScore);
        writeSave(QStringLiteral("1.puzzle"), QString(), 1, int(c.gameScore), 50);
        session.loadSavedGame(savedFolder() + QStringLiteral("1.puzzle"));
        ASSERT_EQ(session.currentGameScore(), c.gameScore);
        // A few ticks run first, so the restart interrupts a level that is already under way.
        ticks(10);

        host.asked.clear();
        // Answer 0 is "Yes".
        host.answers = { 0 };
        session.askRestart();
        ASSERT_EQ(host.asked.size(), 1u);
        EXPECT_EQ(host.asked[0].text, "Restart current level ?");
        EXPECT_EQ(host.asked[0].answers, (QStringList { "Yes", "No" }));
        EXPECT_FALSE(host.asked[0].clockRunning);
        EXPECT_EQ(session.currentGameScore(), c.expected);
        EXPECT_EQ(board().score, 0) << "the level's own score is discarded";
        EXPECT_EQ(board().state, BoardState::Intro) << "the level starts again";
        EXPECT_EQ(session.currentLevelNumber(), 1);
        EXPECT_TRUE(host.clockRunning());
    }

    // "No" plays on where the level was.
    ticksUntilPlaying();
    ticks(40);
    const int steps = board().stepCounter;
    const int limit = board().limit;
    // The last case above left a game score of 33 - 32 = 1. Answering "No" must leave that score
    // and the board untouched.
    host.answers = { 1 };
    session.askRestart();
    EXPECT_EQ(board().stepCounter, steps);
    EXPECT_EQ(board().limit, limit);
    EXPECT_EQ(board().state, BoardState::Playing);
    EXPECT_EQ(session.currentGameScore(), 1u);
    EXPECT_TRUE(host.clockRunning());
}

TEST_F(SessionTest, LevelsFollowWithTheCelebrationAndTheLastCompletesTheGame)
{
    startGame(QStringLiteral("Pair"));
    // The count is kept so the next check can show that exactly one more deal came with level 2.
    const int dealt = host.picturesDealt;
    moveFirstBlock();
    ASSERT_TRUE(ticksUntil([&] { return session.currentLevelNumber() == 2; }));
    EXPECT_EQ(host.log, QStringList { "celebrate: * Level 1 completed *" });
    EXPECT_FALSE(host.celebratedWithClockRunning);
    EXPECT_EQ(board().levelNumber, 2);
    EXPECT_EQ(board().score, 0);
    // Two blocks and the limit's bonus, carried into the game's score.
    EXPECT_GE(session.currentGameScore(), 2u * Board::blockValue);
    EXPECT_EQ(host.picturesDealt, dealt + 1) << "the block pictures are dealt anew";
    EXPECT_TRUE(host.clockRunning());

    // The last level: no celebration, the game is complete.
    ticksUntilPlaying();
    moveFirstBlock();
    // Only the end of play stops the clock here, so the wait ends with the game.
    ASSERT_TRUE(ticksUntil([&] { return !host.clockRunning(); }));
    EXPECT_EQ(host.log, (QStringList { "celebrate: * Level 1 completed *", "ask: *** Game Completed ***",
                                       "play ended" }));
    EXPECT_EQ(host.asked[0].answers, QStringList { "OK" });
    EXPECT_FALSE(host.asked[0].clockRunning);
}

TEST_F(SessionTest, ASetWhoseCountPromisesMoreEndsWithItsLastLevel)
{
    // The count says 3; finishing level 2 went to the title as a set that
    // cannot be loaded, and the score was lost.
    writeFile(Settings::shared().programFolder + QStringLiteral("levels/Short.levels"),
              QByteArray(pairLevels).replace("\r\n2\r\n", "\r\n3\r\n"));
    startGame(QStringLiteral("Short"));
    moveFirstBlock();
    ASSERT_TRUE(ticksUntil([&] { return session.currentLevelNumber() == 2; }));
    ticksUntilPlaying();
    moveFirstBlock();
    ASSERT_TRUE(ticksUntil([&] { return !host.clockRunning(); }));
    EXPECT_EQ(host.log, (QStringList { "celebrate: * Level 1 completed *", "ask: *** Game Completed ***",
                                       "play ended" }));
}

// "Caf\u20ac" was saved as "Caf" and a zero byte: "Game saved.", and the save
// was never listed again.
TEST_F(SessionTest, ASetIsPlayedAndRestoredWhateverItsNameAndTheCaseOfItsExtension)
{
    const QString levels = Settings::shared().programFolder + QStringLiteral("levels/");
    for (const QString& file : { QStringLiteral("Caps.LEVELS"), QStringLiteral("Caf\u20ac.levels") }) {
        SCOPED_TRACE(file.toStdString());
        // chopped(7) drops ".levels" or ".LEVELS", leaving the set name, e.g. "Caps".
        const QString name = file.chopped(7);
        ASSERT_TRUE(QFile::copy(levels + QStringLiteral("Pair.levels"), levels + file));
        startGame(name);
        EXPECT_TRUE(host.log.isEmpty()) << host.log.join(" / ").toStdString();
        EXPECT_EQ(board().levelNumber, 1);

        host.answers = { 0 }; // save
        session.abortGame();
        EXPECT_EQ(host.log, (QStringList { "ask: Save the current game ?", "ask: Game saved.", "play ended" }));
        ASSERT_EQ(savedFiles().size(), 1);
        host.log.clear();
        Settings::shared().currentLevelName = QStringLiteral("Pair");
        session.loadSavedGame(savedFolder() + savedFiles()[0]);
        // Restoring while "Pair" is chosen switches to the saved set's name, and the message
        // places that name after a line break.
        EXPECT_EQ(host.log, (QStringList { "play restored", "ask: Switching to \n'" + name + "' levels set." }));
        EXPECT_EQ(Settings::shared().currentLevelName, name);
        // The save is removed, so the next file's save is the only one and savedFiles()[0] finds
        // it.
        QFile::remove(savedFolder() + savedFiles()[0]);
        host.log.clear();
    }
}

// A start removed every unfinished save: also one that another game was
// about to rename, and a whole one that only its quit's grace cut short.
TEST_F(SessionTest, AtStartAWholeUnfinishedSaveIsKeptAndOnlyWhatNoGameIsWritingGoes)
{
    Board level;
    ASSERT_TRUE(loadBuiltInLevel(level, builtInLevelSet(), 3));
    // This is a complete save ending in a newline, as a finished write would leave it. Its first
    // 40 bytes stand for a write that broke off.
    const QByteArray whole = (savedGameText(level, 70, QString()) + QLatin1Char('\n')).toLatin1();
    writeFile(savedFolder() + QStringLiteral("7.puzzle.saving"), whole); // synced, not yet renamed
    writeFile(savedFolder() + QStringLiteral("8.puzzle"), "earlier");
    writeFile(savedFolder() + QStringLiteral("8.puzzle.saving"), whole);          // its name is taken meanwhile
    writeFile(savedFolder() + QStringLiteral("9.puzzle.saving"), whole.left(40)); // broken off
    const QString writing = savedFolder() + QStringLiteral("10.puzzle.saving");
    writeFile(writing, "being written");
    // An exclusive flock, held on an open descriptor, stands for another game still writing that
    // file. The new session must leave it alone.
    const int held = ::open(QFile::encodeName(writing).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0) << "as the game writing it holds it";

    // Building a second session on the same folder is what tidies the unfinished saves. The checks
    // below read the folder after that constructor.
    GameSession another(host, savedFolder());
    const auto bytes = [&](const QString& name) {
        QFile file(savedFolder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(bytes(QStringLiteral("10.puzzle.saving")), QByteArray("being written"));
    // 7's unfinished save is whole and its final name is free, so it becomes 7.puzzle with the
    // same bytes.
    EXPECT_EQ(bytes(QStringLiteral("7.puzzle")), whole);
    // 8.puzzle already existed and must keep its own bytes, even though a whole 8.puzzle.saving
    // was waiting for that name.
    EXPECT_EQ(bytes(QStringLiteral("8.puzzle")), QByteArray("earlier"));
    const QStringList files = QDir(savedFolder()).entryList(QDir::Files);
    // Four files remain: the held 10.puzzle.saving and three saves. The broken 9 is gone, and 8's
    // whole save lives on under another name.
    ASSERT_EQ(files.size(), 4) << files.join(QLatin1Char(' ')).toStdString();
    const QStringList saves = savedFiles();
    ASSERT_EQ(saves.size(), 3);
    for (const QString& name : saves) {
        // Every save except the earlier 8.puzzle holds the whole text, including the one that
        // could not take 8's name.
        if (name != QStringLiteral("8.puzzle")) {
            EXPECT_EQ(bytes(name), whole) << name.toStdString();
        }
    }
    ::close(held);
}

TEST_F(SessionTest, AFailedLevelOffersAgainOrQuit)
{
    const struct {
        const char* levelSet;
        const char* message;
    } cases[] = { { "Timed", "Sorry - Out of Time !" }, { "Moves", "Sorry - Out of Moves !" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelSet);
        host.asked.clear();
        host.log.clear();
        startGame(QString::fromLatin1(c.levelSet));
        host.log.clear();
        moveFirstBlock();

        // "Again": the level from the start.
        host.answers = { 0 };
        host.asked.clear();
        ASSERT_TRUE(ticksUntil([&] { return !host.asked.empty(); }));
        EXPECT_EQ(host.asked[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(host.asked[0].answers, (QStringList { "Again", "Quit" }));
        EXPECT_FALSE(host.asked[0].clockRunning);
        EXPECT_EQ(board().state, BoardState::Intro);
        // A failed level adds nothing to the game score.
        EXPECT_EQ(session.currentGameScore(), 0u);
        EXPECT_TRUE(host.clockRunning());

        // "Quit": back to the title.
        ticksUntilPlaying();
        moveFirstBlock();
        host.answers = { 1 };
        // The second question is the one answered "Quit". After it, play has ended and the clock
        // has stopped.
        ASSERT_TRUE(ticksUntil([&] { return host.asked.size() == 2; }));
        EXPECT_EQ(host.log.last(), "play ended");
        EXPECT_FALSE(host.clockRunning());
    }
}

TEST_F(SessionTest, AbortAsksToSaveUnlessThePromptIsOff)
{
    const QString question = QStringLiteral("ask: Save the current game ?");
    const struct {
        const char* what;
        bool prompt;
        int answer;
        bool playsOn;
        int savedFiles;
        QStringList log;
    } cases[] = {
        { "prompt off", false, 0, false, 0, { "play ended" } },
        { "Just Quit", true, 1, false, 0, { question, "play ended" } },
        { "Cancel", true, 2, true, 0, { question } },
        { "Yes", true, 0, false, 1, { question, "ask: Game saved.", "play ended" } },
        { "the program ends", true, Prompter::noAnswer, false, 1, { question } },
    };
    // `playing` carries over between cases: after "Cancel" the same game plays on, so the next
    // case aborts it without starting another game.
    bool playing = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::shared().progressSaving = c.prompt;
        if (!playing) {
            startGame();
            // Picking up a block means a saved board carries it, which the checks after the loop
            // look for.
            tapCell(3, 2); // pick up the blue block
        }
        host.log.clear();
        host.asked.clear();
        host.answers = { c.answer };
        session.abortGame();
        playing = c.playsOn;
        // No case removes a file, so these counts add up across the cases.
        EXPECT_EQ(savedFiles().size(), c.savedFiles);
        EXPECT_EQ(host.log, c.log);
        // Only "Cancel" keeps the clock running, because only it plays on.
        EXPECT_EQ(host.clockRunning(), c.playsOn);
        for (const auto& asked : host.asked)
            EXPECT_FALSE(asked.clockRunning) << asked.text.toStdString();
        if (host.asked.empty())
            continue;
        EXPECT_EQ(host.asked[0].answers, (QStringList { "Yes", "Just Quit", "Cancel" }));
        if (host.asked.size() > 1) {
            EXPECT_EQ(host.asked[1].answers, QStringList { "OK" });
        }
    }

    // The save holds the board as it was left, the cursor on the carried block.
    ASSERT_EQ(savedFiles().size(), 1);
    unsigned score = 0;
    int level = 0;
    QString levelSet;
    // An empty level set in the summary stands for the built-in set.
    ASSERT_TRUE(readSavedGameSummary(savedFolder() + savedFiles()[0], score, level, levelSet));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(levelSet, QString());
    Board restored;
    ASSERT_TRUE(loadSavedGame(restored, savedFolder() + savedFiles()[0], nullptr, builtInLevelSet(), {}));
    ASSERT_NE(restored.selectedObject(), nullptr);
    EXPECT_EQ(restored.selectedObject()->col, 3);
    // Column 3 and the carried flag match the block picked up with tapCell(3, 2).
    EXPECT_TRUE(restored.selectedObject()->carried);
}

TEST_F(SessionTest, ASaveNeverReplacesAnEarlierOne)
{
    writeFile(savedFolder() + QStringLiteral("500.puzzle"), "older");
    writeFile(savedFolder() + QStringLiteral("501.puzzle"), "older");
    // Taken numbers are skipped. With 500 and 501 existing, 500 yields 502, while the free 499 is
    // returned as it is.
    EXPECT_EQ(unusedSavedGameName(savedFolder(), 500), QStringLiteral("502.puzzle"));
    EXPECT_EQ(unusedSavedGameName(savedFolder(), 499), QStringLiteral("499.puzzle"));

    // Two games saved one after the other are both kept.
    for (int k = 0; k < 2; ++k) {
        startGame();
        host.answers = { 0 };
        session.abortGame();
    }
    // The two older files and the two new saves make four.
    EXPECT_EQ(savedFiles().size(), 4);
}

TEST_F(SessionTest, ASaveThatFailsSaysSoAndTheLevelGoesOn)
{
    startGame();
    // Nothing can be written where the folder was.
    ASSERT_TRUE(QDir(savedFolder()).removeRecursively());
    // A plain file now sits at the folder's path without its trailing slash, so the save cannot
    // create its file.
    writeFile(savedFolder().chopped(1), "not a folder");
    // The first answer is "Yes" to saving; the second acknowledges the failure.
    host.answers = { 0, 0 };
    session.abortGame();
    EXPECT_EQ(host.log, (QStringList { "ask: Save the current game ?", "ask: Unable to save game." }));
    EXPECT_EQ(host.asked[1].answers, QStringList { "OK" });
    EXPECT_EQ(board().state, BoardState::Playing);
    EXPECT_TRUE(host.clockRunning());
}

TEST_F(SessionTest, AGameLeftDuringTheIntroIsSavedWithItsPiecesInPlace)
{
    session.startGame();
    ASSERT_EQ(board().state, BoardState::Intro);
    // The game is saved directly, during the intro, without leaving play.
    ASSERT_TRUE(session.saveCurrentGame());
    ASSERT_EQ(savedFiles().size(), 1);

    Board restored;
    ASSERT_TRUE(loadSavedGame(restored, savedFolder() + savedFiles()[0], nullptr, builtInLevelSet(), {}));
    Board level;
    ASSERT_TRUE(loadBuiltInLevel(level, builtInLevelSet(), 1));
    // Each restored column is compared with a freshly loaded level. Pieces must be at the level's
    // own places with zero speed, so no mid-intro motion was saved.
    for (int c = 0; c < level.width; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(restored.column(c).size(), level.column(c).size());
        for (qsizetype i = 0; i < level.column(c).size(); ++i) {
            const BoardObject& o = restored.object(restored.column(c)[i]);
            const BoardObject& expected = level.object(level.column(c)[i]);
            EXPECT_EQ(o.x, expected.x);
            EXPECT_EQ(o.y, expected.y);
            EXPECT_EQ(o.vx, 0.0f);
            EXPECT_EQ(o.vy, 0.0f);
        }
    }
    EXPECT_EQ(board().state, BoardState::Intro) << "the game in play is not disturbed";
}

TEST_F(SessionTest, ARestoredGamePlaysOnWhereItWasSaved)
{
    // The save is built-in level 3, with a game score of 100 and a level score of 64.
    writeSave(QStringLiteral("1.puzzle"), QString(), 3, 100, 64);
    session.loadSavedGame(savedFolder() + QStringLiteral("1.puzzle"));
    EXPECT_EQ(host.log, QStringList { "play restored" });
    // A restore loads exactly one board.
    EXPECT_EQ(host.boardsLoaded, 1);
    EXPECT_EQ(session.currentLevelNumber(), 3);
    EXPECT_EQ(session.currentGameScore(), 100u);
    EXPECT_EQ(board().score, 64);
    EXPECT_EQ(board().state, BoardState::Playing) << "without the intro";
    EXPECT_TRUE(host.clockRunning());
}

TEST_F(SessionTest, RestoringAGameOfAnotherLevelSetSaysSo)
{
    const struct {
        const char* selected;
        const char* saved;
        const char* message;
    } cases[] = {
        { "", "Pair", "Switching to \n'Pair' levels set." },
        { "Pair", "", "Switching to default levels set." },
        { "Pair", "Pair", nullptr },
        { "", "", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(c.selected, c.saved).toStdString());
        writeSave(QStringLiteral("1.puzzle"), QString::fromLatin1(c.saved), 1, 0, 0);
        Settings::shared().currentLevelName = QString::fromLatin1(c.selected);
        host.log.clear();
        host.asked.clear();
        session.loadSavedGame(savedFolder() + QStringLiteral("1.puzzle"));
        // In every case the chosen set becomes the one the save names.
        EXPECT_EQ(Settings::shared().currentLevelName, QString::fromLatin1(c.saved));
        if (c.message) {
            // Told over the play screen, before the game goes on.
            EXPECT_EQ(host.log, (QStringList { "play restored", QStringLiteral("ask: ") + c.message }));
            EXPECT_EQ(host.asked[0].answers, QStringList { "OK" });
            EXPECT_FALSE(host.asked[0].clockRunning);
        } else {
            EXPECT_EQ(host.log, QStringList { "play restored" });
        }
        EXPECT_TRUE(host.clockRunning());
    }
}

TEST_F(SessionTest, ARestoreThatFailsLeavesEverythingAsItWas)
{
    startGame(QStringLiteral("Pair"));
    // A block is picked up and play is then left with "Just Quit", so the board has a selection
    // the failed restores must not disturb.
    tapCell(1, 0);
    host.answers = { 1 }; // Just Quit
    session.abortGame();
    const Board before = board();

    // A level set that is gone, and a game that breaks off after its terrain.
    writeSave(QStringLiteral("1.puzzle"), QStringLiteral("Pair"), 1, 5, 0);
    const QString levels = Settings::shared().programFolder + QStringLiteral("levels/");
    // After the rename, the set named by 1.puzzle no longer exists.
    QFile::rename(levels + QStringLiteral("Pair.levels"), levels + QStringLiteral("Other.levels"));
    Board level;
    ASSERT_TRUE(loadBuiltInLevel(level, builtInLevelSet(), 1));
    const QString text = savedGameText(level, 5, QString());
    // The text is cut just before its first "0-", giving a save that breaks off.
    writeFile(savedFolder() + QStringLiteral("2.puzzle"), text.left(text.indexOf(QStringLiteral("0-"))).toLatin1());
    // "Other" is the chosen set, so a restore that had changed the choice would show here.
    Settings::shared().currentLevelName = QStringLiteral("Other");

    for (const char* name : { "1.puzzle", "2.puzzle" }) {
        SCOPED_TRACE(name);
        host.log.clear();
        session.loadSavedGame(savedFolder() + QString::fromLatin1(name));
        EXPECT_EQ(host.log, QStringList { "ask: Unable to load saved game." });
        EXPECT_EQ(Settings::shared().currentLevelName, QStringLiteral("Other"));
        EXPECT_EQ(session.currentGameScore(), 0u);
        EXPECT_EQ(board().state, before.state);
        EXPECT_EQ(board().width, before.width);
        EXPECT_EQ(board().levelNumber, before.levelNumber);
        EXPECT_EQ(board().selected, before.selected);
        // After a failed restore the clock stays stopped, as it was when play was left.
        EXPECT_FALSE(host.clockRunning());
    }
}

TEST_F(SessionTest, APausedGameStandsStillAndTakesNoTaps)
{
    startGame();
    session.togglePause();
    // Pausing stops the host's clock.
    EXPECT_TRUE(session.isPaused());
    EXPECT_FALSE(host.clockRunning());
    tapCell(3, 2);
    // A tap made while paused selects nothing.
    EXPECT_EQ(board().selectedObject(), nullptr);

    session.togglePause();
    EXPECT_FALSE(session.isPaused());
    EXPECT_TRUE(host.clockRunning());
    tapCell(3, 2);
    EXPECT_NE(board().selectedObject(), nullptr);
}

// The demonstrations: each recording on its built-in level, one after the
// other, back to the first when the next cannot be played.
class DemoSeriesTest : public SessionTest {
protected:
    // A demonstration that followed another, and where that one had got to.
    struct Change {
        int number;      // the demonstration started
        int endedAtStep; // the step the one before had reached
        int blocksLeft;  // blocks the one before had left
    };

    // The changes of demonstration while the clock ticks `count` times.
    std::vector<Change> changesIn(int count)
    {
        // A new demonstration is detected when the host's count of loaded boards changes. The step
        // and block count recorded are those read on the tick before, where the previous
        // demonstration stopped.
        std::vector<Change> changes;
        int loads = host.boardsLoaded;
        int step = board().stepCounter;
        int blocks = board().blocksLeft;
        for (int k = 0; k < count && host.clockRunning(); ++k) {
            // Demonstrations are driven by demoTick, not by tick.
            session.demoTick();
            session.boardToDraw().markDrawn();
            if (host.boardsLoaded != loads)
                changes.push_back({ session.currentLevelNumber(), step, blocks });
            loads = host.boardsLoaded;
            step = board().stepCounter;
            blocks = board().blocksLeft;
        }
        return changes;
    }

    // The demonstrations started while the clock ticks `count` times.
    std::vector<int> playedIn(int count)
    {
        std::vector<int> played;
        for (const Change& change : changesIn(count))
            played.push_back(change.number);
        return played;
    }
};

TEST_F(DemoSeriesTest, TheSeriesPlaysEachRecordingToTheEndOfItsLevelThenStartsOver)
{
    for (int number = 1; number <= 3; ++number)
        ASSERT_TRUE(writeDemo(demos(), number, 1, levelOneSolution));
    ASSERT_TRUE(session.startDemonstrations());
    EXPECT_EQ(session.currentLevelNumber(), 1);
    EXPECT_EQ(board().levelNumber, 1);
    EXPECT_TRUE(host.clockRunning());
    // Each recording lasts until step 257, so 4 * 300 ticks are enough for four changes of
    // demonstration.
    const std::vector<Change> changes = changesIn(4 * 300);
    std::vector<int> played;
    for (const Change& change : changes) {
        played.push_back(change.number);
        // Each recording cleared level 1 (its last pair was vanishing) long
        // before the time ran out.
        EXPECT_EQ(change.endedAtStep, 257);
        EXPECT_EQ(change.blocksLeft, 2);
    }
    // After recording 3 the series goes back to 1, since no fourth recording exists.
    EXPECT_EQ(played, (std::vector<int> { 2, 3, 1, 2 }));
    // Demonstrations score nothing for the game and ask nothing.
    EXPECT_EQ(session.currentGameScore(), 0u);
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(DemoSeriesTest, TheBuiltInLevelsArePlayedWhateverLevelSetIsChosen)
{
    ASSERT_TRUE(writeDemo(demos(), 1, 1, levelOneSolution));
    // "NotAFile" would fail as a game's set, yet the demonstrations still play the built-in
    // levels.
    for (const QString chosen : { QStringLiteral("Pair"), QStringLiteral("NotAFile") }) {
        SCOPED_TRACE(chosen.toStdString());
        Settings::shared().currentLevelName = chosen;
        ASSERT_TRUE(session.startDemonstrations());
        EXPECT_EQ(board().width, 8) << "level 1 of the built-in set";
        EXPECT_EQ(playedIn(300), std::vector<int> { 1 });
        // The chosen set is left as it was.
        EXPECT_EQ(Settings::shared().currentLevelName, chosen);
    }
}

TEST_F(DemoSeriesTest, AFailedLevelMovesOnLikeASolvedOne)
{
    // One block picked up, then nothing until the 20 seconds are gone.
    ASSERT_TRUE(writeDemo(demos(), 1, 1, { { 90, 50, 5 } }));
    ASSERT_TRUE(writeDemo(demos(), 2, 1, levelOneSolution));
    ASSERT_TRUE(session.startDemonstrations());
    const std::vector<Change> changes = changesIn(1000);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front().number, 2);
    // Eight blocks are left and more than 600 steps have passed, so the first recording ran out of
    // time without clearing anything, and no question was asked.
    EXPECT_EQ(changes.front().blocksLeft, 8);
    EXPECT_GT(changes.front().endedAtStep, 600);
    EXPECT_TRUE(host.asked.empty());
}

TEST_F(DemoSeriesTest, WithoutAPlayableFirstRecordingNoneStarts)
{
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const Case cases[] = {
        { "no file", [] {} },
        { "no moves", [&] { ASSERT_TRUE(writeDemo(demos(), 1, 1, {})); } },
        { "a level the set does not have", [&] { ASSERT_TRUE(writeDemo(demos(), 1, 99, levelOneSolution)); } },
        { "a line that is no move",
          [&] {
              ASSERT_TRUE(writeDemo(demos(), 1, 1, levelOneSolution));
              QFile file(demos() + QStringLiteral("/Level_01.demo"));
              ASSERT_TRUE(file.open(QIODevice::Append));
              file.write("tap there\r\n");
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty demos folder.
        QDir(demos()).removeRecursively();
        c.write();
        EXPECT_FALSE(session.startDemonstrations());
        // A level number of -1 means no level was loaded.
        EXPECT_EQ(session.currentLevelNumber(), -1);
        EXPECT_FALSE(host.clockRunning());
        EXPECT_TRUE(host.log.isEmpty()) << "the screen says so, not the session";
    }
}

TEST_F(DemoSeriesTest, ALaterRecordingThatCannotBePlayedLeadsBackToTheFirstThenToTheEnd)
{
    ASSERT_TRUE(writeDemo(demos(), 1, 1, levelOneSolution));
    // The built-in set has no level 99, so recording 2 cannot play and the series goes back to
    // recording 1.
    ASSERT_TRUE(writeDemo(demos(), 2, 99, levelOneSolution));
    ASSERT_TRUE(session.startDemonstrations());
    EXPECT_EQ(playedIn(300), std::vector<int> { 1 });

    // With recording 1 also gone, going back fails too, and the series ends.
    QFile::remove(demos() + QStringLiteral("/Level_01.demo"));
    playedIn(300);
    EXPECT_EQ(host.log, QStringList { "demonstrations ended" });
    EXPECT_FALSE(host.clockRunning());
}

} // namespace

TEST_F(SessionTest, AHintCostsPointsOfTheScoreShownAndTheBoardWaitsForIt)
{
    // 32 points: the level's own first, then the finished levels', down to none.
    const struct {
        unsigned gameScore;
        int levelScore;
        unsigned expectedGameScore;
        int expectedLevelScore;
    } cases[] = { { 100, 50, 100, 18 }, { 100, 20, 88, 0 }, { 20, 0, 0, 0 }, { 0, 0, 0, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameScore << " and " << c.levelScore);
        writeSave(QStringLiteral("1.puzzle"), QStringLiteral("Pair"), 1, int(c.gameScore), c.levelScore);
        session.loadSavedGame(savedFolder() + QStringLiteral("1.puzzle"));
        host.hintsShown.clear();
        const int steps = board().stepCounter;

        session.askHint();
        EXPECT_EQ(session.currentGameScore(), c.expectedGameScore);
        EXPECT_EQ(board().score, c.expectedLevelScore);
        tapCell(1, 0);
        // A tap made during the search selects nothing.
        EXPECT_EQ(board().selected, Board::noObject) << "no taps while the hint is looked for";
        // A second request during a search takes no more points.
        session.askHint();
        EXPECT_EQ(session.currentGameScore(), c.expectedGameScore) << "one hint at a time";
        EXPECT_EQ(board().score, c.expectedLevelScore) << "one hint at a time";

        ASSERT_TRUE(ticksUntilHintCame());
        // The board did not step while the hint was looked for.
        EXPECT_EQ(board().stepCounter, steps) << "the board stood still";
        ASSERT_EQ(host.hintsShown.size(), 1u);
        const Hint& hint = host.hintsShown[0];
        ASSERT_TRUE(hint.found);
        // The red at (1, 0) goes one column right, onto the other's side.
        EXPECT_EQ(board().object(hint.block).col, 1);
        EXPECT_EQ(hint.direction, 1);
        EXPECT_EQ(hint.columns, 1);
        ticks(5);
        EXPECT_GT(board().stepCounter, steps) << "and plays on";
    }
}

// Called off (B, a tap on the sign, Restart, Abort), a hint costs nothing:
// the points it took come back exactly, whichever score they came from.
TEST_F(SessionTest, AHintCalledOffGivesItsPointsBack)
{
    const struct {
        unsigned gameScore;
        int levelScore;
    } cases[] = { { 100, 50 }, { 100, 20 }, { 20, 0 }, { 10, 5 }, { 0, 0 } };
    const struct {
        const char* name;
        std::function<void(GameSession&)> callOff;
        std::deque<int> answers;
    } ways[] = {
        { "cancelled", [](GameSession& game) { game.cancelHint(); }, {} },
        { "restart, no", [](GameSession& game) { game.askRestart(); }, { 1 } },
        { "abort, cancel", [](GameSession& game) { game.abortGame(); }, { 2 } },
    };
    for (const auto& c : cases) {
        for (const auto& way : ways) {
            SCOPED_TRACE(testing::Message() << c.gameScore << " and " << c.levelScore << ", " << way.name);
            writeSave(QStringLiteral("1.puzzle"), QStringLiteral("Pair"), 1, int(c.gameScore), c.levelScore);
            session.loadSavedGame(savedFolder() + QStringLiteral("1.puzzle"));
            // Each way brings its own scripted answers.
            host.answers = way.answers;
            const int steps = board().stepCounter;
            session.askHint();
            ASSERT_TRUE(session.isLookingForHint());
            way.callOff(session);
            EXPECT_FALSE(session.isLookingForHint());
            EXPECT_EQ(session.currentGameScore(), c.gameScore);
            EXPECT_EQ(board().score, c.levelScore);
            ticks(5);
            EXPECT_TRUE(host.hintsShown.empty());
            EXPECT_GT(board().stepCounter, steps) << "play goes on";
        }
    }
}

// On a built-in level with a demonstration, the hint is the demonstration's
// next move, found without a search.
TEST_F(SessionTest, AHintFollowsTheLevelsDemonstration)
{
    ASSERT_TRUE(writeDemo(demos(), 1, 1, levelOneSolution));
    startGame();
    session.askHint();
    ASSERT_TRUE(ticksUntilHintCame());
    ASSERT_EQ(host.hintsShown.size(), 1u);
    const Hint& hint = host.hintsShown[0];
    // Zero nodes means no search ran: the hint came straight from the recording.
    EXPECT_EQ(hint.nodes, 0);
    // The yellow at (4, 2) to the right.
    EXPECT_EQ(board().object(hint.block).col, 4);
    EXPECT_EQ(board().object(hint.block).row, 2);
    EXPECT_EQ(hint.direction, 1);
    EXPECT_EQ(hint.columns, 1);
}

TEST_F(SessionTest, WithoutAPlanThePlayerIsToldToRestart)
{
    startGame(QStringLiteral("Walled"));
    session.askHint();
    ASSERT_TRUE(ticksUntilHintCame());
    EXPECT_TRUE(host.hintsShown.empty());
    // No plan exists, so the player is told to restart, with the clock stopped while asked.
    // Afterwards the clock runs again.
    EXPECT_EQ(host.log, QStringList { "ask: No hint found: try Restart." });
    EXPECT_FALSE(host.asked[0].clockRunning);
    EXPECT_TRUE(host.clockRunning());
}

TEST_F(SessionTest, NoHintIsLookedForWhilePausedOrAfterTheLevelIsOver)
{
    startGame(QStringLiteral("Pair"));
    session.togglePause();
    session.askHint();
    // Asking for a hint while paused starts no search.
    EXPECT_FALSE(session.isLookingForHint());
    session.togglePause();

    // Leaving the game abandons a hint still being looked for.
    session.askHint();
    // With the prompt off, abort leaves at once, asking nothing, and the search under way is
    // dropped.
    Settings::shared().progressSaving = false;
    session.abortGame();
    EXPECT_FALSE(session.isLookingForHint());
    EXPECT_TRUE(host.hintsShown.empty());
}
