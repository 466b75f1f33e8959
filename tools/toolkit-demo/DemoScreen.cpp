/*
 * Builds a 240 x 320 screen of toolkit widgets and wires each one's signal to a slot that writes a
 * line to the status label. Child widgets are held in unique_ptr members, and each takes this
 * screen as parent. A single-shot timer started in the constructor opens a welcome message box.
 * Its "Quit" answer, or the Quit button, asks the Application to quit.
 */
#include "tools/toolkit-demo/DemoScreen.h"

#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/ListBox.h"
#include "toolkit/MessageBox.h"
#include "toolkit/PulseButton.h"
#include "toolkit/TextView.h"

namespace {

// A picture for the pulsing button: a framed plate with the game's name.
Surface makePlate()
{
    Surface plate(80, 28);
    plate.fill(rgb(0, 60, 120));
    plate.fillRect(QRect(2, 2, 76, 24), rgb(0, 110, 200));
    plate.drawText(40, 10, u"KUBRIX", rgb(255, 255, 255), TextAlign::Centre);
    return plate;
}

// Four frames of a block that turns from blue to white, 9 x 7 each.
Surface* makeBlockStrip()
{
    // Four 9-pixel frames side by side; black is the colour key, so it shows as transparent.
    auto* strip = new Surface(4 * 9, 7);
    strip->setColorKey(rgb(0, 0, 0));
    const Rgb shades[4] = { rgb(0, 90, 255), rgb(80, 150, 255), rgb(170, 210, 255), rgb(255, 255, 255) };
    for (int frame = 0; frame < 4; ++frame)
        strip->fillRect(QRect(frame * 9 + 1, 0, 7, 7), shades[frame]);
    return strip;
}

QStringList levelNames()
{
    QStringList names;
    for (int level = 1; level <= 20; ++level)
        names << QStringLiteral("Level %1").arg(level, 2, 10, QChar(u'0'));
    return names;
}

const char16_t* const instructions =
    u"Tap a block |b to pick it up, then tap beside it to move it one column at a time. "
    u"Blocks fall when nothing holds them, and two or more touching blocks of one colour vanish together.\n"
    u"\n"
    u"Everything on this screen is drawn by the toolkit: tap the list, open the combo box, "
    u"or press Ask for a message box.";

Button* makeLabel(const QString& text, int x, int y, int width, int height, Widget* parent)
{
    // A Button with id 0 and no background, used only to show text.
    auto* label = new Button(0, text, x, y, width, height, parent);
    label->setBackgroundMode(BackgroundMode::None);
    return label;
}

} // namespace

DemoScreen::DemoScreen()
    : Widget(0, 0, 240, 320)
    , pulsePicture(makePlate())
{
    setBorderWidth(2);
    setFrameStyle(FrameStyle::FlatInset);
    title.reset(makeLabel(QStringLiteral("Kubrix widget toolkit"), 4, 4, 232, 12, this));

    list = std::make_unique<ListBox>(levelNames(), 8, 22, 110, 100, this);
    connect(list->clicked, this, &DemoScreen::listClicked);

    combo = std::make_unique<ComboBox>(QStringList { "Sound on", "Sound off", "Music only" }, 1, 126, 22, 106, 16,
                                       106, 3 * 7 + 2, this, ButtonStyle::Bevel | ButtonStyle::HighlightDown);
    combo->popupList()->setVisibleRows(3);
    connect(combo->popupList()->clicked, this, &DemoScreen::comboClicked);

    // The picture is borrowed: pulsePicture is declared before `pulse`, so it is destroyed after
    // it.
    pulse = std::make_unique<PulseButton>(2, &pulsePicture, Ownership::Borrowed, 126, 46, 106, 40, this);
    pulse->setBackgroundMode(BackgroundMode::None);

    askButton = std::make_unique<Button>(3, QStringLiteral("Ask"), 126, 96, 50, 18, this, ButtonStyle::Bevel);
    connect(askButton->clicked, this, &DemoScreen::ask);
    quitButton = std::make_unique<Button>(4, QStringLiteral("Quit"), 182, 96, 50, 18, this, ButtonStyle::Bevel);
    connect(quitButton->clicked, this, &DemoScreen::quit);

    text = std::make_unique<TextView>(8, 130, 224, 150, this);
    text->setMarker(u'|');
    // The strip is handed over as owned, so the icon takes charge of it, unlike the plate above.
    text->addIcon(u'b', Icon(makeBlockStrip(), Ownership::Owned, 9, 4));
    text->setText(QString::fromUtf16(instructions));

    status.reset(makeLabel(QStringLiteral("Tap something."), 8, 290, 224, 20, this));
    status->setBackgroundMode(BackgroundMode::Fill); // its text changes: clear behind it

    connect(greeting.timeout, this, &DemoScreen::greet);
    // Single shot: the welcome box opens once, after the constructor returns.
    greeting.start(10, TimerMode::SingleShot);
}

DemoScreen::~DemoScreen() = default;

void DemoScreen::greet()
{
    const int answer = MessageBox::ask(QStringLiteral("Kubrix"),
                                       QStringLiteral("Welcome to the toolkit demo.\n\nEvery widget here is\n"
                                                      "the game's own."),
                                       -1, -1, 220, 110, { QStringLiteral("OK"), QStringLiteral("Quit") },
                                       ButtonWidths::Equal, 164, -1);
    // Index 1 is the second button, "Quit".
    if (answer == 1)
        Application::instance()->requestQuit();
    else
        report(QStringLiteral("Welcome answered."));
}

void DemoScreen::ask(int)
{
    const int answer = MessageBox::ask(QStringLiteral("Kubrix"), QStringLiteral("Do you like it?"), -1, -1, 200, 90,
                                       { QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Maybe") },
                                       ButtonWidths::Equal, 164, -1);
    const QString answers[] = { QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Maybe") };
    // The answer indexes the three button texts; a negative result means no button was chosen.
    report(answer >= 0 ? QStringLiteral("Answer: %1").arg(answers[answer]) : QStringLiteral("No answer."));
}

void DemoScreen::quit(int)
{
    Application::instance()->requestQuit();
}

void DemoScreen::listClicked(int index)
{
    // A negative index is a click in the list that hit no item.
    report(index >= 0 ? QStringLiteral("List: %1").arg(list->itemText(index)) : QStringLiteral("List: outside"));
}

void DemoScreen::comboClicked(int)
{
    // The text is looked up by the combo's current item, not by the id passed with the click.
    report(QStringLiteral("Combo: %1").arg(combo->popupList()->itemText(combo->currentItem())));
}

void DemoScreen::report(const QString& line)
{
    // The status label fills its background, so shorter text leaves no trace of a longer line
    // before it.
    status->setText(line);
}
