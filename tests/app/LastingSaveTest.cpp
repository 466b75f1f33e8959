// The lasting promise: whichever way a game in play ends (the window closed
// or Ctrl+Q, which reach the game as one close request; SIGTERM; SIGINT;
// Abort and Yes) and whichever way the disk refuses (full, read-only, the
// saved-games folder gone, a sync slower than a signal's grace), the level
// is either saved and readable or the player is told, and no earlier save
// changes. The disk refuses through a preloaded double of the C library's
// file calls (DiskFaults.cpp): no root, no file system of its own.

#include "tests/app/KubrixRun.h"

#include "engine/Board.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"
#include "persistence/SavedGame.h"
#include "settings/SettingsStore.h"

#include <QJsonArray>

#include <csignal>
#include <tuple>

namespace {

enum class Ending { Close, Terminate, Interrupt, Abort };
enum class Refusal { Full, ReadOnly, FolderGone, SlowSync };

const char* name(Ending ending)
{
    switch (ending) {
    case Ending::Close: return "WindowCloseOrCtrlQ";
    case Ending::Terminate: return "Sigterm";
    case Ending::Interrupt: return "Sigint";
    case Ending::Abort: return "AbortYes";
    }
    return "";
}

const char* name(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Full: return "Full";
    case Refusal::ReadOnly: return "ReadOnly";
    case Refusal::FolderGone: return "FolderGone";
    case Refusal::SlowSync: return "SlowSync";
    }
    return "";
}

// The frame the scripted endings come at: the level is in play well before,
// at the game's own pace, and the folder can be taken away meanwhile.
constexpr int endingFrame = 250;

class LastingSave : public KubrixRun, public ::testing::WithParamInterface<std::tuple<Ending, Refusal>> {
protected:
    QString savedGames() const { return path(QStringLiteral("home/data/kubrix/saved_games/")); }
    QString movedAway() const { return path(QStringLiteral("home/data/kubrix/moved/")); }

    QString script(Ending ending) const
    {
        const auto at = [](int frame, const char* event) {
            return QStringLiteral("%1 %2\n").arg(frame).arg(QLatin1String(event));
        };
        // Play the Game.
        QString text = at(5, "tap 90 138") + at(6, "release 90 138");
        if (ending == Ending::Close) {
            text += at(endingFrame, "window close");
            // "Quit anyway ?": Yes.
            text += at(endingFrame + 20, "key down 4") + at(endingFrame + 21, "key up 4");
        } else if (ending == Ending::Abort) {
            // B asks "Save the current game ?": Yes; then OK to what it says.
            text += at(endingFrame, "key down 5") + at(endingFrame + 1, "key up 5");
            text += at(endingFrame + 20, "key down 4") + at(endingFrame + 21, "key up 4");
            text += at(endingFrame + 40, "key down 4") + at(endingFrame + 41, "key up 4");
        }
        return text;
    }

    void refuse(Refusal refusal)
    {
        const char* fault = refusal == Refusal::Full ? "full"
            : refusal == Refusal::ReadOnly           ? "readonly"
            : refusal == Refusal::SlowSync           ? "slowsync"
                                                     : nullptr;
        if (!fault)
            return;
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KUBRIX_DISK_FAULTS));
        environment.insert(QStringLiteral("KUBRIX_DISK_FAULT"), QLatin1String(fault));
        environment.insert(QStringLiteral("KUBRIX_DISK_FAULT_FOLDER"), savedGames().chopped(1));
        // AddressSanitizer's runtime would rather come first.
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
    }

    // Whether any state the run left shows a question or message with `line`.
    bool shown(const QString& trace, const QString& line) const
    {
        for (const QString& file : QDir(trace).entryList({ QStringLiteral("*.json") }, QDir::Files)) {
            for (const QJsonValue& dialog : readState(trace + QLatin1Char('/') + file)["dialogs"].toArray()) {
                if (dialog.toObject()["lines"].toArray().contains(QJsonValue(line)))
                    return true;
            }
        }
        return false;
    }
    bool inPlay(const QString& trace) const
    {
        const QStringList files = QDir(trace).entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
        return !files.isEmpty()
            && readState(trace + QLatin1Char('/') + files.last())["board"].toObject()["state"].toString() == "Playing";
    }

    // The saves of `folder` other than the earlier one that load.
    int readableNewSaves(const QString& folder) const
    {
        int readable = 0;
        for (const QString& file : QDir(folder).entryList({ QStringLiteral("*.puzzle") }, QDir::Files)) {
            Board board;
            if (file != QStringLiteral("1.puzzle")
                && loadSavedGame(board, folder + file, nullptr, builtInLevelSet(), QStringList { folder }))
                ++readable;
        }
        return readable;
    }
};

TEST_P(LastingSave, TheLevelIsSavedOrThePlayerIsToldAndNoEarlierSaveChanges)
{
    const auto [ending, refusal] = GetParam();
    SettingsStore(path(QStringLiteral("home/config/kubrix/kubrix.ini"))).writeInt(QStringLiteral("firstTime"), 0);
    Board earlier;
    ASSERT_TRUE(loadBuiltInLevel(earlier, builtInLevelSet(), 2));
    ASSERT_TRUE(QDir().mkpath(savedGames()));
    ASSERT_TRUE(saveGame(earlier, savedGames() + QStringLiteral("1.puzzle"), 64, QString()));
    QFile earlierFile(savedGames() + QStringLiteral("1.puzzle"));
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    const QByteArray earlierBytes = earlierFile.readAll();
    earlierFile.close();

    QFile input(path(QStringLiteral("script.txt")));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write(script(ending).toLatin1());
    input.close();
    refuse(refusal);
    const QString trace = path(QStringLiteral("trace"));
    QProcess game;
    start(game, QStringLiteral(KUBRIX_EXECUTABLE),
          { "--headless", "--frames", QString::number(endingFrame + 3000), "--input", input.fileName(), "--trace",
            trace });
    ASSERT_TRUE(eventually([&] { return inPlay(trace); }, 30000)) << game.readAllStandardError().data();
    if (refusal == Refusal::FolderGone) {
        ASSERT_TRUE(QDir().rename(savedGames(), movedAway()));
    }
    if (ending == Ending::Terminate || ending == Ending::Interrupt)
        kill(pid_t(game.processId()), ending == Ending::Terminate ? SIGTERM : SIGINT);
    if (ending == Ending::Abort) {
        // The run goes on after the save; it is over once the message is answered.
        ASSERT_TRUE(
            eventually([&] { return shown(trace, "Game saved.") || shown(trace, "Unable to save game."); }, 60000));
        kill(pid_t(game.processId()), SIGKILL);
    }
    ASSERT_TRUE(game.waitForFinished(60000));
    const QByteArray errors = game.readAllStandardError();
    if (ending != Ending::Abort) {
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << errors.data();
        EXPECT_EQ(game.exitCode(), 0) << errors.data();
    }

    const bool told = ending == Ending::Close || ending == Ending::Abort
        ? shown(trace, "Unable to save game.")
        : errors.contains("kubrix: Unable to save game.\n");
    const int saved = readableNewSaves(savedGames());
    EXPECT_NE(told, saved == 1) << "told: " << told << ", saves: " << saved << "\n" << errors.data();
    EXPECT_LE(saved, 1);
    // Nothing of a save is left half done.
    EXPECT_TRUE(QDir(savedGames()).entryList({ QStringLiteral("*.saving") }, QDir::Files).isEmpty());
    if (refusal == Refusal::Full || refusal == Refusal::ReadOnly)
        EXPECT_TRUE(told) << "the disk takes nothing";
    else
        EXPECT_EQ(saved, 1) << "the folder is made again; a slow sync is waited for";

    const QString earlierFolder = refusal == Refusal::FolderGone ? movedAway() : savedGames();
    QFile again(earlierFolder + QStringLiteral("1.puzzle"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), earlierBytes);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, LastingSave,
    ::testing::Combine(::testing::Values(Ending::Close, Ending::Terminate, Ending::Interrupt, Ending::Abort),
                       ::testing::Values(Refusal::Full, Refusal::ReadOnly, Refusal::FolderGone, Refusal::SlowSync)),
    [](const auto& info) { return std::string(name(std::get<0>(info.param))) + name(std::get<1>(info.param)); });

} // namespace
