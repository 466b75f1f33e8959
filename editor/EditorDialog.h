#pragma once

#include "toolkit/Dialog.h"

class BitmapFont;

// The editor's dialogs: a title bar in the game's fonts, translucent over
// the level, centred on the screen.
class EditorDialog : public Dialog {
public:
    EditorDialog(const QString& title, int width, int height);

protected:
    // The font of the dialog's lines and focused buttons; null without a theme.
    const BitmapFont* whiteText() const { return white; }

private:
    const BitmapFont* white { nullptr };
};
