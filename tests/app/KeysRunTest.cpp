// Headless runs of the program driven by the eight game keys alone, once
// from the keyboard and once from a game controller (SDL's virtual one,
// plugged in after the start): the same presses give the same game.

#include "tests/app/KubrixRun.h"

#include "settings/SettingsStore.h"

#include <QJsonArray>

#include <vector>

namespace {

// Only the keys these cases press are named; each value is the number the script writes after down
// or up.
enum Key { Up = 0, Down = 1, A = 4, B = 5, Start = 7 };

struct Press {
    int frame;
    Key key;
};

struct KeysCase {
    const char* what;
    std::vector<Press> presses;
    int frames;
    const char* screen;
    const char* question; // the open question's first line; null for none
    bool paused;
};

enum class Source { Keyboard, Controller };

class KeysRun : public KubrixRun, public ::testing::WithParamInterface<Source> {
protected:
    // The base SetUp runs first, since path() needs its temporary root.
    void SetUp() override
    {
        KubrixRun::SetUp();
        SettingsStore(path(QStringLiteral("home/config/kubrix/kubrix.ini")))
            .writeInt(QStringLiteral("firstTime"), 0);
    }

    // The presses as a script, each held for two frames. The controller is
    // plugged in first and given a few frames to arrive.
    static QByteArray script(const std::vector<Press>& presses, Source source)
    {
        // Traced: the press {5, A} from the keyboard gives "5 key down 4" and "7 key up 4"; from
        // the controller, after "0 pad attach", "15 pad down 4" and "17 pad up 4".
        const bool pad = source == Source::Controller;
        const int delay = pad ? padArrival : 0;
        QByteArray text = pad ? "0 pad attach\n" : "";
        const char* device = pad ? "pad" : "key";
        for (const Press& press : presses) {
            text += QStringLiteral("%1 %2 down %3\n%4 %2 up %3\n")
                        .arg(press.frame + delay)
                        .arg(QLatin1String(device))
                        .arg(int(press.key))
                        .arg(press.frame + delay + 2)
                        .toUtf8();
        }
        return text;
    }

    // Each case rewrites the same input.txt and state.json. The frame count grows by padArrival
    // for the controller, 30 becoming 40, so both sources end the same number of frames after
    // their shifted presses.
    QJsonObject runKeys(const KeysCase& c)
    {
        const QString input = path(QStringLiteral("input.txt"));
        QFile file(input);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script(c.presses, GetParam()));
        file.close();
        const QString stateFile = path(QStringLiteral("state.json"));
        const int frames = c.frames + (GetParam() == Source::Controller ? padArrival : 0);
        QByteArray errors;
        // EXPECT rather than ASSERT, so a failed run still goes on to read the state, and
        // readState reports a missing or broken file.
        EXPECT_EQ(run(QStringLiteral(KUBRIX_EXECUTABLE),
                      { "--headless", "--frames", QString::number(frames), "--input", input, "--state-out",
                        stateFile },
                      &errors),
                  0)
            << errors.data();
        return readState(stateFile);
    }

    static constexpr int padArrival = 10; // frames
};

TEST_P(KeysRun, TheGameAnswersTheKeysOnEveryScreen)
{
    // Each case is a fresh run of the program from the start, so presses never carry over; every
    // frame count lies past the last release, the press frame plus two.
    const KeysCase cases[] = {
        { "A on a fresh title starts level 1", { { 5, A } }, 30, "PlayScreen", nullptr, false },
        { "start pauses", { { 5, A }, { 40, Start } }, 60, "PlayScreen", nullptr, true },
        { "start on the pause screen resumes", { { 5, A }, { 40, Start }, { 60, Start } }, 80, "PlayScreen", nullptr,
          false },
        { "B on play asks to leave", { { 5, A }, { 40, B } }, 60, "PlayScreen", "Save the current game ?", false },
        { "B again closes the question and play goes on", { { 5, A }, { 40, B }, { 60, B } }, 80, "PlayScreen",
          nullptr, false },
        { "one down and A on the title open the saved games", { { 5, Down }, { 10, A } }, 30, "SavedGamesScreen",
          nullptr, false },
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject state = runKeys(c);
        EXPECT_EQ(state["screen"].toString(), QLatin1String(c.screen));
        EXPECT_EQ(state["paused"].toBool(), c.paused);
        const QJsonArray dialogs = state["dialogs"].toArray();
        if (c.question) {
            // An ASSERT here leaves the whole test, so the cases after a failing one are not run.
            ASSERT_EQ(dialogs.size(), 1);
            EXPECT_EQ(dialogs[0].toObject()["lines"].toArray().first().toString(), QLatin1String(c.question));
        } else {
            EXPECT_TRUE(dialogs.isEmpty());
        }
        // Only play-screen cases are checked for a loaded level 1.
        if (QLatin1String(c.screen) == QLatin1String("PlayScreen")) {
            EXPECT_EQ(state["levelNumber"].toInt(), 1);
            EXPECT_NE(state["board"]["state"].toString(), "NoLevel");
        }
    }
}

// The name lambda gives each instance the suffix Keyboard or Controller.
INSTANTIATE_TEST_SUITE_P(Sources, KeysRun, ::testing::Values(Source::Keyboard, Source::Controller),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             return info.param == Source::Keyboard ? "Keyboard" : "Controller";
                         });

} // namespace
