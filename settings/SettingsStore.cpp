#include "settings/SettingsStore.h"

#include "base/Os.h"

namespace {

// The text up to its first character that 8-bit storage cannot hold (or a
// zero, which would end it there).
QString latin1Prefix(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end].unicode() != 0 && text[end].unicode() <= 0xff)
        ++end;
    return text.left(end);
}

} // namespace

SettingsStore::SettingsStore(const QString& filePath)
    : file(filePath, QSettings::IniFormat)
{
}

QString SettingsStore::standardPath()
{
    return userConfigFolder() + QStringLiteral("kubrix.ini");
}

int SettingsStore::readInt(const QString& name, int defaultValue) const
{
    const QVariant value = file.value(name);
    if (value.typeId() == QMetaType::Int)
        return value.toInt();
    if (value.typeId() != QMetaType::QString)
        return defaultValue;
    bool ok = false;
    const int number = value.toString().toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool SettingsStore::readBool(const QString& name, bool defaultValue) const
{
    return readInt(name, defaultValue ? 1 : 0) != 0;
}

QString SettingsStore::readString(const QString& name, const QString& defaultValue) const
{
    const QVariant value = file.value(name);
    if (value.typeId() != QMetaType::QString)
        return defaultValue;
    const QString text = value.toString();
    if (text.size() >= maxStringBytes)
        return defaultValue;
    return latin1Prefix(text);
}

void SettingsStore::writeInt(const QString& name, int value)
{
    file.setValue(name, value);
}

void SettingsStore::writeString(const QString& name, const QString& value)
{
    file.setValue(name, latin1Prefix(value));
}

bool SettingsStore::save()
{
    file.sync();
    return file.status() == QSettings::NoError;
}
