#pragma once

#include "platform/BitmapFont.h"
#include "platform/Surface.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The application with the frame cycle under the test's control: modal
// loops call `onPresent` where the shell would present and wait.
class TestApplication : public Application {
public:
    void presentAndWait() override
    {
        ++presented;
        if (onPresent)
            onPresent();
    }

    std::function<void()> onPresent;
    int presented { 0 };
};

// A font whose every printable glyph is a solid block `glyphWidth` wide and
// `height` tall in `ink` (the space is blank), so widths are easy to reckon:
// n characters measure n * glyphWidth + n - 1.
inline std::unique_ptr<BitmapFont> blockFont(int glyphWidth, int height, Rgb ink)
{
    constexpr int glyphs = 95;
    Surface picture(glyphs * glyphWidth, height + 1);
    picture.setColorKey(rgb(0, 0, 0));
    for (int g = 0; g < glyphs; ++g) {
        picture.setPixel(g * glyphWidth, 0, rgb(255, 0, 0));
        if (g == 0)
            continue; // the space
        picture.fillRect(QRect(g * glyphWidth, 1, glyphWidth, height), ink);
    }
    auto font = std::make_unique<BitmapFont>();
    font->create(picture);
    return font;
}

// A 240 x 320 back buffer and an application painting into it.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override { app.openWithoutDisplay(screen); }

    void frames(int count)
    {
        for (int k = 0; k < count; ++k)
            app.frame();
    }
    void press(int x, int y) { app.postPointer(PointerAction::Down, x, y); }
    void drag(int x, int y) { app.postPointer(PointerAction::Move, x, y); }
    void release(int x, int y) { app.postPointer(PointerAction::Up, x, y); }
    void tap(int x, int y)
    {
        press(x, y);
        release(x, y);
    }

    Rgb at(int x, int y) const { return screen.pixel(x, y); }
    static Rgb seen(QColor color) { return fromPixel(toPixel(rgb(color.red(), color.green(), color.blue()))); }

    Surface screen { 240, 320 };
    TestApplication app;
};
