/*
 * Builds the options dialog from seven caption and selector rows, each selector set from the
 * caller's referenced value. Save and Cancel both send their id to done(), which writes the
 * choices back only for Save. resizeEvent() places the buttons and right-aligns the selectors by
 * the dialog's size. keyPressEvent() turns left and right on a focused selector into stepping its
 * choice. The key focus walks the selectors top to bottom, then Save, then Cancel.
 */
#include "game/OptionsDialog.h"

#include "assets/Theme.h"
#include "levels/LevelFile.h"
#include "settings/Settings.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/ListBox.h"

#include <algorithm>

namespace {

// saveId equals OptionsDialog::saved, so the result of a Save click is the public constant callers
// compare against.
enum ButtonId { cancelId = 0, saveId = OptionsDialog::saved };

constexpr int dialogOpacity = 144;
constexpr int slideSteps = 5;
constexpr int slideFrequency = 50; // one step a frame

// Row k's caption top is 30 + 30k. The LevelSet row (k = 6) has its caption at 210 and its
// selector at 208.
constexpr int firstRowTop = 30;   // the first caption's top; the rows are 30 apart
constexpr int rowSpacing = 30;
constexpr int selectorOffset = 2; // selectors sit 2 pixels above their captions' text
constexpr int rowHeight = 20;
constexpr int narrowSelector = 88;
constexpr int wideSelector = 135; // level set names are longer
constexpr int edgeMargin = 10;
constexpr int buttonWidth = 60;
constexpr int buttonHeight = 20;
constexpr int buttonsAboveBottom = 35;

const QString defaultName = QStringLiteral("Default");

// The level sets offered, after the built-in set: the player's and the
// program's, by name.
QStringList levelSetChoices()
{
    return QStringList { defaultName } + ::levelSetNames(Settings::shared().levelSetFolders());
}

} // namespace

OptionsDialog::OptionsDialog(QString& currentLevelName, QString& theme, bool& playSounds, bool& playMusic,
                             bool& progressSaving, bool& timeLimit, int& timeoutValue, int x, int y, int width,
                             int height)
    : AnimatedDialog(QStringLiteral("Game Options"), x, y, width, height, TitleBar::Shown)
    , currentLevelName(currentLevelName)
    , theme(theme)
    , playSounds(playSounds)
    , playMusic(playMusic)
    , progressSaving(progressSaving)
    , timeLimit(timeLimit)
    , timeoutValue(timeoutValue)
{
    const Theme* pictures = Theme::instance();
    // Without a theme, whiteText stays null and the buttons get no highlight font.
    const BitmapFont* whiteText = pictures ? pictures->font(ImageId::WhiteText) : nullptr;
    if (pictures)
        setHighlightFont(pictures->font(ImageId::WhiteBlueText)); // the title
    setOpacity(dialogOpacity);

    const QRect screen = Application::instance()->screenRect();
    // Centring replaces the x and y given.
    move((screen.width() - width) / 2, (screen.height() - height) / 2);

    // Both buttons start at 0,0; resizeEvent() places them.
    save = std::make_unique<Button>(saveId, QStringLiteral("Save"), 0, 0, buttonWidth, buttonHeight, this,
                                    ButtonStyle::Bevel);
    cancel = std::make_unique<Button>(cancelId, QStringLiteral("Cancel"), 0, 0, buttonWidth, buttonHeight, this,
                                      ButtonStyle::Bevel);
    // The button's id is the result passed to done(): 1 for Save, 0 for Cancel.
    for (Button* button : { save.get(), cancel.get() }) {
        button->setHighlightFont(whiteText);
        connect(button->clicked, this, &OptionsDialog::done);
    }

    const QStringList yesNo { QStringLiteral("Yes"), QStringLiteral("No") };
    addRow(Row::Sounds, "Play Sound Effects:", yesNo, narrowSelector);
    // "Yes" sits at index 0 and "No" at 1, the order yesChosen() relies on.
    selector(Row::Sounds)->setCurrentItem(playSounds ? 0 : 1);
    addRow(Row::Music, "Play Music:", yesNo, narrowSelector);
    selector(Row::Music)->setCurrentItem(playMusic ? 0 : 1);

    addRow(Row::Speed, "Game Speed:",
           { QStringLiteral("Very Slow"), QStringLiteral("Slow"), QStringLiteral("Normal"), QStringLiteral("Fast"),
             QStringLiteral("Very Fast") },
           narrowSelector);
    // A speed not offered leaves the first entry chosen.
    const auto speed = std::find(gameSpeeds.begin(), gameSpeeds.end(), timeoutValue);
    // A timeoutValue of 30 is found at index 2 and chooses "Normal".
    if (speed != gameSpeeds.end())
        selector(Row::Speed)->setCurrentItem(int(speed - gameSpeeds.begin()));

    addRow(Row::TimeLimit, "Time/Moves Limit:", { QStringLiteral("Enabled"), QStringLiteral("Disabled") },
           narrowSelector);
    selector(Row::TimeLimit)->setCurrentItem(timeLimit ? 0 : 1);
    addRow(Row::PromptOnAbort, "Prompt on Abort:", yesNo, narrowSelector);
    selector(Row::PromptOnAbort)->setCurrentItem(progressSaving ? 0 : 1);

    // Only these three sets are offered, whatever the themes folder holds.
    addRow(Row::GraphicSet, "Graphic Set:", { defaultName, QStringLiteral("Flags"), QStringLiteral("Letters") },
           narrowSelector);
    // A theme name outside the three offered leaves "Default" chosen.
    selectText(Row::GraphicSet, theme);
    addRow(Row::LevelSet, "Levels Set:", levelSetChoices(), wideSelector);
    selectText(Row::LevelSet, currentLevelName);

    // The key focus order: the selectors in row order, then Save, then Cancel.
    std::vector<Button*> stops;
    for (const auto& box : selectors)
        stops.push_back(box.get());
    stops.push_back(save.get());
    stops.push_back(cancel.get());
    keyFocus().setButtons(std::move(stops));
    setBackOutButton(cancel.get());

    setTransition(SlideEdge::Bottom, SlideEdge::Bottom, slideSteps, slideFrequency);
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::addRow(Row row, const char* text, const QStringList& items, int selectorWidth)
{
    // The row's enum value serves as its index into captions and selectors and as its vertical
    // slot.
    const std::size_t k = std::size_t(row);
    captions[k] = std::make_unique<Button>(0, QString::fromLatin1(text), 4, firstRowTop + int(k) * rowSpacing, -1,
                                           -1, this, ButtonStyle::Plain);
    captions[k]->setBackgroundMode(BackgroundMode::None);
    captions[k]->update();

    // The position given here is replaced in resizeEvent(); the id is the row index.
    auto box = std::make_unique<ComboBox>(items, int(k), 132, 26, selectorWidth, rowHeight, selectorWidth,
                                          rowHeight, this, ButtonStyle::Bevel | ButtonStyle::HighlightDown);
    // The popup list shows every item at once, so it never scrolls.
    box->popupList()->setVisibleRows(int(items.size()));
    box->setOpacity(-1);
    if (const Theme* pictures = Theme::instance())
        box->setHighlightFont(pictures->font(ImageId::WhiteText));
    selectors[k] = std::move(box);
}

// Chooses the first entry equal to the text (case counts); without one the
// first entry stays chosen.
void OptionsDialog::selectText(Row row, const QString& text)
{
    ComboBox* box = selector(row);
    const ListBox* items = box->popupList();
    for (int k = 0; k < items->count(); ++k) {
        if (items->itemText(k) == text) {
            box->setCurrentItem(k);
            return;
        }
    }
}

void OptionsDialog::resizeEvent()
{
    const int w = width();
    const int h = height();
    // At a width of 300, a narrow selector's left edge is 300 - 10 - 88 = 202.
    save->move(edgeMargin, h - buttonsAboveBottom);
    cancel->move(w - edgeMargin - cancel->width(), h - buttonsAboveBottom);
    for (std::size_t k = 0; k < selectors.size(); ++k) {
        ComboBox* box = selectors[k].get();
        box->move(w - edgeMargin - box->width(), firstRowTop - selectorOffset + int(k) * rowSpacing);
    }
}

void OptionsDialog::keyPressEvent(KeyEvent& event)
{
    const bool sideways = event.is(HardwareKey::Left) || event.is(HardwareKey::Right);
    // The cast yields null when the focus is on Save or Cancel, so left and right then go to the
    // base dialog.
    auto* box = dynamic_cast<ComboBox*>(keyFocus().focused());
    if (sideways && box)
        box->stepChoice(event.is(HardwareKey::Left) ? -1 : 1);
    else
        AnimatedDialog::keyPressEvent(event);
}

bool OptionsDialog::yesChosen(Row row) const
{
    return selector(row)->currentItem() == 0; // "Yes" and "Enabled" come first
}

QString OptionsDialog::chosenText(Row row) const
{
    const ComboBox* box = selector(row);
    return box->popupList()->itemText(box->currentItem());
}

void OptionsDialog::writeBack()
{
    playSounds = yesChosen(Row::Sounds);
    playMusic = yesChosen(Row::Music);
    // An index outside 0..4 is clamped: -1 becomes 0, the slowest speed, 18.
    const int speed = std::clamp(selector(Row::Speed)->currentItem(), 0, int(gameSpeeds.size()) - 1);
    timeoutValue = gameSpeeds[std::size_t(speed)];
    timeLimit = yesChosen(Row::TimeLimit);
    progressSaving = yesChosen(Row::PromptOnAbort);
    theme = chosenText(Row::GraphicSet);
    // Every "Default", also a level set file of that name, is the built-in set.
    const QString levelSet = chosenText(Row::LevelSet);
    // Comparing the text, not the index, makes any entry named "Default" the built-in set, stored
    // as an empty name.
    currentLevelName = levelSet == defaultName ? QString() : levelSet;
}

void OptionsDialog::done(int result)
{
    // The flag is set before writeBack() and the base done(). A Cancel tapped during the slide-out
    // that follows Save returns here and changes nothing.
    if (answered)
        return;
    answered = true;
    if (result == saveId)
        writeBack();
    AnimatedDialog::done(result);
}
