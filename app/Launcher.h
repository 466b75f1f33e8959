#pragma once

#include "app/FrameScript.h"
#include "app/LaunchOptions.h"

#include <memory>

class AppShell;

// The program from start to end, in the entry's order: the shell's
// configuration, the shell, the settings and program folder (or "Unable to
// find program files." and exit 1), the run, and what a run was asked to
// leave behind (the screenshot).
class Launcher {
public:
    explicit Launcher(const LaunchOptions& options) : options(options) { }

    // The process exit code: 0 after a run, 1 without program files, when
    // the run could not start or a result could not be written, 2 for a bad
    // input script.
    int exec();

private:
    AppConfig shellConfig() const;
    bool writeResults(AppShell& shell) const;

    LaunchOptions options;
    FrameScript script;
};
