#include "settings/IniText.h"

#include <QStringDecoder>

#include <array>
#include <cstring>
#include <utility>

namespace {

// Escapes by their letter, both ways.
constexpr std::array<std::pair<char, char>, 11> namedEscapes { {
    { 'a', '\a' },
    { 'b', '\b' },
    { 'f', '\f' },
    { 'n', '\n' },
    { 'r', '\r' },
    { 't', '\t' },
    { 'v', '\v' },
    { '"', '"' },
    { '?', '?' },
    { '\'', '\'' },
    { '\\', '\\' },
} };
// Written by their letter; '?' and '\'' are read only.
constexpr char writtenByLetter[] = "\a\b\f\n\r\t\v\"\\";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int octalValue(char c)
{
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// One logical line of the file from `at`, blank lines and comment lines
// skipped: it ends at a line break or a ';' outside quotes; a '\' keeps the
// character after it (a line break too) in the line. `equals` is where its
// first '=' outside quotes stands, or -1. False at the end of the text.
bool nextLine(QByteArrayView text, qsizetype& at, QByteArrayView& line, qsizetype& equals)
{
    for (;;) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        if (at >= text.size())
            return false;
        if (text[at] != ';')
            break;
        while (at < text.size() && text[at] != '\n' && text[at] != '\r')
            ++at;
    }
    const qsizetype start = at;
    bool quoted = false;
    equals = -1;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '=' && !quoted && equals < 0)
            equals = at - start;
        else if ((c == '\n' || c == '\r' || c == ';') && !quoted)
            break;
        else if (c == '"')
            quoted = !quoted;
        else if (c == '\\' && at + 1 < text.size())
            ++at;
    }
    line = text.sliced(start, at - start);
    // What a ';' began is the rest of the line.
    while (at < text.size() && text[at] != '\n' && text[at] != '\r')
        ++at;
    return true;
}

// A value with Qt's marks for other kinds: "@@" is a plain '@', "@String(x)"
// is x, and the byte arrays, variants, rectangles and the like are none.
std::optional<QString> withoutKindMark(QString text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.startsWith(QLatin1String("@@")))
        return text.sliced(1);
    if (!text.endsWith(QLatin1Char(')')))
        return text;
    if (text.startsWith(QLatin1String("@String(")))
        return text.sliced(8).chopped(1);
    for (const char* kind : { "@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(", "@Invalid(" }) {
        if (text.startsWith(QLatin1String(kind)))
            return std::nullopt;
    }
    return text;
}

} // namespace

IniText IniText::parse(QByteArrayView bytes)
{
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes = bytes.sliced(3);
    IniText ini;
    bool general = true; // keys before any section are its own
    qsizetype at = 0;
    QByteArrayView line;
    qsizetype equals = -1;
    while (nextLine(bytes, at, line, equals)) {
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            general = QLatin1StringView(line.sliced(1, (end < 0 ? line.size() : end) - 1).trimmed())
                          .compare(QLatin1String("general"), Qt::CaseInsensitive)
                == 0;
        } else if (general && equals > 0) {
            ini.values.insert(line.first(equals).trimmed().toByteArray(), line.sliced(equals + 1).toByteArray());
        }
    }
    return ini;
}

std::optional<QString> IniText::string(const QString& key) const
{
    const auto found = values.constFind(key.toUtf8());
    if (found == values.constEnd())
        return std::nullopt;
    return unescaped(*found);
}

void IniText::setString(const QString& key, const QString& value)
{
    values.insert(key.toUtf8(), escaped(value));
}

QByteArray IniText::text() const
{
    QByteArray text("[General]\n");
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        text += it.key() + '=' + it.value() + '\n';
    return text;
}

QByteArray IniText::escaped(const QString& value)
{
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QByteArray bytes;
    QString plain; // written as UTF-8 when an escape comes, so pairs of surrogates stay whole
    bool quote = false;
    bool escapeHexDigits = false; // after a numeric escape, a hex digit would join it
    const auto flush = [&] {
        bytes += plain.toUtf8();
        plain.clear();
    };
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        quote = quote || c == ';' || c == ',' || c == '=';
        if (escapeHexDigits && c < 0x80 && hexValue(char(c)) >= 0) {
            flush();
            bytes += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeHexDigits = false;
        const char* letter = c != 0 && c < 0x80 ? std::strchr(writtenByLetter, char(c)) : nullptr;
        if (letter) {
            flush();
            for (const auto& [name, character] : namedEscapes) {
                if (character == *letter) {
                    bytes += '\\';
                    bytes += name;
                    break;
                }
            }
        } else if (c < 0x20) {
            flush();
            bytes += "\\x" + QByteArray::number(c, 16);
            escapeHexDigits = true;
        } else {
            plain += qc;
        }
    }
    flush();
    if (quote || bytes.startsWith(' ') || bytes.endsWith(' '))
        bytes = '"' + bytes + '"';
    return bytes;
}

std::optional<QString> IniText::unescaped(QByteArrayView value)
{
    QString text;
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool inQuotes = false;
    bool quoted = false;
    // Spaces before this are kept: they came from an escape or a quote.
    qsizetype keepUpTo = 0;
    qsizetype at = 0;
    const auto skipSpaces = [&] {
        while (at < value.size() && (value[at] == ' ' || value[at] == '\t'))
            ++at;
    };
    skipSpaces();
    while (at < value.size()) {
        const char c = value[at];
        if (c == '\\') {
            ++at;
            if (at >= value.size())
                break;
            const char e = value[at++];
            bool named = false;
            for (const auto& [name, character] : namedEscapes) {
                if (e == name) {
                    text += QLatin1Char(character);
                    named = true;
                    break;
                }
            }
            if (!named && (e == 'x' || octalValue(e) >= 0)) {
                const bool hex = e == 'x';
                const auto digit = [hex](char d) { return hex ? hexValue(d) : octalValue(d); };
                char16_t number = hex ? 0 : char16_t(octalValue(e));
                bool any = !hex;
                for (; at < value.size() && digit(value[at]) >= 0; ++at) {
                    number = char16_t(number * (hex ? 16 : 8) + digit(value[at]));
                    any = true;
                }
                if (any)
                    text += QChar(number);
            } else if (!named && (e == '\n' || e == '\r') && at < value.size()
                       && (value[at] == '\n' || value[at] == '\r') && value[at] != e) {
                ++at; // a line continued
            }
            keepUpTo = text.size();
        } else if (c == '"') {
            ++at;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                keepUpTo = text.size();
            }
        } else if (c == ',' && !inQuotes) {
            return std::nullopt; // a list
        } else {
            qsizetype end = at + 1;
            while (end < value.size() && value[end] != '\\' && value[end] != '"' && value[end] != ',')
                ++end;
            text += utf8(value.sliced(at, end - at));
            at = end;
        }
    }
    if (!quoted) {
        while (text.size() > keepUpTo && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t')))
            text.chop(1);
    }
    return withoutKindMark(text);
}
