/*
 * Checks the command-line reader and the frame script without starting the program. The
 * LaunchOptions tests parse argument lists and compare either every resulting field, through
 * describe, or the exact error text. The FrameScript tests parse a script, then call frameStarting
 * once per frame on an InputLog, which records each input it is handed as a string, so the events
 * delivered can be compared frame by frame. The last test checks that a frame limit makes the
 * shell ask to quit.
 */
#include "app/FrameScript.h"
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every field, so a row that reads the wrong one shows which.
std::string describe(const LaunchOptions& o)
{
    // The four paths go in one arg call and fill %6 to %9 in order; each later arg fills the
    // lowest marker left, so %10 to %13 follow.
    return QStringLiteral("scale=%1 fullscreen=%2 headless=%3 frames=%4 fast=%5 screenshot=%6 input=%7 "
                          "state=%8 trace=%9 edit=%10 editPath=%11 help=%12 version=%13")
        .arg(o.scale)
        .arg(o.fullscreen)
        .arg(o.headless)
        .arg(o.frames)
        .arg(o.fast)
        .arg(o.screenshotPath, o.inputPath, o.statePath, o.tracePath)
        .arg(o.edit)
        .arg(o.editPath)
        .arg(o.help)
        .arg(o.version)
        .toStdString();
}

TEST(LaunchOptions, ReadsWhatItAccepts)
{
    // Rows use designated initializers: any field not named keeps LaunchOptions' default, so a
    // row's expected value is the default object with only the named fields changed.
    struct Row {
        const char* name;
        QStringList arguments;
        LaunchOptions expected;
    };
    // The first row parses an empty list and compares it with a default-constructed object, so
    // parse must leave every field at its default when given nothing.
    const std::vector<Row> rows {
        { "nothing: the defaults", {}, {} },
        { "every option",
          { "--scale", "3", "--fullscreen", "--headless", "--frames", "100", "--fast", "--screenshot", "out.png",
            "--input", "moves.txt", "--state-out", "state.json", "--trace", "steps", "--help", "--version" },
          { .scale = 3,
            .fullscreen = true,
            .headless = true,
            .frames = 100,
            .fast = true,
            .screenshotPath = "out.png",
            .inputPath = "moves.txt",
            .statePath = "state.json",
            .tracePath = "steps",
            .help = true,
            .version = true } },
        { "a value after =", { "--scale=16", "--frames=0" }, { .scale = 16, .frames = 0 } },
        { "the last of a repeated option", { "--scale", "2", "--scale", "1" }, { .scale = 1 } },
        { "short help", { "-h" }, { .help = true } },
        { "a file named like an option", { "--screenshot", "--fast" }, { .screenshotPath = "--fast" } },
        { "the editor on the chosen set", { "--edit" }, { .edit = true } },
        { "the editor on a file", { "--edit", "--scale", "2", "Mine.levels" },
          { .scale = 2, .edit = true, .editPath = "Mine.levels" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh object for each row keeps one row's values from leaking into the next.
        LaunchOptions options;
        QString error;
        EXPECT_TRUE(options.parse(row.arguments, error)) << error.toStdString();
        EXPECT_EQ(describe(options), describe(row.expected));
    }
}

TEST(LaunchOptions, RefusesWhatItCannotUseNamingIt)
{
    struct Row {
        const char* name;
        QStringList arguments;
        const char* error;
    };
    // Errors are compared whole; the single-dash row shows "-scale" read as a cluster of
    // one-letter options, each reported as unknown.
    const std::vector<Row> rows {
        { "no value", { "--scale" }, "Missing value after '--scale'." },
        { "scale out of range", { "--scale", "0" }, "--scale needs a whole number from 1 to 16, not '0'" },
        { "scale not a number", { "--scale", "two" }, "--scale needs a whole number from 1 to 16, not 'two'" },
        { "negative frames", { "--frames", "-1" }, "--frames needs a whole number from 0 to 100000000, not '-1'" },
        { "screenshot without a file", { "--headless", "--screenshot" }, "Missing value after '--screenshot'." },
        { "fast in a window", { "--fast" }, "--fast only goes with --headless" },
        { "unknown option", { "--windowed" }, "Unknown option 'windowed'." },
        { "single-dash long option", { "-scale", "2" }, "Unknown options: s, c, a, l, e." },
        { "value on a switch", { "--fullscreen=yes" }, "Unexpected value after '--fullscreen'." },
        { "stray argument", { "--headless", "level.txt" }, "unexpected argument 'level.txt'" },
        { "two files to edit", { "--edit", "a.levels", "b.levels" }, "unexpected argument 'b.levels'" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LaunchOptions options;
        QString error;
        // A refused list must return false and set the error, whatever fields it had set before
        // the mistake.
        EXPECT_FALSE(options.parse(row.arguments, error));
        EXPECT_EQ(error.toStdString(), row.error);
    }
}

// Records the input a script delivers; it is never run.
class InputLog : public AppShell {
public:
    // Built on a default AppConfig and never run; it only collects what the script hands it.
    InputLog() : AppShell(AppConfig()) { }
    int keyDown(int key, const KeyList&) override { return add("keyDown " + std::to_string(key)); }
    int keyUp(int key, const KeyList&) override { return add("keyUp " + std::to_string(key)); }
    int stylusDown(int x, int y) override { return add("tap " + point(x, y)); }
    int stylusUp(int x, int y) override { return add("release " + point(x, y)); }
    int stylusMove(int x, int y) override { return add("move " + point(x, y)); }
    int secondaryStylus(int x, int y, bool down) override
    {
        return add((down ? "right down " : "right up ") + point(x, y));
    }
    int textInput(int character) override { return add("text " + std::string(1, char(character))); }

    // Public so the test can clear it before each frame and read what that frame delivered.
    std::vector<std::string> entries;

private:
    int add(const std::string& entry)
    {
        entries.push_back(entry);
        // The returned value is ignored by these tests; 0 is returned for every event.
        return 0;
    }
    // Formats a point as "x,y", matching the expected strings below.
    static std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

// Events reach the shell when their own frame starts, in the order of the file within a frame: the
// two frame-12 lines arrive together, and "30 move", written after "31 release", still comes with
// frame 30.
TEST(FrameScript, DeliversEachEventBeforeItsFrameInFileOrder)
{
    FrameScript script;
    QString error;
    ASSERT_TRUE(script.parse(QStringLiteral("# a comment\n"
                                            "12 key down 4\n"
                                            "\n"
                                            "  30 tap 120 200\n"
                                            "12 key up 4\n"
                                            "31 release 120 200\n"
                                            "30 move 125 200\n"
                                            "2 key down 7\n"
                                            "33 right down 10 20\n"
                                            "34 right up 11 21\n"
                                            "35 text A b\n"
                                            "36 key down 10\n"),
                             QStringLiteral("moves.txt"), error))
        << error.toStdString();
    InputLog shell;
    std::vector<std::vector<std::string>> byFrame;
    // Frames 0 to 40 cover every event in the script; frames with no input are dropped, leaving
    // eight groups.
    for (int frame = 0; frame <= 40; ++frame) {
        shell.entries.clear();
        script.frameStarting(shell, frame);
        if (!shell.entries.empty())
            byFrame.push_back(shell.entries);
    }
    // Script key numbers reach the shell as different key codes, as the expected values show; "35
    // text A b" types each character of its text, the space included, as three calls.
    EXPECT_EQ(byFrame, (std::vector<std::vector<std::string>> {
                           { "keyDown 196" },                  // frame 2: start
                           { "keyDown 193", "keyUp 193" },     // frame 12: A
                           { "tap 120,200", "move 125,200" },  // frame 30
                           { "release 120,200" },              // frame 31
                           { "right down 10,20" },             // frame 33
                           { "right up 11,21" },               // frame 34
                           { "text A", "text  ", "text b" },   // frame 35: typed, a space and all
                           { "keyDown 199" },                  // frame 36: redo
                       }));
    // A script with no frame limit set never asks to quit.
    EXPECT_FALSE(shell.quitRequested());
}

TEST(FrameScript, TheFrameLimitQuitsBeforeThatFrame)
{
    FrameScript script;
    // With a limit of 3, frames 0 to 2 run and the quit is asked for when frame 3 starts, so
    // exactly three frames run.
    script.setFrameLimit(3);
    InputLog shell;
    script.frameStarting(shell, 2);
    EXPECT_FALSE(shell.quitRequested());
    script.frameStarting(shell, 3);
    EXPECT_TRUE(shell.quitRequested());
}

TEST(FrameScript, NamesTheLineThatIsNotAnEvent)
{
    // Each text is wrong on one line, and the error must begin with the file name and that line's
    // number; blank lines are counted, so "five" on the third line gives ":3:".
    const std::vector<std::pair<const char*, const char*>> cases {
        { "12 key down 13\n", "moves.txt:1:" },   // no key 13
        { "12 right sideways 1 2\n", "moves.txt:1:" },
        { "1 tap 3 4\n12 key sideways 4\n", "moves.txt:2:" },
        { "\n\nfive tap 1 2\n", "moves.txt:3:" },
        { "-1 tap 1 2\n", "moves.txt:1:" },
        { "4 tap 1\n", "moves.txt:1:" },
        { "4 jump 1 2\n", "moves.txt:1:" },
        { "4 tap 1 2 3\n", "moves.txt:1:" },
    };
    for (const auto& [text, where] : cases) {
        FrameScript script;
        QString error;
        // A fresh script each time, so an earlier case's parsed events cannot affect the next.
        EXPECT_FALSE(script.parse(QString::fromLatin1(text), QStringLiteral("moves.txt"), error)) << text;
        EXPECT_TRUE(error.startsWith(QLatin1String(where))) << error.toStdString();
    }
}

} // namespace
