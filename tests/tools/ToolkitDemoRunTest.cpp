// Runs the toolkit demo headless through the real shell and frame thread.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class ToolkitDemoRun : public ::testing::Test {
protected:
    // The exit code, or -1 when the demo did not end in time.
    int run(const QStringList& arguments)
    {
        QProcess demo;
        demo.start(QStringLiteral(DEMO_EXECUTABLE), arguments);
        if (!demo.waitForFinished(30000)) {
            demo.kill();
            demo.waitForFinished();
            return -1;
        }
        output = demo.readAllStandardError();
        return demo.exitStatus() == QProcess::NormalExit ? demo.exitCode() : -1;
    }
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    void writeScript(const QString& text)
    {
        QFile file(path(QStringLiteral("input.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QTemporaryDir folder;
    QByteArray output;
};

TEST_F(ToolkitDemoRun, QuittingWhileTheWelcomeBoxIsOpenEndsInOrder)
{
    // The welcome box opens after 5 frames; the run ends at frame 40 while
    // its modal loop is running, and the picture shows it.
    const QString shot = path(QStringLiteral("welcome.png"));
    EXPECT_EQ(run({ "--headless", "--fast", "--frames", "40", "--screenshot", shot }), 0) << output.constData();
    const QImage image(shot);
    ASSERT_EQ(image.size(), QSize(240, 320));
    EXPECT_EQ(image.pixelColor(120, 108), QColor(0, 0, 255)) << "the box's title bar";
}

TEST_F(ToolkitDemoRun, ScriptedTapsAnswerTheBoxAndQuit)
{
    // OK on the welcome box, then the Quit button: the demo ends by itself
    // long before the frame limit.
    writeScript(QStringLiteral("10 tap 66 202\n11 release 66 202\n20 tap 200 104\n21 release 200 104\n"));
    const QString shot = path(QStringLiteral("end.png"));
    EXPECT_EQ(run({ "--headless", "--fast", "--frames", "100000", "--input", path("input.txt"), "--screenshot", shot }),
              0)
        << output.constData();
    const QImage image(shot);
    ASSERT_EQ(image.size(), QSize(240, 320));
    EXPECT_NE(image.pixelColor(120, 108), QColor(0, 0, 255)) << "the box is gone";
}

TEST_F(ToolkitDemoRun, TakesTheGamesOptionsUnderItsOwnName)
{
    EXPECT_EQ(run({ "--headless", "--windowed" }), 2);
    EXPECT_TRUE(output.startsWith("kubrix-toolkit-demo: Unknown option 'windowed'.\nUsage: kubrix-toolkit-demo [options]"))
        << output.constData();
}

} // namespace
