/*
 * Reads an input script into a list of frame-tagged events and, as a frame observer, hands each
 * event to the shell when its frame starts. parse checks every line before it replaces the list,
 * so a script with a bad line leaves the previous events in place. The events are sorted by frame
 * with a stable sort, and the cursor `next` moves past each delivered event so none is delivered
 * twice. Key, stylus, wheel, text and window events go to the shell's callbacks; pad events drive
 * the owned virtual controller instead.
 */
#include "app/FrameScript.h"

#include <QFile>

#include <algorithm>
#include <climits>

bool FrameScript::load(const QString& path, QString& error)
{
    QFile file(path);
    // A file that cannot be opened gives "path: cannot read the file" and leaves the loaded events
    // unchanged.
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: cannot read the file").arg(path);
        return false;
    }
    // The whole file is read at once and decoded as UTF-8, so typed text can hold any character.
    return parse(QString::fromUtf8(file.readAll()), path, error);
}

bool FrameScript::parse(const QString& text, const QString& sourceName, QString& error)
{
    std::vector<Event> parsed;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Line numbers in messages are one-based, so the third line of the file fails as "name:3:
    // ...".
    for (qsizetype number = 0; number < lines.size(); ++number) {
        // Trimming also drops a carriage return left by Windows line ends, and lets a '#' after
        // leading spaces still mark a comment.
        const QString line = lines[number].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Event event;
        // The first bad line ends the parse, and `events` and `next` keep their old values.
        if (!parseLine(line, event)) {
            error = QStringLiteral("%1:%2: not an input event: %3").arg(sourceName).arg(number + 1).arg(line);
            return false;
        }
        parsed.push_back(event);
    }
    // The sort is stable, so events of one frame keep file order: "5 key down 4", "2 tap 1 1", "5
    // key up 4" become the tap at frame 2, then the press and the release at frame 5.
    std::stable_sort(parsed.begin(), parsed.end(), [](const Event& x, const Event& y) { return x.frame < y.frame; });
    events = std::move(parsed);
    // Restarts delivery at the first event of the new list.
    next = 0;
    return true;
}

bool FrameScript::parseLine(const QString& line, Event& event)
{
    // simplified() turns runs of spaces or tabs into single spaces, so splitting on one space
    // gives the words.
    const QStringList words = line.simplified().split(QLatin1Char(' '));
    // Reads word `index` as an integer from minimum to maximum; a missing word or a non-number
    // fails.
    const auto number = [&](qsizetype index, int minimum, int maximum, int& value) {
        bool ok = false;
        value = index < words.size() ? words[index].toInt(&ok) : 0;
        return ok && value >= minimum && value <= maximum;
    };
    // Every event needs a non-negative frame, a verb and at least one more word.
    if (words.size() < 3 || !number(0, 0, INT_MAX, event.frame))
        return false;
    const QString& verb = words[1];
    if (verb == QLatin1String("text")) {
        event.kind = Event::Kind::Text;
        // The text is taken from the trimmed line rather than the words, so it keeps its own
        // spacing: "36 text My Set" types "My Set".
        event.text = line.section(QLatin1Char(' '), 2);
        return true;
    }
    if (verb == QLatin1String("right") && words.size() == 5) {
        if (words[2] == QLatin1String("down"))
            event.kind = Event::Kind::SecondaryDown;
        else if (words[2] == QLatin1String("up"))
            event.kind = Event::Kind::SecondaryUp;
        else
            return false;
        // Screen coordinates are not range-checked here.
        return number(3, INT_MIN, INT_MAX, event.a) && number(4, INT_MIN, INT_MAX, event.b);
    }
    const bool pad = verb == QLatin1String("pad");
    if ((verb == QLatin1String("key") || pad) && words.size() == 4) {
        if (words[2] == QLatin1String("down"))
            event.kind = pad ? Event::Kind::PadDown : Event::Kind::KeyDown;
        else if (words[2] == QLatin1String("up"))
            event.kind = pad ? Event::Kind::PadUp : Event::Kind::KeyUp;
        else
            return false;
        // The index must name one of the shell's keys, 0 to KeyList::keyCount - 1, and pad buttons
        // use the same index.
        return number(3, 0, KeyList::keyCount - 1, event.a);
    }
    if (pad && words.size() == 3) {
        if (words[2] == QLatin1String("attach"))
            event.kind = Event::Kind::PadAttach;
        else if (words[2] == QLatin1String("detach"))
            event.kind = Event::Kind::PadDetach;
        else
            return false;
        return true;
    }
    if (verb == QLatin1String("window") && words.size() == 3) {
        if (words[2] == QLatin1String("close"))
            event.kind = Event::Kind::Close;
        else if (words[2] == QLatin1String("deactivate"))
            event.kind = Event::Kind::Deactivate;
        else
            return false;
        return true;
    }
    if (verb == QLatin1String("wheel") && words.size() == 5) {
        event.kind = Event::Kind::Wheel;
        return number(2, INT_MIN, INT_MAX, event.a) && number(3, INT_MIN, INT_MAX, event.b)
            && number(4, INT_MIN, INT_MAX, event.c);
    }
    // Only tap, release and move are left, each with exactly X and Y; any other verb or word count
    // fails here.
    if (words.size() != 4)
        return false;
    if (verb == QLatin1String("tap"))
        event.kind = Event::Kind::Tap;
    else if (verb == QLatin1String("release"))
        event.kind = Event::Kind::Release;
    else if (verb == QLatin1String("move"))
        event.kind = Event::Kind::Move;
    else
        return false;
    return number(2, INT_MIN, INT_MAX, event.a) && number(3, INT_MIN, INT_MAX, event.b);
}

void FrameScript::frameStarting(AppShell& shell, int frame)
{
    // The limit is checked before any event. With a limit of 3, frames 0, 1 and 2 get their events
    // and frame 3 only requests the quit, so events tagged 3 or later are never delivered.
    if (frameLimit >= 0 && frame >= frameLimit) {
        shell.requestQuit();
        return;
    }
    // The test is less than or equal, so everything due by this frame goes out in list order
    // before the frame's own work.
    for (; next < events.size() && events[next].frame <= frame; ++next)
        deliver(shell, events[next]);
}

void FrameScript::deliver(AppShell& shell, const Event& event)
{
    const KeyList& keys = shell.keyList();
    switch (event.kind) {
    case Event::Kind::KeyDown:
        // The script's key index is mapped to the shell's own key code through its key list.
        shell.keyDown(keys.code(event.a), keys);
        break;
    case Event::Kind::KeyUp:
        shell.keyUp(keys.code(event.a), keys);
        break;
    case Event::Kind::Tap:
        shell.stylusDown(event.a, event.b);
        break;
    case Event::Kind::Release:
        shell.stylusUp(event.a, event.b);
        break;
    case Event::Kind::Move:
        shell.stylusMove(event.a, event.b);
        break;
    case Event::Kind::SecondaryDown:
    case Event::Kind::SecondaryUp:
        shell.secondaryStylus(event.a, event.b, event.kind == Event::Kind::SecondaryDown);
        break;
    case Event::Kind::Wheel:
        shell.wheel(event.a, event.b, event.c);
        break;
    case Event::Kind::Text:
        // Each code point is sent on its own, so a character outside the Basic Multilingual Plane
        // arrives as one value rather than as two surrogates.
        for (const char32_t c : event.text.toUcs4())
            shell.textInput(int(c));
        break;
    case Event::Kind::Close:
        shell.closeRequested();
        break;
    case Event::Kind::Deactivate:
        shell.windowDeactivated();
        break;
    case Event::Kind::PadAttach:
        // Pad events change the virtual controller's state and do not call the shell directly.
        pad.attach();
        break;
    case Event::Kind::PadDetach:
        pad.detach();
        break;
    case Event::Kind::PadDown:
    case Event::Kind::PadUp:
        pad.setKey(event.a, event.kind == Event::Kind::PadDown);
        break;
    }
}
