#pragma once

#include <QStringView>

// Reads the numbers of one line of a data file the way they were written
// with printf-style patterns ("%d-%d-%d-%d", "%d %d %d ", "%f"): blanks
// before a number are skipped, other characters must match, and whatever
// follows the last field is left alone.
//
// Numbers must fit 32 bits. Those beyond the int range but within the
// unsigned one come back as the negative ints that printed them (saved games
// write some fields as unsigned values); anything larger fails instead of
// overflowing. Floats are plain decimals ("-2.000000", "1e3"), never
// infinities or NaN, and do not depend on the C locale.
class TextScanner {
public:
    explicit TextScanner(QStringView text)
        : text(text)
    {
    }

    bool readInt(int& value);
    bool readFloat(float& value);
    // Matches one literal character.
    bool expect(QChar c);
    // Reads numbers separated by one literal character: "%d-%d-%d".
    bool readInts(QChar separator, std::initializer_list<int*> values);

private:
    void skipBlanks();

    QStringView text;
    qsizetype pos = 0;
};
