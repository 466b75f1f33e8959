#pragma once

#include "toolkit/Dialog.h"
#include "toolkit/Timer.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

// The small modal dialog shown when a level is completed: a message over
// three bursts of sparks (red, green and blue tinted) that fly apart, trail
// streaks and fall. It closes itself after 80 ticks of its 50-per-second
// timer with the result 1.
//
// Sparks are fixed-point numbers with 15 fractional bits (32768 = 1 pixel,
// velocities in pixels per tick) in the dialog's own coordinates, so a frame
// costs integer additions only.
class CelebrationDialog : public Dialog {
public:
    static constexpr int burstCount = 3;
    static constexpr int sparksPerBurst = 38;
    static constexpr int sparkCount = burstCount * sparksPerBurst;
    static constexpr int closingTicks = 80;
    static constexpr int one = 32768; // a pixel in fixed point
    static constexpr int gravity = 3276; // about 0.1 pixel per tick per tick

    struct Sparks {
        std::array<std::int32_t, sparkCount> x {};
        std::array<std::int32_t, sparkCount> y {};
        std::array<std::int32_t, sparkCount> vx {};
        std::array<std::int32_t, sparkCount> vy {};
    };

    CelebrationDialog(const QString& title, const QString& message, int x, int y, int width, int height,
                      TitleBar titleBar, Widget* parent = nullptr);

    // Centres the dialog on the screen, restarts the countdown and the burst
    // lives, and runs the modal loop; returns its result (1 when the
    // countdown ran out).
    virtual int showMessage(const QString& text, Backdrop backdrop);
    // Slot of the timer: one tick of the countdown.
    virtual void countdownTick();

    // The pen of burst b (0 red, 1 green, 2 blue tinted) with `life` ticks
    // left: the other two components are 3 * life, modulo 256.
    static QColor burstColor(int burst, int life);
    // The nearest whole pixel of a fixed-point coordinate.
    static int pixel(std::int32_t v) { return (v + one / 2) >> 15; }

    QString message() const { return text; }
    int countdown() const { return ticksLeft; }
    bool burstActive(int burst) const { return active[std::size_t(burst)]; }
    int burstLife(int burst) const { return life[std::size_t(burst)]; }
    const Sparks& sparks() const { return spark; }

protected:
    void polish() override;
    void paintEvent(Painter& painter) override;

private:
    void launch(int burst);
    void paintBurst(Painter& painter, int burst);

    int ticksLeft { 0 };
    std::array<bool, burstCount> active {};
    std::array<int, burstCount> life {};
    Sparks spark;
    Timer timer;
    QString text;
};
