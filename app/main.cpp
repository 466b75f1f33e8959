/*
 * Reads the command line, then runs the launcher unless a mistake, --help or --version ended the
 * program there.
 */
#include "app/Launcher.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv)
{
    LaunchOptions options;
    int exitCode = 0;
    if (!options.readCommandLine(argc, argv, QStringLiteral("kubrix"), exitCode))
        return exitCode;
    return Launcher(options).exec();
}
