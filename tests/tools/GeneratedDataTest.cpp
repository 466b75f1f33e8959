// The generators are deterministic, and data/ holds exactly what they make
// (so a change to a generator without scripts/generate-assets shows here).

#include "tools/assetgen/DataTree.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(GeneratedData, IsDeterministicAndMatchesTheCommittedTree)
{
    const std::vector<GeneratedFile> first = generateDataTree();
    const std::vector<GeneratedFile> second = generateDataTree();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].path.toStdString());
        EXPECT_EQ(first[i].path, second[i].path);
        EXPECT_TRUE(first[i].bytes == second[i].bytes) << "two runs differ";
        QFile committed(QStringLiteral(KUBRIX_DATA_DIR "/") + first[i].path);
        ASSERT_TRUE(committed.open(QIODevice::ReadOnly)) << "missing; run scripts/generate-assets";
        EXPECT_TRUE(committed.readAll() == first[i].bytes) << "out of date; run scripts/generate-assets";
    }
}
