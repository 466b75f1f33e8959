#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>

// Small drawing helpers shared by the picture generators. Pictures are
// 32-bit RGB QImages; black (0, 0, 0) is the usual colour key.

// A blank (black) picture of that size.
QImage blankPicture(int width, int height, QColor fill = Qt::black);

// The picture as PNG bytes; the same picture always gives the same bytes.
QByteArray pngBytes(const QImage& picture);

// The colour nudged so that it survives the game's 16-bit pixels without
// turning into the black colour key.
QColor visible(QColor color);

// Linear blend: t = 0 gives a, t = 1 gives b.
QColor mix(QColor a, QColor b, double t);
QColor scaled(QColor color, double factor); // each component times factor, clamped

// Deterministic pseudo-random numbers from coordinates and a seed.
unsigned hashNoise(int x, int y, int seed);
double noise01(int x, int y, int seed); // 0 <= result < 1

void setInk(QImage& picture, int x, int y, QColor color); // clipped, never black
void fillBox(QImage& picture, const QRect& box, QColor color);

// A raised tile: a face with a light top-left edge and a dark bottom-right
// edge, `depth` pixels wide.
void bevelBox(QImage& picture, const QRect& box, QColor face, int depth);

// A filled disc of radius r centred at (cx, cy) (half-pixel centres allowed).
void fillDisc(QImage& picture, double cx, double cy, double r, QColor color);
