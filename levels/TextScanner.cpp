/*
 * Reads ints, floats and single literal characters from a text view at a cursor. Each successful
 * read moves the cursor past what it consumed; a failed number read leaves it after the skipped
 * blanks, before the number.
 */
#include "levels/TextScanner.h"

#include <charconv>
#include <climits>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

void TextScanner::skipBlanks()
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
}

bool TextScanner::expect(QChar c)
{
    // expect skips no blanks, so "1 -2" with separator '-' fails at the space.
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

bool TextScanner::readInt(int& value)
{
    skipBlanks();
    qsizetype at = pos;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+')))
        negative = text[at++] == QLatin1Char('-');
    if (at >= text.size() || !isDigit(text[at]))
        return false;
    qint64 magnitude = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        magnitude = magnitude * 10 + (text[at].unicode() - '0');
        // Stops once the digits exceed the unsigned 32-bit range, so a long run of digits cannot
        // overflow magnitude.
        if (magnitude > qint64(UINT_MAX))
            return false;
    }
    // Example: "-2147483648" reads as INT_MIN, while "-2147483649" fails.
    if (negative && magnitude > -qint64(INT_MIN))
        return false;
    // Positive values above INT_MAX wrap through quint32: "4294967295" reads as -1 and
    // "2147483648" as INT_MIN.
    value = negative ? int(-magnitude) : int(quint32(magnitude));
    pos = at;
    return true;
}

bool TextScanner::readFloat(float& value)
{
    skipBlanks();
    // Copy the longest decimal number here; from_chars does the rounding.
    constexpr qsizetype maxLength = 64;
    char digits[maxLength];
    qsizetype length = 0;
    qsizetype at = pos;
    const auto take = [&](QChar c) {
        if (length == maxLength)
            return false;
        digits[length++] = char(c.unicode());
        ++at;
        return true;
    };
    if (at < text.size() && text[at] == QLatin1Char('+'))
        ++at;  // from_chars knows no plus sign
    else if (at < text.size() && text[at] == QLatin1Char('-') && !take(text[at]))
        return false;
    bool anyDigit = false;
    for (; at < text.size() && isDigit(text[at]); anyDigit = true) {
        if (!take(text[at]))
            return false;
    }
    if (at < text.size() && text[at] == QLatin1Char('.')) {
        if (!take(text[at]))
            return false;
        for (; at < text.size() && isDigit(text[at]); anyDigit = true) {
            if (!take(text[at]))
                return false;
        }
    }
    if (!anyDigit)
        return false;
    // An exponent is taken only when a digit follows the "e" and its optional sign. "1e" and "1e+"
    // read as 1 and leave the "e" for the next read.
    if (at < text.size() && (text[at] == QLatin1Char('e') || text[at] == QLatin1Char('E'))) {
        qsizetype exponentAt = at + 1;
        if (exponentAt < text.size() && (text[exponentAt] == QLatin1Char('-') || text[exponentAt] == QLatin1Char('+')))
            ++exponentAt;
        if (exponentAt < text.size() && isDigit(text[exponentAt])) {
            while (at < text.size() && (at < exponentAt || isDigit(text[at]))) {
                if (!take(text[at]))
                    return false;
            }
        }
    }
    float result = 0;
    const auto [end, error] = std::from_chars(digits, digits + length, result, std::chars_format::general);
    // `end` must reach the end of the copy, so from_chars has used every copied character; values
    // out of float range fail through its error.
    if (error != std::errc() || end != digits + length)
        return false;
    value = result;
    pos = at;
    return true;
}

bool TextScanner::readInts(QChar separator, std::initializer_list<int*> values)
{
    bool first = true;
    for (int* value : values) {
        if (!first && !expect(separator))
            return false;
        if (!readInt(*value))
            return false;
        first = false;
    }
    return true;
}
