#pragma once

#include "platform/FrontBuffer.h"

#include <QPoint>
#include <QString>

#include <atomic>
#include <cstdint>

class Surface;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

struct DisplayOptions {
    QString title { QStringLiteral("Kubrix") };
    int scale { 0 };         // window pixels per logical pixel; 0 or more than fits: the largest that fits the desktop
    bool fullscreen { false }; // the whole screen, the picture letterboxed at an integer scale
    bool headless { false };   // SDL's dummy video driver: no window is seen
    QString iconPath;          // PNG for the window icon; none when empty or unreadable
};

// Where the back buffer appears in the window: its top-left corner and the
// integer scale. Centred, so the rest of the window is a black letterbox.
struct Viewport {
    int x { 0 };
    int y { 0 };
    int scale { 1 };

    // The largest integer scale (at least 1) that fits the output.
    static Viewport fit(int outputWidth, int outputHeight);
    // A window point in back-buffer coordinates. Points in the letterbox map
    // to the nearest edge pixel, so a drag that leaves the picture ends on
    // its border instead of being lost.
    QPoint toLogical(int x, int y) const;
};

enum class FlipResult {
    Presented, // the back buffer went to the window thread
    Unchanged, // nothing was drawn since the last flip: nothing to do
    BackBufferLost, // the renderer was reset; re-attach the back buffer
};

// The window and the 240x320 back buffer behind it.
//
// Window thread: createWindow, open, present, redraw, resetRenderer,
// deviceToLogical, raise, close, destroyWindow. Frame thread: flip, and
// attachBackBuffer when flip reports the back buffer lost. The back buffer
// belongs to the frame thread; flip hands a copy to the window thread
// through the front buffer and wakes it with an SDL event, and only the
// window thread talks to SDL's renderer.
class Display {
public:
    static constexpr int logicalWidth = 240;
    static constexpr int logicalHeight = 320;

    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    // Makes SDL use its dummy video and audio drivers; before SDL starts.
    static void selectHeadlessDrivers();
    // True when SDL's video driver `name` puts nothing on a screen ("dummy",
    // "offscreen").
    static bool isInvisibleDriver(const char* name);
    // After SDL's video started: whether its windows can be seen, or the
    // user asked for an invisible driver by SDL_VIDEODRIVER. Without a
    // display SDL falls back to its offscreen driver on its own, and a
    // window nobody sees would never be closed.
    static bool windowsCanBeSeen();

    // The window, shown, titled and sized by the options. SDL's video must
    // be initialised.
    bool createWindow(const DisplayOptions& options, std::uint32_t frameReadyEvent);
    // The renderer and the texture the frames are uploaded to.
    bool open();
    // Sizes the surface to 240x320 when it is not (new pixels black; an
    // attached buffer keeps its content) and marks it for a full present.
    bool attachBackBuffer(Surface& backBuffer);
    void close();
    void destroyWindow();

    FlipResult flip();

    // On the window thread's "frame ready" event: upload and show the frame.
    void present();
    // Shows the last uploaded frame again (expose, resize).
    void redraw();
    // The renderer lost its textures or its device: build them again and
    // have the frame thread send a whole frame.
    void resetRenderer();

    QPoint deviceToLogical(int x, int y) const;
    // Brings the window to the front where it is.
    void raise();
    // On the window thread's "moved" event: a move the window manager made
    // of its own just after a restore or a raise is taken back.
    void windowMoved();
    // Full screen: a borderless window over the whole display it is on, the
    // picture centred at the largest integer scale that fits. Off: the
    // window as it was before.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen); }
    bool isFullscreen() const { return fullscreen; }

    // The window was destroyed from outside: nothing is shown any more.
    void forgetLostWindow() { windowLost = true; }

    // The SDL window, for message boxes owned by it; null before createWindow
    // and once the window was lost.
    SDL_Window* sdlWindow() const { return windowLost ? nullptr : window; }

private:
    // The scale the window is made at: the one asked for, unless the desktop
    // is too small for it (said in one line on standard error).
    static int windowScale(const DisplayOptions& options);
    bool createTexture();
    // The window is to be at (x, y) while the window manager settles: one
    // putting its frame back round the window (or taking it away), or
    // raising it, may shift it by the frame's width, as SDL reckons a move
    // with the frame it last knew.
    void keepPlace(int x, int y);
    void updateViewport();

    SDL_Window* window { nullptr };
    SDL_Renderer* renderer { nullptr };
    SDL_Texture* texture { nullptr };
    Viewport viewport;
    bool fullscreen { false };
    bool fullscreenAtOpen { false }; // once the renderer exists: SDL may make the window anew for it
    bool windowLost { false };
    int windowedX { 0 }, windowedY { 0 }, windowedWidth { 0 }, windowedHeight { 0 }; // to go back to
    struct Place {
        int x { 0 }, y { 0 }; // where the window belongs
        int correctionsLeft { 0 };
        std::uint64_t until { 0 }; // SDL ticks: later moves are the player's own
    };
    Place place;
    double pointScale { 1.0 }; // renderer pixels per window point (high-DPI)
    std::uint32_t frameReadyEvent { 0 };

    Surface* backBuffer { nullptr };
    FrontBuffer front;
    std::atomic<bool> framePending { false };
    std::atomic<bool> backBufferLost { false };
};
