#include "tools/assetgen/Icon.h"

#include "tools/assetgen/Pictures.h"

#include <algorithm>

QImage launcherIcon(int size)
{
    // Two by two blocks at their own 20x20 pixels in a 44x44 design, enlarged
    // by whole pixels so nothing blurs; the 2-pixel margin may be cut.
    constexpr int design = 44;
    QImage small(design, design, QImage::Format_ARGB32);
    small.fill(Qt::transparent);
    const int blocks[4] = { 0, 3, 1, 2 };
    for (int i = 0; i < 4; ++i) {
        QImage block = defaultBlock(blocks[i]);
        const int ox = 2 + i % 2 * 20, oy = 2 + i / 2 * 20;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                QColor c = block.pixel(x, y);
                if (c == Qt::black)
                    continue;
                if (i == 1)
                    c = c.lighter(160);
                small.setPixel(ox + x, oy + y, c.rgba());
            }
        }
    }
    // Cursor brackets around the lifted block (top right).
    const int g = 22, m = 2;
    for (int i = 0; i < 5; ++i) {
        for (const QPoint& p : { QPoint(g + i, m), QPoint(g, m + i), QPoint(g + 15 + i, m), QPoint(g + 19, m + i),
                                 QPoint(g, m + 15 + i), QPoint(g + i, m + 19), QPoint(g + 15 + i, m + 19),
                                 QPoint(g + 19, m + 15 + i) })
            small.setPixel(p, qRgba(255, 255, 255, 255));
    }
    const int scale = std::max(1, (size + 4) / design);
    const int drawn = design * scale;
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const int offset = (size - drawn) / 2;
    for (int y = 0; y < drawn; ++y) {
        for (int x = 0; x < drawn; ++x) {
            const int tx = offset + x, ty = offset + y;
            if (icon.rect().contains(tx, ty))
                icon.setPixel(tx, ty, small.pixel(x / scale, y / scale));
        }
    }
    return icon;
}
