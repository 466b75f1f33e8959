#pragma once

// The game widget on a 240 x 320 back buffer the test owns, with the real
// data folder, stepped frame by frame.

#include "engine/Board.h"
#include "game/GameWidget.h"
#include "settings/Settings.h"
#include "tests/toolkit/ToolkitFixture.h"
#include "toolkit/Button.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings& settings = Settings::shared();
        settings = Settings();
        settings.programFolder = QStringLiteral(KUBRIX_DATA_DIR "/");
        // Not a first run: the welcome dialog would wait for an answer.
        settings.firstTime = false;
        // The application deletes it, with the assets it set up.
        game = new GameWidget(0, 0, 240, 320);
    }

    // What the shell does once the display exists.
    void displayReady() { app.openWithoutDisplay(screen); }

    void frames(int count)
    {
        for (int k = 0; k < count; ++k)
            app.frame();
    }
    void tap(int x, int y)
    {
        app.postPointer(PointerAction::Down, x, y);
        app.postPointer(PointerAction::Up, x, y);
        frames(1);
    }
    void click(GameButton id)
    {
        const QRect area = game->button(id)->mapRect();
        tap(area.center().x(), area.center().y());
    }
    void key(HardwareKey k)
    {
        app.postKey(int(k), true);
        app.postKey(int(k), false);
        frames(1);
    }
    // Frames until the level's intro is over.
    void playUntilPlaying()
    {
        for (int k = 0; k < 100 && game->gameBoard()->state != BoardState::Playing; ++k)
            frames(1);
        ASSERT_EQ(game->gameBoard()->state, BoardState::Playing);
    }

    Surface screen { 240, 320 };
    TestApplication app;
    GameWidget* game { nullptr };
};
