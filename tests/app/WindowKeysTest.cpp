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

} // namespace
