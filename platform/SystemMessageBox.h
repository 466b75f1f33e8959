#pragma once

#include <QString>

class Display;

enum class MessageIcon { None, Error };

// A blocking message box with an OK button, owned by the display's window
// when one is given. Without a display to show it on (no X11 or Wayland
// session, or SDL's dummy driver) the message goes to standard error as
// "caption: text", so headless runs never wait for a click.
void showSystemMessage(const QString& caption, const QString& text, MessageIcon icon = MessageIcon::None,
                       const Display* owner = nullptr);
