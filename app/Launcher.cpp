#include "app/Launcher.h"

#include "app/BlankShell.h"
#include "persistence/Settings.h"
#include "platform/SystemMessageBox.h"

#include <cstdio>

int Launcher::exec()
{
    // Before anything can show a message box: a headless run must never
    // wait for a click.
    if (options.headless)
        Display::selectHeadlessDrivers();

    QString error;
    if (!options.inputPath.isEmpty() && !script.load(options.inputPath, error)) {
        std::fprintf(stderr, "kubrix: %s\n", qPrintable(error));
        return 2;
    }
    script.setFrameLimit(options.frames);

    auto shell = std::make_unique<BlankShell>(shellConfig());
    Settings& settings = Settings::shared();
    if (!settings.load()) {
        showSystemMessage(QStringLiteral("Kubrix"), QStringLiteral("Unable to find program files."));
        shell->requestQuit();
        return 1;
    }
    shell->setWindowIcon(settings.programFolder + QStringLiteral("icons/kubrix.png"));
    shell->setFrameObserver(&script);
    // A run that could not start (no display, no window) is a failure for
    // whoever started the program, even though the shell has said why.
    const bool started = shell->run() >= 0;
    return writeResults(*shell) && started ? 0 : 1;
}

AppConfig Launcher::shellConfig() const
{
    AppConfig config;
    config.display.scale = options.scale;
    config.display.fullscreen = options.fullscreen;
    config.display.headless = options.headless;
    config.pacedFrames = !options.fast;
    return config;
}

bool Launcher::writeResults(AppShell& shell) const
{
    if (!options.screenshotPath.isEmpty() && !shell.backBuffer().savePng(options.screenshotPath)) {
        std::fprintf(stderr, "kubrix: cannot write the screenshot %s\n", qPrintable(options.screenshotPath));
        return false;
    }
    return true;
}
