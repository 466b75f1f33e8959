/*
 * Turns the command-line arguments into LaunchOptions fields through QCommandLineParser, working
 * from a single option table that also produces the usage text. readCommandLine converts argv,
 * calls parse, and then prints the mistake, the usage or the version as needed. parse checks
 * numeric ranges, stray file arguments and options that need each other.
 */
#include "app/LaunchOptions.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// Every option once: the parser reads them and usage() lists them from here.
// A description's later lines are indented under its first.
QList<QCommandLineOption> optionTable()
{
    // An empty value name makes a flag that takes no value; any other value name makes the option
    // require one.
    const auto option = [](const char* name, const char* valueName, const char* description) {
        return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                                  QString::fromLatin1(valueName));
    };
    // The order here is the order of the usage listing.
    return {
        option("scale", "N", "window pixels per game pixel (1..16; default and most: the largest that fits)"),
        option("fullscreen", "", "fill the display, the picture centred at an integer scale"),
        option("headless", "", "run without a window (SDL dummy drivers; no single-instance lock)"),
        option("frames", "N", "stop after N frames"),
        option("fast", "", "with --headless: run frames back to back, without pacing"),
        option("screenshot", "FILE", "write the last frame as a 24-bit PNG at the end"),
        option("input", "FILE",
               "replay scripted input, one event a line:\n"
               "  FRAME key down|up INDEX   (0 up 1 down 2 left 3 right 4 A 5 B 6 C 7 start 8 hint\n"
               "                             9 undo 10 redo 11 next block 12 previous block)\n"
               "  FRAME tap|release|move X Y (screen point, 0..239 x 0..319)\n"
               "  FRAME right down|up X Y   (the right mouse button)\n"
               "  FRAME text CHARACTERS     (typed while a name is asked for)\n"
               "  FRAME wheel X Y STEPS     (notches, positive up)\n"
               "  FRAME window close|deactivate\n"
               "  FRAME pad attach|detach, FRAME pad down|up INDEX (a virtual controller)"),
        option("state-out", "FILE",
               "write the game's state at the end as JSON (screen, level, scores,\n"
               "board, open dialogs, saved games, settings)"),
        option("edit", "",
               "open the level editor on the level-set FILE given after the\n"
               "options (a set of the game's as a copy), or on the chosen set"),
        option("trace", "DIR",
               "write NNN.json (the state) and NNN.png (the frame) into DIR each\n"
               "time what the player sees changes (not the clock or the score)"),
        QCommandLineOption({ QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("show this text")),
        option("version", "", "show the version"),
    };
}

// The value of a numeric option, a whole number from minimum to maximum.
bool readNumber(const QCommandLineParser& parser, const QString& name, int minimum, int maximum, int& number,
                QString& error)
{
    // Called only for options that are set, so the text is what followed the option.
    const QString text = parser.value(name);
    bool ok = false;
    const int value = text.toInt(&ok);
    // Anything that is not an integer or lies outside the range fails. For example, "--scale 20"
    // gives "--scale needs a whole number from 1 to 16, not '20'", and `number` keeps its previous
    // value.
    if (!ok || value < minimum || value > maximum) {
        error = QStringLiteral("--%1 needs a whole number from %2 to %3, not '%4'")
                    .arg(name)
                    .arg(minimum)
                    .arg(maximum)
                    .arg(text);
        return false;
    }
    number = value;
    return true;
}

} // namespace

bool LaunchOptions::parse(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    parser.addOptions(optionTable());
    // The parser skips the first argument, the program's name.
    if (!parser.parse(QStringList { QString() } + arguments)) {
        // Unknown options and options missing their value are reported in the parser's own words.
        error = parser.errorText();
        return false;
    }
    // Read first, since it decides whether one file argument is allowed.
    edit = parser.isSet(QStringLiteral("edit"));
    const QStringList files = parser.positionalArguments();
    // Without --edit any file argument is an error, and with it at most one is allowed; "--edit a
    // b" is reported as "unexpected argument 'b'".
    if (files.size() > (edit ? 1 : 0)) {
        error = QStringLiteral("unexpected argument '%1'").arg(files.constLast());
        return false;
    }
    // Empty when no file was given, which means the set chosen in the options.
    editPath = files.value(0);
    // Stays at its default of 0, fit the desktop, unless given.
    if (parser.isSet(QStringLiteral("scale"))
        && !readNumber(parser, QStringLiteral("scale"), 1, 16, scale, error))
        return false;
    // Zero frames is allowed, and the upper bound is a hundred million.
    if (parser.isSet(QStringLiteral("frames"))
        && !readNumber(parser, QStringLiteral("frames"), 0, 100'000'000, frames, error))
        return false;
    fullscreen = parser.isSet(QStringLiteral("fullscreen"));
    headless = parser.isSet(QStringLiteral("headless"));
    fast = parser.isSet(QStringLiteral("fast"));
    // An option that was not given has an empty value, which the launcher reads as not asked for.
    screenshotPath = parser.value(QStringLiteral("screenshot"));
    inputPath = parser.value(QStringLiteral("input"));
    statePath = parser.value(QStringLiteral("state-out"));
    tracePath = parser.value(QStringLiteral("trace"));
    help = parser.isSet(QStringLiteral("help"));
    version = parser.isSet(QStringLiteral("version"));
    // Checked after all fields are read, so the order of the options on the line does not matter.
    if (fast && !headless) {
        error = QStringLiteral("--fast only goes with --headless");
        return false;
    }
    return true;
}

bool LaunchOptions::readCommandLine(int argc, const char* const* argv, const QString& program, int& exitCode)
{
    QStringList arguments;
    // argv[0] is skipped, and each argument is decoded in the local 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    if (!parse(arguments, error)) {
        // The mistake and the full usage go to standard error, with exit code 2.
        std::fprintf(stderr, "%s: %s\n%s", qPrintable(program), qPrintable(error), qPrintable(usage(program)));
        exitCode = 2;
        return false;
    }
    // When both are given, only the help is printed.
    if (help)
        std::fputs(qPrintable(usage(program)), stdout);
    else if (version)
        std::printf("%s %s\n", qPrintable(program), KUBRIX_VERSION);
    exitCode = 0;
    // True only when the program should go on to run.
    return !help && !version;
}

QString LaunchOptions::usage(const QString& program)
{
    // Names and value name start two columns in and are padded so that descriptions begin at
    // column 23; "  --scale N" is padded to 22 characters plus one space.
    constexpr int descriptionColumn = 23;
    QString text = QStringLiteral("Usage: %1 [options] [--edit [FILE.levels]]\n").arg(program);
    for (const QCommandLineOption& option : optionTable()) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString line = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            line += QLatin1Char(' ') + option.valueName();
        const QString indent(descriptionColumn, QLatin1Char(' '));
        // leftJustified does not truncate, so a name column longer than 22 pushes that
        // description's first line to the right. The later lines of a multi-line description are
        // indented to column 23.
        text += line.leftJustified(descriptionColumn - 1) + QLatin1Char(' ')
            + option.description().replace(QLatin1Char('\n'), QLatin1Char('\n') + indent) + QLatin1Char('\n');
    }
    return text;
}
