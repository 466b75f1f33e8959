#include "app/LaunchOptions.h"

namespace {

// Takes the value after arguments[index]; false when there is none.
bool takeValue(const QStringList& arguments, qsizetype& index, QString& value)
{
    if (index + 1 >= arguments.size())
        return false;
    value = arguments[++index];
    return true;
}

bool takeNumber(const QStringList& arguments, qsizetype& index, int minimum, int maximum, int& number)
{
    QString text;
    bool ok = false;
    if (takeValue(arguments, index, text))
        number = text.toInt(&ok);
    return ok && number >= minimum && number <= maximum;
}

} // namespace

bool LaunchOptions::parse(const QStringList& arguments, QString& error)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        bool valid = true;
        if (option == QLatin1String("--scale"))
            valid = takeNumber(arguments, i, 1, 16, scale);
        else if (option == QLatin1String("--fullscreen"))
            fullscreen = true;
        else if (option == QLatin1String("--headless"))
            headless = true;
        else if (option == QLatin1String("--frames"))
            valid = takeNumber(arguments, i, 0, 100'000'000, frames);
        else if (option == QLatin1String("--fast"))
            fast = true;
        else if (option == QLatin1String("--screenshot"))
            valid = takeValue(arguments, i, screenshotPath);
        else if (option == QLatin1String("--input"))
            valid = takeValue(arguments, i, inputPath);
        else if (option == QLatin1String("--state-out"))
            valid = takeValue(arguments, i, statePath);
        else if (option == QLatin1String("--trace"))
            valid = takeValue(arguments, i, tracePath);
        else if (option == QLatin1String("--help") || option == QLatin1String("-h"))
            help = true;
        else {
            error = QStringLiteral("unknown option %1").arg(option);
            return false;
        }
        if (!valid) {
            error = QStringLiteral("%1 needs a valid value").arg(option);
            return false;
        }
    }
    if (fast && !headless) {
        error = QStringLiteral("--fast only goes with --headless");
        return false;
    }
    return true;
}

QString LaunchOptions::usage()
{
    return QStringLiteral(
        "Usage: kubrix [options]\n"
        "  --scale N            window pixels per game pixel (1..16; default: the largest that fits)\n"
        "  --fullscreen         fill the screen, the picture centred at an integer scale\n"
        "  --headless           run without a window (SDL dummy drivers; no single-instance lock)\n"
        "  --frames N           stop after N frames\n"
        "  --fast               with --headless: run frames back to back, without pacing\n"
        "  --screenshot FILE    write the last frame as a 24-bit PNG at the end\n"
        "  --input FILE         replay scripted input, one event a line:\n"
        "                         FRAME key down|up INDEX   (0 up 1 down 2 left 3 right 4 A 5 B 6 C 7 start 8 hint)\n"
        "                         FRAME tap|release|move X Y (screen point, 0..239 x 0..319)\n"
        "  --state-out FILE     write the game's state at the end as JSON (screen, level, scores,\n"
        "                       board, open dialogs, saved games, settings)\n"
        "  --trace DIR          write NNN.json (the state) and NNN.png (the frame) into DIR each\n"
        "                       time what the player sees changes (not the clock or the score)\n"
        "  --help               show this text\n");
}
