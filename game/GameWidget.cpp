// The game widget: construction and set-up, layout, the screen machine and
// the routing of buttons, taps and keys. The level flow is in LevelFlow.cpp,
// the painting of the screens in GameScreens.cpp.

#include "game/GameWidget.h"

#include "assets/Assets.h"
#include "assets/CelebrationDialog.h"
#include "assets/Theme.h"
#include "engine/Board.h"
#include "game/SavedGamesList.h"
#include "persistence/Settings.h"
#include "sound/SoundPlayer.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/EffectPlayer.h"
#include "toolkit/PulseButton.h"
#include "toolkit/TextView.h"

namespace {

constexpr int welcomeDelayFrequency = 5; // the welcome dialog opens a fifth of a second after set-up
constexpr int musicFrequency = 20;       // sound player updates per second

} // namespace

GameWidget::GameWidget(int x, int y, int width, int height, Widget* parent)
    : Widget(x, y, width, height, parent)
{
    setBorderWidth(0);
    setDirty();
    setBackgroundMode(BackgroundMode::None); // every pixel is painted here
    setAcceptsFocus(true);

    // Lists take the focus when they are made: the game widget gets it
    // back once the player plays or taps it.
    savedGamesList = std::make_unique<SavedGamesList>(Settings::savedGamesFolder(), 0, 0, 100, 100, this);
    textView = std::make_unique<TextView>(QString(), 0, 0, 100, 100, this);
    textView->setMarker(QLatin1Char('|'));

    celebration = std::make_unique<CelebrationDialog>(QStringLiteral("Kubrix"), QStringLiteral("Game"), 10, 40, 220,
                                                      130, true, nullptr);
    const QRect area = geometry();
    celebration->move((area.right() - area.left() - 219) / 2, (area.bottom() - area.top() - 129) / 2);

    createButtons();
    setScreen(GameScreen::TitleScreen);
}

// The children go before the widget itself; the celebration, a top-level
// widget of its own made after this one, goes with it. The assets set up
// here go last.
GameWidget::~GameWidget()
{
    if (board)
        tearDownAssets();
}

Button* GameWidget::addButton(GameButton id, Button* button, std::vector<Widget*>& group)
{
    ownedButtons.emplace_back(button);
    buttons[std::size_t(id)] = button;
    group.push_back(button);
    return button;
}

void GameWidget::createButtons()
{
    if (!timer) {
        timer = std::make_unique<Timer>();
        connect(timer->timeout, this, &GameWidget::gameTick);
    }

    const auto textButton = [this](GameButton id, const char* label, int size) {
        return new Button(int(id), QString::fromLatin1(label), 10, 230, size, size, this, ButtonStyle::Plain);
    };
    // The menu's buttons size themselves to their labels and show no frame.
    addButton(GameButton::Play, textButton(GameButton::Play, "Play the Game", -1), titleGroup);
    addButton(GameButton::Options, textButton(GameButton::Options, "Options", -1), titleGroup);
    addButton(GameButton::Instructions, textButton(GameButton::Instructions, "Instructions", -1), titleGroup);
    addButton(GameButton::Credits, textButton(GameButton::Credits, "Credits", -1), titleGroup);
    addButton(GameButton::LoadSavedGames, textButton(GameButton::LoadSavedGames, "Load Saved Games", -1),
              titleGroup);
    addButton(GameButton::Quit, textButton(GameButton::Quit, "Quit", -1), titleGroup);
    Widget::setBorderWidthAll(titleGroup, 0);

    addButton(GameButton::TextBack, textButton(GameButton::TextBack, "Go Back", 1), textGroup);
    demoButton = new PulseButton(int(GameButton::Demo), nullptr, false, 10, 230, 1, 1, this,
                                 ButtonStyle::Bevel | ButtonStyle::ShiftDown);
    addButton(GameButton::Demo, demoButton, textGroup);
    Widget::setBorderWidthAll(textGroup, 1);

    addButton(GameButton::Abort, textButton(GameButton::Abort, "Abort", 1), playGroup);
    addButton(GameButton::Pause, textButton(GameButton::Pause, "Pause", 1), playGroup);
    addButton(GameButton::Restart, textButton(GameButton::Restart, "Restart", 1), playGroup);
    Widget::setBorderWidthAll(playGroup, 1);

    addButton(GameButton::SavedBack, textButton(GameButton::SavedBack, "Go Back", 1), savedGroup);
    addButton(GameButton::Delete, textButton(GameButton::Delete, "Delete", 1), savedGroup);
    addButton(GameButton::Load, textButton(GameButton::Load, "Load", 1), savedGroup);
    Widget::setBorderWidthAll(savedGroup, 1);

    for (Button* button : buttons)
        connect(button->clicked, this, &GameWidget::buttonClicked);
}

void GameWidget::polish()
{
    // Once, and only with a display: the assets, the music, the fonts and
    // the board exist from here on.
    if (board || !Application::instance()->displayReady())
        return;
    setUpAssets();
    Theme* theme = Theme::instance();
    SoundPlayer* sound = SoundPlayer::instance();

    musicTimer = std::make_unique<Timer>();
    if (sound)
        connect(musicTimer->timeout, sound, &SoundPlayer::update);
    musicTimer->start(musicFrequency, false);

    if (Settings::shared().firstTime) {
        connect(welcomeTimer.timeout, this, &GameWidget::showWelcome);
        welcomeTimer.start(welcomeDelayFrequency, true);
    }

    Application* app = Application::instance();
    app->setDefaultFont(theme->font(ImageId::BlueText), true);
    app->setDefaultHighlightFont(theme->font(ImageId::WhiteText), true);

    demoButton->setImage(theme->image(ImageId::Demo), false);
    demoButton->update(true);

    theme->shuffleBlockImages();

    board = std::make_unique<Board>();
    board->timeLimitSetting = [] { return Settings::shared().timeLimit; };
    // A match and a burning block make the same sound.
    board->soundCue = [](SoundCue) { effects::play(QStringLiteral("delete")); };

    if (sound)
        sound->playNextSong();
}

void GameWidget::resizeEvent()
{
    const int w = geometry().right() - geometry().left();
    const int h = geometry().bottom() - geometry().top();

    // The menu steps down and to the right from "Play the Game".
    Button* play = button(GameButton::Play);
    play->move(76, 132);
    const QRect p = play->geometry();
    Button* loadSaved = button(GameButton::LoadSavedGames);
    loadSaved->move(p.left() + 20, p.top() + 23);
    Button* options = button(GameButton::Options);
    options->move(p.left() + 36, loadSaved->y() + 23);
    Button* instructions = button(GameButton::Instructions);
    instructions->move(p.left() + 46, options->y() + 23);
    Button* credits = button(GameButton::Credits);
    credits->move(p.left() + 51, instructions->y() + 23);
    button(GameButton::Quit)->move(p.left() + 48, credits->y() + 23);

    textView->setGeometry(4, 88, w - 7, h - 129);
    savedGamesList->setGeometry(4, 116, w - 7, h - 129);
    savedGamesList->setVisibleRows(4);

    const int bottomRow = h - 27;
    button(GameButton::TextBack)->setGeometry(4, bottomRow, 100, 20);
    button(GameButton::Demo)->setGeometry(w - 103, bottomRow, 100, 20);
    for (const auto& [left, middle, right] : { std::array { GameButton::Abort, GameButton::Pause, GameButton::Restart },
                                                std::array { GameButton::SavedBack, GameButton::Delete, GameButton::Load } }) {
        button(left)->setGeometry(4, bottomRow, 70, 20);
        button(middle)->setGeometry((w - 69) / 2, bottomRow, 70, 20);
        button(right)->setGeometry(w - 73, bottomRow, 70, 20);
    }
}

void GameWidget::showOnly(const std::vector<Widget*>& group)
{
    for (const std::vector<Widget*>* each : { &titleGroup, &textGroup, &playGroup, &savedGroup }) {
        if (each != &group)
            Widget::hideAll(*each);
    }
    Widget::showAll(group);
}

void GameWidget::requestFullRepaint()
{
    // A later request of the widget's own (a board step) must not turn this
    // into a partial repaint.
    fullRepaintPending = true;
    update(false);
}

void GameWidget::setScreen(GameScreen newScreen)
{
    // Screens with a board need the set-up done.
    if (!board && (newScreen == GameScreen::PlayScreen || newScreen == GameScreen::DemoScreen))
        return;
    screen = newScreen;
    if (newScreen != GameScreen::SavedGamesScreen)
        savedGamesList->hide();
    switch (newScreen) {
    case GameScreen::PlayScreen:
        showOnly(playGroup);
        textView->hide();
        startNewGame();
        Application::instance()->setFocusWidget(this);
        startLevel(true);
        break;
    case GameScreen::InstructionsScreen:
        showOnly(textGroup);
        buildInstructionIcons();
        textView->setText(instructionText);
        textView->show();
        requestFullRepaint();
        break;
    case GameScreen::CreditsScreen:
        showOnly(textGroup);
        demoButton->hide();
        textView->setText(creditText);
        textView->show();
        requestFullRepaint();
        break;
    case GameScreen::TitleScreen:
        timer->stop();
        showOnly(titleGroup);
        textView->hide();
        requestFullRepaint();
        break;
    case GameScreen::SavedGamesScreen:
        showOnly(savedGroup);
        textView->hide();
        savedGamesList->refresh();
        savedGamesList->show();
        requestFullRepaint();
        break;
    case GameScreen::DemoScreen:
        levelNumber = -1; // the first demonstration
        if (!startDemo()) {
            screen = GameScreen::InstructionsScreen;
            tell(QStringLiteral("Unable to play demo !"));
            setScreen(GameScreen::InstructionsScreen);
            levelNumber = -1;
        }
        break;
    }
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
        abortGame();
        break;
    case GameButton::Demo:
        setScreen(GameScreen::DemoScreen);
        break;
    case GameButton::Restart:
        askRestart();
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
        Settings::shared().save();
        Application::instance()->requestQuit();
        break;
    }
}

void GameWidget::stylusDownEvent(PointerEvent& event)
{
    if (screen == GameScreen::PlayScreen && !paused)
        tapBoard(event.localX, event.localY, false);
}

void GameWidget::keyPressEvent(KeyEvent& event)
{
    if (paused || event.keyIndex < 0)
        return;
    switch (HardwareKey(event.keyIndex)) {
    case HardwareKey::Up:
    case HardwareKey::Down:
    case HardwareKey::Left:
    case HardwareKey::Right:
    case HardwareKey::A:
        // The cursor keys tap the cell the cursor moves to; A taps the
        // cursor's own cell.
        if (screen == GameScreen::PlayScreen && board) {
            const QPoint target = board->cursorTarget(event.keyIndex);
            tapBoard(target.x() + boardOriginX, target.y() + boardOriginY, true);
        }
        break;
    case HardwareKey::B:
        if (screen == GameScreen::PlayScreen)
            buttonClicked(int(GameButton::Abort));
        else if (screen == GameScreen::InstructionsScreen || screen == GameScreen::CreditsScreen)
            buttonClicked(int(GameButton::TextBack));
        break;
    case HardwareKey::C:
        if (screen == GameScreen::PlayScreen)
            buttonClicked(int(GameButton::Restart));
        else if (screen == GameScreen::InstructionsScreen)
            buttonClicked(int(GameButton::Demo));
        break;
    case HardwareKey::Start:
        break;
    }
}
