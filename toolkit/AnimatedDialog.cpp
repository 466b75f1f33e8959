/*
 * Slides a dialog between its own position and an off-screen spot beside a screen edge, in a fixed
 * number of equal timer steps. setTransition resolves the edges, computes the opening endpoints,
 * moves the dialog off screen and starts the timer. done() computes the closing endpoints and
 * restarts the same timer, leaving Dialog::done to animStep once the steps run out.
 * computeEndpoints and prepareSteps share the start, end, current and delta fields, and the
 * opening flag decides which direction those fields describe.
 */
#include "toolkit/AnimatedDialog.h"

#include "base/RandomGenerator.h"
#include "toolkit/Application.h"

namespace {

SlideEdge resolved(SlideEdge edge)
{
    if (edge != SlideEdge::Random)
        return edge;
    // Picks among the enum values from Top to BottomRight, which are listed consecutively, so None
    // and Random themselves are never drawn by this cast.
    return SlideEdge(RandomGenerator::shared().randomInt(int(SlideEdge::Top), int(SlideEdge::BottomRight)));
}

} // namespace

AnimatedDialog::AnimatedDialog(const QString& title, int x, int y, int width, int height, TitleBar titleBar,
                               Widget* parent)
    : Dialog(title, x, y, width, height, titleBar, parent)
{
    connect(animTimer.timeout, this, &AnimatedDialog::animStep);
}

AnimatedDialog::AnimatedDialog(int x, int y, int width, int height, Widget* parent)
    : AnimatedDialog(QString(), x, y, width, height, TitleBar::None, parent)
{
}

void AnimatedDialog::setTransition(SlideEdge in, SlideEdge out, int stepCount, int frequency)
{
    inEdge = resolved(in);
    outEdge = resolved(out);
    steps = stepCount;
    animFrequency = frequency;
    opening = true;
    // computeEndpoints reads opening, so the flag has to be set before it.
    computeEndpoints(inEdge);
    prepareSteps();
    // Without an in edge the fields are still prepared, but the dialog stays where it is and no
    // timer runs.
    if (inEdge == SlideEdge::None)
        return;
    move(int(startX), int(startY));
    animTimer.start(animFrequency);
}

void AnimatedDialog::done(int result)
{
    if (outEdge == SlideEdge::None) {
        Dialog::done(result);
        return;
    }
    // The result is kept so that animStep can hand it to Dialog::done through result() once the
    // slide is over.
    storeResult(result);
    opening = false;
    computeEndpoints(outEdge);
    prepareSteps();
    animTimer.start(animFrequency);
}

void AnimatedDialog::computeEndpoints(SlideEdge edge)
{
    // Example: a 160x120 dialog at (40, 100) on a 240x320 screen with edge Right gives offX 240
    // and offY 100, so opening runs from (240, 100) to (40, 100).
    const int x = this->x(), y = this->y();
    const int w = width(), h = height();
    const QRect screen = Application::instance()->screenRect();
    const int screenWidth = screen.width(), screenHeight = screen.height();
    int offX = x, offY = y;
    switch (edge) {
    case SlideEdge::Top: offY = -h; break;
    case SlideEdge::Bottom: offY = screenHeight; break;
    case SlideEdge::Left: offX = -w; break;
    case SlideEdge::Right: offX = screenWidth; break;
    case SlideEdge::TopLeft: offX = -w; offY = -h; break;
    case SlideEdge::BottomLeft: offX = -w; offY = screenHeight; break;
    case SlideEdge::TopRight: offX = screenWidth; offY = -h; break;
    case SlideEdge::BottomRight: offX = screenWidth; offY = screenHeight; break;
    case SlideEdge::None:
    case SlideEdge::Random:
        break;
    }
    // Opening slides from off screen to here, closing from here to off screen.
    startX = opening ? offX : x;
    startY = opening ? offY : y;
    endX = opening ? x : offX;
    endY = opening ? y : offY;
}

void AnimatedDialog::prepareSteps()
{
    // The difference is a double, so no integer truncation happens: -200 over 10 steps gives -20
    // per step. With 0 steps the deltas are 0 and stepsLeft is 0, so the first tick ends the
    // slide.
    deltaX = steps > 0 ? (endX - startX) / steps : 0.0;
    deltaY = steps > 0 ? (endY - startY) / steps : 0.0;
    currentX = startX;
    currentY = startY;
    stepsLeft = steps;
}

void AnimatedDialog::animStep()
{
    // The timer is stopped one tick after the last move, and only then does a closing dialog
    // finish.
    if (stepsLeft == 0) {
        animTimer.stop();
        if (!opening)
            Dialog::done(result());
        return;
    }
    currentX += deltaX;
    currentY += deltaY;
    // Rounded by adding a half and truncating toward zero.
    move(int(currentX + 0.5), int(currentY + 0.5));
    --stepsLeft;
}
