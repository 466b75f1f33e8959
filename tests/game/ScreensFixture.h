#pragma once

// The game widget with dialogs answered on a script, and demonstration
// files of our own in a temporary demos folder.

#include "tests/game/DemoFiles.h"
#include "tests/game/GameFixture.h"
#include "toolkit/TextView.h"

#include <QTemporaryDir>

#include <functional>
#include <map>

class ScreensTest : public GameTest {
protected:
    void SetUp() override
    {
        // The folders of the test's home, whatever a test run before in
        // this process chose.
        qputenv("XDG_DATA_HOME", qgetenv("HOME") + "/data");
        qputenv("XDG_CONFIG_HOME", qgetenv("HOME") + "/config");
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
