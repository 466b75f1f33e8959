#include "engine/Board.h"
#include "engine/DemoPlayback.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"
#include "persistence/DemoFile.h"

#include "tests/engine/LevelFixture.h"

namespace {

// Number, width, height and limit of every level the game ships, in order.
const QStringList shippedHeaders {
    "001-08-07-020", "002-06-06-025", "003-05-06-025", "004-09-05-055", "005-08-08-075", "006-09-10-85",
    "007-09-09-80",  "008-08-07-70",  "009-10-09-75",  "010-09-09-85",  "011-10-08-27",  "012-08-09-45",
    "013-11-10-40",  "014-09-08-12",  "015-11-11-100", "016-07-08-075", "017-07-10-075", "018-11-11-085",
    "019-11-11-105", "020-11-11-105", "021-10-10-125", "022-06-06-030", "023-11-11-075", "024-10-11-165",
    "025-10-09-045", "026-10-11-045", "027-09-09-065", "028-11-08-065", "029-10-10-075", "030-11-11-085",
    "031-11-11-085", "032-11-11-100", "033-08-07-033", "034-10-08-040", "035-11-11-100", "036-11-09-050",
    "037-11-11-045", "038-11-11-095", "039-07-07-055", "040-11-08-090", "041-11-10-045", "042-10-08-040",
    "043-11-11-070", "044-11-09-065", "045-11-11-095", "046-07-10-097", "047-11-11-095", "048-11-11-075",
    "049-07-08-045", "050-10-10-015",
};

const QString demoFolder = QStringLiteral(KUBRIX_SOURCE_DIR "/data/demos/");

// The headers of the set in array order, checking the layout around them:
// rows of the announced height, an empty separator between levels, none
// after the last.
QStringList headersOf(const QStringList& lines)
{
    QStringList headers;
    qsizetype at = 1;
    while (at < lines.size()) {
        LevelHeader header;
        if (!parseHeader(lines[at], header)) {
            ADD_FAILURE() << "line " << at << " is no header: " << lines[at].toStdString();
            break;
        }
        headers.append(lines[at]);
        at += 1 + header.height;
        if (at < lines.size()) {
            EXPECT_TRUE(lines[at].isEmpty()) << "after level " << header.number;
            ++at;
        }
    }
    EXPECT_FALSE(lines.last().isEmpty());
    return headers;
}

TEST(BuiltInLevelSetTest, HoldsTheFiftyShippedLevelsInOrder)
{
    const QStringList& lines = builtInLevelSet();
    EXPECT_EQ(lines.size(), 562);
    EXPECT_EQ(lines.first(), QStringLiteral("050"));
    EXPECT_EQ(headersOf(lines), shippedHeaders);
}

TEST(BuiltInLevelSetTest, EveryLevelLoadsUnderItsHeaderAndTheCountMatches)
{
    const QStringList& lines = builtInLevelSet();
    const QStringList headers = headersOf(lines);
    EXPECT_EQ(lines.first().toInt(), headers.size());
    for (const QString& text : headers) {
        SCOPED_TRACE(text.toStdString());
        LevelHeader header;
        ASSERT_TRUE(parseHeader(text, header));
        EXPECT_EQ(text, shippedHeaders.value(header.number - 1));
        Board board;
        EXPECT_TRUE(loadBuiltInLevel(board, lines, header.number)) << header.number;
        EXPECT_EQ(board.width, header.width);
        EXPECT_GT(board.blocksLeft, 0);
    }
    Board board;
    for (int number : { 0, 51 })
        EXPECT_FALSE(loadBuiltInLevel(board, lines, number)) << number;
}

// The demonstration screen plays each level from its file; a board carried
// over from an earlier level may lose its first time unit at once, so that
// is how it is played here. A good player keeps a quarter of the limit.
TEST(LevelDemonstrationTest, EveryShippedDemonstrationClearsItsLevelInTime)
{
    const QStringList& lines = builtInLevelSet();
    for (const QString& text : headersOf(lines)) {
        SCOPED_TRACE(text.toStdString());
        LevelHeader header;
        ASSERT_TRUE(parseHeader(text, header));
        const QString path = demoFolder + QStringLiteral("Level_%1.demo").arg(header.number, 2, 10, QLatin1Char('0'));
        Demonstration demo;
        ASSERT_TRUE(readDemonstration(path, demo)) << path.toStdString();
        EXPECT_EQ(demo.levelNumber, header.number);
        ASSERT_FALSE(demo.moves.isEmpty()) << header.number;

        Board board;
        ASSERT_TRUE(loadBuiltInLevel(board, lines, header.number));
        board.tickCounter = 0;
        board.setState(BoardState::Playing);
        DemoPlayback playback(demo.moves);
        while (board.state != BoardState::Over && board.stepCounter < demo.moves.last().step + 2000)
            playback.tickAndDraw(board);
        EXPECT_TRUE(board.completed) << "level " << header.number;
        EXPECT_GE(board.limit * 4, header.limit) << "level " << header.number << ": a quarter of the limit is left";
    }
}

} // namespace
