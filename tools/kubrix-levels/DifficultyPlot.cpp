/*
 * Renders a per-level difficulty chart as a PNG. Each level is a bar whose height is the log10 of
 * the positions searched, over six decades, and whose colour shows how much of the limit was kept;
 * unsolved levels are grey. Both fonts are loaded from the common folder before drawing starts,
 * and a failure there returns false before anything is drawn. Grid, labels, bars and legend are
 * drawn onto a black surface, which is then converted to an image and saved.
 */
#include "tools/kubrix-levels/DifficultyPlot.h"

#include "platform/BitmapFont.h"
#include "platform/Color.h"
#include "platform/Surface.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr Rgb black = rgb(0, 0, 0);
constexpr Rgb grid = rgb(40, 48, 72);
constexpr Rgb unsolved = rgb(110, 110, 110);

// Plot area inside the picture, and the decades of the log scale.
constexpr int left = 44;
constexpr int top = 28;
constexpr int plotHeight = 180;
constexpr int bottomMargin = 36;
constexpr int barWidth = 7;
constexpr int barGap = 2;
constexpr int decades = 6;  // 1 to 1,000,000 positions

bool loadFont(BitmapFont& font, const QString& path)
{
    Surface picture;
    if (!picture.load(path))
        return false;
    picture.setColorKey(black);
    return font.create(picture);
}

// Red for a level that leaves little of its limit, green for a generous one.
Rgb keptColour(int keptPercent)
{
    const int kept = std::clamp(keptPercent, 0, 100);
    // kept 0 gives rgb(230, 60, 60) and kept 100 gives rgb(30, 230, 60); kept 50 gives rgb(130,
    // 145, 60).
    return rgb(230 - kept * 2, 60 + kept * 17 / 10, 60);
}

int heightOf(qint64 nodes)
{
    const double decadesUp = std::log10(double(std::max<qint64>(nodes, 1)));
    // Counts of zero or less are treated as 1, the bottom of the scale. 1000 nodes is 3 of the 6
    // decades, so 90 pixels. Each bar is at least 1 pixel tall and at most the full plot height.
    return std::clamp(int(decadesUp / decades * plotHeight + 0.5), 1, plotHeight);
}

} // namespace

bool writeDifficultyPlot(const QList<LevelDifficulty>& levels, const QString& title, const QString& commonFolder,
                         const QString& path)
{
    BitmapFont text;
    BitmapFont small;
    if (!loadFont(text, commonFolder + QStringLiteral("normal_text_white.png"))
        || !loadFont(small, commonFolder + QStringLiteral("small_text_blue.png")))
        return false;

    // Each bar takes 9 pixels, and 16 are added on the right, so 50 levels give 44 + 450 + 16 =
    // 510. The surface below is never narrower than 320.
    const int width = left + int(levels.size()) * (barWidth + barGap) + 16;
    const int baseline = top + plotHeight;
    Surface plot(std::max(width, 320), baseline + bottomMargin);
    plot.fill(black);
    text.draw(plot, left, 6, title);

    // Decades of positions searched.
    static const char* const labels[] = { "1", "10", "100", "1k", "10k", "100k", "1M" };
    for (int d = 0; d <= decades; ++d) {
        // Grid lines are 30 pixels apart going up from the baseline, labelled 1 to 1M, with each
        // label right-aligned six pixels left of the axis.
        const int y = baseline - d * plotHeight / decades;
        plot.drawLine(left - 3, y, plot.width() - 8, y, grid);
        const QString label = QLatin1String(labels[d]);
        small.draw(plot, left - 6 - small.textWidth(label), y - small.textHeight() / 2, label);
    }

    for (qsizetype i = 0; i < levels.size(); ++i) {
        const LevelDifficulty& level = levels[i];
        const int x = left + int(i) * (barWidth + barGap);
        const int height = heightOf(level.nodes);
        // Bars grow upward from the baseline, and the +1 puts their bottom pixel on the baseline
        // row itself.
        plot.fillRect(QRect(x, baseline - height + 1, barWidth, height),
                      level.solved ? keptColour(level.keptPercent) : unsolved);
        // Only the first bar and every fifth level number are labelled, each centred under its
        // bar.
        if (level.number % 5 == 0 || i == 0) {
            const QString number = QString::number(level.number);
            small.draw(plot, x + barWidth / 2 - small.textWidth(number) / 2, baseline + 4, number);
        }
    }
    const QString legend = QStringLiteral("bars: positions searched; red to green: less to more of the limit kept");
    small.draw(plot, left, baseline + 4 + small.textHeight() + 6, legend);
    // Also false when the PNG cannot be saved.
    return plot.toImage().save(path, "PNG");
}
