#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. New options: a field here, a line in the
// option table and a read in parse() (LaunchOptions.cpp).
struct LaunchOptions {
    int scale { 0 };          // --scale N: window pixels per game pixel; 0 = fit the desktop
    bool fullscreen { false }; // --fullscreen
    bool headless { false };  // --headless: no window, SDL's dummy drivers, no single-instance lock
    int frames { -1 };        // --frames N: stop after N frames; -1 = run until quit
    bool fast { false };      // --fast: headless frames back to back, without pacing
    QString screenshotPath {}; // --screenshot FILE.png: the back buffer at the end
    QString inputPath {};     // --input FILE: scripted input (see FrameScript)
    QString statePath {};     // --state-out FILE.json: the game's state at the end
    QString tracePath {};     // --trace DIR: the state and the frame at every change the player sees
    bool edit { false };      // --edit [FILE.levels]: the level editor, on the file or the chosen set
    QString editPath {};      // the file; empty for the set chosen in the options
    bool help { false };      // -h, --help
    bool version { false };   // --version

    // Reads the arguments after the program name. False with a one-line
    // reason in `error`, naming the option, for an unknown option, a missing
    // or bad value, a stray argument, or options that do not go together.
    bool parse(const QStringList& arguments, QString& error);

    // A program's start over parse(): prints the usage (--help), the version
    // (--version) or the mistake and the usage (to standard error). False
    // when the program ends there, with its exit code: 0, or 2 for a mistake.
    bool readCommandLine(int argc, const char* const* argv, const QString& program, int& exitCode);

    static QString usage(const QString& program = QStringLiteral("kubrix"));
};
