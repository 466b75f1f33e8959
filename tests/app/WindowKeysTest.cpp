// The game in a real window under Xvfb, played by key presses alone (no
// pointer), and closed or destroyed from outside during play: what the
// player changed and the level in play are there at the next start.

#include "settings/SettingsStore.h"
#include "tests/app/WindowCloseRequest.h"
#include "tests/app/WindowRun.h"

#include <QJsonArray>

namespace {

class WindowKeys : public WindowRun {
protected:
    void SetUp() override
    {
        WindowRun::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SettingsStore(settingsFile()).writeInt(QStringLiteral("firstTime"), 0);
    }

    QString settingsFile() const { return path(QStringLiteral("home/config/kubrix/kubrix.ini")); }
    int savedGameCount() const
    {
        return int(QDir(path(QStringLiteral("home/data/kubrix/saved_games")))
                       .entryList({ QStringLiteral("*.puzzle") }, QDir::Files)
                       .size());
    }

    // The game in a window at scale 2, traced, its window found and given
    // the keyboard.
    void startGame()
    {
        start(game, QStringLiteral(KUBRIX_EXECUTABLE), { "--scale", "2", "--trace", path(QStringLiteral("trace")) });
        ASSERT_TRUE(waitFor("the title", screenIs("TitleScreen")));
        ASSERT_TRUE(eventually([&] { return driver->findWindow() || !running(); }, 60000)) << "no window named Kubrix";
        ASSERT_TRUE(driver->focus());
    }

    // Presses the keys named, one after another.
    bool keys(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            if (!driver->key(QLatin1String(name)))
                return false;
        }
        return true;
    }

    bool ended()
    {
        return game.waitForFinished(60000) && game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0;
    }

    static std::function<bool(const QJsonObject&)> screenIs(const char* screen)
    {
        return [screen](const QJsonObject& s) {
            return s["screen"].toString() == QLatin1String(screen) && s["dialogs"].toArray().isEmpty();
        };
    }
    static std::function<bool(const QJsonObject&)> asking(const char* question)
    {
        return [question](const QJsonObject& s) {
            const QJsonArray dialogs = s["dialogs"].toArray();
            return !dialogs.isEmpty() && dialogs.last()["lines"].toArray().first().toString() == QLatin1String(question);
        };
    }
    static std::function<bool(const QJsonObject&)> playing(bool paused = false)
    {
        return [paused](const QJsonObject& s) {
            return screenIs("PlayScreen")(s) && s["board"]["state"] == "Playing" && s["paused"].toBool() == paused;
        };
    }
    static std::function<bool(const QJsonObject&)> cursorAt(int column, int row, bool carried)
    {
        return [=](const QJsonObject& s) {
            return s["board"]["cursor"].toObject()
                == QJsonObject { { "column", column }, { "row", row }, { "carried", carried } };
        };
    }
};

TEST_F(WindowKeys, AWholeGameByKeysAlone)
{
    startGame();

    // Play the Game is highlighted from the start.
    ASSERT_TRUE(keys({ "Return" }));
    ASSERT_TRUE(waitFor("level 1 in play", playing()));
    // The first key shows the cursor, on a block; A picks it up, and it is
    // carried left.
    ASSERT_TRUE(keys({ "Left", "space" }));
    ASSERT_TRUE(waitFor("a block picked up", [](const QJsonObject& s) {
        return s["board"]["cursor"]["carried"].toBool();
    }));
    const Trace trace(path(QStringLiteral("trace")));
    const QJsonObject state = trace.state(trace.latest());
    const QJsonObject picked = state["board"]["cursor"].toObject();
    ASSERT_TRUE(keys({ "Left" }));
    ASSERT_TRUE(waitFor("the block carried left", [&](const QJsonObject& s) {
        return s["board"]["cursor"]["column"].toInt() == picked["column"].toInt() - 1;
    }));

    // P pauses and resumes.
    ASSERT_TRUE(keys({ "p" }));
    ASSERT_TRUE(waitFor("paused", playing(true)));
    ASSERT_TRUE(keys({ "p" }));
    ASSERT_TRUE(waitFor("resumed", playing()));

    // Escape asks; Escape again cancels; Escape and "Yes" save.
    ASSERT_TRUE(keys({ "Escape" }));
    ASSERT_TRUE(waitFor("the save question", asking("Save the current game ?")));
    ASSERT_TRUE(keys({ "Escape" }));
    ASSERT_TRUE(waitFor("play goes on", playing()));
    ASSERT_TRUE(keys({ "Escape" }));
    ASSERT_TRUE(waitFor("the save question again", asking("Save the current game ?")));
    ASSERT_TRUE(keys({ "Return" }));
    ASSERT_TRUE(waitFor("the save confirmed", asking("Game saved.")));
    ASSERT_TRUE(keys({ "Return" }));
    ASSERT_TRUE(waitFor("the title after saving", screenIs("TitleScreen")));
    EXPECT_EQ(savedGameCount(), 1);

    // One down: Load Saved Games; A loads the game selected.
    ASSERT_TRUE(keys({ "Down", "Return" }));
    ASSERT_TRUE(waitFor("the saved game listed", [](const QJsonObject& s) {
        return s["screen"] == "SavedGamesScreen" && s["savedGames"]["rows"].toArray().size() == 1;
    }));
    ASSERT_TRUE(keys({ "Return" }));
    ASSERT_TRUE(waitFor("the game restored", playing()));

    // Escape, "Just Quit", and Quit: up from the top of the menu.
    ASSERT_TRUE(keys({ "Escape" }));
    ASSERT_TRUE(waitFor("the save question once more", asking("Save the current game ?")));
    ASSERT_TRUE(keys({ "Right", "Return" }));
    ASSERT_TRUE(waitFor("the title again", screenIs("TitleScreen")));
    ASSERT_TRUE(keys({ "Up", "Up", "Return" }));
    EXPECT_TRUE(ended()) << game.readAllStandardError().data();
    EXPECT_EQ(savedGameCount(), 1);
}

// A new player's first level by keys alone, at the default speed and within
// its time: Tab and Shift+Tab pick up the blocks, the arrows carry them
// (held where a wall or a fall stops them anyway).
TEST_F(WindowKeys, LevelOneByKeysAloneWithHeldArrowsAndTab)
{
    startGame();
    ASSERT_TRUE(keys({ "Return" }));
    ASSERT_TRUE(waitFor("level 1 in play", playing()));
    const Trace trace(path(QStringLiteral("trace")));
    const auto cursor = [&] {
        const QJsonObject state = trace.state(trace.latest());
        return state["board"]["cursor"].toObject();
    };
    // Tab (or Shift+Tab) until the block in that cell is picked up.
    const auto tabTo = [&](const char* key, int column, int row) {
        for (int presses = 0; presses < 8; ++presses) {
            const QJsonObject before = cursor();
            if (!keys({ key }))
                return false;
            eventually([&] { return cursor() != before; }, 2000);
            if (cursorAt(column, row, true)(trace.state(trace.latest())))
                return true;
        }
        return false;
    };
    const auto blocksLeft = [](int count) {
        return [count](const QJsonObject& s) { return s["board"]["blocksLeft"].toInt() == count; };
    };

    // Yellow right: it falls, and the wall stops it; held, nothing more.
    ASSERT_TRUE(tabTo("Tab", 4, 2));
    ASSERT_TRUE(driver->hold(QStringLiteral("Right"), 600));
    ASSERT_TRUE(waitFor("yellow down the right", cursorAt(5, 4, true)));
    // Blue onto blue.
    ASSERT_TRUE(tabTo("Tab", 3, 2));
    ASSERT_TRUE(keys({ "Right" }));
    ASSERT_TRUE(waitFor("the blues gone", blocksLeft(6)));
    // Yellow two columns right, onto yellow.
    ASSERT_TRUE(tabTo("Tab", 3, 3));
    ASSERT_TRUE(keys({ "Right" }));
    ASSERT_TRUE(waitFor("yellow a column on", cursorAt(4, 3, true)));
    ASSERT_TRUE(keys({ "Right" }));
    ASSERT_TRUE(waitFor("the yellows gone", blocksLeft(4)));
    // Purple out of the way, held against the wall.
    ASSERT_TRUE(tabTo("Tab", 4, 4));
    ASSERT_TRUE(driver->hold(QStringLiteral("Right"), 500));
    ASSERT_TRUE(waitFor("purple aside", cursorAt(5, 4, true)));
    // Green onto green, then purple beside purple.
    ASSERT_TRUE(tabTo("shift+Tab", 3, 4));
    ASSERT_TRUE(keys({ "Right" }));
    ASSERT_TRUE(waitFor("the greens gone", blocksLeft(2)));
    ASSERT_TRUE(tabTo("Tab", 5, 4));
    ASSERT_TRUE(keys({ "Left" }));
    ASSERT_TRUE(waitFor("level 1 cleared in time", [](const QJsonObject& s) {
        const QJsonArray dialogs = s["dialogs"].toArray();
        const bool celebrated = !dialogs.isEmpty()
            && dialogs.last()["lines"].toArray().contains(QStringLiteral("* Level 1 completed *"));
        return celebrated || s["levelNumber"].toInt() == 2;
    }));
}

// How the window goes during play.
enum class WindowEnd { CloseRequest, Destroyed };

class WindowEnds : public WindowKeys, public ::testing::WithParamInterface<WindowEnd> {
};

TEST_P(WindowEnds, DuringPlayKeepsTheLevelAndTheSettings)
{
    startGame();
    // Options by keys: "Sounds" to "No", then down to Save.
    ASSERT_TRUE(keys({ "Down", "Down", "Return" }));
    ASSERT_TRUE(waitFor("the options", [](const QJsonObject& s) { return !s["dialogs"].toArray().isEmpty(); }));
    QThread::msleep(500); // its slide in
    ASSERT_TRUE(keys({ "Right", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return" }));
    ASSERT_TRUE(waitFor("sounds off", [](const QJsonObject& s) {
        return screenIs("TitleScreen")(s) && !s["settings"]["playSounds"].toBool();
    }));
    ASSERT_TRUE(keys({ "Up", "Up", "Return" }));
    ASSERT_TRUE(waitFor("level 1 in play", playing()));

    if (GetParam() == WindowEnd::CloseRequest)
        ASSERT_TRUE(sendCloseRequest(environment.value(QStringLiteral("DISPLAY")).toLatin1(), driver->windowId()));
    else
        ASSERT_TRUE(driver->destroyWindow());
    EXPECT_TRUE(ended()) << game.readAllStandardError().data();

    EXPECT_EQ(savedGameCount(), 1) << "the level in play";
    EXPECT_FALSE(SettingsStore(settingsFile()).readBool(QStringLiteral("playSounds"), true));

    // The next start lists it.
    QFile script(path(QStringLiteral("list.txt")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("5 key down 1\n6 key up 1\n10 key down 4\n11 key up 4\n");
    script.close();
    ASSERT_EQ(run(QStringLiteral(KUBRIX_EXECUTABLE),
                  { "--headless", "--fast", "--frames", "30", "--input", script.fileName(), "--state-out",
                    path(QStringLiteral("next.json")) }),
              0);
    const QJsonObject next = readState(path(QStringLiteral("next.json")));
    EXPECT_EQ(next["screen"].toString(), "SavedGamesScreen");
    EXPECT_EQ(next["savedGames"]["rows"].toArray().size(), 1);
    EXPECT_FALSE(next["settings"]["playSounds"].toBool());
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowEnds, ::testing::Values(WindowEnd::CloseRequest, WindowEnd::Destroyed),
                         [](const ::testing::TestParamInfo<WindowEnd>& info) {
                             return info.param == WindowEnd::CloseRequest ? "CloseRequest" : "Destroyed";
                         });

// The window stays where it was, with and without a window manager: after
// leaving full screen, again and again, and after a second start brings it
// to the front. Window managers put their frame round the window, and a move
// made while the frame is still coming back lands the window a frame's width
// off.
class WindowPlace : public WindowKeys, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override
    {
        WindowKeys::TearDown();
        if (windowManager.state() != QProcess::NotRunning) {
            windowManager.kill();
            windowManager.waitForFinished();
        }
    }

    // Openbox takes over the game's window once it is there: SDL waits
    // for a new window to be mapped, and a window manager busy starting up
    // may keep it waiting for good.
    void startWindowManager()
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            GTEST_SKIP() << "no window manager to test under (install openbox with scripts/install-deps)";
        ASSERT_TRUE(driver->readsProperties()) << "xprop is missing (install it with scripts/install-deps)";
        windowManager.setProcessEnvironment(environment);
        windowManager.start(openbox, { "--sm-disable" });
        ASSERT_TRUE(windowManager.waitForStarted());
        ASSERT_TRUE(eventually([&] { return driver->windowManagerReady(); }, 20000)) << "openbox did not take the screen";
        ASSERT_TRUE(driver->focus());
    }

    QRect windowGeometry() const { return driver->geometry().value_or(QRect()); }

    QProcess windowManager;
};

TEST_P(WindowPlace, FullScreenRoundTripsAndASecondStartLeaveTheWindowWhereItWas)
{
    startGame();
    if (GetParam())
        startWindowManager();
    if (IsSkipped() || HasFatalFailure())
        return;
    // Where the window manager placed it, once it has settled.
    QRect placed;
    ASSERT_TRUE(eventually(
        [&] {
            const QRect now = windowGeometry();
            const bool settled = now == placed && now.width() == 480;
            placed = now;
            return settled;
        },
        20000));

    for (int trip = 1; trip <= 5; ++trip) {
        SCOPED_TRACE(trip);
        ASSERT_TRUE(keys({ "F11" }));
        ASSERT_TRUE(eventually([&] { return windowGeometry().width() == 1280; }, 10000)) << "full screen";
        ASSERT_TRUE(keys({ "F11" }));
        ASSERT_TRUE(eventually([&] { return windowGeometry().width() == 480; }, 10000)) << "windowed again";
        // Time for a late correction, then a look.
        QThread::msleep(500);
        EXPECT_EQ(windowGeometry(), placed);
    }

    QProcess second;
    start(second, QStringLiteral(KUBRIX_EXECUTABLE), { "--scale", "2" });
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0) << "the second start only brings the first forward";
    QThread::msleep(1000);
    EXPECT_EQ(windowGeometry(), placed);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowPlace, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "UnderAWindowManager" : "Bare";
});

} // namespace
