#include "app/StateRecorder.h"

#include "persistence/Settings.h"

#include <QJsonDocument>
#include <QSaveFile>

void StateRecorder::frameStarting(AppShell& shell, int frame)
{
    inner.frameStarting(shell, frame);
    last = GameSnapshot::of(game);
}

bool StateRecorder::write(const QString& path)
{
    if (!last)
        last = GameSnapshot::of(game);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(last->toJson(Settings::shared())).toJson(QJsonDocument::Indented));
    return file.commit();
}
