#pragma once

#include <QImage>

// The desktop launcher icon: four blocks, one picked up, on a transparent
// square of `size` pixels, drawn for that size (16 to 256 are used).
QImage launcherIcon(int size);

// The sizes the icon is made and installed at; 48 is also the window's.
constexpr int launcherIconSizes[] = { 16, 24, 32, 48, 64, 128, 256 };
