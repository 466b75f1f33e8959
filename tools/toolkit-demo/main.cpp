// The toolkit on its own: a screen of widgets to look at and poke before
// the game exists. Takes the game's window and headless options; with
// --frames and --screenshot the picture is the last frame shown, taken
// before the run ends (so a message box still open is in it).

#include "app/FrameScript.h"
#include "app/LaunchOptions.h"
#include "toolkit/Application.h"
#include "tools/toolkit-demo/DemoScreen.h"

#include <cstdio>

namespace {

// Feeds the scripted input and ends the run after the last frame, keeping
// a picture of it.
class DemoRun : public FrameObserver {
public:
    DemoRun(FrameScript& input, int frames, const QString& screenshot)
        : script(input)
        , frameLimit(frames)
        , screenshotPath(screenshot)
    {
    }

    void frameStarting(AppShell& shell, int frame) override
    {
        if (frameLimit >= 0 && frame >= frameLimit) {
            if (!screenshotPath.isEmpty() && !saved)
                saved = shell.backBuffer().savePng(screenshotPath);
            shell.requestQuit();
            return;
        }
        script.frameStarting(shell, frame);
    }

    bool screenshotSaved() const { return saved; }

private:
    FrameScript& script;
    int frameLimit;
    QString screenshotPath;
    bool saved { false };
};

} // namespace

int main(int argc, char** argv)
{
    LaunchOptions options;
    int exitCode = 0;
    if (!options.readCommandLine(argc, argv, QStringLiteral("kubrix-toolkit-demo"), exitCode))
        return exitCode;
    FrameScript script;
    QString error;
    if (!options.inputPath.isEmpty() && !script.load(options.inputPath, error)) {
        std::fprintf(stderr, "kubrix-toolkit-demo: %s\n", qPrintable(error));
        return 2;
    }

    AppConfig config;
    config.appName = QStringLiteral("Kubrix toolkit demo");
    config.display.scale = options.scale;
    config.display.fullscreen = options.fullscreen;
    config.display.headless = options.headless;
    config.pacedFrames = !options.fast;
    Application app(config);
    DemoRun run(script, options.frames, options.screenshotPath);
    app.setFrameObserver(&run);
    new DemoScreen; // a top-level widget: the application deletes it
    app.exec();

    if (!options.screenshotPath.isEmpty() && !run.screenshotSaved()
        && !app.backBuffer().savePng(options.screenshotPath)) {
        std::fprintf(stderr, "kubrix-toolkit-demo: cannot write %s\n", qPrintable(options.screenshotPath));
        return 1;
    }
    return 0;
}
