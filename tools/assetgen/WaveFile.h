#pragma once

#include <QByteArray>

#include <vector>

// A RIFF WAVE file: mono, 16-bit PCM. The signal is in -1 .. 1.
QByteArray waveFile(const std::vector<double>& signal, int sampleRate);
