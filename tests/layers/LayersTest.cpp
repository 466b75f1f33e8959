/*
 * Tests the layer checks against the real architecture document and source tree, against a small
 * tree written to a temporary folder whose violations are known, and with broken or circular
 * tables given to parse.
 */
#include "tests/layers/LayerTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The real tree; the document and every table folder are read under it.
const QString sourceRoot = QStringLiteral(KUBRIX_SOURCE_DIR);

QString readText(const QString& path)
{
    QFile file(path);
    // An unreadable file gives empty text, which parse refuses as having no table.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString& path, const QString& text)
{
    // The test tree's folders do not exist yet, so parents are made before each write.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

TEST(LayersTest, TheSourceTreeKeepsTheLayersOfTheArchitectureDocument)
{
    LayerTable table;
    QString error;
    ASSERT_TRUE(table.parse(readText(sourceRoot + QStringLiteral("/docs/architecture.md")), error))
        << "docs/architecture.md: " << error.toStdString();
    // Checked apart from parse, which accepts circular tables.
    for (const QString& folder : table.cycles())
        ADD_FAILURE() << folder.toStdString() << "/ may include itself through the layer table";
    for (const QString& folder : table.folders())
        EXPECT_TRUE(QFileInfo(sourceRoot + QLatin1Char('/') + folder).isDir()) << folder.toStdString();

    for (const IncludeViolation& violation : checkIncludes(sourceRoot, table)) {
        const std::string path = (sourceRoot + QLatin1Char('/') + violation.file).toStdString();
        // Reported at the include's own file and line, so the failure points into the source.
        ADD_FAILURE_AT(path.c_str(), violation.line) << violation.message.toStdString();
    }
    // Tests and benchmarks may include whatever they measure.
    for (const QString& file : filesInNoLayer(sourceRoot, table, { QStringLiteral("tests"), QStringLiteral("bench") }))
        ADD_FAILURE() << file.toStdString() << " lies in no folder of the layer table";
}

TEST(LayersTest, AnIncludeAgainstTheTableIsReportedWithItsFileAndLine)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Rows give low, middle→low, high→middle and tools/tool→high. The second table, after a blank
    // line, is not read; it would give low a second row.
    const QString table = QStringLiteral("# Tree\n\n## Layers\n\n"
                                         "| folder | may include | holds |\n|---|---|---|\n"
                                         "| `low/` | | |\n"
                                         "| `middle/` | `low/` | |\n"
                                         "| `high/` | `middle/` | |\n"
                                         "| `tools/tool/` | `high/` | |\n\n"
                                         "| other | table |\n|---|---|\n| `low/` | `high/` |\n");
    const struct {
        const char* path;
        const char* text;
    } files[] = {
        { "low/A.h", "#pragma once\n#include \"low/B.h\"\n#include \"middle/M.h\"\n" },
        { "high/H.cpp", "#include \"low/A.h\"\n  #  include \"Local.h\"\n#include <vector>\n" },
        { "tools/tool/T.cpp", "#include \"high/H.h\"\n#include \"tools/tool/T.h\"\n" },
        { "tools/CMakeLists.txt", "" },
        { "tools/other/O.cpp", "" },
        { "tests/CMakeLists.txt", "" },
        { "tests/X.cpp", "#include \"high/H.h\"\n" },
    };
    for (const auto& file : files)
        ASSERT_TRUE(writeText(root.filePath(QLatin1String(file.path)), QLatin1String(file.text)));

    LayerTable layers;
    QString error;
    ASSERT_TRUE(layers.parse(table, error)) << error.toStdString();
    // Keys come back sorted, trailing slashes dropped.
    EXPECT_EQ(layers.folders(), QStringList({ "high", "low", "middle", "tools/tool" }));

    const QList<IncludeViolation> violations = checkIncludes(root.path(), layers);
    // Ordered by folder key, so high/ comes before low/.
    ASSERT_EQ(violations.size(), 2);
    EXPECT_EQ(violations[0].file, QStringLiteral("high/H.cpp"));
    EXPECT_EQ(violations[0].line, 2);
    EXPECT_TRUE(violations[0].message.contains(QStringLiteral("\"Local.h\""))) << violations[0].message.toStdString();
    EXPECT_EQ(violations[1].file, QStringLiteral("low/A.h"));
    EXPECT_EQ(violations[1].line, 3);
    EXPECT_EQ(violations[1].message, QStringLiteral("low/ may not include middle/ (\"middle/M.h\")"));

    EXPECT_EQ(filesInNoLayer(root.path(), layers, { QStringLiteral("tests") }),
              QStringList { QStringLiteral("tools/other/O.cpp") });
}

TEST(LayersTest, ATableThatIsNoLayeringIsRefused)
{
    // Heading, header and separator shared by the cases that have a table.
    const QString head = QStringLiteral("## Layers\n\n| folder | may include |\n|---|---|\n");
    const struct {
        const char* name;
        QString markdown;
        bool parses;
        QStringList cycles;
    } cases[] = {
        { "no heading", QStringLiteral("| folder | may include |\n|---|---|\n| `a/` | |\n"), false, {} },
        { "a name without a row", head + QStringLiteral("| `a/` | `b/` |\n"), false, {} },
        { "two rows for a folder", head + QStringLiteral("| `a/` | |\n| `a/` | |\n"), false, {} },
        { "a row without a folder", head + QStringLiteral("| a | |\n"), false, {} },
        { "a folder that includes itself", head + QStringLiteral("| `a/` | `a/` |\n"), true, { "a" } },
        { "a cycle of three",
          head + QStringLiteral("| `a/` | `b/` |\n| `b/` | `c/` |\n| `c/` | `a/` |\n| `d/` | `a/` |\n"), true,
          { "a", "b", "c" } },
    };
    // An unquoted "a" names no folder. A folder naming itself still parses and is listed by
    // cycles. In the cycle of three, d only leads into the cycle and is not listed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayerTable table;
        QString error;
        EXPECT_EQ(table.parse(c.markdown, error), c.parses);
        // An error is set exactly when parse fails.
        EXPECT_EQ(error.isEmpty(), c.parses);
        EXPECT_EQ(table.cycles(), c.cycles);
    }
}

} // namespace
