#pragma once

#include <QString>
#include <QStringList>

// The game's question to the player: a message box titled "Kubrix" in the
// game's fonts, centred on a screen of `width` x `height`, with one to
// three answers. Returns the index of the answer chosen, or -1 when the
// program ended first. Every screen of the game asks through it.
int askPlayer(const QString& text, const QStringList& answers, int width, int height);
