/*
 * Builds a message dialog from a text and up to three button labels, lays out its lines and
 * buttons whenever it is resized, and runs it modally through ask. The constructor makes one flat
 * label per text line and one bevel button per non-empty label. Each button's id is its label
 * index, so a gap in the labels keeps the later indices. It also picks the back-out button and
 * hands the buttons to key focus. resizeEvent stacks the lines evenly above a row of buttons
 * centred in equal columns.
 */
#include "toolkit/MessageBox.h"

#include "toolkit/Application.h"
#include "toolkit/Button.h"

#include <algorithm>

namespace {

// Shared id of every text-line label, apart from the button ids 0 to 2.
constexpr int lineId = 10;

} // namespace

MessageBox::MessageBox(const QString& title, const QString& text, int x, int y, int width, int height,
                       TitleBar titleBar, const QStringList& labels, ButtonWidths widths, Widget* parent)
    : Dialog(title, x, y, width, height, titleBar, parent)
    , buttonWidths(widths)
{
    for (const QString& lineText : text.split(u'\n')) {
        auto label = std::make_unique<Button>(lineId, lineText, 0, 0, -1, -1, this);
        label->setBackgroundMode(BackgroundMode::None);
        label->setBorderWidth(0);
        lines.push_back(std::move(label));
    }
    std::vector<Button*> present;
    // labels.value returns an empty string past the list's end, so a shorter list leaves the later
    // buttons absent; labels past the third are never read.
    for (int k = 0; k < int(buttons.size()); ++k) {
        const QString label = labels.value(k);
        if (label.isEmpty())
            continue;
        auto button = std::make_unique<Button>(k, label, 0, 0, -1, -1, this, ButtonStyle::Bevel);
        button->setBackgroundMode(BackgroundMode::None);
        connect(button->clicked, this, &Dialog::done);
        present.push_back(button.get());
        buttons[std::size_t(k)] = std::move(button);
    }
    setBackOutButton(backOutAmong(present));
    keyFocus().setButtons(std::move(present));
}

Button* MessageBox::backOutAmong(const std::vector<Button*>& present)
{
    // A single button backs out whatever its label. Otherwise the first answer in this order that
    // some button carries wins: with Yes, No and Cancel it is Cancel, and with Yes and OK there is
    // none.
    if (present.size() == 1)
        return present.front();
    for (const char* answer : { "Cancel", "No", "Close", "Quit" }) {
        for (Button* button : present) {
            if (button->text() == QLatin1String(answer))
                return button;
        }
    }
    return nullptr;
}

MessageBox::~MessageBox() = default;

int MessageBox::ask(const QString& title, const QString& text, int x, int y, int width, int height,
                    const QStringList& labels, ButtonWidths widths, int opacity, int titleOpacity)
{
    const QRect screen = Application::instance()->screenRect();
    if (x == -1)
        x = (screen.width() - width) / 2;
    if (y == -1)
        y = (screen.height() - height) / 2;
    MessageBox box(title, text, x, y, width, height, TitleBar::Shown, labels, widths);
    box.setOpacity(opacity);
    box.setTitleOpacity(titleOpacity);
    return box.exec();
}

void MessageBox::resizeEvent()
{
    const QRect client = clientRect();
    const int clientWidth = client.width();
    std::vector<Button*> present;
    for (const auto& button : buttons) {
        if (button)
            present.push_back(button.get());
    }
    // Worked layout: client height 100 and button height 20 give textHeight 100 - 12 - 26 = 62, so
    // two lines get 31 rows each and the buttons sit at top + 74, leaving one spacing below them.
    int textHeight = client.height() - 2 * spacing;
    if (!present.empty())
        textHeight -= spacing + present.front()->height();

    const int lineHeight = textHeight / int(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
        lines[k]->setGeometry(client.left() + margin, client.top() + spacing + int(k) * lineHeight,
                              clientWidth - 2 * margin, lineHeight);
    if (present.empty())
        return;

    // Each button is centred in its own column: a width of 200 less the margins is 196, so two
    // columns are 98 wide and a 60-wide first button sits 19 past the margin.
    const int columnWidth = (clientWidth - 2 * margin) / int(present.size());
    // Equalising runs before positioning, so centring uses the new widths; widths only grow, so
    // repeated resizes keep them equal.
    if (buttonWidths == ButtonWidths::Equal) {
        int widest = 0;
        for (Button* button : present)
            widest = std::max(widest, button->width());
        for (Button* button : present)
            button->resize(widest, button->height());
    }
    for (std::size_t k = 0; k < present.size(); ++k) {
        Button* button = present[k];
        button->move(client.left() + margin + int(k) * columnWidth + (columnWidth - button->width()) / 2,
                     client.top() + 2 * spacing + textHeight);
    }
    present.front()->setColor(ColorRole::Highlight, QColor(255, 255, 255));
}
