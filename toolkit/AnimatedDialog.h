#pragma once

#include "toolkit/Dialog.h"
#include "toolkit/Timer.h"

// The screen edge a dialog slides in from or out to.
enum class SlideEdge { None, Top, Bottom, Left, Right, TopLeft, BottomLeft, TopRight, BottomRight, Random };

// A dialog that slides in from a screen edge when executed and out to one
// when done, in a fixed number of timer steps.
class AnimatedDialog : public Dialog {
public:
    AnimatedDialog(const QString& title, int x, int y, int width, int height, TitleBar titleBar,
                   Widget* parent = nullptr);
    AnimatedDialog(int x, int y, int width, int height, Widget* parent = nullptr);

    // Random edges are drawn from the shared generator, each on its own.
    // Moves the dialog off screen at once and starts the opening slide,
    // which exec() then plays.
    void setTransition(SlideEdge in, SlideEdge out, int steps, int frequency);
    // With an out edge the dialog slides out first and finishes after the
    // last step.
    void done(int result) override;

    bool isOpening() const { return opening; }

protected:
    virtual void prepareSteps();
    virtual void computeEndpoints(SlideEdge edge);
    virtual void animStep();

private:
    Timer animTimer;
    int steps { 0 };
    int stepsLeft { 0 };
    SlideEdge inEdge { SlideEdge::None };
    SlideEdge outEdge { SlideEdge::None };
    bool opening { false };
    int animFrequency { 0 };
    double startX { 0 }, startY { 0 };
    double endX { 0 }, endY { 0 };
    double currentX { 0 }, currentY { 0 };
    double deltaX { 0 }, deltaY { 0 };
};
