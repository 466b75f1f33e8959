// The block pictures of each graphic set, told apart as players see them:
// in normal vision and in three simulated colour-blind views (deuteranopia,
// protanopia, tritanopia; Machado, Oliveira and Fernandes 2009, full
// severity, applied in linear RGB). Two pictures differ in colour by the
// CIEDE2000 distance of their mean colours (the opaque pixels, as 8-bit sRGB
// values, averaged), and in pattern by the share of pixels whose CIE
// lightness differs by at least `lightnessStep`.

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString themesDir = QStringLiteral(KUBRIX_DATA_DIR "/themes/");
const QString commonDir = QStringLiteral(KUBRIX_DATA_DIR "/common/");

enum class View { Normal, Deuteranopia, Protanopia, Tritanopia };
constexpr std::array views { View::Normal, View::Deuteranopia, View::Protanopia, View::Tritanopia };
const char* nameOf(View view)
{
    constexpr const char* names[] = { "normal", "deuteranopia", "protanopia", "tritanopia" };
    return names[int(view)];
}

// Colour apart: every two pictures at least this far apart in normal vision,
// and in a simulated view...
constexpr double normalDistance = 20.0;
constexpr double simulatedDistance = 10.0;
// ...or, where colour does not do it, this share of pixels whose lightness
// differs by lightnessStep: the pattern tells them apart.
constexpr double lightnessStep = 20.0;
constexpr double patternShare = 0.15;

using Rgb3 = std::array<double, 3>; // 0..255 sRGB
using Lab = std::array<double, 3>;

double toLinear(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double fromLinear(double c)
{
    c = std::clamp(c, 0.0, 1.0);
    return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

Rgb3 simulate(View view, const Rgb3& colour)
{
    using Matrix = std::array<std::array<double, 3>, 3>;
    static constexpr Matrix matrices[] = {
        {},
        { { { 0.367322, 0.860646, -0.227968 }, { 0.280085, 0.672501, 0.047413 }, { -0.011820, 0.042940, 0.968881 } } },
        { { { 0.152286, 1.052583, -0.204868 }, { 0.114503, 0.786281, 0.099216 }, { -0.003882, -0.048116, 1.051998 } } },
        { { { 1.255528, -0.076749, -0.178779 }, { -0.078411, 0.930809, 0.147602 }, { 0.004733, 0.691367, 0.303900 } } },
    };
    if (view == View::Normal)
        return colour;
    const Matrix& m = matrices[int(view)];
    const Rgb3 linear { toLinear(colour[0]), toLinear(colour[1]), toLinear(colour[2]) };
    Rgb3 seen {};
    for (int i = 0; i < 3; ++i)
        seen[i] = fromLinear(m[i][0] * linear[0] + m[i][1] * linear[1] + m[i][2] * linear[2]);
    return seen;
}

Lab toLab(const Rgb3& colour)
{
    const double r = toLinear(colour[0]), g = toLinear(colour[1]), b = toLinear(colour[2]);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return { 116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z)) };
}

double ciede2000(const Lab& one, const Lab& two)
{
    constexpr double pi = std::numbers::pi;
    const auto rad = [](double degrees) { return degrees * pi / 180.0; };
    const auto deg = [](double radians) { return radians * 180.0 / pi; };
    const auto [l1, a1, b1] = one;
    const auto [l2, a2, b2] = two;
    const double cBar = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25.0, 7))));
    const double a1p = (1.0 + g) * a1, a2p = (1.0 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    const auto hue = [&](double b, double ap) {
        return b == 0.0 && ap == 0.0 ? 0.0 : std::fmod(deg(std::atan2(b, ap)) + 360.0, 360.0);
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    double dhp = 0.0;
    if (c1p * c2p != 0.0) {
        dhp = h2p - h1p;
        if (dhp > 180.0)
            dhp -= 360.0;
        else if (dhp < -180.0)
            dhp += 360.0;
    }
    const double dLp = l2 - l1, dCp = c2p - c1p;
    const double dHp = 2.0 * std::sqrt(c1p * c2p) * std::sin(rad(dhp / 2.0));
    const double lBar = (l1 + l2) / 2.0, cBarP = (c1p + c2p) / 2.0;
    double hBar = h1p + h2p;
    if (c1p * c2p != 0.0) {
        hBar = (h1p + h2p) / 2.0;
        if (std::abs(h1p - h2p) > 180.0)
            hBar += h1p + h2p < 360.0 ? 180.0 : -180.0;
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hBar - 30.0)) + 0.24 * std::cos(rad(2.0 * hBar))
        + 0.32 * std::cos(rad(3.0 * hBar + 6.0)) - 0.20 * std::cos(rad(4.0 * hBar - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hBar - 275.0) / 25.0, 2));
    const double rc = 2.0 * std::sqrt(std::pow(cBarP, 7) / (std::pow(cBarP, 7) + std::pow(25.0, 7)));
    const double sl = 1.0 + 0.015 * std::pow(lBar - 50.0, 2) / std::sqrt(20.0 + std::pow(lBar - 50.0, 2));
    const double sc = 1.0 + 0.045 * cBarP, sh = 1.0 + 0.015 * cBarP * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dLp / sl, 2) + std::pow(dCp / sc, 2) + std::pow(dHp / sh, 2)
                     + rt * (dCp / sc) * (dHp / sh));
}

// One picture as a view sees it: its mean colour, and each pixel's
// lightness (-1 where it is transparent).
struct Seen {
    Lab mean {};
    std::vector<double> lightness;
};

struct Picture {
    QString name;
    std::array<Seen, views.size()> seen;
};

// How a view sees a picture (or its top-left `size` square): black is
// transparent.
Seen seenIn(const QImage& picture, View view, int size)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Seen seen;
    Rgb3 sum {};
    int opaque = 0;
    for (int y = 0; y < std::min(size, image.height()); ++y) {
        for (int x = 0; x < std::min(size, image.width()); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if ((pixel & 0xffffff) == 0) { // the colour key: transparent
                seen.lightness.push_back(-1.0);
                continue;
            }
            const Rgb3 colour = simulate(view, { double(qRed(pixel)), double(qGreen(pixel)), double(qBlue(pixel)) });
            for (int i = 0; i < 3; ++i)
                sum[i] += colour[i];
            ++opaque;
            seen.lightness.push_back(toLab(colour)[0]);
        }
    }
    seen.mean = toLab({ sum[0] / opaque, sum[1] / opaque, sum[2] / opaque });
    return seen;
}

std::vector<Picture> loadSet(const QString& set)
{
    std::vector<Picture> pictures;
    const QStringList files = QDir(themesDir).entryList({ set + QStringLiteral("_*.png") }, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QImage image(themesDir + file);
        Picture picture { file.mid(set.size() + 1).chopped(4), {} };
        for (const View view : views)
            picture.seen[std::size_t(view)] = seenIn(image, view, image.width());
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

double shareOfLightnessApart(const Seen& one, const Seen& two)
{
    int both = 0, apart = 0;
    for (std::size_t k = 0; k < one.lightness.size() && k < two.lightness.size(); ++k) {
        if (one.lightness[k] < 0 || two.lightness[k] < 0)
            continue;
        ++both;
        apart += std::abs(one.lightness[k] - two.lightness[k]) >= lightnessStep;
    }
    return both ? double(apart) / both : 0.0;
}

struct Closest {
    double distance { 1e9 };
    QString one, two;
};

// Every two pictures of the set in every view: apart in colour, or, where a
// set may lean on its patterns, in pattern. The closest pair of each view is
// printed for the record.
void checkSet(const QString& set, bool colourMustDoItInNormalVision)
{
    const std::vector<Picture> pictures = loadSet(set);
    ASSERT_GE(pictures.size(), 8u) << set.toStdString();
    for (const View view : views) {
        const double wanted = view == View::Normal ? normalDistance : simulatedDistance;
        Closest closest;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            for (std::size_t j = i + 1; j < pictures.size(); ++j) {
                const Seen& one = pictures[i].seen[std::size_t(view)];
                const Seen& two = pictures[j].seen[std::size_t(view)];
                const double distance = ciede2000(one.mean, two.mean);
                if (distance < closest.distance)
                    closest = { distance, pictures[i].name, pictures[j].name };
                if (distance >= wanted)
                    continue;
                const double share = shareOfLightnessApart(one, two);
                const bool patternMayDoIt = !(colourMustDoItInNormalVision && view == View::Normal);
                EXPECT_TRUE(patternMayDoIt && share >= patternShare)
                    << set.toStdString() << " " << nameOf(view) << ": " << pictures[i].name.toStdString() << "/"
                    << pictures[j].name.toStdString() << " " << distance << " apart in colour, "
                    << share << " of their pixels in lightness";
            }
        }
        std::printf("%-8s %-13s closest %s/%s %.1f\n", qPrintable(set), nameOf(view), qPrintable(closest.one),
                    qPrintable(closest.two), closest.distance);
    }
}

TEST(BlockPicturesTest, DistanceMatchesPublishedCiede2000Pairs)
{
    // Sharma, Wu and Dalal's test data: pairs 1, 7 and 17.
    EXPECT_NEAR(ciede2000({ 50.0, 2.6772, -79.7751 }, { 50.0, 0.0, -82.7485 }), 2.0425, 1e-4);
    EXPECT_NEAR(ciede2000({ 50.0, 0.0, 0.0 }, { 50.0, -1.0, 2.0 }), 2.3669, 1e-4);
    EXPECT_NEAR(ciede2000({ 50.0, 2.5, 0.0 }, { 73.0, 25.0, -18.0 }), 27.1492, 1e-4);
}

// Plain colours with small symbols: colour must tell them apart.
TEST(BlockPicturesTest, DefaultJewelsDifferInColour)
{
    checkSet(QStringLiteral("Default"), true);
}

// Nor is a jewel taken for what lies round it on the board: the background,
// a wall, a damaged platform (its first frame).
TEST(BlockPicturesTest, DefaultJewelsStandApartFromTheBoard)
{
    constexpr double apart = 15.0; // in normal vision
    const std::pair<const char*, QImage> surroundings[] = {
        { "background", QImage(commonDir + QStringLiteral("background.png")) },
        { "wall", QImage(commonDir + QStringLiteral("wall.png")) },
        { "damaged platform", QImage(commonDir + QStringLiteral("broken_wall_animation.png")) },
    };
    for (const auto& [name, image] : surroundings) {
        ASSERT_FALSE(image.isNull()) << name;
        const Lab around = seenIn(image, View::Normal, name == std::string("background") ? image.width() : 20).mean;
        for (const Picture& jewel : loadSet(QStringLiteral("Default"))) {
            EXPECT_GE(ciede2000(jewel.seen[0].mean, around), apart) << jewel.name.toStdString() << " and the " << name;
        }
    }
}

TEST(BlockPicturesTest, FlagsAndLettersDifferInColourOrInPattern)
{
    checkSet(QStringLiteral("Flags"), false);
    checkSet(QStringLiteral("Letters"), false);
}

} // namespace
