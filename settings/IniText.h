#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// The [General] section of an INI file in the form Qt's QSettings reads and
// writes it, which every kubrix.ini so far was written in: UTF-8 text,
// "key=value" lines, values quoted when they hold ';', ',' or '=' or begin or
// end with a space, '"' and '\' and control characters escaped with '\', a
// leading '@' doubled, ';' starting a comment, and an unquoted ',' making a
// list. Other sections are not kept. Keys keep their place in name order,
// and values not set here are written back as they were read.
class IniText {
public:
    static IniText parse(QByteArrayView bytes);

    // The string the key holds; none when it is missing or holds another
    // kind (a list, a byte array, any other "@Kind(...)").
    std::optional<QString> string(const QString& key) const;
    void setString(const QString& key, const QString& value);

    // The whole file: "[General]", then each key.
    QByteArray text() const;

    static QByteArray escaped(const QString& value);
    static std::optional<QString> unescaped(QByteArrayView value);

private:
    QMap<QByteArray, QByteArray> values; // key -> the value as the file holds it
};
