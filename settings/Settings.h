#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// The eight values the game keeps between runs, and the program folder every
// data file is read from. Loaded once at start; written back only by the
// game's quit command.
class Settings {
public:
    // Named as they are stored.
    static constexpr int defaultSpeed = 40;
    static constexpr int fastestSpeed = 50; // the options offer 18 to 50; a stored 1 to 50 is kept
    int timeoutValue { defaultSpeed };  // game speed: game-timer ticks per second
    bool progressSaving { true };     // abandoning a level first offers to save it ("Prompt on Abort")
    bool playSounds { true };         // sound effects
    bool playMusic { true };          // music (paused, not stopped, when off)
    bool timeLimit { true };          // each level's time or move limit is enforced
    QString currentLevelName;         // level set in use, a file in levels/ without ".levels"; "" = built-in
    QString theme { QStringLiteral("Default") }; // graphic set of the blocks
    bool firstTime { true };          // welcome dialog until the game is once left by its quit command

    // Set by load().
    QString programFolder;            // ends in '/'
    QString demoFilePath;             // the first demonstration
    bool demosAvailable { false };
    // Why the stored values could not be read and the defaults are used, in
    // a line for the player; empty when they were read or none are stored.
    QString loadNotice;

    // The demonstration whose presence proves a program folder.
    static constexpr const char* firstDemo = "demos/Level_01.demo";

    // Finds the program folder among programFolderCandidates() and reads the
    // eight values from the standard store; then seeds the shared random
    // generator with the tick count. False, with nothing read or set, when
    // no candidate holds the data.
    bool load();
    bool load(const QStringList& candidateFolders, const SettingsStore& store);
    // Writes every value; firstTime is written as false. False when the
    // store could not be written.
    bool save() const;
    bool save(SettingsStore& store) const;

    // The executable's folder, the data folder of the prefix it is installed
    // in, then the data folder of the configured prefix.
    static QStringList programFolderCandidates();
    // The first candidate holding the first demonstration, ending in '/';
    // empty when none does.
    static QString findProgramFolder(const QStringList& candidates);
    // The user's saved-games folder, ending in '/'; created when missing.
    static QString savedGamesFolder();
    // The player's own level sets, ending in '/'; made by whoever first
    // writes a set there.
    static QString userLevelsFolder();
    // The folders level sets are read from, the player's own first (its
    // sets hide shipped ones of the same name), then the program's.
    QStringList levelSetFolders() const;

    // The process-wide settings.
    static Settings& shared();
};
