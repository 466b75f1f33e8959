/*
 * Reads the tool's command line into the option fields and supplies the matching help text. The
 * flags are stored before the positional arguments are checked, so --help succeeds even with no
 * DATA_DIR. Otherwise exactly one positional argument must remain, and it becomes dataDir.
 */
#include "tools/assetgen/AssetGenOptions.h"

#include <QCommandLineParser>

bool AssetGenOptions::parse(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    parser.addOptions({
        QCommandLineOption(QStringLiteral("preview"), QString(), QStringLiteral("DIR")),
        QCommandLineOption(QStringLiteral("check")),
        QCommandLineOption(QStringList { QStringLiteral("h"), QStringLiteral("help") }),
    });
    // The parser skips the first argument, the program's name.
    if (!parser.parse(QStringList { QString() } + arguments)) {
        // Set for an unknown option or a --preview without its DIR value; the fields stay as they
        // were.
        error = parser.errorText();
        return false;
    }
    help = parser.isSet(QStringLiteral("help"));
    check = parser.isSet(QStringLiteral("check"));
    previewDir = parser.value(QStringLiteral("preview"));
    const QStringList folders = parser.positionalArguments();
    if (help)
        return true;
    if (folders.size() != 1) {
        // With "a b" given, the reason names b, the first extra argument.
        error = folders.isEmpty() ? QStringLiteral("no DATA_DIR given")
                                  : QStringLiteral("unexpected argument '%1' after DATA_DIR").arg(folders[1]);
        return false;
    }
    dataDir = folders.constFirst();
    return true;
}

QString AssetGenOptions::usage()
{
    return QStringLiteral("Usage: kubrix-assetgen DATA_DIR [--preview DIR] [--check]\n"
                          "  writes the game's pictures, fonts, sounds and songs into DATA_DIR\n"
                          "  --preview DIR  also write contact sheets of them into DIR\n"
                          "  --check        compare with DATA_DIR instead of writing; exit 1 when a file differs\n"
                          "  -h, --help     show this text\n");
}
