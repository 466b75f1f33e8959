#pragma once

#include <QStringList>

// The level set compiled into the game, one text line per entry: the count,
// then each level's header, rows and an empty separator (none after the
// last). Loaded with loadBuiltInLevel().
const QStringList& builtInLevelSet();
