#pragma once

#include <QByteArray>

// Sends a window the window manager's close request (WM_DELETE_WINDOW), as
// its title bar's close button does; false when the display cannot be
// opened. Apart from the tests because Xlib's macros clash with Qt's and
// GoogleTest's names.
bool sendCloseRequest(const QByteArray& displayName, unsigned long window);
