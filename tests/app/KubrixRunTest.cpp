// Runs the kubrix program itself: headless runs to the title screen and
// into level 1, the state a run leaves behind, the missing program folder,
// the single-instance guard, and a windowed run under Xvfb.

#include "tests/app/KubrixRun.h"
#include "app/LaunchOptions.h"
#include "settings/SettingsStore.h"

#include <QImage>
#include <QJsonArray>
#include <QStandardPaths>

#include <csignal>

namespace {

TEST_F(KubrixRun, AHeadlessRunWritesTheBackBufferAsA240x320Png)
{
    const QString program = installProgram(true);
    const QString shot = path(QStringLiteral("out.png"));
    QByteArray errors;
    ASSERT_EQ(run(program, { "--headless", "--frames", "100", "--screenshot", shot }, &errors), 0) << errors.data();

    QFile file(shot);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(26);
    EXPECT_EQ(header.mid(24, 2), QByteArray("\x08\x02", 2)); // 8 bits a channel, RGB: 24-bit
    const QImage image(shot);
    EXPECT_EQ(image.size(), QSize(240, 320));
    // Without pictures the title screen is the black of the game's palette.
    EXPECT_EQ(image.pixel(2, 317) & 0xffffff, 0u);
}

TEST_F(KubrixRun, AHeadlessRunShowsTheTitleScreenAndLeavesItsState)
{
    // Not a first run: no welcome dialog over the menu.
    SettingsStore(path(QStringLiteral("home/config/kubrix/kubrix.ini"))).writeInt(QStringLiteral("firstTime"), 0);
    const QString shot = path(QStringLiteral("title.png"));
    const QString stateFile = path(QStringLiteral("state.json"));
    QByteArray errors;
    ASSERT_EQ(run(QStringLiteral(KUBRIX_EXECUTABLE),
                  { "--headless", "--fast", "--frames", "20", "--screenshot", shot, "--state-out", stateFile }, &errors),
              0)
        << errors.data();

    const QJsonObject state = readState(stateFile);
    EXPECT_EQ(state["screen"].toString(), "TitleScreen");
    EXPECT_EQ(state["board"]["state"].toString(), "NoLevel");
    EXPECT_EQ(state["gameScore"].toInt(), 0);
    EXPECT_FALSE(state["paused"].toBool());
    EXPECT_TRUE(state["dialogs"].toArray().isEmpty());
    const QJsonObject settings = state["settings"].toObject();
    EXPECT_EQ(settings.size(), 8);
    EXPECT_EQ(settings["timeoutValue"].toInt(), 40);
    EXPECT_EQ(settings["theme"].toString(), "Default");
    EXPECT_FALSE(settings["firstTime"].toBool());

    // The title picture, centred at the top, as a 16-bit screen shows it.
    const QImage image(shot);
    const QImage title(QStringLiteral(KUBRIX_DATA_DIR "/common/front_title.png"));
    ASSERT_FALSE(title.isNull());
    const int left = (240 - title.width()) / 2;
    for (const QPoint p : { QPoint(title.width() / 2, 10), QPoint(5, title.height() - 5) })
        EXPECT_EQ(image.pixel(left + p.x(), p.y()), asShown(title.pixel(p))) << p.x() << "," << p.y();
}

TEST_F(KubrixRun, AScriptPlaysLevel1AndPicksUpABlock)
{
    // Not a first run: no welcome dialog in the way.
    SettingsStore(path(QStringLiteral("home/config/kubrix/kubrix.ini"))).writeInt(QStringLiteral("firstTime"), 0);
    QFile script(path(QStringLiteral("play.txt")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("# Play the Game\n"
                 "5 tap 90 138\n"
                 "6 release 90 138\n"
                 "# level 1 is 8 x 7 cells from (40, 90): the blue block in cell (3, 2)\n"
                 "40 tap 110 140\n"
                 "41 release 110 140\n");
    script.close();
    const QString stateFile = path(QStringLiteral("state.json"));
    QByteArray errors;
    ASSERT_EQ(run(QStringLiteral(KUBRIX_EXECUTABLE),
                  { "--headless", "--fast", "--frames", "50", "--input", script.fileName(), "--state-out", stateFile },
                  &errors),
              0)
        << errors.data();

    const QJsonObject state = readState(stateFile);
    EXPECT_EQ(state["screen"].toString(), "PlayScreen");
    EXPECT_EQ(state["levelNumber"].toInt(), 1);
    const QJsonObject board = state["board"].toObject();
    EXPECT_EQ(board["state"].toString(), "Playing");
    EXPECT_FALSE(board["completed"].toBool());
    EXPECT_EQ(board["blocksLeft"].toInt(), 8);
    EXPECT_EQ(board["limit"].toInt(), 20);
    EXPECT_GT(board["stepCounter"].toInt(), 0);
    EXPECT_EQ(board["cursor"]["column"].toInt(), 3);
    EXPECT_EQ(board["cursor"]["row"].toInt(), 2);
    EXPECT_TRUE(board["cursor"]["carried"].toBool());
    EXPECT_FALSE(state["settings"]["firstTime"].toBool());
}

TEST_F(KubrixRun, TerminationSignalsLeaveByTheGamesQuitAndKeepTheSettings)
{
    const QString ini = path(QStringLiteral("home/config/kubrix/kubrix.ini"));
    for (const int signal : { SIGTERM, SIGINT }) {
        SCOPED_TRACE(signal);
        QFile::remove(ini);
        // A first run: the signal comes while the welcome dialog waits.
        SettingsStore(ini).writeInt(QStringLiteral("timeoutValue"), 24);
        const QString trace = path(QStringLiteral("trace%1").arg(signal));
        QProcess game;
        start(game, QStringLiteral(KUBRIX_EXECUTABLE), { "--headless", "--trace", trace });
        ASSERT_TRUE(eventually([&] { return QDir(trace).entryList({ "*.json" }).size() >= 2; }, 30000));
        kill(pid_t(game.processId()), signal);
        ASSERT_TRUE(game.waitForFinished(10000));
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game.exitCode(), 0);
        const SettingsStore written(ini);
        EXPECT_EQ(written.readInt(QStringLiteral("firstTime"), 1), 0) << "written by Quit";
        EXPECT_EQ(written.readInt(QStringLiteral("timeoutValue"), 0), 24);
    }
}

TEST_F(KubrixRun, WithoutProgramFilesItSaysSoAndExitsWith1)
{
    if (QFile::exists(QStringLiteral(KUBRIX_INSTALLED_DATA_DIR "/demos/Level_01.demo")))
        GTEST_SKIP() << "the game is installed in " KUBRIX_INSTALLED_DATA_DIR ", which the program falls back to";
    const QString program = installProgram(false);
    for (const QStringList& arguments : { QStringList { "--headless" }, QStringList {} }) {
        SCOPED_TRACE(arguments.isEmpty() ? "windowed" : "headless");
        QByteArray errors;
        EXPECT_EQ(run(program, arguments, &errors), 1);
        // With no display to show the box on, the message goes to standard error.
        EXPECT_EQ(errors, QByteArray("Kubrix: Unable to find program files.\n"));
    }
}

TEST_F(KubrixRun, CommandLineMistakesExitWith2AndHelpAndVersionWith0)
{
    const QString program = installProgram(true);
    QByteArray errors, output;
    EXPECT_EQ(run(program, { "--scale", "zero" }, &errors), 2);
    EXPECT_TRUE(errors.startsWith("kubrix: --scale needs a whole number from 1 to 16, not 'zero'\nUsage: kubrix"))
        << errors.data();

    QFile script(path(QStringLiteral("moves.txt")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("1 tap 10 10\n2 key down nine\n");
    script.close();
    EXPECT_EQ(run(program, { "--headless", "--input", script.fileName() }, &errors), 2);
    EXPECT_TRUE(errors.contains("moves.txt:2:")) << errors.data();

    EXPECT_EQ(run(program, { "--help" }, &errors, &output), 0);
    EXPECT_EQ(output, LaunchOptions::usage().toUtf8());
    EXPECT_EQ(run(program, { "--version" }, &errors, &output), 0);
    EXPECT_EQ(output, QByteArray("kubrix " KUBRIX_VERSION "\n"));
}

TEST_F(KubrixRun, ASecondStartLeavesTheFirstRunningAndExitsWith0)
{
    const QString program = installProgram(true);
    QProcess first;
    start(first, program, {}); // a windowed run, on SDL's dummy driver
    ASSERT_TRUE(eventually([&] { return QFile::exists(path(QStringLiteral("run/kubrix.socket"))); }))
        << first.readAllStandardError().data();

    EXPECT_EQ(run(program, {}), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    // Headless runs neither take nor honour the lock.
    EXPECT_EQ(run(program, { "--headless", "--fast", "--frames", "20" }), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // SIGTERM is a close command: the first shuts down in order.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    // The next start after the first one ended runs as a first start.
    const QString shot = path(QStringLiteral("next.png"));
    EXPECT_EQ(run(program, { "--frames", "5", "--screenshot", shot }), 0);
    EXPECT_EQ(QImage(shot).size(), QSize(240, 320));
}

TEST_F(KubrixRun, TheRunCommandOpensAScaledWindowUnderXvfb)
{
    VirtualDisplay display(path(QStringLiteral("display")));
    if (display.name().isEmpty())
        GTEST_SKIP() << "Xvfb could not be started (install it with scripts/install-deps)";
    runOnDisplay(environment, display);
    ASSERT_TRUE(display.answers(environment)) << "Xvfb started but does not answer";

    const QString program = installProgram(true);
    QProcess game;
    start(game, program, { "--screenshot", path(QStringLiteral("window.png")) });

    // Window and size, read while the game runs: it runs until it is told
    // to close, so a slow machine cannot make the check miss the window.
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (!xdotool.isEmpty()) {
        QByteArray geometry;
        eventually(
            [&] {
                QProcess probe;
                probe.setProcessEnvironment(environment);
                probe.start(xdotool, { "search", "--name", "^Kubrix$", "getwindowgeometry", "%@" });
                probe.waitForFinished(10000);
                geometry = probe.readAllStandardOutput();
                return geometry.contains("Geometry:") || game.waitForFinished(1);
            },
            60000);
        // 1280x1024 fits three times 240x320 (with room for a title bar).
        EXPECT_TRUE(geometry.contains("Geometry: 720x960"))
            << geometry.data() << game.readAllStandardError().data();
    } else {
        QThread::msleep(1000);
    }
    EXPECT_EQ(game.state(), QProcess::Running);
    game.terminate(); // the window system's close: SIGTERM
    ASSERT_TRUE(game.waitForFinished(60000));
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().data();
    EXPECT_EQ(QImage(path(QStringLiteral("window.png"))).size(), QSize(240, 320));
}

} // namespace
