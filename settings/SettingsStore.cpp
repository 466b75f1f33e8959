/*
 * Reads a settings file once, when the store is made, into an IniText and writes named values back
 * into it. The constructor sorts the outcome of the read: only a successful read fills ini, while
 * a folder, an oversized or an unreadable file leaves it empty and records a line for the player,
 * so every read then gives its default. Each write marks the store unsaved; save() clears that
 * mark and replaces the file, and the destructor calls save() when writes are still pending.
 */
#include "settings/SettingsStore.h"

#include "base/Os.h"
#include "base/WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The text up to its first zero, which ends a stored string.
QString upToZero(const QString& text)
{
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

} // namespace

SettingsStore::SettingsStore(const QString& filePath)
    : filePath(filePath)
{
    QByteArray bytes;
    switch (readWholeFile(filePath, bytes, maxFileBytes)) {
    case WholeRead::Read: ini = IniText::parse(bytes); break;
    // A file that is not there yet is the first run, not a problem: problem stays empty.
    case WholeRead::Missing: break;
    case WholeRead::NotAFile:
        problem = filePath + QStringLiteral(" is not a file: the settings are the defaults");
        break;
    case WholeRead::TooLarge:
        problem = filePath + QStringLiteral(" is larger than any settings file: the settings are the defaults");
        break;
    case WholeRead::Unreadable:
        problem = filePath + QStringLiteral(" cannot be read: the settings are the defaults");
        break;
    }
}

SettingsStore::~SettingsStore()
{
    // The result of this save is dropped.
    if (unsaved)
        save();
}

QString SettingsStore::standardPath()
{
    return userConfigFolder() + QStringLiteral("kubrix.ini");
}

int SettingsStore::readInt(const QString& name, int defaultValue) const
{
    const std::optional<QString> value = ini.string(name);
    bool ok = false;
    // A missing key, an empty value or text such as "1.5" leaves ok false, so the default comes
    // back.
    const int number = value ? value->toInt(&ok, 10) : 0;
    return ok ? number : defaultValue;
}

bool SettingsStore::readBool(const QString& name, bool defaultValue) const
{
    // Any non-zero number is true: a stored "2" reads as true, while "yes" reads as the default.
    return readInt(name, defaultValue ? 1 : 0) != 0;
}

QString SettingsStore::readString(const QString& name, const QString& defaultValue) const
{
    const std::optional<QString> value = ini.string(name);
    // A value of 2048 characters or more reads as the default, so at most 2047 come back, which
    // leaves room for the ending zero.
    if (!value || value->size() >= maxStringBytes)
        return defaultValue;
    return upToZero(*value);
}

void SettingsStore::writeInt(const QString& name, int value)
{
    ini.setString(name, QString::number(value));
    unsaved = true;
}

void SettingsStore::writeString(const QString& name, const QString& value)
{
    ini.setString(name, upToZero(value));
    unsaved = true;
}

bool SettingsStore::save()
{
    // Cleared before the write, so a failed save is not tried again by the destructor.
    unsaved = false;
    // The first run makes the config folder.
    return QDir().mkpath(QFileInfo(filePath).absolutePath()) && writeWholeFile(filePath, ini.text());
}
