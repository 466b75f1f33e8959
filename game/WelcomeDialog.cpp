/*
 * Builds the first-run greeting. The constructor takes fonts from the theme, sets the opacity,
 * centres the dialog, creates the two buttons and the message view, and sets the slide transition.
 * Both buttons' clicked signals go to answer(), which ends the dialog with startDemo or 0
 * according to the button's id. resizeEvent() gives the three children their real geometry from
 * the dialog's size.
 */
#include "game/WelcomeDialog.h"

#include "assets/Theme.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/PulseButton.h"
#include "toolkit/TextView.h"

namespace {

enum ButtonId { demoId = 0, closeId = 1 };

constexpr int dialogOpacity = 144;
constexpr int slideSteps = 5;
constexpr int slideFrequency = 50; // one step a frame

} // namespace

WelcomeDialog::WelcomeDialog(int x, int y, int width, int height)
    : AnimatedDialog(QStringLiteral("Kubrix"), x, y, width, height, TitleBar::Shown)
{
    const Theme* theme = Theme::instance();
    // Without a theme instance the fonts and the demo picture are null, and the dialog is still
    // built.
    const BitmapFont* whiteText = theme ? theme->font(ImageId::WhiteText) : nullptr;
    if (theme)
        setHighlightFont(theme->font(ImageId::WhiteBlueText));
    setOpacity(dialogOpacity);

    // Centred with the inclusive right and bottom edges: (20, 65) on the
    // 240 x 320 screen.
    const QRect screen = Application::instance()->screenRect();
    const QRect area = geometry();
    move(screen.left() + (screen.right() - screen.left() - (area.right() - area.left())) / 2,
         screen.top() + (screen.bottom() - screen.top() - (area.bottom() - area.top())) / 2);

    close = std::make_unique<Button>(closeId, QStringLiteral("Close"), 0, 0, -1, -1, this, ButtonStyle::Bevel);
    close->setHighlightFont(whiteText);
    demo = std::make_unique<PulseButton>(demoId, theme ? theme->image(ImageId::Demo) : nullptr, Ownership::Borrowed, 0,
                                         0, 1, 1, this, ButtonStyle::Bevel | ButtonStyle::ShiftDown);
    demo->setBorderWidth(1);
    connect(close->clicked, this, &WelcomeDialog::answer);
    connect(demo->clicked, this, &WelcomeDialog::answer);
    keyFocus().setButtons({ close.get(), demo.get() });
    setBackOutButton(close.get());

    // Only the words show: the view and its scroll bar are see-through.
    message = std::make_unique<TextView>(0, 0, 1, 1, this);
    message->setBackgroundMode(BackgroundMode::None);
    message->setBorderWidth(0);
    message->setFont(whiteText);
    message->setOpacity(0);
    message->setText(QStringLiteral("Welcome to Kubrix !\n\nPress 'Demo Game' to see a demonstration of gameplay or "
                                    "press 'Close' to dismiss this dialog."));

    setTransition(SlideEdge::Left, SlideEdge::Right, slideSteps, slideFrequency);
}

WelcomeDialog::~WelcomeDialog() = default;

void WelcomeDialog::resizeEvent()
{
    // A 200 x 190 dialog gives w = 199 and h = 189: Close at (10, 155), the 100 x 20 demo button
    // at (90, 155), and the message 192 x 116 at (4, 32).
    const int w = width() - 1;
    const int h = height() - 1;
    close->move(10, h - 34);
    demo->setGeometry(w - 109, h - 34, 100, 20);
    message->setGeometry(4, 32, w - 7, h - 73);
}

void WelcomeDialog::answer(int id)
{
    // Any id but demoId, Close's included, answers 0.
    done(id == demoId ? startDemo : 0);
}
