// The play screen and the saved-games screen as the session's host: its
// questions in message boxes titled "Kubrix" with the game timer stopped, the
// celebration, the ends of play leading back to the title menu, restored
// games on the play screen, the pause screen, and the saved-games list. The
// level flow itself is tested on the session (GameSessionTest.cpp).

#include "tests/game/GameFixture.h"

#include "assets/CelebrationDialog.h"
#include "assets/Theme.h"
#include "game/GameSnapshot.h"
#include "game/SavedGamesList.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"
#include "levels/LevelText.h"
#include "persistence/SavedGame.h"
#include "settings/SettingsStore.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/Text.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLocale>
#include <QTemporaryDir>

#include <deque>

namespace {

// A pair of one-move levels, and a level whose one time unit runs out at once.
const char* const pairLevels = ".0\r\n2\r\n"
                               "001-05-02-020\r\nWR.RW\r\nWWWWW\r\n\r\n"
                               "002-05-02-020\r\nWG.GW\r\nWWWWW\r\n";
const char* const timedLevel = ".0\r\n1\r\n001-06-02-001\r\nWR..RW\r\nWWWWWW\r\n";

// A colour as the 16-bit screen shows it.
Rgb seen(QColor c)
{
    return fromPixel(toPixel(rgb(c.red(), c.green(), c.blue())));
}

// A question as the player saw it.
struct Question {
    QString title;
    QStringList lines;
    QStringList buttons;
    bool timerStopped { false };
};

class PlayScreenTest : public GameTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Saved games and settings of this test alone.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
        makeProgramFolder();
        GameTest::SetUp();
        Settings::shared().programFolder = programFolder;
        app.onPresent = [this] { modalFrame(); };
    }

    // The game's data with a levels folder of our own.
    void makeProgramFolder()
    {
        programFolder = home.path() + QStringLiteral("/game/");
        QDir().mkpath(programFolder + QStringLiteral("levels"));
        const QDir data(QStringLiteral(KUBRIX_DATA_DIR));
        for (const QString& entry : data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QFile::link(data.filePath(entry), programFolder + entry);
        writeFile(programFolder + QStringLiteral("levels/Pair.levels"), pairLevels);
        writeFile(programFolder + QStringLiteral("levels/Timed.levels"), timedLevel);
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }

    QString savedFolder() const { return game->savedGames().folderPath(); }
    QStringList savedFiles() const { return QDir(savedFolder()).entryList({ QStringLiteral("*.puzzle") }, QDir::Files); }

    // A saved game of a level as it is loaded, with the given scores.
    void writeSave(const QString& name, const QString& levelSet, int level, int gameScore, int boardScore)
    {
        Board board;
        ASSERT_TRUE(levelSet.isEmpty()
                        ? loadBuiltInLevel(board, builtInLevelSet(), level)
                        : loadLevelFile(board, programFolder + QStringLiteral("levels/") + levelSet
                                                   + QStringLiteral(".levels"),
                                        level));
        board.score = boardScore;
        ASSERT_TRUE(saveGame(board, savedFolder() + name, gameScore, levelSet));
    }

    // Questions are answered from `answers` (the first button when it runs
    // out) after `holdFrames` frames; celebrations run by themselves.
    void modalFrame()
    {
        Widget* top = app.modalTop();
        if (auto* box = dynamic_cast<MessageBox*>(top)) {
            if (openFrames++ == 0) {
                Question q;
                q.title = box->title();
                for (int k = 0; k < box->lineCount(); ++k)
                    q.lines << box->line(k)->text();
                for (int k = 0; k < 3; ++k) {
                    if (box->button(k))
                        q.buttons << box->button(k)->text();
                }
                q.timerStopped = !game->gameTimer()->isActive();
                q.lines.removeAll(QString());
                asked.push_back(q);
                stepsAtQuestion = game->gameBoard()->stepCounter;
            }
            if (openFrames > holdFrames) {
                openFrames = 0;
                int answer = 0;
                if (!answers.empty()) {
                    answer = answers.front();
                    answers.pop_front();
                }
                box->done(answer);
            }
        } else if (auto* celebration = dynamic_cast<CelebrationDialog*>(top)) {
            // A new run restarts the countdown.
            if (celebration->countdown() > lastCountdown)
                celebrations << celebration->message();
            lastCountdown = celebration->countdown();
            celebrationTimerStopped = celebrationTimerStopped && !game->gameTimer()->isActive();
        }
    }

    void startGame(const QString& levelSet = QString())
    {
        Settings::shared().currentLevelName = levelSet;
        displayReady();
        frames(1);
        click(GameButton::Play);
        playUntilPlaying();
    }

    // Tap the board's cell (col, row).
    void tapCell(int col, int row)
    {
        tap(game->boardOrigin().x() + col * Board::cellSize + 10, game->boardOrigin().y() + row * Board::cellSize + 10);
    }

    // Frames until `done` holds, at most `limit`.
    bool framesUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int k = 0; k < limit; ++k) {
            if (done())
                return true;
            frames(1);
        }
        return done();
    }

    // The saved-games screen and its row `row` chosen.
    void openSavedGames(int row = 0)
    {
        if (game->currentScreen() != GameScreen::TitleScreen) {
            game->setScreen(GameScreen::TitleScreen);
            frames(1);
        }
        click(GameButton::LoadSavedGames);
        if (row >= 0 && row < game->savedGames().count()) {
            const QRect list = game->savedGames().mapRect();
            const int rowHeight = game->savedGames().itemHeight();
            tap(list.left() + 40, list.top() + 1 + row * rowHeight + rowHeight / 2);
        }
    }

    QTemporaryDir home;
    QString programFolder;
    std::deque<int> answers;
    int holdFrames { 0 };
    int openFrames { 0 };
    std::vector<Question> asked;
    int stepsAtQuestion { -1 };
    QStringList celebrations;
    int lastCountdown { -1 };
    bool celebrationTimerStopped { true };
};

TEST_F(PlayScreenTest, AQuestionIsAMessageBoxWithTheBoardStillBehindIt)
{
    startGame();
    frames(40);
    const Board& board = *game->gameBoard();
    const int steps = board.stepCounter;

    // Restart by its key, answered "No" after 30 frames.
    answers = { 1 };
    holdFrames = 30;
    app.setFocusWidget(game);
    key(HardwareKey::C);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Kubrix");
    EXPECT_EQ(asked[0].lines, QStringList { "Restart current level ?" });
    EXPECT_EQ(asked[0].buttons, (QStringList { "Yes", "No" }));
    EXPECT_TRUE(asked[0].timerStopped);
    EXPECT_EQ(board.stepCounter, stepsAtQuestion) << "the board stood still behind the question";
    EXPECT_TRUE(game->gameTimer()->isActive());
    EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
    frames(5);
    EXPECT_GT(board.stepCounter, steps);
}

TEST_F(PlayScreenTest, ACompletedLevelIsCelebratedAndTheCompletedGameLeadsToTheTitle)
{
    startGame(QStringLiteral("Pair"));
    const Theme& theme = *Theme::instance();
    const auto dealing = [&] {
        std::vector<const Surface*> dealt;
        for (ImageId colour : { ImageId::Red, ImageId::Green, ImageId::Blue, ImageId::Purple, ImageId::Yellow,
                                ImageId::Cyan, ImageId::White, ImageId::Grey })
            dealt.push_back(theme.image(colour));
        return dealt;
    };
    const std::vector<const Surface*> dealt = dealing();

    tapCell(1, 0);
    tapCell(2, 0);
    ASSERT_TRUE(framesUntil([&] { return game->currentLevelNumber() == 2; }));
    EXPECT_EQ(celebrations, QStringList { "* Level 1 completed *" });
    EXPECT_TRUE(celebrationTimerStopped);
    EXPECT_NE(dealing(), dealt) << "the block pictures are dealt anew";
    EXPECT_TRUE(game->gameTimer()->isActive());

    playUntilPlaying();
    tapCell(1, 0);
    tapCell(2, 0);
    ASSERT_TRUE(framesUntil([&] { return game->currentScreen() == GameScreen::TitleScreen; }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lines, QStringList { "*** Game Completed ***" });
    EXPECT_EQ(asked[0].buttons, QStringList { "OK" });
    EXPECT_FALSE(game->gameTimer()->isActive());
    EXPECT_TRUE(game->button(GameButton::Play)->isVisible());
}

TEST_F(PlayScreenTest, AbortAndBLeaveForTheTitleOrPlayOn)
{
    startGame();
    // Cancel, by the B key: the level goes on.
    answers = { 2 };
    app.setFocusWidget(game);
    key(HardwareKey::B);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lines, QStringList { "Save the current game ?" });
    EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
    EXPECT_TRUE(game->gameTimer()->isActive());

    // Yes: saved among the saved games, said so over the board, and the
    // title menu.
    GameScreen behindConfirmation = GameScreen::TitleScreen;
    app.onPresent = [&] {
        modalFrame();
        if (asked.size() == 3 && behindConfirmation == GameScreen::TitleScreen)
            behindConfirmation = game->currentScreen();
    };
    answers = { 0 };
    click(GameButton::Abort);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].title, "Kubrix");
    EXPECT_EQ(asked[2].lines, QStringList { "Game saved." });
    EXPECT_EQ(asked[2].buttons, QStringList { "OK" });
    EXPECT_EQ(behindConfirmation, GameScreen::PlayScreen);
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    EXPECT_FALSE(game->gameTimer()->isActive());
    EXPECT_EQ(savedFiles().size(), 1);
}

TEST_F(PlayScreenTest, ALevelSetThatCannotBeLoadedIsToldOnTheTitle)
{
    Settings::shared().currentLevelName = QStringLiteral("Gone");
    displayReady();
    frames(1);
    GameScreen behind = GameScreen::PlayScreen;
    app.onPresent = [&] {
        behind = game->currentScreen();
        modalFrame();
    };
    click(GameButton::Play);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lines, QStringList { "Unable to load game levels." });
    EXPECT_EQ(behind, GameScreen::TitleScreen);
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    EXPECT_FALSE(game->gameTimer()->isActive());
}

TEST_F(PlayScreenTest, TheSavedGamesScreenListsDeletesAndLoads)
{
    displayReady();
    frames(1);

    // None: the heading counts 0 and Delete asks nothing.
    openSavedGames();
    EXPECT_EQ(game->savedGames().count(), 0);
    EXPECT_TRUE(game->savedGames().isVisible());
    click(GameButton::Delete);
    click(GameButton::Load);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(game->currentScreen(), GameScreen::SavedGamesScreen);

    writeSave(QStringLiteral("1.puzzle"), QString(), 1, 100, 64);
    writeFile(savedFolder() + QStringLiteral("2.puzzle"), "no saved game\r\n");
    writeSave(QStringLiteral("3.puzzle"), QStringLiteral("Pair"), 2, 7, 0);
    openSavedGames();
    const QJsonObject listed = GameSnapshot::of(*game).toJson(Settings::shared())["savedGames"].toObject();
    EXPECT_EQ(listed["rows"].toArray(), (QJsonArray { "Default|164|1", "Pair|7|2" }));
    EXPECT_EQ(listed["current"].toInt(), 0);

    // Delete asks first; "No" keeps the game.
    openSavedGames(1);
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
    EXPECT_EQ(asked.size(), questions) << "no level set switched";
}

// The default locale for one test.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(before); }

private:
    QLocale before;
};

TEST_F(PlayScreenTest, RowsTellWhenEachGameWasSavedInThePlayersLocale)
{
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // Six games alike but for when they were saved, an hour apart from
    // 23:25 on 16 December 2026: more than the list shows, so its scroll bar
    // is up.
    const QDateTime first(QDate(2026, 12, 16), QTime(23, 25));
    for (int k = 0; k < 6; ++k) {
        const QString name = QString::number(k + 1) + QStringLiteral(".puzzle");
        writeSave(name, QString(), 1, 0, 10);
        QFile file(savedFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(first.addSecs(3600 * k), QFileDevice::FileModificationTime));
    }
    displayReady();
    frames(1);
    openSavedGames();
    frames(1);
    const SavedGamesList& list = game->savedGames();
    ASSERT_EQ(list.count(), 6);
    QStringList times;
    for (int row = 0; row < list.count(); ++row) {
        EXPECT_EQ(list.itemText(row), "Default|10|1");
        times << list.savedTime(row);
    }
    times.sort();
    EXPECT_EQ(times.removeDuplicates(), 0) << "every row tells its own time";
    EXPECT_TRUE(times[0].contains("16.12.") && times[0].contains("23:25")) << times[0].toStdString();
    EXPECT_TRUE(times[1].contains("17.12.") && times[1].contains("00:25")) << times[1].toStdString();

    // The second row's first line: the name on the left, the time on the
    // right, short of the scroll bar.
    const QRect area = list.mapRect();
    const int barLeft = list.scrollBar()->mapRect().left();
    ASSERT_TRUE(list.scrollBar()->isVisible());
    const Rgb background = seen(list.color(ColorRole::Background));
    const int top = area.top() + 1 + list.itemHeight() + 4;
    int rightmostInk = -1;
    for (int y = top; y < top + list.fontHeight(); ++y) {
        for (int x = area.left() + 1; x < barLeft; ++x) {
            if (screen.pixel(x, y) != background)
                rightmostInk = std::max(rightmostInk, x);
        }
    }
    EXPECT_GT(rightmostInk, barLeft - 12) << "the time ends by the scroll bar";
    EXPECT_LT(rightmostInk, barLeft);
}

TEST_F(PlayScreenTest, SaveTimesFitBesideTheNameInAnyLocale)
{
    displayReady();
    frames(1);
    const BitmapFont* font = Theme::instance()->font(ImageId::BlueText);
    const SavedGamesList& list = game->savedGames();
    const int textSpace = list.width() - 2 * list.borderWidth() - list.scrollBar()->width() - 8;
    const QDateTime time(QDate(2026, 12, 16), QTime(23, 25));
    const struct {
        const char* locale;
        const char* date;
        const char* clock;
    } cases[] = {
        { "de_DE", "16.12.", "23:25" },
        { "en_US", "12/16/", "11:25" },
        { "fi_FI", "16.12.2026", "23.25" },
        // Digits of scripts our fonts lack come out Western, in the locale's order.
        { "ar_EG", "16", "11:25" },
        { "fa_IR", "2026/12/16", "23:25" },
        { "C", "2026", "23:25" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const LocaleScope scope { QLocale(QLatin1String(c.locale)) };
        const QString text = SavedGamesList::shortDateTime(time);
        EXPECT_TRUE(text.contains(QLatin1String(c.date)) && text.contains(QLatin1String(c.clock))) << text.toStdString();
        for (const QChar ch : text)
            EXPECT_LE(ch.unicode(), 0xff) << "a character the fonts cannot draw";
        // The text of a row with the scroll bar up, 4 pixels in from each end.
        EXPECT_LE(textWidth(QStringLiteral("Level Set:  Default"), font) + 6 + textWidth(text, font), textSpace);
    }
}

TEST_F(PlayScreenTest, ARestoreThatFailsStaysOnTheSavedGamesScreen)
{
    displayReady();
    writeFile(savedFolder() + QStringLiteral("1.puzzle"), "001-08-07-020\r\n\r\n0\r\n0\r\n");
    frames(1);
    openSavedGames();
    ASSERT_EQ(game->savedGames().count(), 1);
    click(GameButton::Load);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lines, QStringList { "Unable to load saved game." });
    EXPECT_EQ(game->currentScreen(), GameScreen::SavedGamesScreen);
    EXPECT_TRUE(game->savedGames().isVisible());
    EXPECT_TRUE(game->button(GameButton::Load)->isVisible());
    EXPECT_FALSE(game->gameTimer()->isActive());
}

TEST_F(PlayScreenTest, SettingsThatCannotBeWrittenAreToldOnQuit)
{
    displayReady();
    frames(1);
    // A folder where the settings file should be.
    ASSERT_TRUE(QDir().mkpath(SettingsStore::standardPath()));
    click(GameButton::Quit);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lines, QStringList { "Unable to save settings." });
    EXPECT_TRUE(app.quitRequested());
}

// On a full disk, closing the window lost the level without a word.
TEST_F(PlayScreenTest, ALevelThatCannotBeSavedAtTheCloseIsToldAndThePlayerMayGoBack)
{
    startGame();
    // Nothing can be written where the saves go: a file stands in the way.
    ASSERT_TRUE(QDir(savedFolder()).removeRecursively());
    writeFile(savedFolder().chopped(1), "in the way");
    holdFrames = 20;
    answers = { 1 }; // No: back to the game
    app.closeRequested();
    frames(1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lines, (QStringList { "Unable to save game.", "Quit anyway ?" }));
    EXPECT_EQ(asked[0].buttons, (QStringList { "Yes", "No" }));
    EXPECT_TRUE(asked[0].timerStopped);
    EXPECT_EQ(game->gameBoard()->stepCounter, stepsAtQuestion) << "the board waited";
    EXPECT_FALSE(app.quitRequested());
    EXPECT_EQ(game->currentScreen(), GameScreen::PlayScreen);
    EXPECT_TRUE(game->gameTimer()->isActive());

    // Closed once more, the player quits anyway.
    answers = { 0 };
    app.closeRequested();
    frames(1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(app.quitRequested());
    EXPECT_FALSE(SettingsStore(SettingsStore::standardPath()).readBool(QStringLiteral("firstTime"), true))
        << "the settings are written all the same";
}

TEST_F(PlayScreenTest, ARestoredGameStartsItsStatusLineAfresh)
{
    // The one unit of the timed level, under ten: the clock blinks at once.
    startGame(QStringLiteral("Timed"));
    ASSERT_TRUE(game->statusLine().blinkOn());
    answers = { 1 }; // Just Quit
    click(GameButton::Abort);
    ASSERT_EQ(game->currentScreen(), GameScreen::TitleScreen);

    writeSave(QStringLiteral("1.puzzle"), QString(), 1, 0, 0);
    openSavedGames();
    click(GameButton::Load);
    ASSERT_EQ(game->currentScreen(), GameScreen::PlayScreen);
    frames(1);
    EXPECT_FALSE(game->statusLine().blinkOn()) << "twenty units left: the clock at full strength";
    EXPECT_EQ(game->statusLine().lastShownLimit(), 20);
}

TEST_F(PlayScreenTest, PauseShowsThePauseScreenAndIgnoresTheBoard)
{
    startGame();
    // The green block of cell (4, 5), below the pause screen's lines.
    const QPoint block = game->boardOrigin() + QPoint(4 * 20 + 10, 5 * 20 + 10);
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

    // Taps and keys, C among them, do nothing (start, A and B resume).
    const int steps = game->gameBoard()->stepCounter;
    tapCell(3, 2);
    for (HardwareKey k : { HardwareKey::Left, HardwareKey::C, HardwareKey::NextBlock })
        key(k);
    frames(10);
    EXPECT_EQ(game->gameBoard()->selectedObject(), nullptr);
    EXPECT_EQ(game->gameBoard()->stepCounter, steps);
    EXPECT_TRUE(asked.empty());

    click(GameButton::Pause);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(game->button(GameButton::Pause)->text(), "Pause");
    EXPECT_TRUE(game->button(GameButton::Restart)->isVisible());
    EXPECT_TRUE(game->button(GameButton::Abort)->isVisible());
    EXPECT_TRUE(game->gameTimer()->isActive());
    EXPECT_EQ(screen.pixel(block.x(), block.y()), blockPixel);
    frames(2);
    EXPECT_GT(game->gameBoard()->stepCounter, steps);
}

TEST_F(PlayScreenTest, TheListDrawsTwoLinesARowWithTheCurrentRowHighlighted)
{
    displayReady();
    writeSave(QStringLiteral("1.puzzle"), QString(), 1, 0, 10);
    writeSave(QStringLiteral("2.puzzle"), QStringLiteral("Pair"), 2, 0, 20);
    frames(1);
    openSavedGames();
    frames(1);
    const SavedGamesList& list = game->savedGames();
    const int lineHeight = list.fontHeight();
    EXPECT_EQ(list.itemHeight(), (lineHeight + 4) * 2);
    // Four rows and the frame.
    EXPECT_EQ(list.geometry(), QRect(4, 116, 232, 4 * list.itemHeight() + 2));

    // Row 0 is current: filled with the highlight; row 1 with the background.
    const Rgb background = seen(list.color(ColorRole::Background));
    const QRect area = list.mapRect();
    const int right = area.right() - 4;
    EXPECT_EQ(screen.pixel(right, area.top() + 2), seen(list.color(ColorRole::Highlight)));
    EXPECT_EQ(screen.pixel(right, area.top() + 1 + list.itemHeight() + 2), background);
    // Each row has text on both of its lines.
    const auto inkIn = [&](int top) {
        for (int y = top; y < top + lineHeight; ++y) {
            for (int x = area.left() + 5; x < area.left() + 120; ++x) {
                if (screen.pixel(x, y) != background)
                    return true;
            }
        }
        return false;
    };
    const int secondRow = area.top() + 1 + list.itemHeight();
    EXPECT_TRUE(inkIn(secondRow + 4));
    EXPECT_TRUE(inkIn(secondRow + lineHeight + 4));
}

} // namespace

