// The level editor's screen. In order: opening a set, the commands of the
// keys and the mouse, what every edit sets going, the menu's commands,
// saving and leaving, and painting.

#include "editor/EditorScreen.h"

#include "assets/PlayerQuestion.h"
#include "assets/Theme.h"
#include "boardview/BoardRenderer.h"
#include "editor/EditorHost.h"
#include "editor/EditorMenu.h"
#include "editor/EditorPieces.h"
#include "editor/NameDialog.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/Painter.h"
#include "toolkit/Text.h"

#include <algorithm>

namespace {

constexpr int cell = Board::cellSize;
constexpr int textRoom = 18;                                     // two lines of the small font under the tallest board
// Three seconds of clock ticks, counted down one per tick.
constexpr int noticeDuration = 3 * EditorScreen::clockFrequency; // ticks
constexpr int menuButtonWidth = 52;
const QColor trackColor(255, 200, 40);
const QColor cursorColor(255, 255, 255);
const QColor barLine(0, 150, 255);
const QColor gridColor(0, 90, 160);

// Any key other than the four arrows gives (0, 0), so moveCursor leaves the cursor where it is.
QPoint stepOf(HardwareKey key)
{
    switch (key) {
    case HardwareKey::Up: return { 0, -1 };
    case HardwareKey::Down: return { 0, 1 };
    case HardwareKey::Left: return { -1, 0 };
    case HardwareKey::Right: return { 1, 0 };
    default: return {};
    }
}

// The words of `text` in lines no wider than `width`.
QStringList wrapped(const QString& text, const BitmapFont* font, int width)
{
    QStringList lines;
    QString line;
    // Runs of spaces are dropped, so the lines rejoin words with single spaces.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word moves to a new line only when the current line already holds something, so a
        // single word wider than width still gets a line of its own.
        if (!line.isEmpty() && textWidth(longer, font) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QString capitalized(QString text)
{
    // Only the first character changes; an empty string passes through unchanged.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

EditorScreen::EditorScreen(EditorHost& host, int x, int y, int width, int height, Widget* parent)
    : Widget(x, y, width, height, parent)
    , host(host)
{
    setBorderWidth(0);
    setBackgroundMode(BackgroundMode::None); // every pixel is painted here
    // The button lives in the bar; resizeEvent sets its position.
    menu = std::make_unique<Button>(0, QStringLiteral("Menu"), 0, 0, menuButtonWidth, barHeight - 4, this,
                                    ButtonStyle::Bevel);
    connect(menu->clicked, this, &EditorScreen::menuClicked);
    // The clock drives both the judge and the notice countdown; opened starts it.
    connect(clock.timeout, this, &EditorScreen::tick);
}

EditorScreen::~EditorScreen() = default;

bool EditorScreen::openFile(const QString& path, int levelIndex, QString& problem)
{
    if (!doc.openFile(path, levelIndex, problem))
        return false;
    opened();
    return true;
}

void EditorScreen::openBuiltIn(int levelIndex)
{
    doc.openBuiltIn(levelIndex);
    opened();
}

void EditorScreen::opened()
{
    // A newly opened set puts the cursor on the top-left cell and drops any pending elevator and
    // any notice.
    cursorCell = {};
    trackStart.reset();
    noticeText.clear();
    clock.start(clockFrequency);
    // levelChanged rebuilds the shown board and hands the set to the judge, so it has to follow
    // every open.
    levelChanged();
}

void EditorScreen::close()
{
    // Stops the judge when the editor is left.
    judge.stop();
}

void EditorScreen::pressArrow(HardwareKey key)
{
    const QPoint step = stepOf(key);
    moveCursor(step.x(), step.y());
}


void EditorScreen::moveCursor(int dx, int dy)
{
    const LevelDesign& level = doc.edit().level();
    // Clamping keeps the cursor on the board: at column 0, a step left stays at 0.
    cursorCell.setX(std::clamp(cursorCell.x() + dx, 0, level.width() - 1));
    cursorCell.setY(std::clamp(cursorCell.y() + dy, 0, level.height() - 1));
    update();
}

void EditorScreen::paintAtCursor()
{
    paintCell(cursorCell, pieceInHand);
}

void EditorScreen::eraseAtCursor()
{
    // While an elevator's track is pending, erasing cancels the track choice instead of clearing
    // the cell.
    if (trackStart) {
        trackStart.reset();
        update();
        return;
    }
    paintCell(cursorCell, ObjectKind::Empty);
}

void EditorScreen::nextPiece(int steps)
{
    pieceInHand = EditorPieces::after(pieceInHand, steps);
    // Changing pieces abandons a pending elevator.
    trackStart.reset();
    update();
}

void EditorScreen::undo()
{
    trackStart.reset();
    // The board is rebuilt only when an undo actually happened; with nothing to undo, the screen
    // stays as it is.
    if (doc.edit().undo())
        levelChanged();
}

void EditorScreen::redo()
{
    trackStart.reset();
    if (doc.edit().redo())
        levelChanged();
}

// The piece in hand into a cell; an elevator's first step, or its second
// when its cell is chosen already.
void EditorScreen::paintCell(QPoint at, ObjectKind piece)
{
    LevelSetEdit& edit = doc.edit();
    QString problem;
    if (piece == ObjectKind::Elevator) {
        if (trackStart) {
            placeElevatorEnd(at);
            return;
        }
        // Refused now rather than at the second step: a column with another elevator.
        LevelDesign trial = edit.level();
        // The trial is a copy, so this probe, with both ends on the same row, leaves the real
        // level untouched.
        if (!trial.placeElevator(at.x(), at.y(), at.y(), &problem)) {
            showNotice(problem);
            return;
        }
        // The first click only records the cell; the set does not change until placeElevatorEnd.
        trackStart = at;
        showNotice(QStringLiteral("Now the other end of its track, in column %1.").arg(at.x()));
        update();
        return;
    }
    // The whole set is copied so the result can be compared. A paint that succeeds but leaves the
    // set equal skips the rebuild.
    const LevelSetDesign before = edit.set();
    if (!edit.paint(at.x(), at.y(), piece, &problem))
        showNotice(problem);
    else if (!(edit.set() == before))
        levelChanged();
}

void EditorScreen::placeElevatorEnd(QPoint at)
{
    const QPoint start = *trackStart;
    QString problem;
    // A click in another column keeps the start and asks again. tick does not clear this notice
    // while the start is pending.
    if (at.x() != start.x()) {
        showNotice(QStringLiteral("An elevator runs in its own column: choose a row of column %1.").arg(start.x()));
        return;
    }
    // The start is dropped before the placement, so a refused placement also ends the track
    // choice.
    trackStart.reset();
    if (!doc.edit().placeElevator(start.x(), start.y(), at.y(), &problem)) {
        showNotice(problem);
        update();
        return;
    }
    // The "other end" prompt is cleared at once rather than left to time out.
    noticeText.clear();
    levelChanged();
}

void EditorScreen::showNotice(const QString& text)
{
    noticeText = text;
    // Every notice restarts the countdown from the full duration.
    noticeTicks = noticeDuration;
    update();
}

void EditorScreen::levelChanged()
{
    const LevelSetEdit& edit = doc.edit();
    const LevelDesign& level = edit.level();
    // The board is rebuilt whole from the design. The cursor is then pulled inside a level that
    // may have shrunk: at column 9 of a level cut to width 8, it moves to column 7.
    shown = level.toBoard();
    placeBoard();
    cursorCell = QPoint(std::min(cursorCell.x(), level.width() - 1), std::min(cursorCell.y(), level.height() - 1));
    // A track start left outside a shrunken level is dropped.
    if (trackStart && (trackStart->x() >= level.width() || trackStart->y() >= level.height()))
        trackStart.reset();
    // The judge receives the whole set and the level index on every change.
    judge.levelChanged(edit.set(), edit.levelIndex());
    update();
}

// Centred, with room below for the verdict's lines and the bar.
void EditorScreen::placeBoard()
{
    // The vertical offset is clamped at 0, so a board too tall for its room starts at the top and
    // eats into the text room below it.
    origin = QPoint((width() - cell * shown.width) / 2,
                    std::max(0, (height() - barHeight - textRoom - cell * shown.height) / 2));
}

void EditorScreen::tick()
{
    if (judge.tick())
        update();
    // The notice counts down once per tick. If it reaches zero while a track is pending, the
    // prompt stays until the track is ended.
    if (noticeTicks > 0 && --noticeTicks == 0 && !trackStart) {
        noticeText.clear();
        update();
    }
}

std::optional<QPoint> EditorScreen::cellAt(int x, int y) const
{
    const LevelDesign& level = doc.edit().level();
    const int dx = x - origin.x();
    const int dy = y - origin.y();
    // Points above or to the left of the board, or past its last cell, give no cell. With
    // origin.x() = 40 and a cell of 16, x = 71 gives dx = 31 and column 1.
    if (dx < 0 || dy < 0 || dx >= cell * level.width() || dy >= cell * level.height())
        return std::nullopt;
    return QPoint(dx / cell, dy / cell);
}

QRect EditorScreen::pieceArea() const
{
    // The box at the bar's left end, one cell plus a margin; a tap there cycles the piece.
    return QRect(2, height() - barHeight + 1, cell + 4, cell + 2);
}

void EditorScreen::stylusDownEvent(PointerEvent& event)
{
    // The piece box is tested before the board, so a tap on it never paints.
    if (pieceArea().contains(event.localX, event.localY)) {
        nextPiece();
        return;
    }
    const std::optional<QPoint> at = cellAt(event.localX, event.localY);
    if (!at)
        return;
    cursorCell = *at;
    // An elevator takes two clicks, so placing one opens no drag stroke.
    if (pieceInHand == ObjectKind::Elevator) {
        paintCell(*at, pieceInHand);
        return;
    }
    drag = Drag::Painting;
    lastDragCell = *at;
    // The stroke is opened here and closed in stylusUpEvent, so every cell the drag paints falls
    // between the two calls.
    doc.edit().beginStroke();
    paintCell(*at, pieceInHand);
}

void EditorScreen::stylusMoveEvent(PointerEvent& event)
{
    const std::optional<QPoint> at = cellAt(event.localX, event.localY);
    // A move off the board keeps lastDragCell, so coming back to that same cell paints nothing.
    if (drag == Drag::None || !at || *at == lastDragCell)
        return;
    lastDragCell = *at;
    cursorCell = *at;
    // Paint and erase drags share this path; an erase drag paints Empty.
    paintCell(*at, drag == Drag::Painting ? pieceInHand : ObjectKind::Empty);
}

void EditorScreen::stylusUpEvent(PointerEvent&)
{
    if (drag == Drag::None)
        return;
    drag = Drag::None;
    doc.edit().endStroke();
}

void EditorScreen::secondaryStylusEvent(PointerEvent& event)
{
    // Releasing the secondary button ends the stroke just as releasing the primary does.
    if (event.action == PointerAction::SecondaryUp) {
        stylusUpEvent(event);
        return;
    }
    // With a track pending, a secondary press cancels it wherever it lands.
    if (trackStart) {
        eraseAtCursor();
        return;
    }
    const std::optional<QPoint> at = cellAt(event.localX, event.localY);
    // A secondary press during a paint drag is ignored.
    if (!at || drag != Drag::None)
        return;
    cursorCell = *at;
    drag = Drag::Erasing;
    lastDragCell = *at;
    doc.edit().beginStroke();
    paintCell(*at, ObjectKind::Empty);
}

void EditorScreen::wheelEvent(PointerEvent& event)
{
    // The wheel's sign is reversed: a wheelSteps of 1 moves back one piece.
    nextPiece(-event.wheelSteps);
}

void EditorScreen::resizeEvent()
{
    // Every resize pins the menu button to the bar's right end.
    menu->move(width() - menuButtonWidth - 4, height() - barHeight + 2);
    placeBoard();
}

void EditorScreen::menuClicked(int)
{
    openMenu();
}

void EditorScreen::openMenu()
{
    // The menu may change the level, so a pending track is dropped first.
    trackStart.reset();
    const LevelSetDesign before = doc.edit().set();
    const int levelBefore = doc.edit().levelIndex();
    EditorMenu::Command command = EditorMenu::Command::Back;
    {
        // The menu lives in its own scope, so it is destroyed before the level is rebuilt and the
        // command runs.
        EditorMenu menuDialog(doc.edit());
        command = menuDialog.run();
    }
    // Steps taken inside the menu change the set and the level directly; comparing against the
    // copies made beforehand detects them.
    if (!(doc.edit().set() == before) || doc.edit().levelIndex() != levelBefore)
        levelChanged();
    // A forced repaint follows the menu whatever it changed.
    update(Repaint::Forced);
    runCommand(int(command));
}

void EditorScreen::runCommand(int command)
{
    using Command = EditorMenu::Command;
    LevelSetEdit& edit = doc.edit();
    QString problem;
    // Back, Undo, Redo, TestPlay, Save and Leave return early and skip the closing levelChanged,
    // because they do their own updating or leave the screen.
    switch (Command(command)) {
    case Command::Back: return;
    case Command::NewLevel: edit.newLevel(); break;
    case Command::Duplicate: edit.duplicateLevel(); break;
    case Command::Delete:
        if (!edit.deleteLevel(&problem))
            showNotice(problem);
        break;
    case Command::Clear: edit.clearLevel(); break;
    case Command::MoveUp:
    case Command::MoveDown:
        if (!edit.moveLevel(Command(command) == Command::MoveUp ? -1 : 1, &problem))
            showNotice(problem);
        break;
    case Command::Undo: undo(); return;
    case Command::Redo: redo(); return;
    case Command::TestPlay: testPlay(); return;
    case Command::Save: save(); return;
    case Command::Leave:
        // The editor closes only when leave() returns true: nothing was modified, the author
        // answered No, or the save succeeded.
        if (leave()) {
            close();
            host.editorClosed();
        }
        return;
    }
    // The commands that change the level list rebuild the board even when they were refused with a
    // notice.
    levelChanged();
}

void EditorScreen::testPlay()
{
    // The host receives level numbers counted from 1.
    host.testPlay(doc.edit().set().toLines(), doc.edit().levelIndex() + 1);
}

bool EditorScreen::save()
{
    QString problem;
    // saveCopy reports its own errors and leaves problem empty, so a refused or cancelled copy
    // shows nothing more here.
    const bool saved = doc.needsName() ? saveCopy() : doc.save(problem);
    if (!saved && !problem.isEmpty())
        askPlayer(problem, { QStringLiteral("OK") }, width() - 1, height() - 1);
    if (saved) {
        // The host is given the path so the game plays the new contents.
        host.levelSetWritten(doc.path());
        showNotice(QStringLiteral("Saved as %1.").arg(doc.name()));
    }
    update(Repaint::Forced);
    return saved;
}

// A copy of a set of the game's goes into the player's folder under a name
// the author gives. False when the author gave none.
bool EditorScreen::saveCopy()
{
    QString name = doc.proposedName();
    // The loop repeats until the author gives a free name, agrees to replace a taken one, or
    // cancels with an empty name. Answering No asks again, prefilled with the name just typed.
    for (;;) {
        NameDialog dialog(QStringLiteral("Save the copy as:"), name, EditorDocument::longestName,
                          &EditorDocument::nameProblem);
        name = dialog.ask();
        if (name.isEmpty())
            return false;
        if (!EditorDocument::nameTaken(name)
            || askPlayer(QStringLiteral("Replace your set \"%1\" ?").arg(name),
                         { QStringLiteral("Yes"), QStringLiteral("No") }, width() - 1, height() - 1)
                == 0)
            break;
    }
    QString problem;
    if (doc.saveAs(name, problem))
        return true;
    askPlayer(problem, { QStringLiteral("OK") }, width() - 1, height() - 1);
    return false;
}

bool EditorScreen::leave()
{
    if (!doc.edit().isModified())
        return true;
    // Answer 0 saves and 1 discards; Cancel or any other answer keeps the editor open, as does a
    // failed or abandoned save.
    const int answer = askPlayer(QStringLiteral("Save the changes to\n%1 ?").arg(doc.name()),
                                 { QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel") }, width() - 1,
                                 height() - 1);
    update(Repaint::Forced);
    if (answer == 0)
        return save();
    return answer == 1;
}

bool EditorScreen::keepUnsavedChanges()
{
    if (!doc.edit().isModified())
        return true;
    // The base is trimmed to 22 so that " unsaved" (8) and a one-digit suffix stay within 32. For
    // example, "My Levels" becomes "My Levels unsaved", then "My Levels unsaved 2" if that is
    // taken.
    const QString base = (doc.needsName() ? doc.proposedName() : doc.name()).left(EditorDocument::longestName - 10)
        + QStringLiteral(" unsaved");
    QString name = base;
    for (int k = 2; EditorDocument::nameTaken(name); ++k)
        name = QStringLiteral("%1 %2").arg(base).arg(k);
    QString problem;
    // The copy is written straight into the player's folder without asking; after it succeeds, the
    // document points at that copy.
    return doc.saveAs(name, problem);
}

void EditorScreen::paintEvent(Painter& painter)
{
    const Theme* theme = Theme::instance();
    // Black fills whatever the board and text leave. Without a theme, the whole widget is black
    // and nothing else is drawn.
    painter.setBrush(QColor(0, 0, 0));
    if (!theme) {
        painter.fillRect(0, 0, width(), height());
        return;
    }
    const BoardRenderer renderer(BoardPictures::fromTheme(*theme));
    // Each paint is a full one; markDrawn then clears the board's record of changed columns.
    renderer.draw(shown, painter, origin.x(), origin.y(), true);
    shown.markDrawn();
    // Grid, tracks and cursor go over the board. The area below the board is then blacked out
    // before the verdict and the bar are drawn on it.
    drawGrid(painter);
    drawTracks(painter);
    drawCursor(painter);
    const int textTop = origin.y() + cell * shown.height + 2;
    painter.fillRect(0, textTop, width(), height() - textTop);
    drawVerdict(painter, textTop + 1);
    drawBar(painter);
}

// The board's edge and a dot where four empty cells meet: an empty level
// shows its size and where each cell lies.
void EditorScreen::drawGrid(Painter& painter) const
{
    const LevelDesign& level = doc.edit().level();
    PainterSaver saver(painter);
    painter.setPen(gridColor);
    painter.setBrush(gridColor);
    // The outline sits one pixel outside the board on every side.
    painter.drawOutline(QRect(origin - QPoint(1, 1), QSize(cell * level.width() + 2, cell * level.height() + 2)), 1);
    const auto empty = [&](int col, int row) { return level.cell(col, row) == ObjectKind::Empty; };
    for (int col = 1; col < level.width(); ++col) {
        for (int row = 1; row < level.height(); ++row) {
            // A dot appears only where all four cells around an inner corner are empty. The loops
            // start at 1, so the board's edges get no dots.
            if (empty(col - 1, row - 1) && empty(col, row - 1) && empty(col - 1, row) && empty(col, row))
                painter.fillRect(origin.x() + cell * col - 1, origin.y() + cell * row - 1, 2, 2);
        }
    }
}

// Each elevator's track: two rails from its cell to the other end, ties
// across the free cells, a bar at the end.
void EditorScreen::drawTracks(Painter& painter) const
{
    const LevelDesign& level = doc.edit().level();
    PainterSaver saver(painter);
    painter.setBrush(trackColor);
    painter.setPen(trackColor);
    const auto track = [&](int col, int row, int end) {
        const int x = origin.x() + cell * col;
        // Rails run between the centres of the two end cells: from row 2 to end 5, they span the
        // middle of row 2 to the middle of row 5.
        const int top = origin.y() + cell * std::min(row, end) + cell / 2;
        const int bottom = origin.y() + cell * std::max(row, end) + cell / 2;
        painter.fillRect(x + 2, top, 2, bottom - top + 1);
        painter.fillRect(x + cell - 4, top, 2, bottom - top + 1);
        // A tie is drawn every 5 pixels, and only over cells the design holds empty, so blocks on
        // the track hide them.
        for (int y = top + 2; y < bottom; y += 5) {
            if (level.cell(col, (y - origin.y()) / cell) == ObjectKind::Empty)
                painter.drawLine(x + 4, y, x + cell - 5, y);
        }
        const int endY = origin.y() + cell * end + cell / 2;
        painter.fillRect(x + 2, endY - 1, cell - 4, 3);
    };
    for (int col = 0; col < level.width(); ++col) {
        for (int row = 0; row < level.height(); ++row) {
            // An elevator whose end is its own row has no track to draw.
            if (level.isElevator(col, row) && level.trackEnd(col, row) != row)
                track(col, row, level.trackEnd(col, row));
        }
    }
    // While the end is being chosen, a preview track follows the cursor within the start's column.
    if (trackStart && cursorCell.x() == trackStart->x() && cursorCell.y() != trackStart->y())
        track(trackStart->x(), trackStart->y(), cursorCell.y());
}

// The cursor shows while the keys steer it, and an elevator's first cell
// while its track's end is chosen.
void EditorScreen::drawCursor(Painter& painter) const
{
    PainterSaver saver(painter);
    painter.setPen(trackColor);
    // The pending start's frame is drawn even when the cursor itself is hidden.
    if (trackStart)
        painter.drawOutline(QRect(origin + *trackStart * cell, QSize(cell, cell)), 2);
    // With the stylus in use, the cursor frame is hidden unless a track is pending.
    if (!Application::instance()->keysInUse() && !trackStart)
        return;
    painter.setPen(cursorColor);
    painter.drawOutline(QRect(origin + cursorCell * cell, QSize(cell, cell)), 2);
}

// What the level is: a notice for a while, else the check's warnings and
// the solver's answer, as many lines as there is room for.
void EditorScreen::drawVerdict(Painter& painter, int top) const
{
    const Theme* theme = Theme::instance();
    // This relies on paintEvent having already returned when there is no theme.
    const BitmapFont* small = theme->font(ImageId::SmallBlueText);
    const BitmapFont* white = theme->font(ImageId::WhiteText);
    const int bottom = height() - barHeight;
    PainterSaver saver(painter);
    const auto lines = [&](const QString& text, const BitmapFont* font) {
        painter.setFont(font);
        const int lineHeight = textHeight(font) + 1;
        for (const QString& line : wrapped(text, font, width() - 8)) {
            // Lines that would reach into the bar are dropped. top is shared, so each later call
            // starts where the previous one stopped.
            if (top + lineHeight > bottom)
                return;
            painter.drawText(4, top, line, TextClip::KeyedBox);
            top += lineHeight;
        }
    };
    // A notice hides the warnings and the answer until it is cleared.
    if (!noticeText.isEmpty()) {
        lines(noticeText, white);
        return;
    }
    for (const QString& warning : judge.warnings())
        lines(capitalized(warning) + QLatin1Char('.'), small);
    lines(judge.answerText(), small);
}

void EditorScreen::drawBar(Painter& painter) const
{
    const Theme* theme = Theme::instance();
    const int top = height() - barHeight;
    PainterSaver saver(painter);
    painter.setPen(barLine);
    painter.drawLine(0, top, width() - 1, top);
    // The piece in hand, as the board draws it.
    const QRect area = pieceArea();
    painter.drawOutline(area, 1);
    if (pieceInHand != ObjectKind::Empty) {
        const BoardRenderer renderer(BoardPictures::fromTheme(*theme));
        // A bare object of the hand's kind, drawn into the box rather than onto the board.
        BoardObject piece(0, 0, 0, 0, 0, 0, 0, pieceInHand, false, false);
        renderer.drawObject(piece, painter, area.left() + 2, area.top() + 1);
    }
    painter.setFont(theme->font(ImageId::SmallBlueText));
    const LevelSetEdit& edit = doc.edit();
    painter.drawText(area.right() + 4, top + 3, EditorPieces::name(pieceInHand), TextClip::KeyedBox);
    // For example, "My Levels*: level 2 of 5" while unsaved changes remain.
    const QString where = QStringLiteral("%1%2: level %3 of %4")
                              .arg(doc.name(), edit.isModified() ? QStringLiteral("*") : QString())
                              .arg(edit.levelIndex() + 1)
                              .arg(edit.levelCount());
    painter.drawText(area.right() + 4, top + 13, where, TextClip::KeyedBox);
}
