/*
 * Lays out the editor menu: six rows of caption, "<", value and ">", a message line, then twelve
 * command buttons two to a line. The step buttons change the LevelSetEdit directly through step,
 * which refreshes every value and puts any refusal on the message line. Each command button ends
 * exec with its Command number, which run returns. Holding a step button starts a Timer that
 * repeats the step until the button is no longer down. Key focus runs through the value buttons,
 * then the commands, in the order they are created.
 */
#include "editor/EditorMenu.h"

#include "levels/LevelSetEdit.h"
#include "toolkit/Button.h"

namespace {

constexpr int menuWidth = 232;
constexpr int menuHeight = 296;
constexpr int firstRowTop = 22;
constexpr int rowSpacing = 20;
constexpr int rowHeight = 18;
constexpr int stepWidth = 20;
constexpr int valueWidth = 72;
constexpr int valueLeft = 124;
// The message line sits just under the last row, at 22 + 6 * 20 + 2 = 144, and the first command
// line is 18 below it, at 162.
constexpr int messageTop = firstRowTop + EditorMenu::rowCount * rowSpacing + 2;
constexpr int firstCommandTop = messageTop + 18;
constexpr int commandSpacing = 21;
constexpr int commandWidth = 106;
constexpr int commandHeight = 19;
constexpr int repeatFrequency = 12; // steps a second while "<" or ">" is held
// A press steps once at once, then four ticks pass before the step repeats on every tick.
constexpr int repeatAfter = 4;      // ticks held before the steps repeat

// Indexed by Row, so the order must match the Row enum.
const char* const rowCaptions[] = { "Level:", "Width:", "Height:", "Limit:", "Mode:", "Count:" };
// Indexed by int(Command), not by position in commandOrder, so the labels follow the enum's order.
const char* const commandLabels[] = { "Back",      "New Level", "Duplicate", "Delete",    "Clear", "Move Up",
                                      "Move Down", "Undo",      "Redo",      "Test Play", "Save",  "Leave" };
// The commands as they stand, two a line, the way back last but one.
constexpr EditorMenu::Command commandOrder[] = {
    EditorMenu::Command::NewLevel, EditorMenu::Command::Duplicate, EditorMenu::Command::Delete,
    EditorMenu::Command::Clear,    EditorMenu::Command::MoveUp,    EditorMenu::Command::MoveDown,
    EditorMenu::Command::Undo,     EditorMenu::Command::Redo,      EditorMenu::Command::TestPlay,
    EditorMenu::Command::Save,     EditorMenu::Command::Back,      EditorMenu::Command::Leave,
};

// The ids of the "<" and ">" buttons: the row and the way.
int stepId(int row, int direction)
{
    // Even ids are "<" and odd ids are ">": row 2 (Height) gives 4 and 5. stepPressed reverses
    // this with id / 2 and id % 2.
    return row * 2 + (direction > 0 ? 1 : 0);
}

} // namespace

EditorMenu::EditorMenu(LevelSetEdit& edit)
    : EditorDialog(QStringLiteral("Level Editor"), menuWidth, menuHeight)
    , edit(edit)
{
    const BitmapFont* white = whiteText();
    std::vector<Button*> stops;
    for (int k = 0; k < rowCount; ++k) {
        RowWidgets& row = rows[std::size_t(k)];
        const int top = firstRowTop + k * rowSpacing;
        // Captions all use id 0 and have no background; only their text is read back, by lines().
        row.caption = std::make_unique<Button>(0, QString::fromLatin1(rowCaptions[k]), 8, top + 3, -1, -1, this);
        row.caption->setBackgroundMode(BackgroundMode::None);
        row.less = std::make_unique<Button>(stepId(k, -1), QStringLiteral("<"), valueLeft - stepWidth - 2, top,
                                            stepWidth, rowHeight, this, ButtonStyle::Bevel);
        // Each value button takes its row number as id. The value buttons, not the arrows, are the
        // key-focus stops.
        row.value
            = std::make_unique<Button>(k, QString(), valueLeft, top, valueWidth, rowHeight, this, ButtonStyle::Bevel);
        row.more = std::make_unique<Button>(stepId(k, +1), QStringLiteral(">"), valueLeft + valueWidth + 2, top,
                                            stepWidth, rowHeight, this, ButtonStyle::Bevel);
        // Only the arrows are connected to stepPressed, so a value button changes nothing by
        // itself.
        for (Button* button : { row.less.get(), row.more.get() })
            connect(button->pressed, this, &EditorMenu::stepPressed);
        row.value->setHighlightFont(white);
        stops.push_back(row.value.get());
    }
    // The message line is a background-less Button used as a label; refusal() reads its text.
    message = std::make_unique<Button>(0, QString(), 4, messageTop, menuWidth - 8, 14, this);
    message->setBackgroundMode(BackgroundMode::None);
    message->setFont(white);

    for (int k = 0; k < commandCount; ++k) {
        const Command command = commandOrder[k];
        const int x = k % 2 == 0 ? 8 : menuWidth - 8 - commandWidth;
        const int y = firstCommandTop + (k / 2) * commandSpacing;
        auto button = std::make_unique<Button>(int(command), QString::fromLatin1(commandLabels[int(command)]), x, y,
                                               commandWidth, commandHeight, this, ButtonStyle::Bevel);
        button->setHighlightFont(white);
        // Any command click closes the menu with the button's id, which is its Command value.
        connect(button->clicked, this, &EditorMenu::done);
        stops.push_back(button.get());
        commands[std::size_t(command)] = std::move(button);
    }
    // The rows come first, then the commands in commandOrder; this is the path up and down take.
    keyFocus().setButtons(std::move(stops));
    // Backing out ends the dialog the way the Back button does.
    setBackOutButton(commandButton(Command::Back));
    connect(repeat.timeout, this, &EditorMenu::repeatStep);
    showValues();
}

EditorMenu::~EditorMenu() = default;

EditorMenu::Command EditorMenu::run()
{
    const int result = exec();
    // Any exec result outside 0 to 11 becomes Back.
    return result >= 0 && result < commandCount ? Command(result) : Command::Back;
}

void EditorMenu::step(Row row, int direction)
{
    const LevelDesign& level = edit.level();
    QString problem;
    // done stays true for Mode, which only toggles, and for Level moves within range. The other
    // rows take the edit's answer and its reason.
    bool done = true;
    switch (row) {
    case Row::Level:
        // Moving past either end is refused rather than wrapped: from level 1, "<" reports "The
        // set has levels 1 to N."
        if (edit.levelIndex() + direction < 0 || edit.levelIndex() + direction >= edit.levelCount()) {
            problem = QStringLiteral("The set has levels 1 to %1.").arg(edit.levelCount());
            done = false;
        } else {
            edit.selectLevel(edit.levelIndex() + direction);
        }
        break;
    case Row::Width: done = edit.resize(level.width() + direction, level.height(), &problem); break;
    case Row::Height: done = edit.resize(level.width(), level.height() + direction, &problem); break;
    case Row::Limit: done = edit.setLimit(level.limit() + direction, &problem); break;
    // Mode ignores the direction, so either arrow switches between moves and time.
    case Row::Mode: edit.setMoveLimited(!edit.set().moveLimited); break;
    case Row::Count: done = edit.setCount(edit.set().count + direction, &problem); break;
    }
    // A successful step clears any earlier refusal.
    message->setText(done ? QString() : problem);
    message->update();
    // Every row is refreshed, because one change, such as selecting another level, also alters the
    // width, height and limit shown.
    showValues();
}

void EditorMenu::showValues()
{
    const LevelDesign& level = edit.level();
    const QString values[] = {
        QStringLiteral("%1 of %2").arg(edit.levelIndex() + 1).arg(edit.levelCount()),
        QString::number(level.width()),
        QString::number(level.height()),
        QString::number(level.limit()),
        edit.set().moveLimited ? QStringLiteral("Moves") : QStringLiteral("Time"),
        QString::number(edit.set().count),
    };
    for (int k = 0; k < rowCount; ++k) {
        rows[std::size_t(k)].value->setText(values[k]);
        rows[std::size_t(k)].value->update();
    }
}

QStringList EditorMenu::lines() const
{
    QStringList texts;
    for (const RowWidgets& row : rows)
        texts << row.caption->text() + QLatin1Char(' ') + row.value->text();
    if (!message->text().isEmpty())
        texts << message->text();
    return texts;
}

QString EditorMenu::refusal() const
{
    return message->text();
}

Button* EditorMenu::stepButton(Row row, int direction) const
{
    const RowWidgets& widgets = rows[std::size_t(row)];
    return direction < 0 ? widgets.less.get() : widgets.more.get();
}

int EditorMenu::focusedRow()
{
    const Button* focused = keyFocus().focused();
    for (int k = 0; k < rowCount; ++k) {
        if (rows[std::size_t(k)].value.get() == focused)
            return k;
    }
    return -1;
}

void EditorMenu::keyPressEvent(KeyEvent& event)
{
    // Left and right step the focused row once per press. On a command they pass through to the
    // dialog's own key handling.
    const bool sideways = event.is(HardwareKey::Left) || event.is(HardwareKey::Right);
    const int row = focusedRow();
    // Start finishes with Back from anywhere. A on a value button is swallowed, so it neither
    // steps nor reaches Dialog.
    if (sideways && row >= 0)
        step(Row(row), event.is(HardwareKey::Left) ? -1 : 1); // held, the application presses it again
    else if (event.is(HardwareKey::Start))
        done(int(Command::Back));
    else if (!(event.is(HardwareKey::A) && row >= 0))
        Dialog::keyPressEvent(event);
}

void EditorMenu::stepPressed(int id)
{
    // This decodes stepId: id 5 is row 2 (Height) with direction +1.
    const Row row = Row(id / 2);
    const int direction = id % 2 == 1 ? 1 : -1;
    // The held button is looked up so that the repeat can watch whether it is still down.
    startRepeat(row, direction, stepButton(row, direction));
}

void EditorMenu::startRepeat(Row row, int direction, const Button* held)
{
    // The first step happens on the press itself, before any timer tick.
    step(row, direction);
    repeatRow = row;
    repeatDirection = direction;
    repeatDelay = repeatAfter;
    heldButton = held;
    repeat.start(repeatFrequency);
}

// A held button stops the steps, released inside or not, when it is no
// longer down.
void EditorMenu::repeatStep()
{
    // Each tick checks the button first; the countdown then spends repeatDelay ticks before every
    // later tick steps.
    if (!heldButton->isDown())
        repeat.stop();
    else if (repeatDelay > 0)
        --repeatDelay;
    else
        step(repeatRow, repeatDirection);
}
