// Every place that names the game's licence names the same one: the GNU GPL,
// version 3 or later, for the code and the generated data alike.

#include "game/GameTexts.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

const QString spdx = QStringLiteral("GPL-3.0-or-later");

// Reads a file of the source tree as UTF-8; a file that cannot be opened records a failure naming
// it and still returns, giving an empty string, so the caller's own checks fail as well.
QString sourceFile(const QString& relative)
{
    QFile file(QStringLiteral(KUBRIX_SOURCE_DIR "/") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(Licence, CopyingHoldsTheWholeGplVersion3)
{
    const QString text = sourceFile(QStringLiteral("COPYING"));
    EXPECT_TRUE(text.trimmed().startsWith(QStringLiteral("GNU GENERAL PUBLIC LICENSE\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Version 3, 29 June 2007")));
    // Checking the closing line as well as the heading catches a copy that was cut short.
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("<https://www.gnu.org/licenses/why-not-lgpl.html>.")))
        << "the text is cut short";
}

TEST(Licence, TheCopyrightFileGivesEveryFileTheGpl)
{
    const QString copyright = sourceFile(QStringLiteral("debian/copyright"));
    EXPECT_TRUE(copyright.contains(QStringLiteral("\nFiles: *\nCopyright: ")));
    QRegularExpressionMatchIterator licences
        = QRegularExpression(QStringLiteral("^License: (.*)$"), QRegularExpression::MultilineOption)
              .globalMatch(copyright);
    int named = 0;
    // Every "License:" line of any paragraph must name the identifier, so a paragraph under
    // another licence fails; named counts them as the loop goes.
    for (; licences.hasNext(); ++named)
        EXPECT_EQ(licences.next().captured(1), spdx);
    // Without this, a file with no License line at all would pass the loop untouched.
    EXPECT_GE(named, 1);
    EXPECT_TRUE(copyright.contains(QStringLiteral("/usr/share/common-licenses/GPL-3")));
}

TEST(Licence, TheListingTheReadmeAndTheCreditsNameTheSameLicence)
{
    const QString listing = sourceFile(QStringLiteral("packaging/kubrix.metainfo.xml.in"));
    EXPECT_TRUE(listing.contains(QStringLiteral("<project_license>") + spdx + QStringLiteral("</project_license>")));
    EXPECT_TRUE(listing.contains(QStringLiteral("<metadata_license>CC0-1.0</metadata_license>")));

    const QString readme = sourceFile(QStringLiteral("README.md"));
    EXPECT_TRUE(readme.contains(spdx));
    EXPECT_TRUE(readme.contains(QStringLiteral("`COPYING`")));

    EXPECT_TRUE(GameTexts::credits(Settings::userLevelsFolder()).contains(QStringLiteral("GNU General Public License, version 3 or later")));
}

} // namespace
