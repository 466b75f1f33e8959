/*
 * Holds the built-in level set as C strings and hands it out as a QStringList.
 */
#include "levels/BuiltInLevels.h"

namespace {

const char* const builtInLines[] = {
    "003",
    "001-08-07-020",
    "...WW...",
    "..W..W..",
    ".W.BY.W.",
    "W..YB..W",
    ".W.GP.W.",
    "..WPGW..",
    "...WW...",
    "",
    // Two elevators, each between rows 2 and 3.
    "004-09-05-055",
    "WYW...WGW",
    "WBW...WPW",
    "WP.....YW",
    "WGM0202.W.M0602BW",
    "WWWWWWWWW",
    "",
    // Damaged platforms and a fire pit.
    "012-08-09-45",
    "WWWWWWWW",
    "BG..R.GP",
    "WWC.YCWW",
    "P...R..G",
    "BC..P.CB",
    "Y...R..G",
    "G.G.G..Y",
    "WWWFWWWW",
    "WWWWWWWW",
};

} // namespace

const QStringList& builtInLevelSet()
{
    // Built once, on the first call, by converting each string as Latin-1; later calls return that
    // same list.
    static const QStringList lines = [] {
        QStringList list;
        for (const char* line : builtInLines)
            list.append(QString::fromLatin1(line));
        return list;
    }();
    return lines;
}
