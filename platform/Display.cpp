/*
 * Shows a 240x320 back buffer in an SDL window through a renderer and a streaming texture, at an
 * integer scale centred on a black letterbox. The frame thread calls flip, which copies a modified
 * back buffer into the front buffer and pushes the frame-ready event only when no earlier one is
 * still waiting; the window thread answers with present, which uploads the frame and redraws.
 * createWindow comes first, then open builds renderer and texture and only then applies full
 * screen. resetRenderer rebuilds both and sets backBufferLost, which flip reports until
 * attachBackBuffer clears it.
 */
#include "platform/Display.h"

#include "platform/Surface.h"

#include <QImage>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Room left for the window's title bar and frame when the scale is chosen
// to fit the desktop; SDL cannot tell the size of the frame before the
// window is shown.
constexpr int decorationAllowance = 48;

// Rounds toward negative infinity where C++ division truncates toward zero; b must be positive.
// Example: floorDivide(-1, 3) = -((1 + 3 - 1) / 3) = -1, where -1 / 3 gives 0.
int floorDivide(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The largest integer scale at which the picture fits display 0's usable area, less
// decorationAllowance in height; 1 when SDL cannot report the area or it is too small. Example:
// 1920x1040 gives byWidth 8 and byHeight (1040 - 48) / 320 = 3, so 3.
int defaultScale()
{
    SDL_Rect usable {};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1;
    const int byWidth = usable.w / Display::logicalWidth;
    const int byHeight = (usable.h - decorationAllowance) / Display::logicalHeight;
    return std::max(1, std::min(byWidth, byHeight));
}

void setIcon(SDL_Window* window, const QString& path)
{
    QImage icon;
    if (path.isEmpty() || !icon.load(path))
        return;
    icon = icon.convertToFormat(QImage::Format_RGBA8888);
    // The surface borrows icon's pixels without copying them, so it is freed while icon is still
    // alive.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.bits(), icon.width(), icon.height(), 32,
                                                              int(icon.bytesPerLine()), SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

} // namespace

Viewport Viewport::fit(int outputWidth, int outputHeight)
{
    Viewport fitted;
    // Example: a 1000x1000 output gives min(4, 3) = 3, a 720x960 picture at x 140, y 20. Below
    // 240x320 the scale stays 1 and x or y goes negative, cropping the picture around its centre.
    fitted.scale = std::max(1, std::min(outputWidth / Display::logicalWidth, outputHeight / Display::logicalHeight));
    fitted.x = (outputWidth - Display::logicalWidth * fitted.scale) / 2;
    fitted.y = (outputHeight - Display::logicalHeight * fitted.scale) / 2;
    return fitted;
}

QPoint Viewport::toLogical(int px, int py) const
{
    // Example at scale 3 and x 140: window x 145 gives floor(5 / 3) = 1; window x 100 gives
    // floor(-40 / 3) = -14, clamped to 0.
    return QPoint(std::clamp(floorDivide(px - x, scale), 0, Display::logicalWidth - 1),
                  std::clamp(floorDivide(py - y, scale), 0, Display::logicalHeight - 1));
}

Display::~Display()
{
    destroyWindow();
}

void Display::selectHeadlessDrivers()
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

bool Display::isInvisibleDriver(const char* name)
{
    return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "offscreen") == 0);
}

bool Display::windowsCanBeSeen()
{
    const char* current = SDL_GetCurrentVideoDriver();
    if (!isInvisibleDriver(current))
        return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // An invisible driver counts as seen only when SDL_VIDEODRIVER or selectHeadlessDrivers named
    // it, not when SDL fell back to it.
    return asked && std::strcmp(asked, current) == 0;
}

int Display::windowScale(const DisplayOptions& options)
{
    if (options.headless)
        return 1;
    // Headless windows are always at scale 1; otherwise an asked scale above the fitting one is
    // lowered with a message, and 0 or a negative scale takes the fitting one.
    const int fitting = defaultScale();
    if (options.scale > fitting) {
        // A window larger than the desktop would show part of the game.
        std::fprintf(stderr, "%s: scale %d does not fit the desktop; using scale %d\n",
                     options.title.toLocal8Bit().constData(), options.scale, fitting);
        return fitting;
    }
    return options.scale > 0 ? options.scale : fitting;
}

bool Display::createWindow(const DisplayOptions& options, std::uint32_t readyEvent)
{
    frameReadyEvent = readyEvent;
    const int scale = windowScale(options);
    window = SDL_CreateWindow(options.title.toUtf8().constData(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              logicalWidth * scale, logicalHeight * scale, options.headless ? SDL_WINDOW_HIDDEN : 0);
    if (!window)
        return false;
    setIcon(window, options.iconPath);
    // Only recorded here; open applies it once the renderer exists, and a headless window never
    // goes full screen.
    fullscreenAtOpen = options.fullscreen && !options.headless;
    return true;
}

// SDL's full-screen modes ask the window manager for it; without one the
// window keeps its size while SDL takes it for the display's, and the
// picture is laid out for a window that is not there. A borderless window
// over the display works with and without a window manager, and the
// picture is fitted to whatever size the window really gets.
void Display::setFullscreen(bool on)
{
    // Returning on an unchanged state keeps a second switch on from overwriting the saved windowed
    // geometry with the full-screen one.
    if (!window || windowLost || on == fullscreen)
        return;
    if (on) {
        SDL_Rect bounds {};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0)
            return;
        SDL_GetWindowPosition(window, &windowedX, &windowedY);
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        // Pins the new position so that moves the window manager makes while it removes the frame
        // are taken back by windowMoved.
        keepPlace(bounds.x, bounds.y);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        SDL_SetWindowPosition(window, windowedX, windowedY);
        keepPlace(windowedX, windowedY);
    }
    fullscreen = on;
    SDL_RaiseWindow(window);
    redraw();
}

bool Display::open()
{
    if (!window)
        return false;
    // Set before the texture is made, because SDL reads this hint when it creates a texture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer || !createTexture()) {
        close();
        return false;
    }
    // exchange clears the flag, so a later open from resetRenderer does not switch to full screen
    // again.
    if (std::exchange(fullscreenAtOpen, false))
        setFullscreen(true);
    updateViewport();
    return true;
}

bool Display::createTexture()
{
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, logicalWidth,
                                logicalHeight);
    return texture != nullptr;
}

bool Display::attachBackBuffer(Surface& surface)
{
    if ((surface.width() != logicalWidth || surface.height() != logicalHeight)
        && !surface.create(logicalWidth, logicalHeight))
        return false;
    // The mark makes the next flip publish even if nothing was drawn, so a new texture gets a
    // whole frame.
    surface.markModified();
    backBuffer = &surface;
    backBufferLost = false;
    return true;
}

void Display::close()
{
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
}

void Display::destroyWindow()
{
    close();
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
}

FlipResult Display::flip()
{
    // Unchanged covers both no attached buffer and a buffer not modified since the last publish;
    // neither pushes an event.
    if (backBufferLost)
        return FlipResult::BackBufferLost;
    if (!backBuffer || !front.publish(*backBuffer))
        return FlipResult::Unchanged;
    // One wake-up per frame at most: while the window thread has not taken
    // the last frame, a newer one just replaces it in the front buffer.
    if (!framePending.exchange(true)) {
        SDL_Event ready {};
        ready.type = frameReadyEvent;
        SDL_PushEvent(&ready);
    }
    return FlipResult::Presented;
}

void Display::present()
{
    // Cleared before the read, so a flip during the upload pushes a new event instead of finding
    // the flag set and leaving its frame unshown.
    framePending = false;
    if (!texture || windowLost)
        return;
    front.read([this](const Pixel* pixels, int width, int height) {
        SDL_Rect area { 0, 0, std::min(width, logicalWidth), std::min(height, logicalHeight) };
        SDL_UpdateTexture(texture, &area, pixels, width * int(sizeof(Pixel)));
    });
    redraw();
}

void Display::redraw()
{
    if (!renderer || !texture || windowLost)
        return;
    updateViewport();
    const SDL_Rect target { viewport.x, viewport.y, logicalWidth * viewport.scale, logicalHeight * viewport.scale };
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
}

void Display::resetRenderer()
{
    if (!window)
        return;
    close();
    open();
    // Set after open so the next flip reports the loss and the frame thread reattaches, sending a
    // whole frame.
    backBufferLost = true;
}

void Display::updateViewport()
{
    int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0)
        return;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    viewport = Viewport::fit(outputWidth, outputHeight);
    // Example: an output 2000 pixels wide in a window 1000 points wide gives 2.0; a zero window
    // width gives 1.0.
    pointScale = windowWidth > 0 ? double(outputWidth) / windowWidth : 1.0;
}

QPoint Display::deviceToLogical(int x, int y) const
{
    return viewport.toLogical(int(x * pointScale), int(y * pointScale));
}

void Display::raise()
{
    if (!window || windowLost)
        return;
    // Read before the restore and raise, so keepPlace pins where the window was; in full screen no
    // place is kept.
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
    if (!fullscreen)
        keepPlace(x, y);
}

void Display::keepPlace(int x, int y)
{
    constexpr int corrections = 2;
    constexpr std::uint64_t settleMs = 2000;
    place = { x, y, corrections, SDL_GetTicks64() + settleMs };
}

void Display::windowMoved()
{
    if (!window || windowLost || place.correctionsLeft == 0)
        return;
    if (SDL_GetTicks64() > place.until) {
        place.correctionsLeft = 0;
        return;
    }
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    // A move that lands on the kept place uses up no correction.
    if (x == place.x && y == place.y)
        return;
    // Asked for again: by now SDL knows the frame the window manager put
    // round the window (or took away), and reckons the move with it.
    --place.correctionsLeft;
    SDL_SetWindowPosition(window, place.x, place.y);
}
