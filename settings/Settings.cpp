/*
 * Finds the program folder and moves the game's stored values between a SettingsStore and this
 * object. load() first looks for a candidate folder holding the first demonstration; only when one
 * is found does it set the paths, read each value with its default, and seed the shared random
 * generator. save() writes every value back, the booleans as integers 0 or 1, and then writes the
 * store's file. shared() gives the one instance the rest of the program reads.
 */
#include "settings/Settings.h"

#include "base/DataFile.h"
#include "base/Os.h"
#include "base/RandomGenerator.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Adds the '/' only when it is missing, so "data" and "data/" both become "data/" before a
// relative file path is appended.
QString asFolder(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

bool Settings::load()
{
    return load(programFolderCandidates(), SettingsStore());
}

bool Settings::load(const QStringList& candidateFolders, const SettingsStore& store)
{
    const QString folder = findProgramFolder(candidateFolders);
    // Returning here leaves every field as it was, the program folder and the stored values alike.
    if (folder.isEmpty())
        return false;
    programFolder = folder;
    demoFilePath = folder + QLatin1String(firstDemo);
    demosAvailable = true;
    loadNotice = store.readProblem();

    // readInt gives the default when the key is missing or not a number; the range check then
    // catches stored numbers, so a stored 0 or 60 becomes 40 and a stored 18 is kept.
    timeoutValue = store.readInt(QStringLiteral("timeoutValue"), defaultSpeed);
    // At 0 ticks a second no level would ever leave its intro.
    if (timeoutValue < 1 || timeoutValue > fastestSpeed)
        timeoutValue = defaultSpeed;
    progressSaving = store.readBool(QStringLiteral("progressSaving"), true);
    playSounds = store.readBool(QStringLiteral("playSounds"), true);
    playMusic = store.readBool(QStringLiteral("playMusic"), true);
    timeLimit = store.readBool(QStringLiteral("timeLimit"), true);
    currentLevelName = store.readString(QStringLiteral("currentLevelName"), QString());
    theme = store.readString(QStringLiteral("theme"), QStringLiteral("Default"));
    firstTime = store.readBool(QStringLiteral("firstTime"), true);

    // Reached only after a program folder was found, so a failed load leaves the generator
    // unseeded.
    RandomGenerator::shared().seed(tickCount());
    return true;
}

bool Settings::save() const
{
    SettingsStore store;
    return save(store);
}

bool Settings::save(SettingsStore& store) const
{
    store.writeInt(QStringLiteral("timeoutValue"), timeoutValue);
    // The bool becomes 1 or 0 here; readBool later takes any non-zero number as true.
    store.writeInt(QStringLiteral("progressSaving"), progressSaving);
    store.writeInt(QStringLiteral("playSounds"), playSounds);
    store.writeString(QStringLiteral("currentLevelName"), currentLevelName);
    store.writeInt(QStringLiteral("timeLimit"), timeLimit);
    store.writeString(QStringLiteral("theme"), theme);
    store.writeInt(QStringLiteral("playMusic"), playMusic);
    // Written as 0 whatever firstTime holds, so the next load reads it as false.
    store.writeInt(QStringLiteral("firstTime"), 0);
    // save() clears the store's unsaved mark, so the store's destructor does not write the file a
    // second time.
    return store.save();
}

QStringList Settings::programFolderCandidates()
{
    QStringList candidates;
    const QString executable = executablePath();
    if (!executable.isEmpty()) {
        const QString folder = QFileInfo(executable).absolutePath();
        // Installed under any prefix: games/kubrix beside share/games/kubrix/.
        candidates << folder << QDir::cleanPath(folder + QStringLiteral("/" KUBRIX_DATA_FROM_PROGRAM));
    }
    candidates << QStringLiteral(KUBRIX_INSTALLED_DATA_DIR);
    return candidates;
}

QString Settings::findProgramFolder(const QStringList& candidates)
{
    for (const QString& candidate : candidates) {
        const QString folder = asFolder(candidate);
        // The candidate is normalised first, so the folder returned always ends in '/'.
        if (DataFile(folder + QLatin1String(firstDemo)).exists())
            return folder;
    }
    return QString();
}

QString Settings::savedGamesFolder()
{
    const QString folder = userDataFolder() + QStringLiteral("saved_games/");
    QDir().mkpath(folder);
    return folder;
}

QString Settings::userLevelsFolder()
{
    return userDataFolder() + QStringLiteral("levels/");
}

QStringList Settings::levelSetFolders() const
{
    return { userLevelsFolder(), programFolder + QStringLiteral("levels/") };
}

Settings& Settings::shared()
{
    // Made on the first call with the default member values; they hold until load() succeeds.
    static Settings settings;
    return settings;
}
