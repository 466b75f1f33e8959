#pragma once

#include "boardview/BoardRenderer.h"
#include "editor/EditorHost.h"
#include "game/GameScreen.h"
#include "game/GameSession.h"
#include "game/GameTexts.h"
#include "game/HintOverlay.h"
#include "game/HintSign.h"
#include "game/KeyTable.h"
#include "game/ScreenButtons.h"
#include "game/SessionHost.h"
#include "game/StatusLine.h"
#include "toolkit/Timer.h"
#include "toolkit/Widget.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

class CelebrationDialog;
class EditorScreen;
class FocusChain;
class SavedGamesList;
class TextView;

// The game's one top-level widget, covering the screen. It is on one of six
// screens (title menu, instructions, credits, saved games, play,
// demonstration), shows the buttons of the current one, routes taps, keys
// and buttons, and paints. The game on the board is its GameSession: the
// widget puts the session's questions in message boxes, runs its clock on
// the game timer and changes screens when play ends.
//
// It is made before the display exists; the theme, the sound player, the
// fonts and the session with its board come with its first polish(), once
// the display is ready. Until then taps and keys do nothing and nothing is
// drawn.
//
// It keeps the keys on every screen (the lists and text view beside it
// never take them) and does what the KeyTable says of each key on the
// screen shown: the menu's highlight, the text screens' scrolling and
// buttons, the saved games, play and pause, the level editor's commands.
// Quit, closing the window and Ctrl+Q all leave through quitGame(); losing
// the window's focus pauses play.
//
// The level editor is a screen of its own (EditorScreen, a child shown on
// the editor screen); the widget hosts it: its test play is the session's,
// on the play screen, and ends back in the editor.
class GameWidget : public Widget, private SessionHost, private EditorHost {
public:
    GameWidget(int x, int y, int width, int height, Widget* parent = nullptr);
    ~GameWidget() override;

    void setScreen(GameScreen newScreen);
    // The slot of every button's clicked signal.
    void buttonClicked(int id);
    // The slot of the game timer: one step of the game or the demonstration.
    void gameTick();
    // The slot of the first run's welcome timer.
    void showWelcome();
    // The one way out of the program: a level in play is kept as a saved
    // game (unless progress saving is off), the settings are written, and
    // the program quits. What cannot be written is said: a level that cannot
    // be saved asks whether to quit anyway or go back to it; after a signal,
    // with nobody to answer, each goes to standard error in a line.
    void quitGame();
    // The slot of the window's focus loss and of a controller unplugged:
    // play pauses.
    void pauseWhileAway();
    // Once set up, the game opens the level editor on the level-set file at
    // `path` (the chosen set when it is empty) instead of the title menu.
    void startInEditor(const QString& path);
    // The level editor on level `levelIndex` of the set at `path`, or of the
    // chosen set when it is empty; false, and the player told why, when it
    // cannot be read.
    bool openEditor(const QString& path, int levelIndex);

    // What the game shows, for tests and the state a run leaves behind.
    GameScreen currentScreen() const { return screen; }
    int currentLevelNumber() const { return session ? session->currentLevelNumber() : 0; }
    unsigned currentGameScore() const { return session ? session->currentGameScore() : 0; }
    bool isPaused() const { return session && session->isPaused(); }
    bool isSetUp() const { return session != nullptr; }
    const Board* gameBoard() const { return session ? &session->gameBoard() : nullptr; }
    Button* button(GameButton id) const { return buttons->button(id); }
    QPoint boardOrigin() const { return origin; }
    const Timer* gameTimer() const { return timer.get(); }
    const StatusLine& statusLine() const { return status; }
    const SavedGamesList& savedGames() const { return *savedGamesList; }
    const TextView& textArea() const { return *textView; } // the instructions or the credits
    const EditorScreen& editorScreen() const { return *editor; }

protected:
    void paintEvent(Painter& painter) override;
    void stylusDownEvent(PointerEvent& event) override;
    // The right mouse button asks for a hint on the play screen.
    void secondaryStylusEvent(PointerEvent& event) override;
    void keyPressEvent(KeyEvent& event) override;
    void keyReleaseEvent(KeyEvent& event) override;
    bool repeatsKey(const KeyEvent& event) const override;
    void resizeEvent() override;
    void polish() override;

private:
    // The session's host.
    int ask(const QString& text, const QStringList& answers) override;
    void celebrate(const QString& message) override;
    void startClock(int ticksPerSecond) override;
    void stopClock() override;
    void dealBlockPictures() override;
    void boardLoaded() override;
    void boardChanged() override;
    void boardSound(SoundCue cue) override;
    void showHint(const Hint& hint) override;
    void playEnded() override;
    void playRestored() override;
    void demonstrationsEnded() override;

    // The editor's host.
    void testPlay(const QStringList& setLines, int number) override;
    void levelSetWritten(const QString& path) override;
    void editorClosed() override;
    void openEditorOnStart();

    void requestFullRepaint();
    void showScreen(GameScreen newScreen);
    void enterDemoScreen();
    void togglePause();
    void askHint();
    // Calls off the hint being looked for, free of charge.
    void cancelHint();
    // The screen as the key table sees it.
    KeyScreen keyScreen() const;
    // What the key table's actions act on, on the current screen.
    FocusChain& keyButtons();
    Widget* keyView() const;
    void askDeleteSavedGame();
    void loadSelectedSavedGame();
    void keysBack();
    // Saves the level in play before the program ends; false when that failed
    // and the player chose to go back to it.
    bool keepLevelInPlay();
    // Tells the player what could not be done: in a box, or on standard
    // error when a signal ends the program.
    void report(const QString& text);
    // The options dialog, applied when it is closed with Save.
    void showOptions();

    GameScreen screen { GameScreen::TitleScreen };
    std::unique_ptr<Timer> timer; // the game timer: the session's clock
    std::unique_ptr<ScreenButtons> buttons;
    std::unique_ptr<GameSession> session;
    QPoint origin;                     // the board's top-left cell on the widget
    bool fullRepaintPending { false }; // a full repaint was asked for since the last paint
    CursorLook drawnCursorLook { CursorLook::Stylus };
    StatusLine status;
    HintOverlay hintOverlay;
    HintSign hintSign;

    std::unique_ptr<SavedGamesList> savedGamesList;
    std::unique_ptr<TextView> textView; // the instructions or the credits
    QString instructionText { GameTexts::instructions() };
    QString creditText;
    std::unique_ptr<CelebrationDialog> celebration;
    std::unique_ptr<Timer> musicTimer;
    Timer welcomeTimer;
    std::unique_ptr<EditorScreen> editor;
    bool editorInUse { false };         // a set is open in the editor, on its screen or in test play
    std::optional<QString> editOnStart; // startInEditor()'s path
    Timer editOnStartTimer;             // opens it once the set-up is done
};
