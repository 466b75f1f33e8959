#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One file of the game's data tree, with its path relative to data/.
struct GeneratedFile {
    QString path;
    QByteArray bytes;
};

// Every generated file: common/, themes/, sounds/, icons/. Deterministic.
std::vector<GeneratedFile> generateDataTree();
