#pragma once

// What the tests that run the kubrix program share: a fixture with a private
// home and XDG folders, runs of the program, its state files, and an X
// server of our own for windowed runs.

#include "platform/Color.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QColor>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

// A colour as a 16-bit screen shows it.
inline QRgb asShown(QRgb color)
{
    const Rgb shown = fromPixel(toPixel(rgb(qRed(color), qGreen(color), qBlue(color))));
    return qRgb(redOf(shown), greenOf(shown), blueOf(shown));
}

class KubrixRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(path(QStringLiteral("run")));
        QFile::setPermissions(path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("home/data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
    }

    QString path(const QString& relative) const { return root.path() + QLatin1Char('/') + relative; }

    // The program copied into a folder of its own, with or without the
    // first demonstration beside it.
    QString installProgram(bool withData) const
    {
        const QString folder = path(QStringLiteral("game"));
        QDir().mkpath(folder);
        const QString program = folder + QStringLiteral("/kubrix");
        EXPECT_TRUE(QFile::copy(QStringLiteral(KUBRIX_EXECUTABLE), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (withData) {
            QDir().mkpath(folder + QStringLiteral("/demos"));
            QFile demo(folder + QStringLiteral("/demos/Level_01.demo"));
            EXPECT_TRUE(demo.open(QIODevice::WriteOnly));
            demo.write("0\r\n1\r\n");
        }
        return program;
    }

    void start(QProcess& process, const QString& program, const QStringList& arguments) const
    {
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    // Runs to the end; the exit code, or -1 when it did not end in time.
    int run(const QString& program, const QStringList& arguments, QByteArray* errors = nullptr,
            QByteArray* output = nullptr, int milliseconds = 60000) const
    {
        QProcess process;
        start(process, program, arguments);
        if (!process.waitForFinished(milliseconds)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        if (errors)
            *errors = process.readAllStandardError();
        if (output)
            *output = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    static bool eventually(const std::function<bool()>& condition, int milliseconds = 10000)
    {
        for (int waited = 0; waited < milliseconds; waited += 20) {
            if (condition())
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    static QJsonObject readState(const QString& file)
    {
        QFile json(file);
        EXPECT_TRUE(json.open(QIODevice::ReadOnly)) << file.toStdString();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json.readAll(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return document.object();
    }

    QTemporaryDir root;
    QProcessEnvironment environment { QProcessEnvironment::systemEnvironment() };
};

// An X server of our own, on whatever display number is free.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const QString& numberFile)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // -noreset: a probe that disconnects before the game has connected
        // must not reset the server under it.
        server.start(QStringLiteral("/bin/sh"),
                     { "-c", "exec \"$0\" -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>\"$1\"",
                       xvfb, numberFile });
        if (!server.waitForStarted())
            return;
        QFile file(numberFile);
        for (int waited = 0; waited < 10000 && number.isEmpty(); waited += 50) {
            QThread::msleep(50);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray text = file.readAll().trimmed();
                file.close();
                if (!text.isEmpty())
                    number = QString::fromLatin1(text);
            }
            if (server.state() != QProcess::Running)
                return;
        }
    }
    // True once the server answers a client (xdotool, when there is one).
    bool answers(const QProcessEnvironment& environment) const
    {
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty())
            return true;
        for (int attempt = 0; attempt < 100; ++attempt) {
            QProcess probe;
            probe.setProcessEnvironment(environment);
            probe.start(xdotool, { "getdisplaygeometry" });
            if (probe.waitForFinished(10000) && probe.exitCode() == 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    ~VirtualDisplay()
    {
        server.terminate();
        server.waitForFinished(5000);
    }

    QString name() const { return number.isEmpty() ? QString() : QLatin1Char(':') + number; }

private:
    QProcess server;
    QString number;
};

// Points runs at the virtual display instead of the dummy video driver.
// Under the sanitizers: the X11 session's own libraries (D-Bus, the GL
// driver) keep a few blocks to the end, which LeakSanitizer would count
// against us; the same shell's leaks are checked by the headless runs.
inline void runOnDisplay(QProcessEnvironment& environment, const VirtualDisplay& display)
{
    environment.remove(QStringLiteral("SDL_VIDEODRIVER"));
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:abort_on_error=1"));
}
