#include "platform/Surface.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/ListBox.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TextView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

QStringList levelNames()
{
    QStringList names;
    for (int level = 1; level <= 40; ++level)
        names << QStringLiteral("Level %1").arg(level);
    return names;
}

// A 240 x 320 screen of widgets much like the game's menus: a framed
// background, a title, a list, a combo box, a text view and six buttons.
// Nothing on it animates, so once painted it stays clean.
class WidgetScreen {
public:
    WidgetScreen()
    {
        screen.setBorderWidth(2);
        screen.setFrameStyle(FrameStyle::FlatInset);
        widgets.push_back(std::make_unique<Button>(0, QStringLiteral("Kubrix"), 4, 4, 232, 12, &screen));
        widgets.push_back(std::make_unique<ListBox>(levelNames(), 8, 22, 110, 100, &screen));
        widgets.push_back(std::make_unique<ComboBox>(QStringList { "Yes", "No" }, 1, 126, 22, 106, 16, 106, 23,
                                                     &screen, ButtonStyle::Bevel));
        widgets.push_back(std::make_unique<TextView>(
            QStringLiteral("Tap a block to pick it up, then tap beside it to move it one column at a time. "
                           "Blocks fall when nothing holds them, and two or more touching blocks of one colour "
                           "vanish together.\n\nThe score counts 32 for every block."),
            8, 130, 224, 120, &screen));
        for (int k = 0; k < 6; ++k)
            widgets.push_back(std::make_unique<Button>(k, QStringLiteral("Button %1").arg(k), 8 + (k % 3) * 76,
                                                       258 + (k / 3) * 28, 70, 22, &screen, ButtonStyle::Bevel));
    }

private:
    Widget screen { 0, 0, 240, 320 };
    std::vector<std::unique_ptr<Widget>> widgets;
};

void frameWithNothingDirty(benchmark::State& state)
{
    Surface backBuffer(240, 320);
    Application app;
    app.openWithoutDisplay(backBuffer);
    WidgetScreen screen;
    app.frame(); // the first frame paints everything
    for (auto _ : state)
        app.frame();
    benchmark::DoNotOptimize(backBuffer.scanLine(0));
}
BENCHMARK(frameWithNothingDirty);

// The same idle frame once a key was pressed: the frame pays for the keys
// only when one comes, so the two should not differ.
void frameWithNothingDirtyAfterAKey(benchmark::State& state)
{
    Surface backBuffer(240, 320);
    Application app;
    app.openWithoutDisplay(backBuffer);
    WidgetScreen screen;
    app.frame();
    app.postKey(int(HardwareKey::Down), true);
    app.postKey(int(HardwareKey::Down), false);
    app.frame(); // the key, and the repaint for the keys' look
    for (auto _ : state)
        app.frame();
    benchmark::DoNotOptimize(backBuffer.scanLine(0));
}
BENCHMARK(frameWithNothingDirtyAfterAKey);

void fullRepaint(benchmark::State& state)
{
    Surface backBuffer(240, 320);
    Application app;
    app.openWithoutDisplay(backBuffer);
    WidgetScreen screen;
    for (auto _ : state) {
        app.invalidate(app.screenRect());
        app.frame();
    }
    benchmark::DoNotOptimize(backBuffer.scanLine(0));
}
BENCHMARK(fullRepaint)->Unit(benchmark::kMicrosecond);

// Every pass of the message box's own loop (timers, input, painting) while
// its first button repaints each frame, as a pressed button does: with the
// box translucent, the screen beneath is repainted before the box is blended
// over it.
class MessageBoxFrames : public Application {
public:
    explicit MessageBoxFrames(benchmark::State& benchmarkState) : state(benchmarkState) { }

    void presentAndWait() override
    {
        auto* box = static_cast<MessageBox*>(modalTop());
        if (!state.KeepRunning()) {
            box->done(0);
            return;
        }
        box->button(0)->update();
    }

private:
    benchmark::State& state;
};

void messageBoxFrameWithOpacity(benchmark::State& state)
{
    Surface backBuffer(240, 320);
    MessageBoxFrames app(state);
    app.openWithoutDisplay(backBuffer);
    WidgetScreen screen;
    app.frame();
    MessageBox::ask(QStringLiteral("Kubrix"), QStringLiteral("Do you want to save\nthe game before leaving?"), -1, -1,
                    220, 110, { QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel") },
                    ButtonWidths::Equal, 164, -1);
    benchmark::DoNotOptimize(backBuffer.scanLine(0));
}
BENCHMARK(messageBoxFrameWithOpacity)->Unit(benchmark::kMicrosecond);

} // namespace
