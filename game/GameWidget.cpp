// The game widget. In order: construction and set-up, layout, the screen
// machine, the routing of buttons, taps and keys, painting, the session's
// host (questions, the clock, the ends of play), and the dialogs of the
// title menu and the saved-games screen.

#include "game/GameWidget.h"

#include "assets/Assets.h"
#include "assets/CelebrationDialog.h"
#include "assets/PlayerQuestion.h"
#include "assets/Theme.h"
#include "engine/Board.h"
#include "editor/EditorScreen.h"
#include "game/GameOptions.h"
#include "game/KeyTable.h"
#include "game/SavedGamesList.h"
#include "game/ScreenPainter.h"
#include "game/WelcomeDialog.h"
#include "levels/LevelFile.h"
#include "settings/Settings.h"
#include "sound/SoundPlayer.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/EffectPlayer.h"
#include "toolkit/FocusChain.h"
#include "toolkit/Painter.h"
#include "toolkit/PulseButton.h"
#include "toolkit/TextView.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace {

constexpr int welcomeDelayFrequency = 5; // the welcome dialog opens a fifth of a second after set-up
constexpr int musicFrequency = 20;       // sound player updates per second
constexpr int lowestBoardTop = 24;       // keeps the board below the status line

static_assert(Prompter::noAnswer == Dialog::noAnswer);

} // namespace

GameWidget::GameWidget(int x, int y, int width, int height, Widget* parent)
    : Widget(x, y, width, height, parent)
{
    setBorderWidth(0);
    setDirty();
    setBackgroundMode(BackgroundMode::None); // every pixel is painted here
    setAcceptsFocus(true);

    // The keys stay with the game widget, which hands the list and the
    // text view what is theirs: a tap on the list must not take them.
    savedGamesList = std::make_unique<SavedGamesList>(Settings::savedGamesFolder(), 0, 0, 100, 100, this);
    savedGamesList->setAcceptsFocus(false);
    textView = std::make_unique<TextView>(QString(), 0, 0, 100, 100, this);
    EditorHost& editorHost = *this;
    editor = std::make_unique<EditorScreen>(editorHost, 0, 0, width, height, this);
    editor->hide();
    textView->setMarker(QLatin1Char('|'));
    creditText = GameTexts::credits(Settings::userLevelsFolder());

    celebration = std::make_unique<CelebrationDialog>(QStringLiteral("Kubrix"), QStringLiteral("Game"), 10, 40, 220,
                                                      130, TitleBar::Shown);
    const QRect area = geometry();
    celebration->move((area.right() - area.left() - 219) / 2, (area.bottom() - area.top() - 129) / 2);

    timer = std::make_unique<Timer>();
    connect(timer->timeout, this, &GameWidget::gameTick);
    // Asked to end by the system or the window, the game leaves by its own Quit.
    connect(Application::instance()->closeRequest, this, &GameWidget::quitGame);
    buttons = std::make_unique<ScreenButtons>(this);
    for (Button* button : buttons->all())
        connect(button->clicked, this, &GameWidget::buttonClicked);
    connect(Application::instance()->focusLost, this, &GameWidget::pauseWhileAway);
    // As consoles do: a controller unplugged in play pauses it, and plugging it back in does not resume.
    connect(Application::instance()->controllerLost, this, &GameWidget::pauseWhileAway);
    setScreen(GameScreen::TitleScreen);
}

// The children go before the widget itself; the celebration, a top-level
// widget of its own made after this one, goes with it. The assets set up
// here go last.
GameWidget::~GameWidget()
{
    if (session)
        tearDownAssets();
}

void GameWidget::polish()
{
    // Once, and only with a display: the assets, the music, the fonts and
    // the session with its board exist from here on.
    if (session || !Application::instance()->displayReady())
        return;
    setUpAssets();
    Theme* theme = Theme::instance();
    SoundPlayer* sound = SoundPlayer::instance();

    musicTimer = std::make_unique<Timer>();
    if (sound)
        connect(musicTimer->timeout, sound, &SoundPlayer::update);
    musicTimer->start(musicFrequency);

    if (editOnStart) {
        connect(editOnStartTimer.timeout, this, &GameWidget::openEditorOnStart);
        editOnStartTimer.start(Application::instance()->frameRate(), TimerMode::SingleShot);
    } else if (Settings::shared().firstTime) {
        connect(welcomeTimer.timeout, this, &GameWidget::showWelcome);
        welcomeTimer.start(welcomeDelayFrequency, TimerMode::SingleShot);
    }

    Application* app = Application::instance();
    app->setDefaultFont(theme->font(ImageId::BlueText), FontScope::Propagated);
    app->setDefaultHighlightFont(theme->font(ImageId::WhiteText), FontScope::Propagated);

    PulseButton* demoButton = buttons->demoButton();
    demoButton->setImage(theme->image(ImageId::Demo), Ownership::Borrowed);
    demoButton->update();

    theme->shuffleBlockImages();

    SessionHost& host = *this;
    session = std::make_unique<GameSession>(host, savedGamesList->folderPath());

    if (sound)
        sound->playNextSong();
}

void GameWidget::resizeEvent()
{
    const int w = geometry().right() - geometry().left();
    const int h = geometry().bottom() - geometry().top();
    buttons->layOut(w, h);
    textView->setGeometry(4, 88, w - 7, h - 129);
    editor->setGeometry(0, 0, w + 1, h + 1);
    savedGamesList->setGeometry(4, 116, w - 7, h - 129);
    savedGamesList->setVisibleRows(4);
}

void GameWidget::requestFullRepaint()
{
    // A later request of the widget's own (a board step) must not turn this
    // into a partial repaint.
    fullRepaintPending = true;
    update(Repaint::Forced);
}

void GameWidget::setScreen(GameScreen newScreen)
{
    // Screens with a board need the set-up done.
    if (!session && (newScreen == GameScreen::PlayScreen || newScreen == GameScreen::DemoScreen))
        return;
    if (newScreen != GameScreen::DemoScreen)
        showScreen(newScreen);
    switch (newScreen) {
    case GameScreen::PlayScreen: session->startGame(); break;
    case GameScreen::InstructionsScreen:
        buttons->textKeys().reset();
        if (Theme* theme = Theme::instance()) {
            // A fresh dealing, so the red block's picture changes from visit to visit.
            theme->shuffleBlockImages();
            GameTexts::setInstructionIcons(*textView, *theme);
        }
        textView->setText(instructionText);
        textView->show();
        requestFullRepaint();
        break;
    case GameScreen::CreditsScreen:
        buttons->demoButton()->hide();
        buttons->textKeys().reset();
        textView->setText(creditText);
        textView->show();
        requestFullRepaint();
        break;
    case GameScreen::TitleScreen:
        timer->stop();
        requestFullRepaint();
        break;
    case GameScreen::SavedGamesScreen:
        savedGamesList->refresh();
        savedGamesList->show();
        requestFullRepaint();
        break;
    case GameScreen::DemoScreen: enterDemoScreen(); break;
    case GameScreen::EditorScreen:
        timer->stop();
        editor->show();
        editor->update(Repaint::Forced);
        break;
    }
}

// What every screen has in common: the keys come to this widget, the
// screen's own buttons are shown, and the text view and the list are hidden
// where they do not belong (the screens with them show them once filled). A
// demonstration keeps the buttons of the screen it was started from.
void GameWidget::showScreen(GameScreen newScreen)
{
    screen = newScreen;
    Application::instance()->setFocusWidget(this);
    if (newScreen != GameScreen::InstructionsScreen && newScreen != GameScreen::CreditsScreen)
        textView->hide();
    if (newScreen != GameScreen::SavedGamesScreen)
        savedGamesList->hide();
    if (newScreen != GameScreen::EditorScreen)
        editor->hide();
    switch (newScreen) {
    case GameScreen::TitleScreen: buttons->showOnly(ScreenButtons::Group::Title); break;
    case GameScreen::InstructionsScreen:
    case GameScreen::CreditsScreen: buttons->showOnly(ScreenButtons::Group::Text); break;
    case GameScreen::SavedGamesScreen: buttons->showOnly(ScreenButtons::Group::SavedGames); break;
    case GameScreen::PlayScreen: buttons->showOnly(ScreenButtons::Group::Play); break;
    case GameScreen::DemoScreen: break;
    case GameScreen::EditorScreen: buttons->hideAll(); break;
    }
}

// The text stays in sight until the demonstration has started: a message
// that it cannot start is shown over the instructions.
void GameWidget::enterDemoScreen()
{
    screen = GameScreen::DemoScreen;
    if (session->startDemonstrations()) {
        showScreen(GameScreen::DemoScreen);
        return;
    }
    screen = GameScreen::InstructionsScreen;
    tell(QStringLiteral("Unable to play demo !"));
    setScreen(GameScreen::InstructionsScreen);
}

void GameWidget::buttonClicked(int id)
{
    switch (GameButton(id)) {
    case GameButton::Play:
        setScreen(GameScreen::PlayScreen);
        break;
    case GameButton::Options:
        showOptions();
        break;
    case GameButton::Instructions:
        setScreen(GameScreen::InstructionsScreen);
        break;
    case GameButton::Credits:
        setScreen(GameScreen::CreditsScreen);
        break;
    case GameButton::LoadSavedGames:
        setScreen(GameScreen::SavedGamesScreen);
        break;
    case GameButton::TextBack:
    case GameButton::SavedBack:
        setScreen(GameScreen::TitleScreen);
        break;
    case GameButton::Abort:
        session->abortGame();
        break;
    case GameButton::Demo:
        setScreen(GameScreen::DemoScreen);
        break;
    case GameButton::Restart:
        session->askRestart();
        break;
    case GameButton::Pause:
        togglePause();
        break;
    case GameButton::Delete:
        askDeleteSavedGame();
        break;
    case GameButton::Load:
        loadSelectedSavedGame();
        break;
    case GameButton::Quit:
        quitGame();
        break;
    }
}

void GameWidget::quitGame()
{
    // Nothing opens over what the quit has to say.
    welcomeTimer.stop();
    // A hint that never came costs nothing, in the game kept either.
    if (session)
        session->cancelHint();
    if (!keepLevelInPlay())
        return;
    if (editorInUse && !editor->keepUnsavedChanges())
        report(QStringLiteral("Unable to save the level set."));
    if (!Settings::shared().save())
        report(QStringLiteral("Unable to save settings."));
    Application::instance()->requestQuit();
}

bool GameWidget::keepLevelInPlay()
{
    if (screen != GameScreen::PlayScreen || !Settings::shared().progressSaving || !session->hasLevelInPlay()
        || session->saveCurrentGame())
        return true;
    if (Application::instance()->closingOnSignal()) {
        report(QStringLiteral("Unable to save game."));
        return true;
    }
    const bool running = timer->isActive();
    stopClock(); // the board waits for the answer
    enum { QuitAnyway = 0, GoBack = 1 };
    const int answer
        = ask(QStringLiteral("Unable to save game.\nQuit anyway ?"), { QStringLiteral("Yes"), QStringLiteral("No") });
    if (answer == GoBack) {
        if (running)
            startClock(Settings::shared().timeoutValue);
        return false;
    }
    // Unanswered, the program is ending anyway (a signal came meanwhile).
    if (answer != QuitAnyway)
        report(QStringLiteral("Unable to save game."));
    return true;
}

void GameWidget::report(const QString& text)
{
    // Asked to end by a signal, nobody may be at the screen to close a box.
    if (Application::instance()->closingOnSignal())
        std::fprintf(stderr, "kubrix: %s\n", qPrintable(text));
    else
        tell(text);
}

void GameWidget::pauseWhileAway()
{
    // Behind a question the clock stands still already.
    if (screen == GameScreen::PlayScreen && !isPaused() && !Application::instance()->modalTop())
        togglePause();
}

void GameWidget::stylusDownEvent(PointerEvent& event)
{
    if (screen != GameScreen::PlayScreen)
        return;
    if (session->isLookingForHint() && HintSign::area(width(), height()).contains(event.localX, event.localY))
        cancelHint();
    else
        session->tap(event.localX - origin.x(), event.localY - origin.y());
}

void GameWidget::secondaryStylusEvent(PointerEvent& event)
{
    if (screen == GameScreen::PlayScreen && event.action == PointerAction::SecondaryDown)
        session->askHint();
}

void GameWidget::keyPressEvent(KeyEvent& event)
{
    if (!session || event.keyIndex < 0 || event.keyIndex >= KeyList::keyCount)
        return;
    const HardwareKey key = HardwareKey(event.keyIndex);
    const KeyBinding binding = KeyTable::find(keyScreen(), key);
    switch (binding.action) {
    case KeyAction::None: break;
    case KeyAction::FocusPrevious: keyButtons().previous(); break;
    case KeyAction::FocusNext: keyButtons().next(); break;
    case KeyAction::PressFocused:
        if (Button* focused = keyButtons().focused())
            focused->trigger();
        break;
    case KeyAction::ToView: keyView()->dispatchKey(event); break;
    case KeyAction::Click: buttonClicked(int(binding.button)); break;
    case KeyAction::MoveCursor: {
        if (screen == GameScreen::EditorScreen) {
            editor->pressArrow(key);
            break;
        }
        // The arrows tap the cell the cursor moves to; A taps the cursor's own cell.
        const QPoint target = session->gameBoard().cursorTarget(int(key));
        session->tap(target.x(), target.y(), TapSource::Keys);
        break;
    }
    case KeyAction::TapBlock:
        // As the stylus would: the block is picked up.
        if (const auto target = session->gameBoard().blockTarget(key == HardwareKey::PreviousBlock ? -1 : 1))
            session->tap(target->x(), target->y());
        break;
    case KeyAction::AskHint: askHint(); break;
    case KeyAction::CancelHint: cancelHint(); break;
    case KeyAction::PaintCell: editor->paintAtCursor(); break;
    case KeyAction::EraseCell: editor->eraseAtCursor(); break;
    case KeyAction::NextPiece: editor->nextPiece(); break;
    case KeyAction::OpenMenu: editor->openMenu(); break;
    case KeyAction::Undo: editor->undo(); break;
    case KeyAction::Redo: editor->redo(); break;
    }
}

bool GameWidget::repeatsKey(const KeyEvent& event) const
{
    if (event.keyIndex < 0 || event.keyIndex >= KeyList::keyCount)
        return false;
    return KeyTable::find(keyScreen(), HardwareKey(event.keyIndex)).repeats();
}

KeyScreen GameWidget::keyScreen() const
{
    return keyScreenOf(screen, isPaused(), session && session->isLookingForHint());
}

void GameWidget::keyReleaseEvent(KeyEvent& event)
{
    // A held up or down key repeats in the list or the text until it is let go.
    if (Widget* view = keyView())
        view->dispatchKey(event);
}

// The buttons the keys move between: the menu, or the row below the text
// that a demonstration keeps.
FocusChain& GameWidget::keyButtons()
{
    assert(screen != GameScreen::PlayScreen && screen != GameScreen::SavedGamesScreen);
    return screen == GameScreen::TitleScreen ? buttons->menuKeys() : buttons->textKeys();
}

// The widget beside this one that takes the keys the table hands it.
Widget* GameWidget::keyView() const
{
    if (screen == GameScreen::InstructionsScreen || screen == GameScreen::CreditsScreen)
        return textView.get();
    if (screen == GameScreen::SavedGamesScreen)
        return savedGamesList.get();
    return nullptr;
}

void GameWidget::togglePause()
{
    session->togglePause();
    buttons->showPaused(session->isPaused());
    requestFullRepaint();
}

void GameWidget::askHint()
{
    session->askHint();
    if (!session->isLookingForHint())
        return;
    hintSign.reset();
    update();
}

void GameWidget::cancelHint()
{
    session->cancelHint();
    requestFullRepaint();
}

void GameWidget::gameTick()
{
    if (screen == GameScreen::DemoScreen)
        session->demoTick();
    else if (screen == GameScreen::PlayScreen) {
        const bool wasLooking = session->isLookingForHint();
        session->tick();
        if (session->isLookingForHint()) {
            // The sign moves on; the board beneath it stands still.
            hintSign.tick();
            update();
        } else if (wasLooking) {
            requestFullRepaint();
        }
        if (hintOverlay.tick(session->gameBoard()))
            requestFullRepaint();
    }
}

void GameWidget::paintEvent(Painter& painter)
{
    if (const Theme* theme = Theme::instance()) {
        ScreenPainter screens(painter, *theme, width(), height());
        switch (screen) {
        case GameScreen::PlayScreen:
        case GameScreen::DemoScreen:
            if (!session || session->gameBoard().state == BoardState::NoLevel)
                break;
            if (session->isPaused()) {
                screens.pauseScreen();
            } else {
                StatusLine::Values values;
                values.demo = screen == GameScreen::DemoScreen;
                values.levelNumber = session->currentLevelNumber();
                values.score = session->currentGameScore() + unsigned(session->gameBoard().score);
                values.showLimit = Settings::shared().timeLimit;
                // The cursor changes its look with the input: all of the board again.
                const CursorLook look = Application::instance()->keysInUse() ? CursorLook::Keys : CursorLook::Stylus;
                const bool full = !painter.selfRequested() || fullRepaintPending || look != drawnCursorLook;
                drawnCursorLook = look;
                screens.playScreen(session->boardToDraw(), origin, full, look, status, values);
                hintOverlay.paint(painter, session->gameBoard(), origin);
                if (session->isLookingForHint())
                    hintSign.paint(painter, *theme, width(), height());
            }
            break;
        case GameScreen::InstructionsScreen:
        case GameScreen::CreditsScreen:
            screens.textScreen(QString());
            break;
        case GameScreen::SavedGamesScreen:
            screens.textScreen(QStringLiteral("List of Available Saved Games (%1)").arg(savedGamesList->count()));
            break;
        case GameScreen::TitleScreen:
            screens.titleScreen();
            break;
        case GameScreen::EditorScreen:
            break; // the editor paints itself
        }
    }
    fullRepaintPending = false;
}

int GameWidget::ask(const QString& text, const QStringList& answers)
{
    const QRect area = geometry();
    const int answer = askPlayer(text, answers, area.right() - area.left(), area.bottom() - area.top());
    // The box leaves its picture behind on the widget.
    requestFullRepaint();
    return answer;
}

void GameWidget::celebrate(const QString& message)
{
    celebration->showMessage(message, Backdrop::Captured);
    requestFullRepaint();
}

void GameWidget::startClock(int ticksPerSecond)
{
    timer->start(ticksPerSecond);
}

void GameWidget::stopClock()
{
    timer->stop();
}

void GameWidget::dealBlockPictures()
{
    Theme::instance()->shuffleBlockImages();
}

void GameWidget::boardLoaded()
{
    // Centred, and below the status line.
    const Board& board = session->gameBoard();
    origin.setX((width() - Board::cellSize * board.width) / 2);
    origin.setY(std::max((height() - Board::cellSize * board.height) / 2, lowestBoardTop));
    status.reset();
    hintOverlay.clear();
    requestFullRepaint();
}

void GameWidget::boardChanged()
{
    update();
}

void GameWidget::showHint(const Hint& hint)
{
    constexpr int secondsShown = 4;
    hintOverlay.show(hint, secondsShown * Settings::shared().timeoutValue);
    requestFullRepaint();
}

void GameWidget::boardSound(SoundCue)
{
    // A match and a burning block make the same sound.
    effects::play(QStringLiteral("delete"));
}

void GameWidget::playEnded()
{
    // A test play goes back to the editor, on the level it played.
    setScreen(session->isTestPlay() ? GameScreen::EditorScreen : GameScreen::TitleScreen);
}

void GameWidget::playRestored()
{
    showScreen(GameScreen::PlayScreen);
}

void GameWidget::demonstrationsEnded()
{
    setScreen(GameScreen::InstructionsScreen);
}

void GameWidget::startInEditor(const QString& path)
{
    editOnStart = path;
}

void GameWidget::openEditorOnStart()
{
    if (!openEditor(*editOnStart, 0))
        setScreen(GameScreen::TitleScreen);
}

bool GameWidget::openEditor(const QString& path, int levelIndex)
{
    if (!session)
        return false;
    const Settings& settings = Settings::shared();
    QString problem;
    if (path.isEmpty() && settings.currentLevelName.isEmpty()) {
        editor->openBuiltIn(levelIndex);
    } else if (!editor->openFile(path.isEmpty() ? levelSetPath(settings.levelSetFolders(), settings.currentLevelName)
                                                : path,
                                 levelIndex, problem)) {
        tell(QStringLiteral("Unable to edit the level set:\n%1").arg(problem));
        return false;
    }
    editorInUse = true;
    setScreen(GameScreen::EditorScreen);
    return true;
}

void GameWidget::testPlay(const QStringList& setLines, int number)
{
    showScreen(GameScreen::PlayScreen);
    session->startTestPlay(setLines, number);
}

void GameWidget::levelSetWritten(const QString&)
{
    session->forgetLevelSetFile();
}

void GameWidget::editorClosed()
{
    editorInUse = false;
    setScreen(GameScreen::TitleScreen);
}

void GameWidget::showWelcome()
{
    int answer = 0;
    {
        WelcomeDialog welcome(10, 10, 200, 190);
        answer = welcome.exec();
    }
    keysBack();
    requestFullRepaint();
    if (answer == WelcomeDialog::startDemo) {
        // With the instructions behind it, "Go Back" leads to the menu.
        setScreen(GameScreen::InstructionsScreen);
        setScreen(GameScreen::DemoScreen);
    }
}

// A dialog's lists took the focus when they were made, and are gone.
void GameWidget::keysBack()
{
    Application::instance()->setFocusWidget(this);
}

void GameWidget::showOptions()
{
    const GameOptions::Outcome outcome = GameOptions::edit();
    keysBack();
    requestFullRepaint();
    // They showed pictures of the set just discarded.
    if (outcome == GameOptions::Outcome::NewGraphicSet)
        textView->clearIcons();
}

void GameWidget::askDeleteSavedGame()
{
    if (savedGamesList->count() == 0)
        return;
    if (ask(QStringLiteral("Delete Selected Game ?"), { QStringLiteral("Yes"), QStringLiteral("No") }) == 0)
        savedGamesList->deleteSelected();
}

void GameWidget::loadSelectedSavedGame()
{
    const QString path = savedGamesList->selectedPath();
    if (!path.isEmpty())
        session->loadSavedGame(path);
}
