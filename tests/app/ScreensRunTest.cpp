// Headless runs of the program that reach every screen of the menu and its
// dialogs by scripted taps, and leave their screenshots in the build's
// "screenshots" folder for a person to look at: the instructions with their
// animated pictures, the credits, the welcome dialog, a demonstration of
// level 1 being cleared, the options dialog changing the graphic set, and
// the level editor.

#include "tests/app/KubrixRun.h"

#include "settings/SettingsStore.h"
#include "tests/game/DemoFiles.h"

#include "tests/app/WindowDriver.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>

namespace {

class ScreensRun : public KubrixRun {
protected:
    void SetUp() override
    {
        KubrixRun::SetUp();
        QDir().mkpath(QStringLiteral(KUBRIX_SCREENSHOT_DIR));
        program = installGame();
    }

    // The program in a folder of its own with the built data beside it and
    // demonstrations of our own.
    QString installGame() const
    {
        const QString folder = path(QStringLiteral("game"));
        QDir().mkpath(folder);
        const QString built = QFileInfo(QStringLiteral(KUBRIX_EXECUTABLE)).path();
        for (const char* data : { "common", "themes", "sounds", "icons" })
            EXPECT_TRUE(QFile::link(built + QLatin1Char('/') + QLatin1String(data),
                                    folder + QLatin1Char('/') + QLatin1String(data)));
        EXPECT_TRUE(writeDemo(folder + QStringLiteral("/demos"), 1, 1, levelOneSolution));
        EXPECT_TRUE(writeDemo(folder + QStringLiteral("/demos"), 2, 1, levelOneSolution));
        const QString executable = folder + QStringLiteral("/kubrix");
        EXPECT_TRUE(QFile::copy(QStringLiteral(KUBRIX_EXECUTABLE), executable));
        QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return executable;
    }

    void storeSetting(const char* name, int value) const
    {
        SettingsStore(path(QStringLiteral("home/config/kubrix/kubrix.ini"))).writeInt(QLatin1String(name), value);
    }

    // Runs `frames` frames of the script and returns the state left behind;
    // the last frame is kept as screenshots/<shot>.png.
    QJsonObject runScript(const QString& shot, const QByteArray& script, int frames)
    {
        QFile file(path(shot + QStringLiteral(".txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        const QString stateFile = path(shot + QStringLiteral(".json"));
        QByteArray errors;
        EXPECT_EQ(run(program,
                      { "--headless", "--fast", "--frames", QString::number(frames), "--input", file.fileName(),
                        "--screenshot", screenshot(shot), "--state-out", stateFile },
                      &errors),
                  0)
            << errors.data();
        return readState(stateFile);
    }

    static QString screenshot(const QString& shot)
    {
        return QStringLiteral(KUBRIX_SCREENSHOT_DIR "/") + shot + QStringLiteral(".png");
    }

    QString program;
};

// Taps on the title menu (Play the Game at (76, 132) and so on down).
const QByteArray openInstructions = "5 tap 150 207\n6 release 150 207\n";
const QByteArray openCredits = "5 tap 150 230\n6 release 150 230\n";
const QByteArray openOptions = "5 tap 130 184\n6 release 130 184\n";

TEST_F(ScreensRun, TheInstructionsScrollToTheirAnimatedPictures)
{
    storeSetting("firstTime", 0);
    // A page down on the scroll bar brings the objects' pictures up.
    const QByteArray script = openInstructions + "20 tap 229 265\n21 release 229 265\n";
    const QJsonObject state = runScript(QStringLiteral("instructions"), script, 40);
    EXPECT_EQ(state["screen"].toString(), "InstructionsScreen");
    EXPECT_TRUE(state["dialogs"].toArray().isEmpty());
    runScript(QStringLiteral("instructions-later"), script, 46);

    // The fire pit and the damaged platform move between the two pictures;
    // the text around them does not.
    const QImage first(screenshot(QStringLiteral("instructions")));
    const QImage later(screenshot(QStringLiteral("instructions-later")));
    const QRect textView(4, 88, 232, 190);
    int changed = 0;
    for (int y = textView.top(); y <= textView.bottom(); ++y) {
        for (int x = textView.left(); x <= textView.right(); ++x)
            changed += first.pixel(x, y) != later.pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(changed, 10);
    EXPECT_LT(changed, 2 * 20 * 20) << "no more than the two animated pictures";
}

TEST_F(ScreensRun, TheCreditsShowWithoutTheDemoButton)
{
    storeSetting("firstTime", 0);
    const QJsonObject state = runScript(QStringLiteral("credits"), openCredits, 30);
    EXPECT_EQ(state["screen"].toString(), "CreditsScreen");
    const QImage image(screenshot(QStringLiteral("credits")));
    EXPECT_EQ(image.pixel(186, 302) & 0xffffff, 0u) << "the demo button's place is empty";
    // The libraries and the music further down.
    runScript(QStringLiteral("credits-further"), openCredits + "20 tap 229 265\n21 release 229 265\n", 30);
}

TEST_F(ScreensRun, AFirstRunIsWelcomed)
{
    const QJsonObject state = runScript(QStringLiteral("welcome"), QByteArray(), 30);
    EXPECT_EQ(state["screen"].toString(), "TitleScreen");
    const QJsonArray dialogs = state["dialogs"].toArray();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].toObject()["title"].toString(), "Kubrix");
    EXPECT_EQ(dialogs[0].toObject()["lines"].toArray().first().toString(), "Welcome to Kubrix !");
    // The picture is the frame shown last: the dialog's title bar, in the
    // highlight colour, lies across the menu.
    const QImage image(screenshot(QStringLiteral("welcome")));
    EXPECT_EQ(image.pixel(120, 68), asShown(qRgb(0, 150, 255)));
}

TEST_F(ScreensRun, TheDemonstrationClearsLevel1AndMovesOn)
{
    storeSetting("firstTime", 0);
    storeSetting("timeoutValue", 50); // a board step a frame
    // Instructions, then the demo button.
    const QByteArray script = openInstructions + "15 tap 185 302\n16 release 185 302\n";
    QJsonObject state = runScript(QStringLiteral("demo-level1-clearing"), script, 272);
    EXPECT_EQ(state["screen"].toString(), "DemoScreen");
    EXPECT_EQ(state["levelNumber"].toInt(), 1);
    QJsonObject board = state["board"].toObject();
    EXPECT_EQ(board["blocksLeft"].toInt(), 2) << "the last pair is vanishing";
    EXPECT_GT(board["score"].toInt(), 0);

    state = runScript(QStringLiteral("demo-next"), script, 320);
    EXPECT_EQ(state["screen"].toString(), "DemoScreen");
    EXPECT_EQ(state["levelNumber"].toInt(), 2);
    board = state["board"].toObject();
    EXPECT_EQ(board["blocksLeft"].toInt(), 8);
    EXPECT_LT(board["stepCounter"].toInt(), 50);
}

TEST_F(ScreensRun, TheOptionsDialogChangesTheGraphicSet)
{
    storeSetting("firstTime", 0);
    // The graphic set's selector, then "Flags" in its list.
    const QByteArray choose = openOptions + "20 tap 180 207\n21 release 180 207\n";
    QJsonObject state = runScript(QStringLiteral("options-graphic-sets"), choose, 24);
    QJsonArray dialogs = state["dialogs"].toArray();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].toObject()["title"].toString(), "Game Options");

    const QByteArray save = choose + "25 tap 160 232\n26 release 160 232\n30 tap 40 275\n31 release 40 275\n";
    state = runScript(QStringLiteral("options-flags-chosen"), save, 29);
    EXPECT_EQ(state["settings"].toObject()["theme"].toString(), "Default") << "not before Save";

    // Saved: the next game is played with the flags.
    state = runScript(QStringLiteral("options-flags-in-play"), save + "50 tap 100 138\n51 release 100 138\n", 120);
    EXPECT_TRUE(state["dialogs"].toArray().isEmpty());
    EXPECT_EQ(state["screen"].toString(), "PlayScreen");
    EXPECT_EQ(state["settings"].toObject()["theme"].toString(), "Flags");
}

// Scripted input for --input, an event a frame: the mouse on the screen.
class InputScript {
public:
    InputScript& tap(QPoint at) { return event("tap", at).event("release", at); }
    // Pressed at the first point, moved through the others, let go at the last.
    InputScript& drag(const QList<QPoint>& points)
    {
        event("tap", points.first());
        for (const QPoint& point : points.mid(1))
            event("move", point);
        return event("release", points.last());
    }
    InputScript& wheel(int notches) { return line(QStringLiteral("wheel 120 20 %1").arg(notches)); }
    InputScript& wait(int frames)
    {
        frame += frames;
        return *this;
    }
    QByteArray text() const { return lines.toLatin1(); }
    int frames() const { return frame; }

private:
    InputScript& event(const char* what, QPoint at)
    {
        return line(QStringLiteral("%1 %2 %3").arg(QLatin1String(what)).arg(at.x()).arg(at.y()));
    }
    InputScript& line(const QString& event)
    {
        lines += QStringLiteral("%1 %2\n").arg(frame++).arg(event);
        return *this;
    }

    QString lines;
    int frame { 5 };
};

// The editor on a copy of level 1, 8 x 7 cells.
QPoint editorCell(int col, int row)
{
    return { 40 + col * 20 + 10, 69 + row * 20 + 10 };
}
QList<QPoint> editorRow(int row)
{
    QList<QPoint> cells;
    for (int col = 0; col < 8; ++col)
        cells << editorCell(col, row);
    return cells;
}

// The level editor by the mouse: the level cleared, a floor, two ledges and
// three pairs drawn, the verdict come, an elevator put in, the menu
// opened. The trace keeps a picture of each; the README shows them.
TEST_F(ScreensRun, TheEditorShowsItsLevelTheVerdictAnElevatorsTrackAndItsMenu)
{
    storeSetting("firstTime", 0);
    const QPoint menuButton(210, 308);
    const QPoint clear(175, 204); // the menu's Clear
    InputScript script;
    script.tap(menuButton).wait(5).tap(clear).wait(40); // and its verdict
    script.drag(editorRow(6)).tap(editorCell(1, 4)).tap(editorCell(6, 4));
    script.wheel(-1).tap(editorCell(0, 5)).tap(editorCell(2, 5));
    script.wheel(-1).tap(editorCell(3, 5)).tap(editorCell(5, 5));
    script.wheel(-1).tap(editorCell(1, 3)).tap(editorCell(6, 3));
    script.wait(200); // the level quiet, the search done
    script.wheel(5).tap(editorCell(7, 5)).wait(5).tap(editorCell(7, 2)).wait(20);
    script.tap(menuButton).wait(20);

    QFile input(path(QStringLiteral("editor.txt")));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write(script.text());
    input.close();
    const QString traceFolder = path(QStringLiteral("editor-trace"));
    QByteArray errors;
    ASSERT_EQ(run(program,
                  { "--headless", "--frames", QString::number(script.frames()), "--input", input.fileName(), "--trace",
                    traceFolder, "--edit" },
                  &errors),
              0)
        << errors.data();

    // Each scene's last picture.
    const Trace trace(traceFolder);
    const auto keep = [&](const QString& shot, const std::function<bool(const QJsonObject&)>& shows) {
        QString last;
        for (const QString& step : trace.names()) {
            const QJsonObject state = trace.state(step);
            if (state["screen"] == "EditorScreen" && shows(state))
                last = step;
        }
        ASSERT_FALSE(last.isEmpty()) << shot.toStdString();
        QFile::remove(screenshot(shot));
        EXPECT_TRUE(trace.frame(last).save(screenshot(shot)));
    };
    const auto editor = [](const QJsonObject& state) { return state["editor"].toObject(); };
    const auto noDialog = [](const QJsonObject& state) { return state["dialogs"].toArray().isEmpty(); };
    const QStringList drawn { "........", "........", "........", ".B....B.", ".W....W.", "R.RY.Y..", "WWWWWWWW" };
    keep(QStringLiteral("editor-empty"), [&](const QJsonObject& s) {
        return noDialog(s) && editor(s)["rows"].toArray() == QJsonArray::fromStringList(QStringList(7, "........"));
    });
    keep(QStringLiteral("editor-verdict"), [&](const QJsonObject& s) {
        return noDialog(s) && editor(s)["rows"].toArray() == QJsonArray::fromStringList(drawn)
            && editor(s)["piece"] == "Blue block" && editor(s)["answer"].toString().startsWith("Solvable: ") && editor(s)["warnings"].toArray().isEmpty();
    });
    QStringList withElevator = drawn;
    withElevator[5] = "R.RY.Y.M0702";
    keep(QStringLiteral("editor-elevator"), [&](const QJsonObject& s) {
        return noDialog(s) && editor(s)["rows"].toArray() == QJsonArray::fromStringList(withElevator);
    });
    keep(QStringLiteral("editor-menu"), [&](const QJsonObject& s) {
        return !noDialog(s) && s["dialogs"].toArray().last()["title"] == "Level Editor"
            && editor(s)["rows"].toArray() == QJsonArray::fromStringList(withElevator);
    });
}

} // namespace
