// The game widget: set-up once the display exists, layout, the screen
// machine, the routing of buttons, taps and keys, and starting level 1.

#include "tests/game/GameFixture.h"

#include "assets/Theme.h"
#include "settings/SettingsStore.h"
#include "toolkit/EffectPlayer.h"
#include "toolkit/PulseButton.h"

namespace {

// True only when every listed button is visible; an empty list gives true.
bool shown(const GameWidget& game, std::initializer_list<GameButton> ids)
{
    for (GameButton id : ids) {
        if (!game.button(id)->isVisible())
            return false;
    }
    return true;
}

// True only when no listed button is visible; an empty list gives true.
bool hidden(const GameWidget& game, std::initializer_list<GameButton> ids)
{
    for (GameButton id : ids) {
        if (game.button(id)->isVisible())
            return false;
    }
    return true;
}

// Button groups for shown and hidden, one per screen.
constexpr std::initializer_list<GameButton> titleButtons { GameButton::Play, GameButton::Options,
                                                           GameButton::Instructions, GameButton::Credits,
                                                           GameButton::LoadSavedGames, GameButton::Quit };
constexpr std::initializer_list<GameButton> playButtons { GameButton::Abort, GameButton::Pause, GameButton::Restart };
constexpr std::initializer_list<GameButton> savedButtons { GameButton::SavedBack, GameButton::Delete,
                                                           GameButton::Load };

// Before displayReady, button clicks, key presses and pointer input must change nothing and set
// nothing up.
TEST_F(GameTest, NothingIsSetUpBeforeTheDisplayAndInputThenIsHarmless)
{
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    EXPECT_TRUE(shown(*game, titleButtons));
    app.setFocusWidget(game);
    game->buttonClicked(int(GameButton::Play));
    // Presses keys 0 to 7 by their integer values, so each hardware key reaches the unready game.
    for (int k = 0; k < 8; ++k)
        app.postKey(k, true);
    app.postPointer(PointerAction::Down, 120, 160);
    frames(3);
    EXPECT_FALSE(game->isSetUp());
    EXPECT_EQ(Theme::instance(), nullptr);
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);

    // The game is set up from here on: theme, fonts, button images and a board with no level.
    displayReady();
    ASSERT_TRUE(game->isSetUp());
    const Theme* theme = Theme::instance();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(app.defaultFont(), theme->font(ImageId::BlueText));
    EXPECT_EQ(app.defaultHighlightFont(), theme->font(ImageId::WhiteText));
    EXPECT_EQ(game->font(), theme->font(ImageId::BlueText));
    EXPECT_EQ(game->button(GameButton::Demo)->image(), theme->image(ImageId::Demo));
    EXPECT_EQ(game->gameBoard()->state, BoardState::NoLevel);
    // The board obeys the "timeLimit" setting.
    Settings::shared().timeLimit = false;
    // The setting changed after set-up still reaches the board, so the board reads it when asked
    // rather than keeping a copy.
    EXPECT_FALSE(game->gameBoard()->limitsEnabled());

    // A second relayout sets nothing up again.
    const Board* board = game->gameBoard();
    // A second relayout must keep the same board object and theme instance, not build new ones.
    game->relayout();
    EXPECT_EQ(game->gameBoard(), board);
    EXPECT_EQ(Theme::instance(), theme);
}

TEST_F(GameTest, TheLayoutPlacesTheMenuAndTheBottomRows)
{
    displayReady();
    // Expected top-left corner of each button. The menu sits down the middle, and the bottom rows
    // share y 292 with their left, middle and right slots.
    const struct {
        GameButton id;
        QPoint at;
    } places[] = {
        { GameButton::Play, { 76, 132 } },        { GameButton::LoadSavedGames, { 96, 155 } },
        { GameButton::Options, { 112, 178 } },    { GameButton::Instructions, { 122, 201 } },
        { GameButton::Credits, { 127, 224 } },    { GameButton::Quit, { 124, 247 } },
        { GameButton::TextBack, { 4, 292 } },     { GameButton::Demo, { 136, 292 } },
        { GameButton::Abort, { 4, 292 } },        { GameButton::Pause, { 85, 292 } },
        { GameButton::Restart, { 166, 292 } },    { GameButton::SavedBack, { 4, 292 } },
        { GameButton::Delete, { 85, 292 } },      { GameButton::Load, { 166, 292 } },
    };
    for (const auto& place : places)
        EXPECT_EQ(game->button(place.id)->geometry().topLeft(), place.at) << int(place.id);
    EXPECT_EQ(game->button(GameButton::Abort)->geometry().size(), QSize(70, 20));
    EXPECT_EQ(game->button(GameButton::Demo)->geometry().size(), QSize(100, 20));
    // The menu sizes itself to its labels, without frames.
    EXPECT_GT(game->button(GameButton::Play)->width(), 40);
    // Menu entries have no frame; the bottom-row buttons have a 1-pixel one.
    EXPECT_EQ(game->button(GameButton::Play)->borderWidth(), 0);
    EXPECT_EQ(game->button(GameButton::Abort)->borderWidth(), 1);
}

TEST_F(GameTest, ButtonsAndKeysMoveBetweenTheScreens)
{
    displayReady();
    frames(1);
    // Each step names itself, acts, and gives the screen it must reach. It also gives a check over
    // which button groups are visible.
    struct Step {
        const char* what;
        std::function<void()> act;
        GameScreen screen;
        std::function<bool()> groups;
    };
    // Key steps first give the game the focus so the key reaches it.
    const auto focusGame = [&] { app.setFocusWidget(game); };
    const Step steps[] = {
        { "Instructions", [&] { click(GameButton::Instructions); }, GameScreen::InstructionsScreen,
          [&] { return hidden(*game, titleButtons) && shown(*game, { GameButton::TextBack, GameButton::Demo }); } },
        { "B on the instructions", [&] { focusGame(); key(HardwareKey::B); }, GameScreen::TitleScreen,
          [&] { return shown(*game, titleButtons) && hidden(*game, { GameButton::TextBack, GameButton::Demo }); } },
        { "Credits", [&] { click(GameButton::Credits); }, GameScreen::CreditsScreen,
          [&] { return shown(*game, { GameButton::TextBack }) && hidden(*game, { GameButton::Demo }); } },
        { "C on the credits", [&] { focusGame(); key(HardwareKey::C); }, GameScreen::CreditsScreen,
          [&] { return hidden(*game, { GameButton::Demo }); } },
        { "Go Back", [&] { click(GameButton::TextBack); }, GameScreen::TitleScreen,
          [&] { return shown(*game, titleButtons); } },
        { "Load Saved Games", [&] { click(GameButton::LoadSavedGames); }, GameScreen::SavedGamesScreen,
          [&] { return shown(*game, savedButtons) && hidden(*game, titleButtons); } },
        { "B on the saved games", [&] { key(HardwareKey::B); }, GameScreen::TitleScreen,
          [&] { return shown(*game, titleButtons) && hidden(*game, savedButtons); } },
        { "Load Saved Games again", [&] { click(GameButton::LoadSavedGames); }, GameScreen::SavedGamesScreen,
          [&] { return shown(*game, savedButtons); } },
        { "Go Back from the saved games", [&] { click(GameButton::SavedBack); }, GameScreen::TitleScreen,
          [&] { return shown(*game, titleButtons) && hidden(*game, savedButtons); } },
        { "Start on the title", [&] { focusGame(); key(HardwareKey::Start); }, GameScreen::TitleScreen,
          [&] { return shown(*game, titleButtons); } },
        { "Play the Game", [&] { click(GameButton::Play); }, GameScreen::PlayScreen,
          [&] { return shown(*game, playButtons) && hidden(*game, titleButtons); } },
    };
    // Steps run in order, and each starts on the screen the step before left.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(game->currentScreen(), step.screen) << step.what;
        EXPECT_TRUE(step.groups()) << step.what;
    }
    EXPECT_EQ(app.focusWidget(), game);
    // After the last step the play screen is showing, so the game timer runs.
    EXPECT_TRUE(game->gameTimer()->isActive());

    // Back on the title the game timer stops.
    game->setScreen(GameScreen::TitleScreen);
    EXPECT_FALSE(game->gameTimer()->isActive());
}

TEST_F(GameTest, PlayTheGameStartsLevel1CentredAndTheTimerDrivesIt)
{
    Settings::shared().timeoutValue = 25;
    displayReady();
    frames(1);
    click(GameButton::Play);
    const Board& board = *game->gameBoard();
    EXPECT_EQ(game->currentLevelNumber(), 1);
    EXPECT_EQ(game->currentGameScore(), 0u);
    EXPECT_EQ(board.levelNumber, 1);
    EXPECT_EQ(board.state, BoardState::Intro);
    // Level 1 is 8 x 7 cells.
    EXPECT_EQ(game->boardOrigin(), QPoint(40, 90));
    EXPECT_EQ(game->gameTimer()->frequency(), 25);

    // 25 steps a second at 50 frames a second.
    playUntilPlaying();
    const int before = board.stepCounter;
    frames(50);
    // 50 frames at a timer of 25 steps a second give 25 steps, so a frame stands for a fiftieth of
    // a second.
    EXPECT_EQ(board.stepCounter - before, 25);
}

TEST_F(GameTest, TheBoardsSoundsPlayTheDeleteEffect)
{
    // Records the effect names it is asked to play, in place of the real player.
    struct Recorder : EffectPlayer {
        void playEffect(const QString& name) override { played << name; }
        QStringList played;
    } recorder;
    displayReady();
    frames(1);
    // Keeps the installed player so it can be put back after the cues, leaving later tests
    // unchanged.
    EffectPlayer* soundPlayer = effects::installedPlayer();
    effects::install(&recorder);
    // Both the Match and the Burn cue must map to the "delete" effect.
    for (SoundCue cue : { SoundCue::Match, SoundCue::Burn })
        game->gameBoard()->soundCue(cue);
    effects::install(soundPlayer);
    EXPECT_EQ(recorder.played, QStringList({ "delete", "delete" }));
}

TEST_F(GameTest, TapsAndKeysReachTheBoardAndTheCursorIsDrawn)
{
    displayReady();
    frames(1);
    click(GameButton::Play);
    playUntilPlaying();
    const Board& board = *game->gameBoard();
    const QPoint origin = game->boardOrigin();

    // A key with no cursor yet aims at the middle of the board: the blue
    // block in cell (4, 3), chosen but not picked up.
    key(HardwareKey::A);
    ASSERT_NE(board.selectedObject(), nullptr);
    EXPECT_EQ(board.selectedObject()->col, 4);
    EXPECT_EQ(board.selectedObject()->row, 3);
    EXPECT_FALSE(board.selectedObject()->carried);
    // Cell (4, 3) starts 80 and 60 pixels into the board; red there marks a chosen block not yet
    // carried.
    EXPECT_EQ(screen.pixel(origin.x() + 80, origin.y() + 60), rgb(255, 0, 0));

    key(HardwareKey::Left);
    EXPECT_EQ(board.selectedObject()->col, 3);
    EXPECT_EQ(board.selectedObject()->row, 3);
    key(HardwareKey::A); // the cursor's own cell: pick it up
    EXPECT_TRUE(board.selectedObject()->carried);
    // White at cell (3, 3) marks the block as carried.
    EXPECT_EQ(screen.pixel(origin.x() + 60, origin.y() + 60), rgb(255, 255, 255));

    // A stylus tap on another block picks it up at once.
    tap(origin.x() + 3 * 20 + 10, origin.y() + 2 * 20 + 10);
    EXPECT_EQ(board.selectedObject()->col, 3);
    EXPECT_EQ(board.selectedObject()->row, 2);
    EXPECT_TRUE(board.selectedObject()->carried);
    EXPECT_EQ(screen.pixel(origin.x() + 60, origin.y() + 40), rgb(255, 255, 255));
    EXPECT_NE(screen.pixel(origin.x() + 60, origin.y() + 60), rgb(255, 255, 255)) << "the old cursor is gone";
}

TEST_F(GameTest, AFullRepaintAskedForIsNotLostToALaterPartialOne)
{
    displayReady();
    frames(1);
    click(GameButton::Play);
    playUntilPlaying();
    frames(2);
    // Scribble where no column of the board reaches, then ask for a full
    // repaint followed by one of the widget's own in the same frame.
    screen.fillRect(QRect(0, 312, 240, 8), rgb(255, 0, 255));
    // setScreen asks for a full repaint and update for the widget's own, both before the next
    // frame.
    game->setScreen(GameScreen::PlayScreen);
    game->update();
    frames(1);
    // Had the later partial repaint replaced the full one, the magenta band at the bottom would
    // remain.
    EXPECT_NE(screen.pixel(120, 316), rgb(255, 0, 255));
}

TEST_F(GameTest, QuitSavesTheSettingsAndEndsTheRun)
{
    displayReady();
    frames(1);
    // Set true so that reading false back from the file proves Quit wrote the settings.
    Settings::shared().firstTime = true;
    click(GameButton::Quit);
    EXPECT_TRUE(app.quitRequested());
    Settings reread;
    // Rereads from the data directory into a fresh Settings, not the shared one the game holds.
    ASSERT_TRUE(reread.load({ QStringLiteral(KUBRIX_DATA_DIR) }, SettingsStore()));
    EXPECT_FALSE(reread.firstTime);
}

} // namespace
