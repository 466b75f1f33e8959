#pragma once

// What the tests of a windowed game under Xvfb share: the states and frames
// a run traces, and xdotool clicking and typing into the window.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QMap>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <optional>

// A run's trace folder (--trace): its states and frames in order.
class Trace {
public:
    explicit Trace(QString folder) : folder(std::move(folder)) { }

    QStringList names() const
    {
        QStringList names = QDir(folder).entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
        for (QString& name : names)
            name.chop(5);
        return names;
    }
    // The state of a step, or an empty object.
    QJsonObject state(const QString& name) const
    {
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    QImage frame(const QString& name) const { return QImage(folder + QLatin1Char('/') + name + QStringLiteral(".png")); }
    QString latest() const { return names().value(names().size() - 1); }

private:
    QString folder;
};

// xdotool on our X server, clicking and typing into the game's window;
// xprop reading its properties.
class WindowDriver {
public:
    WindowDriver(QProcessEnvironment environment, int scale)
        : environment(std::move(environment))
        , scale(scale)
        , tool(QStandardPaths::findExecutable(QStringLiteral("xdotool")))
        , properties(QStandardPaths::findExecutable(QStringLiteral("xprop")))
    {
    }

    bool available() const { return !tool.isEmpty(); }
    bool readsProperties() const { return !properties.isEmpty(); }
    bool findWindow()
    {
        QByteArray output;
        if (!run({ "search", "--name", "^Kubrix$" }, &output))
            return false;
        window = QString::fromLatin1(output.split('\n').value(0).trimmed());
        return !window.isEmpty();
    }
    // A click at a point of the game's screen.
    bool click(int x, int y)
    {
        return run({ "mousemove", "--sync", "--window", window, QString::number(x * scale + scale / 2),
                     QString::number(y * scale + scale / 2), "click", "1" });
    }
    // A drag with the left button from one point of the game's screen to
    // another, through the points between, a cell at a time.
    bool drag(int x1, int y1, int x2, int y2)
    {
        QStringList arguments { "mousemove", "--sync", "--window", window, screen(x1), screen(y1), "mousedown", "1" };
        const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1)) / 10 + 1;
        for (int k = 1; k <= steps; ++k)
            arguments << "mousemove" << "--sync" << "--window" << window << screen(x1 + (x2 - x1) * k / steps)
                      << screen(y1 + (y2 - y1) * k / steps) << "sleep" << "0.05";
        arguments << "mouseup" << "1";
        return run(arguments);
    }
    // A click of the right button.
    bool rightClick(int x, int y)
    {
        return run({ "mousemove", "--sync", "--window", window, screen(x), screen(y), "click", "3" });
    }
    // The wheel turned `notches` notches over a point, positive away from
    // the player.
    bool wheel(int x, int y, int notches)
    {
        return run({ "mousemove", "--sync", "--window", window, screen(x), screen(y), "click", "--repeat",
                     QString::number(std::abs(notches)), notches > 0 ? "4" : "5" });
    }
    // A key pressed and released, into the window under the pointer.
    bool key(const QString& name) { return run({ "key", name }); }
    // A key held down for a while, then let go.
    bool hold(const QString& name, int milliseconds)
    {
        return run({ "keydown", name, "sleep", QString::number(milliseconds / 1000.0), "keyup", name });
    }
    // Where the game's window is on the screen (its inside, without a
    // window manager's frame), and its size.
    std::optional<QRect> geometry() const
    {
        QByteArray output;
        if (!run({ "getwindowgeometry", "--shell", window }, &output))
            return std::nullopt;
        QMap<QByteArray, int> values;
        for (const QByteArray& line : output.split('\n')) {
            const QList<QByteArray> pair = line.split('=');
            if (pair.size() == 2)
                values[pair[0]] = pair[1].toInt();
        }
        return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
    }
    // Keys one after another, a little apart.
    bool keys(const QStringList& names) { return run(QStringList { "key", "--delay", "80" } + names); }
    // Text typed as a keyboard types it.
    bool type(const QString& text) { return run({ "type", "--delay", "80", text }); }
    // The keys go to the game's window, wherever the pointer is.
    bool focus() { return run({ "windowfocus", "--sync", window }); }
    // XDestroyWindow from another client, as a crashed window manager's
    // clean-up does.
    bool destroyWindow() { return run({ "windowclose", window }); }
    unsigned long windowId() const { return window.toULong(); }
    // The window's WM_CLASS as xprop prints it: its instance and class
    // names, quoted.
    QString windowClass() const
    {
        QByteArray output;
        if (!run(properties, { "-id", window, "WM_CLASS" }, &output))
            return QString();
        return QString::fromUtf8(output).trimmed();
    }
    // Whether a window manager has taken the screen (it names its check
    // window on the root): a window mapped before that may wait for ever.
    bool windowManagerReady() const
    {
        QByteArray output;
        return run(properties, { "-root", "_NET_SUPPORTING_WM_CHECK" }, &output) && output.contains("window id");
    }

private:
    QString screen(int gameCoordinate) const { return QString::number(gameCoordinate * scale + scale / 2); }
    bool run(const QStringList& arguments, QByteArray* output = nullptr) const { return run(tool, arguments, output); }
    bool run(const QString& program, const QStringList& arguments, QByteArray* output) const
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (!process.waitForFinished(20000))
            return false;
        if (output)
            *output = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QProcessEnvironment environment;
    int scale;
    QString tool;
    QString properties;
    QString window;
};
