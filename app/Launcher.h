#pragma once

#include "app/FrameScript.h"
#include "app/LaunchOptions.h"

class AppShell;
class Application;
class FrameCapture;
class StateRecorder;

// The program from start to end, in the entry's order: the application
// (which is the shell), the settings and program folder (or "Unable to find
// program files." and exit 1), the game's colours, the game widget, the run,
// and what a run was asked to leave behind (the screenshot, the state).
class Launcher {
public:
    explicit Launcher(const LaunchOptions& options) : options(options) { }

    // The process exit code: 0 after a run, 1 without program files, when
    // the run could not start or a result could not be written, 2 for a bad
    // input script.
    int exec();

private:
    AppConfig shellConfig() const;
    static void setGamePalette(Application& app);
    bool writeResults(AppShell& shell, const FrameCapture* capture, StateRecorder* recorder) const;

    LaunchOptions options;
    FrameScript script;
};
