#include "tools/assetgen/Icon.h"

#include "tools/assetgen/Pictures.h"

#include <algorithm>

QImage launcherIcon(int size)
{
    // Two by two blocks drawn at the size they take, not enlarged, so the
    // lines stay sharp; at 48 pixels they are the game's own 20-pixel blocks.
    const int margin = size / 12;
    const int block = (size - 2 * margin) / 2;
    const int origin = (size - 2 * block) / 2;
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const int blocks[4] = { 0, 3, 1, 2 };
    for (int i = 0; i < 4; ++i) {
        const QImage picture = defaultBlock(blocks[i], block);
        const int ox = origin + i % 2 * block, oy = origin + i / 2 * block;
        for (int y = 0; y < block; ++y) {
            for (int x = 0; x < block; ++x) {
                QColor c = picture.pixel(x, y);
                if (c == Qt::black)
                    continue;
                if (i == 1) // picked up
                    c = c.lighter(160);
                icon.setPixel(ox + x, oy + y, c.rgba());
            }
        }
    }
    // The cursor's white corners round the picked-up block (top right).
    const int left = origin + block, top = origin, last = block - 1;
    const int arm = std::max(3, block / 4), line = std::max(1, block / 20);
    for (int a = 0; a < arm; ++a) {
        for (int t = 0; t < line; ++t) {
            for (const QPoint& p : { QPoint(a, t), QPoint(t, a), QPoint(last - a, t), QPoint(last - t, a),
                                     QPoint(a, last - t), QPoint(t, last - a), QPoint(last - a, last - t),
                                     QPoint(last - t, last - a) })
                icon.setPixel(left + p.x(), top + p.y(), qRgba(255, 255, 255, 255));
        }
    }
    return icon;
}
