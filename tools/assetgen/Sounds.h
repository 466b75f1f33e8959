#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct SoundFile {
    QString name; // file in sounds/
    QByteArray bytes;
};

// "delete.wav", "button.wav" and the three songs.
std::vector<SoundFile> soundFiles();
