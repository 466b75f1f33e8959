// The level editor in a real window under Xvfb, once by the mouse and once
// by keys alone, followed through the states and frames it traces: from a
// fresh home the editor opens on a copy of level 1; the level is cleared
// and a small two-colour level drawn; the verdict says it can be solved;
// test play wins it and comes back; Save puts the copy in the player's
// folder; kubrix-levels checks and solves the file; the options offer the
// set and the game plays it.

#include "tests/app/WindowRun.h"

#include <QJsonArray>

namespace {

using State = QJsonObject;
using Shows = std::function<bool(const State&)>;

// Where things stand on the 240 x 320 screen.
constexpr QPoint editorOrigin { 40, 69 }; // an 8 x 7 level in the editor
constexpr QPoint playOrigin { 40, 90 };   // and on the play screen
constexpr QPoint menuButton { 210, 308 };
QPoint menuCommand(int row, bool right) // the editor menu's commands, two a line
{
    return { right ? 175 : 65, 12 + 162 + row * 21 + 9 };
}
QPoint editorCell(int col, int row)
{
    return editorOrigin + QPoint(col * 20 + 10, row * 20 + 10);
}
QPoint playCell(int col, int row)
{
    return playOrigin + QPoint(col * 20 + 10, row * 20 + 10);
}

// The level drawn: reds and yellows a move from meeting on a wall.
const QStringList drawnRows { "........", "........", "........", "........", "........", "R.RY.Y..", "WWWWWWWW" };

class EditorWindow : public WindowRun {
protected:
    enum class Way { Mouse, Keys };

    bool click(QPoint at) { return driver->click(at.x(), at.y()); }
    bool keys(const QStringList& names) { return driver->keys(names); }
    static QStringList times(int count, const QString& key) { return QStringList(count, key); }

    static Shows editing(const Shows& also = [](const State&) { return true; })
    {
        return [also](const State& s) {
            return s["screen"] == "EditorScreen" && s["dialogs"].toArray().isEmpty() && also(s);
        };
    }
    static Shows rows(const QStringList& expected)
    {
        return editing([expected](const State& s) {
            return s["editor"]["rows"].toArray() == QJsonArray::fromStringList(expected);
        });
    }
    static Shows dialogTitled(const char* title)
    {
        return [title](const State& s) {
            const QJsonArray dialogs = s["dialogs"].toArray();
            return !dialogs.isEmpty() && dialogs.last()["title"].toString() == QLatin1String(title);
        };
    }
    static Shows playing(int blocks)
    {
        return [blocks](const State& s) {
            return s["screen"] == "PlayScreen" && s["dialogs"].toArray().isEmpty() && s["board"]["state"] == "Playing"
                && s["board"]["blocksLeft"] == blocks;
        };
    }
    static bool celebrating(const State& s)
    {
        const QJsonArray dialogs = s["dialogs"].toArray();
        return !dialogs.isEmpty() && dialogs.last()["lines"].toArray().first().toString() == "* Level 1 completed *";
    }

    // The editor's menu, and one of its commands.
    void menu(Way way, int downs, QPoint command)
    {
        if (way == Way::Mouse)
            ASSERT_TRUE(click(menuButton));
        else
            ASSERT_TRUE(keys({ "p" }));
        ASSERT_TRUE(waitFor("the editor's menu", dialogTitled("Level Editor")));
        if (way == Way::Mouse)
            ASSERT_TRUE(click(command));
        else
            ASSERT_TRUE(keys(times(downs, "Down") + QStringList { "Return" }));
    }

    // The drawn level, won: the yellows meet, then the reds.
    void winDrawnLevel(Way way)
    {
        ASSERT_TRUE(waitFor("the level in play", playing(4)));
        if (way == Way::Mouse) {
            ASSERT_TRUE(click(playCell(3, 5)));
            ASSERT_TRUE(click(playCell(4, 5)));
        } else {
            // The first arrow puts the cursor in the middle, (4, 3).
            ASSERT_TRUE(keys({ "Down", "Down", "Down", "Left", "Return", "Right" }));
        }
        ASSERT_TRUE(waitFor("the yellows gone", playing(2)));
        if (way == Way::Mouse) {
            ASSERT_TRUE(click(playCell(2, 5)));
            ASSERT_TRUE(click(playCell(1, 5)));
        } else {
            ASSERT_TRUE(keys({ "Left", "Left", "Return", "Left" }));
        }
        ASSERT_TRUE(waitFor("the celebration", celebrating));
    }

    void drawPlaySaveAndPlayAgain(Way way, const QString& setName)
    {
        start(game, QStringLiteral(KUBRIX_EXECUTABLE),
              { "--scale", "2", "--trace", path(QStringLiteral("trace")), "--edit" });
        ASSERT_TRUE(waitFor("the editor on a copy of level 1", editing([](const State& s) {
                                return s["editor"]["set"] == "Default" && s["editor"]["level"] == 1
                                    && s["editor"]["path"] == "" && s["editor"]["rows"].toArray().first() == "...WW...";
                            })));
        ASSERT_TRUE(eventually([&] { return driver->findWindow() || !running(); }, 60000)) << "no window named Kubrix";
        ASSERT_TRUE(driver->focus());

        // Cleared.
        menu(way, 9, menuCommand(1, true));
        ASSERT_TRUE(waitFor("the level cleared", rows(QStringList(7, "........"))));

        // The wall along the bottom, then two reds and two yellows; one
        // yellow too many is taken away again.
        QStringList withWall = QStringList(6, "........") << "WWWWWWWW";
        if (way == Way::Mouse) {
            const QPoint from = editorCell(0, 6);
            const QPoint to = editorCell(7, 6);
            ASSERT_TRUE(driver->drag(from.x(), from.y(), to.x(), to.y()));
            ASSERT_TRUE(waitFor("the wall drawn", rows(withWall)));
            ASSERT_TRUE(driver->wheel(120, 20, -1));
            ASSERT_TRUE(waitFor("a red block in hand",
                                editing([](const State& s) { return s["editor"]["piece"] == "Red block"; })));
            ASSERT_TRUE(click(editorCell(0, 5)));
            ASSERT_TRUE(click(editorCell(2, 5)));
            ASSERT_TRUE(driver->wheel(120, 20, -1));
            ASSERT_TRUE(click(editorCell(3, 5)));
            ASSERT_TRUE(click(editorCell(5, 5)));
            ASSERT_TRUE(click(editorCell(7, 5)));
            ASSERT_TRUE(waitFor("a yellow too many", editing([](const State& s) {
                                    return s["editor"]["rows"].toArray()[5] == "R.RY.Y.Y";
                                })));
            ASSERT_TRUE(driver->rightClick(editorCell(7, 5).x(), editorCell(7, 5).y()));
        } else {
            ASSERT_TRUE(
                keys(times(6, "Down") + QStringList { "Return" } + times(7, "Right Return").join(' ').split(' ')));
            ASSERT_TRUE(waitFor("the wall drawn", rows(withWall)));
            ASSERT_TRUE(keys({ "c",     "Up",    "Left",   "Left",  "Left",  "Left",  "Left",  "Return",
                               "Left",  "Left",  "Return", "c",     "Right", "Right", "Right", "Return",
                               "Right", "Right", "Return", "Right", "Right", "Return" }));
            ASSERT_TRUE(waitFor("a yellow too many", editing([](const State& s) {
                                    return s["editor"]["rows"].toArray()[5] == "R.RY.Y.Y";
                                })));
            ASSERT_TRUE(keys({ "ctrl+z" }));
        }
        ASSERT_TRUE(waitFor("the two-colour level, and the solver's verdict", editing([](const State& s) {
                                return s["editor"]["rows"].toArray() == QJsonArray::fromStringList(drawnRows)
                                    && s["editor"]["answer"].toString().startsWith("Solvable: 2 moves, keeps ")
                                    && s["editor"]["warnings"].toArray().isEmpty();
                            })));

        // Test play, won, and back in the editor.
        menu(way, 14, menuCommand(4, false));
        winDrawnLevel(way);
        ASSERT_TRUE(waitFor("back in the editor", rows(drawnRows)));

        // Saved as a copy under the name proposed or typed.
        menu(way, 15, menuCommand(4, true));
        ASSERT_TRUE(waitFor("the name asked for", [](const State& s) {
            return dialogTitled("Kubrix")(s)
                && s["dialogs"].toArray().last()["lines"].toArray() == QJsonArray { "Save the copy as:", "My Levels" };
        }));
        if (way == Way::Mouse) {
            ASSERT_TRUE(click({ 58, 199 }));
        } else {
            ASSERT_TRUE(keys(times(9, "BackSpace")));
            ASSERT_TRUE(driver->type(setName));
            ASSERT_TRUE(keys({ "Return" }));
        }
        ASSERT_TRUE(waitFor("saved", editing([&](const State& s) {
                                return s["editor"]["set"] == setName && !s["editor"]["modified"].toBool();
                            })));
        const QString file = path(QStringLiteral("home/data/kubrix/levels/%1.levels").arg(setName));
        ASSERT_TRUE(QFile::exists(file));

        // kubrix-levels finds nothing to warn about and solves it.
        QByteArray output;
        EXPECT_EQ(run(QStringLiteral(KUBRIX_LEVELS_TOOL), { "check", file }, nullptr, &output), 0) << output.data();
        EXPECT_FALSE(output.contains("warning")) << output.data();
        EXPECT_EQ(run(QStringLiteral(KUBRIX_LEVELS_TOOL), { "solve", file, "--level", "1" }, nullptr, &output), 0)
            << output.data();
        EXPECT_TRUE(output.startsWith("level 1: solved")) << output.data();

        // Left for the title; the options offer the set, and the game plays it.
        menu(way, 17, menuCommand(5, true));
        ASSERT_TRUE(waitFor("the title", [](const State& s) {
            return s["screen"] == "TitleScreen" && s["dialogs"].toArray().isEmpty();
        }));
        if (way == Way::Mouse) {
            ASSERT_TRUE(click({ 130, 184 })); // Options
            ASSERT_TRUE(waitFor("the options", dialogTitled("Game Options")));
            QThread::msleep(500);             // its slide in
            ASSERT_TRUE(click({ 158, 238 })); // the level sets
            ASSERT_TRUE(click({ 158, 270 })); // the second: "My Levels"
            ASSERT_TRUE(click({ 44, 275 }));  // Save
            ASSERT_TRUE(waitFor("the set chosen", [&](const State& s) {
                return s["dialogs"].toArray().isEmpty() && s["settings"]["currentLevelName"] == setName;
            }));
            ASSERT_TRUE(click({ 90, 138 })); // Play the Game
        } else {
            ASSERT_TRUE(keys({ "Down", "Down", "Return" }));
            ASSERT_TRUE(waitFor("the options", dialogTitled("Game Options")));
            ASSERT_TRUE(keys(times(6, "Down") + QStringList { "Right", "Right", "Down", "Return" }));
            ASSERT_TRUE(waitFor("the set chosen", [&](const State& s) {
                return s["dialogs"].toArray().isEmpty() && s["settings"]["currentLevelName"] == setName;
            }));
            ASSERT_TRUE(keys({ "Up", "Up", "Return" }));
        }
        winDrawnLevel(way);

        ASSERT_TRUE(keys({ "ctrl+q" }));
        ASSERT_TRUE(game.waitForFinished(60000));
        EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().data();
    }
};

TEST_F(EditorWindow, ALevelIsDrawnTestedSavedAndPlayedByTheMouse)
{
    drawPlaySaveAndPlayAgain(Way::Mouse, QStringLiteral("My Levels"));
}

TEST_F(EditorWindow, ALevelIsDrawnTestedSavedAndPlayedByKeysAlone)
{
    drawPlaySaveAndPlayAgain(Way::Keys, QStringLiteral("Two Colours"));
}

} // namespace
