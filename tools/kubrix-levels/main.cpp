/*
 * Runs kubrix-levels from the process command line and returns its exit status.
 */
#include "tools/kubrix-levels/LevelsTool.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // `mid(1)` drops the program name, as runLevelsTool expects.
    return runLevelsTool(QCoreApplication::arguments().mid(1), out, err);
}
