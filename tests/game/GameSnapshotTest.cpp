// The state a run leaves behind: the game's numbers, the board, the open
// question and the settings.

#include "game/GameSnapshot.h"
#include "tests/game/GameFixture.h"
#include "toolkit/MessageBox.h"

#include <QJsonArray>

namespace {

// A snapshot taken before the display is ready reports the title screen and a null board. The
// snapshot taken inside a question then holds the screen, level, score, board cursor, the one open
// dialog and the settings.
TEST_F(GameTest, ASnapshotHoldsTheBoardTheOpenQuestionAndTheSettings)
{
    // Taken before displayReady, so no board exists yet.
    const QJsonObject before = GameSnapshot::of(*game).toJson(Settings::shared());
    EXPECT_EQ(before["screen"].toString(), "TitleScreen");
    EXPECT_TRUE(before["board"].isNull()); // not set up yet

    displayReady();
    frames(1);
    click(GameButton::Play);
    playUntilPlaying();
    tap(game->boardOrigin().x() + 70, game->boardOrigin().y() + 50);

    GameSnapshot seen;
    // onPresent runs while ask's modal loop is presenting frames, so the snapshot sees the box on
    // top. done(1) then closes the box so ask returns.
    app.onPresent = [&] {
        seen = GameSnapshot::of(*game);
        static_cast<MessageBox*>(app.modalTop())->done(1);
    };
    MessageBox::ask(QStringLiteral("Kubrix"), QStringLiteral("Save the current game ?"), -1, -1, 220, 110,
                    { QStringLiteral("Yes"), QStringLiteral("Just Quit"), QStringLiteral("Cancel") },
                    ButtonWidths::Equal, 164, -1);
    Settings::shared().currentLevelName = QStringLiteral("Extra");

    const QJsonObject state = seen.toJson(Settings::shared());
    EXPECT_EQ(state["screen"].toString(), "PlayScreen");
    EXPECT_EQ(state["levelNumber"].toInt(), 1);
    EXPECT_EQ(state["gameScore"].toInt(), 0);
    EXPECT_FALSE(state["paused"].toBool());
    const QJsonObject board = state["board"].toObject();
    EXPECT_EQ(board["state"].toString(), "Playing");
    EXPECT_EQ(board["blocksLeft"].toInt(), 8);
    EXPECT_EQ(board["limit"].toInt(), 20);
    EXPECT_EQ(board["cursor"].toObject(), (QJsonObject { { "column", 3 }, { "row", 2 }, { "carried", true } }));
    const QJsonArray dialogs = state["dialogs"].toArray();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0]["title"].toString(), "Kubrix");
    EXPECT_EQ(dialogs[0]["lines"].toArray(), QJsonArray { "Save the current game ?" });
    const QJsonObject settings = state["settings"].toObject();
    EXPECT_EQ(settings.keys(), (QStringList { "currentLevelName", "firstTime", "playMusic", "playSounds",
                                              "progressSaving", "theme", "timeLimit", "timeoutValue" }));
    EXPECT_EQ(settings["currentLevelName"].toString(), "Extra");
}

} // namespace
