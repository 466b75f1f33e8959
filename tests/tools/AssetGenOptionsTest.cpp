/*
 * Checks AssetGenOptions::parse on argument lists. It returns whether a list was accepted, writes
 * an error text when it was not, and fills dataDir, previewDir, check and help. Options may come
 * before or after the one folder argument, and --preview takes the argument after it as its value.
 */
#include "tools/assetgen/AssetGenOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AssetGenOptions, ArgumentListsAndWhatTheyGive)
{
    struct Row {
        const char* name;
        QStringList arguments;
        const char* error; // empty when accepted
        const char* dataDir;
        const char* previewDir;
        bool check;
    };
    const std::vector<Row> rows {
        { "the folder alone", { "data" }, "", "data", "", false },
        { "options before the folder", { "--preview", "shots", "--check", "data" }, "", "data", "shots", true },
        { "options after the folder", { "data", "--check" }, "", "data", "", true },
        { "no folder", { "--check" }, "no DATA_DIR given", "", "", true },
        { "two folders", { "data", "more" }, "unexpected argument 'more' after DATA_DIR", "", "", false },
        { "preview without a folder", { "data", "--preview" }, "Missing value after '--preview'.", "", "", false },
        { "unknown option", { "data", "--force" }, "Unknown option 'force'.", "", "", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AssetGenOptions options;
        QString error;
        // An empty error text marks a row as accepted, so !*row.error is the return value the row
        // expects.
        EXPECT_EQ(options.parse(row.arguments, error), !*row.error);
        EXPECT_EQ(error.toStdString(), row.error);
        // The field values are compared only for accepted rows; for rejected rows the table's
        // values go unchecked.
        if (error.isEmpty()) {
            EXPECT_EQ(options.dataDir.toStdString(), row.dataDir);
            EXPECT_EQ(options.previewDir.toStdString(), row.previewDir);
            EXPECT_EQ(options.check, row.check);
        }
    }
}

TEST(AssetGenOptions, HelpNeedsNoFolder)
{
    AssetGenOptions options;
    QString error;
    // -h is accepted without the folder argument that every other accepted list needs.
    EXPECT_TRUE(options.parse({ "-h" }, error)) << error.toStdString();
    EXPECT_TRUE(options.help);
}

} // namespace
