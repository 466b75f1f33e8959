#include "app/FrameScript.h"
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LaunchOptions, ReadsEveryOption)
{
    LaunchOptions options;
    QString error;
    ASSERT_TRUE(options.parse({ "--scale", "3", "--fullscreen", "--headless", "--frames", "100", "--fast",
                                "--screenshot", "out.png", "--input", "moves.txt", "--state-out", "state.json",
                                "--trace", "steps", "--help" },
                              error));
    EXPECT_EQ(options.scale, 3);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 100);
    EXPECT_TRUE(options.fast);
    EXPECT_EQ(options.screenshotPath, QStringLiteral("out.png"));
    EXPECT_EQ(options.inputPath, QStringLiteral("moves.txt"));
    EXPECT_EQ(options.statePath, QStringLiteral("state.json"));
    EXPECT_EQ(options.tracePath, QStringLiteral("steps"));
    EXPECT_TRUE(options.help);

    LaunchOptions none;
    ASSERT_TRUE(none.parse({}, error));
    EXPECT_EQ(none.scale, 0);
    EXPECT_EQ(none.frames, -1);
    EXPECT_FALSE(none.headless);
}

TEST(LaunchOptions, RefusesWhatItCannotUse)
{
    const std::vector<QStringList> bad {
        { "--scale" },            // no value
        { "--scale", "0" },       // out of range
        { "--scale", "two" },
        { "--frames", "-1" },
        { "--screenshot" },
        { "--trace" },
        { "--fast" },             // only with --headless
        { "--windowed" },         // unknown
        { "level.txt" },
    };
    for (const QStringList& arguments : bad) {
        LaunchOptions options;
        QString error;
        EXPECT_FALSE(options.parse(arguments, error)) << arguments.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

// Records the input a script delivers; it is never run.
class InputLog : public AppShell {
public:
    InputLog() : AppShell(AppConfig()) { }
    int keyDown(int key, const KeyList&) override { return add("keyDown " + std::to_string(key)); }
    int keyUp(int key, const KeyList&) override { return add("keyUp " + std::to_string(key)); }
    int stylusDown(int x, int y) override { return add("tap " + point(x, y)); }
    int stylusUp(int x, int y) override { return add("release " + point(x, y)); }
    int stylusMove(int x, int y) override { return add("move " + point(x, y)); }

    std::vector<std::string> entries;

private:
    int add(const std::string& entry)
    {
        entries.push_back(entry);
        return 0;
    }
    static std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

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
                                            "2 key down 7\n"),
                             QStringLiteral("moves.txt"), error))
        << error.toStdString();
    InputLog shell;
    std::vector<std::vector<std::string>> byFrame;
    for (int frame = 0; frame <= 40; ++frame) {
        shell.entries.clear();
        script.frameStarting(shell, frame);
        if (!shell.entries.empty())
            byFrame.push_back(shell.entries);
    }
    EXPECT_EQ(byFrame, (std::vector<std::vector<std::string>> {
                           { "keyDown 196" },                  // frame 2: start
                           { "keyDown 193", "keyUp 193" },     // frame 12: A
                           { "tap 120,200", "move 125,200" },  // frame 30
                           { "release 120,200" },              // frame 31
                       }));
    EXPECT_FALSE(shell.quitRequested());
}

TEST(FrameScript, TheFrameLimitQuitsBeforeThatFrame)
{
    FrameScript script;
    script.setFrameLimit(3);
    InputLog shell;
    script.frameStarting(shell, 2);
    EXPECT_FALSE(shell.quitRequested());
    script.frameStarting(shell, 3);
    EXPECT_TRUE(shell.quitRequested());
}

TEST(FrameScript, NamesTheLineThatIsNotAnEvent)
{
    const std::vector<std::pair<const char*, const char*>> cases {
        { "12 key down 9\n", "moves.txt:1:" },   // no key 9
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
        EXPECT_FALSE(script.parse(QString::fromLatin1(text), QStringLiteral("moves.txt"), error)) << text;
        EXPECT_TRUE(error.startsWith(QLatin1String(where))) << error.toStdString();
    }
}

} // namespace
