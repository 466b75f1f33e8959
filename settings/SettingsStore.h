#pragma once

#include <QSettings>
#include <QString>

// Where the settings are kept between runs: an INI file (by default
// kubrix.ini in the user's config folder) holding named 32-bit integers and
// strings. A value that is missing, unreadable or of the wrong kind reads as
// the default given; writes reach the file at the latest with save(), which
// tells whether they did.
//
// Strings are kept as 8-bit (Latin-1) text: a write stops at the first
// character outside Latin-1, and a read takes at most 2047 characters (a
// longer value reads as the default).
class SettingsStore {
public:
    explicit SettingsStore(const QString& filePath = standardPath());

    static QString standardPath();

    int readInt(const QString& name, int defaultValue) const;
    bool readBool(const QString& name, bool defaultValue) const;
    QString readString(const QString& name, const QString& defaultValue) const;

    void writeInt(const QString& name, int value);
    void writeString(const QString& name, const QString& value);
    // Writes what is pending to the file; false when the file could not be
    // written (a read-only folder, a folder in its place).
    bool save();

    // The longest string value, its ending zero byte included.
    static constexpr int maxStringBytes = 2048;

private:
    QSettings file;
};
