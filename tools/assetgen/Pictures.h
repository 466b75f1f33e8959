#pragma once

#include <QImage>
#include <QString>

#include <vector>

struct Picture {
    QString name; // file name inside its folder
    QImage image;
};

// The fixed pictures of common/ other than the fonts.
std::vector<Picture> commonPictures();

// Screen positions the title pictures are drawn for: the title picture's
// height decides where the arch goes (its top is the title height + 42).
constexpr int titleHeight = 70;
constexpr int archX = 46;
constexpr int archY = titleHeight - 14 + 56;

// The block pictures of the graphic sets, named "<set>_<name>.png".
std::vector<Picture> blockSet(const QString& setName);
QStringList blockSetNames();

// Pieces shared with the previews.
// One of the "Default" pictures, at the game's 20 pixels or drawn anew at
// another size.
QImage defaultBlock(int index, int size = 20);
