#pragma once

#include <QImage>

// The desktop launcher icon: four blocks, one picked up, on a transparent
// square of `size` pixels (48, 128 and 256 are used).
QImage launcherIcon(int size);
