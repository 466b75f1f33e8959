#include "app/Launcher.h"
#include "app/LaunchOptions.h"

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    LaunchOptions options;
    QString error;
    if (!options.parse(arguments, error)) {
        std::fprintf(stderr, "kubrix: %s\n%s", qPrintable(error), qPrintable(LaunchOptions::usage()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(LaunchOptions::usage()), stdout);
        return 0;
    }
    return Launcher(options).exec();
}
