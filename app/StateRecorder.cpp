#include "app/StateRecorder.h"

#include "settings/Settings.h"

#include <QJsonDocument>
#include <QSaveFile>

namespace {

bool writeJson(const QString& path, const QJsonObject& json)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(json).toJson(QJsonDocument::Indented));
    return file.commit();
}

// A state without what changes as time goes by alone: the clock, the
// steps and the score counting up.
QJsonObject sceneOf(QJsonObject state)
{
    if (state[QStringLiteral("board")].isObject()) {
        QJsonObject board = state[QStringLiteral("board")].toObject();
        board.remove(QStringLiteral("limit"));
        board.remove(QStringLiteral("stepCounter"));
        board.remove(QStringLiteral("score")); // counts up a step at a time
        state[QStringLiteral("board")] = board;
    }
    return state;
}

} // namespace

void StateRecorder::frameStarting(AppShell& shell, int frame)
{
    inner.frameStarting(shell, frame);
    last = GameSnapshot::of(game);
    // Before the first frame the back buffer holds nothing the player saw.
    if (!traceFolder.isEmpty() && frame > 0)
        trace(shell);
}

void StateRecorder::trace(AppShell& shell)
{
    const QJsonObject state = last->toJson(Settings::shared());
    QJsonObject scene = sceneOf(state);
    if (traced > 0 && scene == tracedScene)
        return;
    tracedScene = std::move(scene);
    // The picture first: whoever waits for the state finds the picture there.
    const QString name = traceFolder + QStringLiteral("%1").arg(traced++, 3, 10, QLatin1Char('0'));
    shell.backBuffer().savePng(name + QStringLiteral(".png"));
    writeJson(name + QStringLiteral(".json"), state);
}

bool StateRecorder::write(const QString& path)
{
    if (!last)
        last = GameSnapshot::of(game);
    return writeJson(path, last->toJson(Settings::shared()));
}
