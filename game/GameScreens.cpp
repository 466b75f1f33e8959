// What the game widget draws on each screen: the title menu, the text
// screens' background with the instructions' inline pictures, and the play
// screen with its status line.

#include "game/GameWidget.h"

#include "assets/Theme.h"
#include "boardview/BoardRenderer.h"
#include "engine/Board.h"
#include "game/SavedGamesList.h"
#include "persistence/Settings.h"
#include "toolkit/Painter.h"
#include "toolkit/TextView.h"

namespace {

// The title screen's two lines beneath the title picture.
const char* const attributionLine = "A falling-blocks puzzle, free software";
const char* const makerLine = "Made by the Kubrix developers";

// The pictures the instructions show inline, "|" and the key standing for
// each: the board's own pictures, the fire pit and the damaged platform
// animated.
struct InstructionIcon {
    char key;
    ImageId image;
    int frameWidth; // 0: one still frame as wide as the picture
    int holdFrames;
};

constexpr InstructionIcon instructionIcons[] = {
    { 'B', ImageId::Red, 0, 0 },        { 'E', ImageId::Wall, 0, 0 },
    { 'F', ImageId::Fire, 20, 0 },      { 'D', ImageId::BrokenWall, 20, 5 },
    { 'S', ImageId::Step, 0, 0 },       { 'T', ImageId::TrapDoor, 0, 0 },
    { 'M', ImageId::Demo, 0, 0 },       { 'C', ImageId::Clock, 0, 0 },
};

} // namespace

void GameWidget::paintEvent(Painter& painter)
{
    switch (screen) {
    case GameScreen::PlayScreen:
    case GameScreen::DemoScreen:
        paintPlayScreen(painter);
        break;
    case GameScreen::InstructionsScreen:
    case GameScreen::CreditsScreen:
    case GameScreen::SavedGamesScreen:
        paintTextScreen(painter);
        break;
    case GameScreen::TitleScreen:
        paintTitleScreen(painter);
        break;
    }
    fullRepaintPending = false;
}

void GameWidget::drawFrontTitle(Painter& painter)
{
    if (const Surface* title = Theme::instance()->image(ImageId::FrontTitle))
        painter.drawPixmap((width() - title->width()) / 2, 0, *title);
}

void GameWidget::paintTitleScreen(Painter& painter)
{
    const Theme* theme = Theme::instance();
    if (!theme)
        return;
    const int w = width() - 1;
    const int h = height() - 1;
    painter.fillRect(0, 0, width(), height());

    // The text block sits under the title picture.
    int a = 10;
    int t = 10;
    if (const Surface* title = theme->image(ImageId::FrontTitle)) {
        a = (w + 1 - title->width()) / 2;
        t = title->height() - 14;
        painter.drawPixmap(a, 0, *title);
    }
    if (const Surface* front = theme->image(ImageId::Front1))
        painter.drawPixmap(10, h + 1 - front->height() - 8, *front);
    if (const Surface* arch = theme->image(ImageId::Arch))
        painter.drawPixmap(46, t + 56, *arch, 0, 0, -1, -1, true);

    painter.setFont(theme->font(ImageId::SmallBlueText));
    painter.setPen(textColor);
    painter.drawText(a + 8, t, QString::fromLatin1(attributionLine), true, false);
    painter.drawText(a + 8, t + 16, QString::fromLatin1(makerLine), true, false);
    painter.drawText(w - 83, h - 23, QStringLiteral("ver: " KUBRIX_VERSION), true, false);
}

void GameWidget::paintTextScreen(Painter& painter)
{
    if (!Theme::instance())
        return;
    painter.fillRect(0, 0, width(), height());
    drawFrontTitle(painter);
    if (screen == GameScreen::SavedGamesScreen)
        painter.drawText(6, 92, QStringLiteral("List of Available Saved Games (%1)").arg(savedGamesList->count()),
                         false, false);
}

void GameWidget::buildInstructionIcons()
{
    Theme* theme = Theme::instance();
    if (!theme)
        return;
    // A fresh dealing, so the red block's picture changes from visit to visit.
    theme->shuffleBlockImages();
    textView->clearIcons();
    for (const InstructionIcon& icon : instructionIcons) {
        if (const Surface* image = theme->image(icon.image))
            textView->addIcon(QLatin1Char(icon.key), Icon(image, false, icon.frameWidth, icon.holdFrames));
    }
}

void GameWidget::paintPlayScreen(Painter& painter)
{
    const Theme* theme = Theme::instance();
    if (!theme || !board || board->state == BoardState::NoLevel)
        return;
    if (paused) {
        paintPauseScreen(painter);
        return;
    }
    const bool full = !painter.selfRequested() || fullRepaintPending;
    BoardRenderer(BoardPictures::fromTheme(*theme)).draw(*board, painter, boardOriginX, boardOriginY, full);
    board->dirtyColumns.clear();
    if (board->hudDirty || full) {
        board->hudDirty = false;
        StatusLine::Values values;
        values.demo = screen == GameScreen::DemoScreen;
        values.levelNumber = levelNumber;
        values.score = gameScore + unsigned(board->score);
        values.showLimit = Settings::shared().timeLimit;
        status.draw(painter, *theme, *board, values, width());
    }
}

void GameWidget::paintPauseScreen(Painter& painter)
{
    painter.fillRect(0, 0, width(), height());
    drawFrontTitle(painter);
    painter.drawText(80, 140, QStringLiteral("Game Paused"), false, false);
    painter.drawText(10, 170, QStringLiteral("Click 'Resume' to unpause the Game"), false, false);
}
