#include "app/FrameCapture.h"

void FrameCapture::frameStarting(AppShell& shell, int frame)
{
    inner.frameStarting(shell, frame);
    // Frame k starts once frame k - 1 has been presented; the back buffer
    // still holds it.
    if (frame == 0)
        return;
    const Surface& presented = shell.backBuffer();
    if (picture.width() != presented.width() || picture.height() != presented.height())
        picture.create(presented.width(), presented.height());
    picture.blit(0, 0, presented);
    shown = true;
}
