#pragma once

// The game widget with dialogs answered on a script, and demonstration
// files of our own in a temporary demos folder.

#include "engine/DemoPlayback.h"
#include "tests/game/GameFixture.h"
#include "toolkit/TextView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

// Level 1 of the built-in set solved in 13 taps: four pairs matched, the
// last one vanishing at step 258 of play, far inside the 20-second limit.
inline const QList<DemoMove> levelOneSolution {
    { 90, 50, 5 },    { 110, 50, 10 },  // yellow to the right: it falls to (5, 4)
    { 70, 50, 40 },   { 90, 50, 45 },   // blue onto blue
    { 70, 70, 90 },   { 90, 70, 95 },   { 110, 70, 100 }, // yellow onto yellow
    { 90, 90, 140 },  { 110, 90, 145 }, // purple out of the way
    { 70, 90, 180 },  { 90, 90, 185 },  // green onto green
    { 110, 90, 230 }, { 90, 90, 235 },  // purple beside purple
};

// Writes "Level_NN.demo" into `folder`: the number of moves, the level, the
// moves, with the "\r\n" line ends of the game's data files.
inline bool writeDemo(const QString& folder, int number, int level, const QList<DemoMove>& moves)
{
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/Level_%1.demo").arg(number, 2, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray::number(moves.size()) + "\r\n" + QByteArray::number(level) + "\r\n");
    for (const DemoMove& move : moves)
        file.write(QStringLiteral("%1 %2 %3\r\n").arg(move.x).arg(move.y).arg(move.step).toLatin1());
    return true;
}

class ScreensTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        Settings::shared().demoFilePath = demos() + QStringLiteral("/Level_01.demo");
        // One board step a frame.
        Settings::shared().timeoutValue = 50;
        app.onPresent = [this] {
            const auto action = script.find(app.presented);
            if (action != script.end())
                action->second();
            // A dialog nobody answers fails the test instead of hanging it.
            if (app.presented > 5000)
                app.requestQuit();
        };
    }

    QString demos() const { return folder.path() + QStringLiteral("/demos"); }

    // Runs `action` in the n-th frame of the modal loops from now.
    void inModalFrame(int n, std::function<void()> action) { script[app.presented + n] = std::move(action); }
    // A tap to come through the event queue.
    void post(int x, int y)
    {
        app.postPointer(PointerAction::Down, x, y);
        app.postPointer(PointerAction::Up, x, y);
    }
    void post(const Widget& widget) { post(widget.mapRect().center().x(), widget.mapRect().center().y()); }

    TextView& textView() const
    {
        for (Widget* child : game->children()) {
            if (auto* view = dynamic_cast<TextView*>(child))
                return *view;
        }
        ADD_FAILURE() << "the game widget has no text view";
        std::abort();
    }

    QTemporaryDir folder;
    std::map<int, std::function<void()>> script;
};
