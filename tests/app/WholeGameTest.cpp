// Whole games with the real program: scripted headless runs through the
// play screen, the pause screen, the questions, the saved games, completed
// and failed levels; and a game played with real clicks and key presses in
// a window under Xvfb, followed through the states and frames it traces.
//
// The frames of the headless runs are kept in KUBRIX_SCREENSHOT_DIR, one
// picture per scene, for people to look at.

#include "settings/SettingsStore.h"
#include "tests/app/KubrixRun.h"
#include "tests/app/WindowDriver.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSettings>

namespace {

// What a state shows in a few words: the screen, the pause, the question.
QString sceneOf(const QJsonObject& state)
{
    QString scene = state[QStringLiteral("screen")].toString();
    if (state[QStringLiteral("paused")].toBool())
        scene += QStringLiteral(" paused");
    const QJsonArray dialogs = state[QStringLiteral("dialogs")].toArray();
    if (!dialogs.isEmpty()) {
        QStringList lines;
        for (const QJsonValue line : dialogs.last()[QStringLiteral("lines")].toArray())
            lines << line.toString().trimmed();
        scene += QStringLiteral(": ") + lines.join(QLatin1Char(' '));
    }
    return scene;
}

// The scenes of a trace in order, each once where it follows itself. The
// last frame of each is kept under a name made of the run's and the scene's.
QStringList scenesOf(const Trace& trace, const QString& runName)
{
    QStringList scenes;
    const auto keep = [&](const QString& name) {
        QString file = runName + QLatin1Char('-') + QString::number(scenes.size()).rightJustified(2, QLatin1Char('0'))
            + QLatin1Char('-') + scenes.last().toLower();
        file.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
        if (file.endsWith(QLatin1Char('-')))
            file.chop(1);
        QDir().mkpath(QStringLiteral(KUBRIX_SCREENSHOT_DIR));
        trace.frame(name).save(QStringLiteral(KUBRIX_SCREENSHOT_DIR "/") + file + QStringLiteral(".png"));
    };
    QString previous;
    for (const QString& name : trace.names()) {
        const QString scene = sceneOf(trace.state(name));
        if (scenes.isEmpty() || scenes.last() != scene) {
            if (!previous.isEmpty())
                keep(previous);
            scenes << scene;
        }
        previous = name;
    }
    if (!previous.isEmpty())
        keep(previous);
    return scenes;
}

const QRgb highlight = qRgb(0, 150, 255); // the game's highlight colour

class WholeGame : public KubrixRun {
protected:
    QString settingsFile() const { return path(QStringLiteral("home/config/kubrix/kubrix.ini")); }
    QString savedGamesFolder() const { return path(QStringLiteral("home/data/kubrix/saved_games")); }

    // Not a first run, so no welcome dialog comes in the way of a script.
    void notFirstRun(const QString& levelSet = QString()) const
    {
        SettingsStore store(settingsFile());
        store.writeInt(QStringLiteral("firstTime"), 0);
        store.writeString(QStringLiteral("currentLevelName"), levelSet);
    }

    QString writeScript(const QString& name, const QByteArray& events) const
    {
        QFile script(path(name));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(events);
        return script.fileName();
    }

    // The program in a folder of its own with the game's data and a level
    // set of two one-move levels and one that is lost after a move.
    QString programWithLevelSets() const
    {
        const QString folder = path(QStringLiteral("game"));
        QDir().mkpath(folder + QStringLiteral("/levels"));
        const QString program = folder + QStringLiteral("/kubrix");
        EXPECT_TRUE(QFile::copy(QStringLiteral(KUBRIX_EXECUTABLE), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QDir data(QFileInfo(QStringLiteral(KUBRIX_EXECUTABLE)).absolutePath());
        for (const char* entry : { "common", "themes", "sounds", "demos" })
            EXPECT_TRUE(QFile::link(data.filePath(QLatin1String(entry)), folder + QLatin1Char('/') + QLatin1String(entry)))
                << entry;
        const auto write = [&](const char* name, const char* text) {
            QFile file(folder + QStringLiteral("/levels/") + QLatin1String(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        write("Pair.levels", ".0\r\n2\r\n001-05-02-020\r\nWR.RW\r\nWWWWW\r\n\r\n002-05-02-020\r\nWG.GW\r\nWWWWW\r\n");
        write("Moves.levels", ".1\r\n1\r\n001-06-02-001\r\nWR..RW\r\nWWWWWW\r\n");
        return program;
    }
};

TEST_F(WholeGame, AScriptedGameShowsThePlayPauseQuestionAndSavedGamesScreens)
{
    notFirstRun();
    const QString script = writeScript(QStringLiteral("game.txt"),
                                       "# Play the Game; pick up the blue block of cell (3, 2) and move it left\n"
                                       "5 tap 90 138\n6 release 90 138\n"
                                       "40 tap 110 140\n41 release 110 140\n"
                                       "50 tap 90 140\n51 release 90 140\n"
                                       "# Pause and Resume\n"
                                       "80 tap 120 302\n81 release 120 302\n"
                                       "100 tap 120 302\n101 release 120 302\n"
                                       "# Abort: Yes, save it\n"
                                       "120 tap 39 302\n121 release 39 302\n"
                                       "135 tap 39 200\n136 release 39 200\n"
                                       "# Game saved: OK\n"
                                       "142 tap 120 200\n143 release 120 200\n"
                                       "# Load Saved Games; Delete: No\n"
                                       "150 tap 130 162\n151 release 130 162\n"
                                       "170 tap 120 302\n171 release 120 302\n"
                                       "190 tap 172 200\n191 release 172 200\n"
                                       "# Load; Restart: No\n"
                                       "200 tap 201 302\n201 release 201 302\n"
                                       "230 tap 201 302\n231 release 201 302\n"
                                       "245 tap 172 200\n246 release 172 200\n"
                                       "# Abort: Just Quit; Quit\n"
                                       "260 tap 39 302\n261 release 39 302\n"
                                       "275 tap 120 200\n276 release 120 200\n"
                                       "290 tap 135 253\n291 release 135 253\n");
    const Trace trace(path(QStringLiteral("trace")));
    QByteArray errors;
    ASSERT_EQ(run(QStringLiteral(KUBRIX_EXECUTABLE),
                  { "--headless", "--fast", "--frames", "400", "--input", script, "--trace", path(QStringLiteral("trace")) },
                  &errors),
              0)
        << errors.data();

    EXPECT_EQ(scenesOf(trace, QStringLiteral("game")),
              (QStringList { "TitleScreen", "PlayScreen", "PlayScreen paused", "PlayScreen",
                             "PlayScreen: Save the current game ?", "PlayScreen: Game saved.", "TitleScreen",
                             "SavedGamesScreen",
                             "SavedGamesScreen: Delete Selected Game ?", "SavedGamesScreen", "PlayScreen",
                             "PlayScreen: Restart current level ?", "PlayScreen", "PlayScreen: Save the current game ?",
                             "TitleScreen" }));
    // The game kept is the one saved, listed, restored and kept again.
    const QJsonObject last = trace.state(trace.latest());
    EXPECT_EQ(last["savedGames"]["rows"].toArray(), QJsonArray { "Default|0|1" });
    EXPECT_EQ(last["board"]["cursor"].toObject(),
              (QJsonObject { { "column", 2 }, { "row", 4 }, { "carried", true } }));
    EXPECT_EQ(QDir(savedGamesFolder()).entryList({ "*.puzzle" }, QDir::Files).size(), 1);
    EXPECT_FALSE(SettingsStore(settingsFile()).readBool(QStringLiteral("firstTime"), true));
}

TEST_F(WholeGame, ALevelSetIsCelebratedCompletedAndLost)
{
    const QString program = programWithLevelSets();

    // Two levels of five by two cells at (70, 140): each cleared by moving
    // the block of cell (1, 0) one to the right.
    notFirstRun(QStringLiteral("Pair"));
    const QString pair = writeScript(QStringLiteral("pair.txt"),
                                     "5 tap 90 138\n6 release 90 138\n"
                                     "30 tap 100 150\n31 release 100 150\n"
                                     "35 tap 120 150\n36 release 120 150\n"
                                     "180 tap 100 150\n181 release 100 150\n"
                                     "185 tap 120 150\n186 release 120 150\n"
                                     "# OK\n"
                                     "240 tap 120 200\n241 release 120 200\n");
    const Trace pairTrace(path(QStringLiteral("pair")));
    QByteArray errors;
    ASSERT_EQ(run(program, { "--headless", "--fast", "--frames", "260", "--input", pair, "--trace", path(QStringLiteral("pair")) },
                  &errors),
              0)
        << errors.data();
    EXPECT_EQ(scenesOf(pairTrace, QStringLiteral("pair")),
              (QStringList { "TitleScreen", "PlayScreen", "PlayScreen: * Level 1 completed *", "PlayScreen",
                             "PlayScreen: *** Game Completed ***", "TitleScreen" }));

    // Six by two cells at (60, 140) and one move: the move is made, the
    // level is lost; "Again", then "Quit".
    notFirstRun(QStringLiteral("Moves"));
    const QString moves = writeScript(QStringLiteral("moves.txt"),
                                      "5 tap 90 138\n6 release 90 138\n"
                                      "30 tap 90 150\n31 release 90 150\n"
                                      "35 tap 110 150\n36 release 110 150\n"
                                      "# Again\n"
                                      "60 tap 66 200\n61 release 66 200\n"
                                      "90 tap 90 150\n91 release 90 150\n"
                                      "95 tap 110 150\n96 release 110 150\n"
                                      "# Quit\n"
                                      "120 tap 172 200\n121 release 172 200\n");
    const Trace movesTrace(path(QStringLiteral("moves")));
    ASSERT_EQ(run(program, { "--headless", "--fast", "--frames", "140", "--input", moves, "--trace", path(QStringLiteral("moves")) },
                  &errors),
              0)
        << errors.data();
    EXPECT_EQ(scenesOf(movesTrace, QStringLiteral("moves")),
              (QStringList { "TitleScreen", "PlayScreen", "PlayScreen: Sorry - Out of Moves !", "PlayScreen",
                             "PlayScreen: Sorry - Out of Moves !", "TitleScreen" }));
}

TEST_F(WholeGame, AGameIsPlayedSavedAndRestoredInAWindowUnderXvfb)
{
    VirtualDisplay display(path(QStringLiteral("display")));
    if (display.name().isEmpty())
        GTEST_SKIP() << "Xvfb could not be started (install it with scripts/install-deps)";
    runOnDisplay(environment, display);
    ASSERT_TRUE(display.answers(environment)) << "Xvfb started but does not answer";
    WindowDriver driver(environment, 2);
    ASSERT_TRUE(driver.available()) << "xdotool is missing (install it with scripts/install-deps)";
    ASSERT_TRUE(driver.readsProperties()) << "xprop is missing (install it with scripts/install-deps)";

    // The game as installed: games/kubrix beside share/games/kubrix/.
    const QString prefix = path(QStringLiteral("prefix"));
    QProcess install;
    install.start(QStringLiteral(KUBRIX_CMAKE), { "--install", QStringLiteral(KUBRIX_BUILD_DIR), "--prefix", prefix });
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().data();

    const QString traceFolder = path(QStringLiteral("trace"));
    const Trace trace(traceFolder);
    QProcess game;
    start(game, prefix + QStringLiteral("/games/kubrix"),
          { "--scale", "2", "--trace", traceFolder, "--state-out", path(QStringLiteral("state.json")), "--screenshot",
            path(QStringLiteral("end.png")) });
    const auto running = [&] { return game.state() == QProcess::Running; };
    // Waits for the traced state to show what is asked; the newest state
    // name is left in `now`.
    QString now;
    const auto waitFor = [&](const char* what, const std::function<bool(const QJsonObject&)>& shows) {
        const bool seen = eventually(
            [&] {
                now = trace.latest();
                return (!now.isEmpty() && shows(trace.state(now))) || !running();
            },
            60000);
        const QJsonObject state = trace.state(now);
        EXPECT_TRUE(seen && shows(state)) << what << ": " << QJsonDocument(state).toJson().data()
                                          << game.readAllStandardError().data();
        return seen && shows(state);
    };
    const auto screenIs = [](const char* screen) {
        return [screen](const QJsonObject& s) {
            return s["screen"].toString() == QLatin1String(screen) && s["dialogs"].toArray().isEmpty();
        };
    };
    const auto asking = [](const char* question) {
        return [question](const QJsonObject& s) {
            const QJsonArray dialogs = s["dialogs"].toArray();
            return !dialogs.isEmpty() && dialogs.last()["lines"].toArray().first().toString() == QLatin1String(question);
        };
    };
    const auto cursorAt = [](int column, int row) {
        return [column, row](const QJsonObject& s) {
            return s["board"]["cursor"].toObject()
                == QJsonObject { { "column", column }, { "row", row }, { "carried", true } };
        };
    };

    ASSERT_TRUE(waitFor("the title", screenIs("TitleScreen")));
    ASSERT_TRUE(eventually([&] { return driver.findWindow() || !running(); }, 60000)) << "no window named Kubrix";
    // Docks show the window as its menu entry: the entry's name is the
    // window's class, and the entry says so.
    const QStringList entries
        = QDir(prefix + QStringLiteral("/share/applications")).entryList({ QStringLiteral("*.desktop") }, QDir::Files);
    ASSERT_EQ(entries.size(), 1);
    const QString entryName = QFileInfo(entries.first()).completeBaseName();
    EXPECT_EQ(driver.windowClass(), QStringLiteral("WM_CLASS(STRING) = \"%1\", \"%1\"").arg(entryName));
    const QSettings entry(prefix + QStringLiteral("/share/applications/") + entries.first(), QSettings::IniFormat);
    EXPECT_EQ(entry.value(QStringLiteral("Desktop Entry/StartupWMClass")).toString(), entryName);
    // A first run may greet the player: its Close button dismisses it.
    if (eventually([&] { return !trace.state(trace.latest())["dialogs"].toArray().isEmpty(); }, 2000)) {
        QThread::msleep(500); // its slide in
        ASSERT_TRUE(driver.click(40, 228));
        ASSERT_TRUE(waitFor("the welcome closed", screenIs("TitleScreen")));
    }

    // Play the Game; pick up the blue block of cell (3, 2) with a click and
    // move it left with the key: it falls to row 4.
    ASSERT_TRUE(driver.click(90, 138));
    ASSERT_TRUE(waitFor("level 1 in play", [](const QJsonObject& s) {
        return s["screen"] == "PlayScreen" && s["board"]["state"] == "Playing" && s["levelNumber"] == 1;
    }));
    ASSERT_TRUE(driver.click(110, 140));
    ASSERT_TRUE(waitFor("the block picked up", cursorAt(3, 2)));
    ASSERT_TRUE(driver.key(QStringLiteral("Left")));
    ASSERT_TRUE(waitFor("the block moved and fallen", cursorAt(2, 4)));

    // Abort (Escape is key B): the question, with its title bar drawn.
    ASSERT_TRUE(driver.key(QStringLiteral("Escape")));
    ASSERT_TRUE(waitFor("the save question", asking("Save the current game ?")));
    EXPECT_EQ(trace.frame(now).pixel(200, 108), asShown(highlight)) << "the question's title bar";
    ASSERT_TRUE(driver.click(39, 200)); // Yes
    ASSERT_TRUE(waitFor("the save confirmed", asking("Game saved.")));
    ASSERT_TRUE(driver.click(120, 200)); // OK
    ASSERT_TRUE(waitFor("the title after saving", screenIs("TitleScreen")));
    EXPECT_EQ(QDir(savedGamesFolder()).entryList({ "*.puzzle" }, QDir::Files).size(), 1);

    // Load Saved Games lists it, the row highlighted.
    ASSERT_TRUE(driver.click(130, 162));
    ASSERT_TRUE(waitFor("the saved game listed", [](const QJsonObject& s) {
        return s["screen"] == "SavedGamesScreen" && s["savedGames"]["rows"].toArray() == QJsonArray { "Default|0|1" };
    }));
    EXPECT_EQ(trace.frame(now).pixel(200, 118), asShown(highlight)) << "the listed game, above its text";

    // Load: the block is where it was left, under the white cursor.
    ASSERT_TRUE(driver.click(201, 302));
    ASSERT_TRUE(waitFor("the game restored", [&](const QJsonObject& s) {
        return screenIs("PlayScreen")(s) && cursorAt(2, 4)(s) && s["board"]["state"] == "Playing";
    }));
    EXPECT_EQ(trace.frame(now).pixel(40 + 2 * 20, 90 + 4 * 20), qRgb(255, 255, 255)) << "the cursor";

    // Leave without saving, and quit.
    ASSERT_TRUE(driver.key(QStringLiteral("Escape")));
    ASSERT_TRUE(waitFor("the save question again", asking("Save the current game ?")));
    ASSERT_TRUE(driver.click(120, 200)); // Just Quit
    ASSERT_TRUE(waitFor("the title again", screenIs("TitleScreen")));
    ASSERT_TRUE(driver.click(135, 253)); // Quit
    ASSERT_TRUE(game.waitForFinished(60000));
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().data();

    const QJsonObject state = readState(path(QStringLiteral("state.json")));
    EXPECT_EQ(state["screen"].toString(), "TitleScreen");
    EXPECT_FALSE(SettingsStore(settingsFile()).readBool(QStringLiteral("firstTime"), true));
    EXPECT_EQ(QDir(savedGamesFolder()).entryList({ "*.puzzle" }, QDir::Files).size(), 1);
    // The last frame is the title screen: its picture at the top.
    const QImage end(path(QStringLiteral("end.png")));
    const QImage title(prefix + QStringLiteral("/share/games/kubrix/common/front_title.png"));
    ASSERT_FALSE(title.isNull());
    EXPECT_EQ(end.pixel((240 - title.width()) / 2 + title.width() / 2, 10), asShown(title.pixel(title.width() / 2, 10)));
}

} // namespace
