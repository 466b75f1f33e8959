#pragma once

#include "boardview/BoardRenderer.h"
#include "game/StatusLine.h"

#include <QPoint>
#include <QString>

class Board;
class Painter;
class Theme;

// Draws what the game widget's screens show beneath their buttons, lists
// and text views: the title menu's pictures and lines, the title picture
// of the text and pause screens, and the board with the status line.
class ScreenPainter {
public:
    ScreenPainter(Painter& painter, const Theme& theme, int width, int height);

    void titleScreen();
    // `heading`: the line above the saved-games list; empty on the other
    // text screens.
    void textScreen(const QString& heading);
    void pauseScreen();
    // The board at `origin`, all of it when `full`, else the columns it has
    // marked changed; the status line too when the board asks for it or
    // when `full`. Notes on the board what was drawn.
    void playScreen(Board& board, QPoint origin, bool full, CursorLook cursorLook, StatusLine& status,
                    const StatusLine::Values& values);

private:
    void frontTitle();

    Painter& painter;
    const Theme& theme;
    int width;
    int height;
};
