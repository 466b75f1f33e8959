#include "app/Launcher.h"

#include "app/FrameCapture.h"
#include "app/StateRecorder.h"
#include "game/GameWidget.h"
#include "platform/SystemMessageBox.h"
#include "settings/Settings.h"
#include "toolkit/Application.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>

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

    auto app = std::make_unique<Application>(shellConfig());
    Settings& settings = Settings::shared();
    if (!settings.load()) {
        showSystemMessage(QStringLiteral("Kubrix"), QStringLiteral("Unable to find program files."));
        app->requestQuit();
        return 1;
    }
    if (!settings.loadNotice.isEmpty())
        std::fprintf(stderr, "kubrix: %s\n", qPrintable(settings.loadNotice));
    // Widgets copy the palette when they are made.
    setGamePalette(*app);
    // The application owns it (it is its top-level widget) and deletes it at
    // the end.
    GameWidget* game = new GameWidget(0, 0, 240, 320);
    if (options.edit)
        game->startInEditor(options.editPath.isEmpty() ? QString() : QFileInfo(options.editPath).absoluteFilePath());

    app->setWindowIcon(settings.programFolder + QStringLiteral("icons/kubrix-48.png"));
    std::unique_ptr<StateRecorder> recorder;
    if (!options.statePath.isEmpty() || !options.tracePath.isEmpty()) {
        QString traceFolder;
        if (!options.tracePath.isEmpty() && QDir().mkpath(options.tracePath))
            traceFolder = QDir(options.tracePath).absolutePath() + QLatin1Char('/');
        recorder = std::make_unique<StateRecorder>(script, *game, traceFolder);
    }
    FrameObserver* observer = recorder ? static_cast<FrameObserver*>(recorder.get()) : &script;
    std::unique_ptr<FrameCapture> capture;
    if (!options.screenshotPath.isEmpty()) {
        capture = std::make_unique<FrameCapture>(*observer);
        observer = capture.get();
    }
    app->setFrameObserver(observer);
    // A run that could not start (no display, no window) is a failure for
    // whoever started the program, even though the shell has said why; the
    // application's exec() would report 0 whatever happened.
    const bool started = app->run() >= 0;
    return writeResults(*app, capture.get(), recorder.get()) && started ? 0 : 1;
}

AppConfig Launcher::shellConfig() const
{
    AppConfig config;
    config.appId = QStringLiteral(KUBRIX_APP_ID);
    config.display.scale = options.scale;
    config.display.fullscreen = options.fullscreen;
    config.display.headless = options.headless;
    config.pacedFrames = !options.fast;
    return config;
}

void Launcher::setGamePalette(Application& app)
{
    // Light-blue text and frames on black, highlighted text in white.
    const QColor lightBlue(0, 150, 255);
    app.setPaletteColor(int(ColorRole::Background), QColor(0, 0, 0));
    app.setPaletteColor(int(ColorRole::Foreground), lightBlue);
    app.setPaletteColor(int(ColorRole::Dark), lightBlue);
    app.setPaletteColor(int(ColorRole::Light), lightBlue);
    app.setPaletteColor(int(ColorRole::HighlightedText), QColor(255, 255, 255));
    app.setPaletteColor(int(ColorRole::Highlight), lightBlue);
}

bool Launcher::writeResults(AppShell& shell, const FrameCapture* capture, StateRecorder* recorder) const
{
    bool written = true;
    // The frame last shown; the back buffer when none was.
    const Surface* picture = capture && capture->lastFrame() ? capture->lastFrame() : &shell.backBuffer();
    if (!options.screenshotPath.isEmpty() && !picture->savePng(options.screenshotPath)) {
        std::fprintf(stderr, "kubrix: cannot write the screenshot %s\n", qPrintable(options.screenshotPath));
        written = false;
    }
    if (recorder && !options.statePath.isEmpty() && !recorder->write(options.statePath)) {
        std::fprintf(stderr, "kubrix: cannot write the state %s\n", qPrintable(options.statePath));
        written = false;
    }
    return written;
}
