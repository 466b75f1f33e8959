#pragma once

#include "settings/IniText.h"

#include <QString>

// Where the settings are kept between runs: an INI file (by default
// kubrix.ini in the user's config folder) holding named 32-bit integers and
// strings. A value that is missing, unreadable or of the wrong kind reads as
// the default given.
//
// The file is read once, when the store is made, and only when it is a
// regular file of a settings file's size; otherwise every value reads as its
// default and readProblem() says why. Writes reach the file with save(),
// which tells whether they did, or else when the store goes; the file is
// replaced whole (writeWholeFile), never a device or a pipe a link at its
// place leads to.
//
// Strings come back as they were written, up to a zero if they hold one; a
// read takes at most 2047 characters (a longer value reads as the default).
class SettingsStore {
public:
    explicit SettingsStore(const QString& filePath = standardPath());
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    static QString standardPath();

    int readInt(const QString& name, int defaultValue) const;
    bool readBool(const QString& name, bool defaultValue) const;
    QString readString(const QString& name, const QString& defaultValue) const;

    void writeInt(const QString& name, int value);
    void writeString(const QString& name, const QString& value);
    // Writes the file; false when it could not be written (a read-only
    // folder, a folder or a device in its place, a full disk).
    bool save();

    // Why the file was there but not read, in a line for the player; empty
    // when it was read or there is none yet.
    const QString& readProblem() const { return problem; }

    // The longest string value, its ending zero byte included.
    static constexpr int maxStringBytes = 2048;
    // Eight values take a few hundred bytes, two strings at their longest a
    // few kilobytes: a larger file is none of ours.
    static constexpr qint64 maxFileBytes = 64 * 1024;

private:
    QString filePath;
    IniText ini;
    QString problem;
    bool unsaved { false };
};
