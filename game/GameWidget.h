#pragma once

#include "engine/DemoPlayback.h"
#include "game/GameScreen.h"
#include "game/GameTexts.h"
#include "game/StatusLine.h"
#include "toolkit/Timer.h"
#include "toolkit/Widget.h"

#include <QColor>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class Board;
class Button;
class CelebrationDialog;
class PulseButton;
class SavedGamesList;
class TextView;

// The game's one top-level widget, covering the screen. It is on one of six
// screens (title menu, instructions, credits, saved games, play,
// demonstration), owns the buttons of all of them and shows the group of the
// current one, and drives the board with its game timer.
//
// It is made before the display exists; the theme, the sound player, the
// fonts and the board come with its first polish(), once the display is
// ready. Until then taps and keys do nothing and nothing is drawn.
class GameWidget : public Widget {
public:
    GameWidget(int x, int y, int width, int height, Widget* parent = nullptr);
    ~GameWidget() override;

    void setScreen(GameScreen newScreen);
    // The slot of every button's clicked signal.
    void buttonClicked(int id);
    // The slot of the game timer: one board step on the play screen.
    void gameTick();
    // The slot of the first run's welcome timer.
    void showWelcome();

    // What the game shows, for tests and the state a run leaves behind.
    GameScreen currentScreen() const { return screen; }
    int currentLevelNumber() const { return levelNumber; }
    unsigned currentGameScore() const { return gameScore; }
    bool isPaused() const { return paused; }
    bool isSetUp() const { return board != nullptr; }
    const Board* gameBoard() const { return board.get(); }
    Button* button(GameButton id) const { return buttons[std::size_t(id)]; }
    QPoint boardOrigin() const { return QPoint(boardOriginX, boardOriginY); }
    const Timer* gameTimer() const { return timer.get(); }
    const StatusLine& statusLine() const { return status; }
    const SavedGamesList& savedGames() const { return *savedGamesList; }

protected:
    void paintEvent(Painter& painter) override;
    void stylusDownEvent(PointerEvent& event) override;
    void keyPressEvent(KeyEvent& event) override;
    void resizeEvent() override;
    void polish() override;

private:
    void createButtons();
    Button* addButton(GameButton id, Button* button, std::vector<Widget*>& group);
    void showOnly(const std::vector<Widget*>& group);
    void requestFullRepaint();

    // The level flow on the play screen.
    void startNewGame();
    void startLevel(bool reshuffle);
    void placeBoard();
    void tapBoard(int x, int y, bool fromKeys);
    void startGameTimer();
    // A question in a message box titled "Kubrix"; the index of the button
    // pressed (Dialog::noAnswer when the program quits first).
    int ask(const QString& text, const QString& button1, const QString& button2, const QString& button3);
    void tell(const QString& text);
    void togglePause();
    void askRestart();
    void levelFailed();
    void levelCompleted();
    void gameCompleted();
    void abortGame();
    // Restarting or retrying a level costs points of the finished levels.
    void chargeRetry();
    // Saves the board in play under a name of the saved-games folder; false
    // when nothing was saved.
    bool saveCurrentGame(const QString& fileName);
    // Restores a saved game and plays on; a game that cannot be restored
    // changes nothing but says so.
    void loadSavedGame(const QString& path);

    // The saved-games screen.
    void askDeleteSavedGame();
    void loadSelectedSavedGame();

    // The options dialog, applied when it is closed with Save.
    void showOptions();
    // The instructions' inline pictures, dealt anew on every entry.
    void buildInstructionIcons();

    // Demonstrations: the series Level_01, Level_02 ... of the program's
    // demos folder, each on its built-in level. startDemo() plays the one
    // numbered levelNumber, or the first when levelNumber is -1; false
    // when it has no moves or its level cannot be loaded.
    bool startDemo();
    void demoTick();
    void demoOver();

    // Painting, by screen.
    void paintTitleScreen(Painter& painter);
    void paintTextScreen(Painter& painter);
    void paintPlayScreen(Painter& painter);
    void paintPauseScreen(Painter& painter);
    void drawFrontTitle(Painter& painter);

    GameScreen screen { GameScreen::TitleScreen };
    std::unique_ptr<Timer> timer; // the game timer: board steps or demonstration steps
    QColor textColor { 0, 148, 255 }; // the title screen's attribution lines

    std::array<Button*, gameButtonCount> buttons {}; // by identity; owned by `ownedButtons`
    std::vector<std::unique_ptr<Button>> ownedButtons;
    PulseButton* demoButton { nullptr };
    std::vector<Widget*> titleGroup;
    std::vector<Widget*> textGroup;
    std::vector<Widget*> playGroup;
    std::vector<Widget*> savedGroup;

    std::unique_ptr<Board> board;
    DemoPlayback demoPlayback;  // the demonstration being played
    int levelNumber { 0 };      // the level, or the demonstration on the demonstration screen
    unsigned gameScore { 0 };
    int boardOriginX { 0 };
    int boardOriginY { 0 };
    bool paused { false };
    bool fullRepaintPending { false }; // a full repaint was asked for since the last paint
    StatusLine status;

    std::unique_ptr<SavedGamesList> savedGamesList;
    std::unique_ptr<TextView> textView; // the instructions or the credits
    QString instructionText { GameTexts::instructions() };
    QString creditText { GameTexts::credits() };
    std::unique_ptr<CelebrationDialog> celebration;
    std::unique_ptr<Timer> musicTimer;
    Timer welcomeTimer;
};
