#pragma once

#include <QtGlobal>

#include <algorithm>
#include <bit>

// A set of column numbers of one board, such as the columns changed since
// the last draw. Columns outside the board are never members.
class ColumnSet {
public:
    static constexpr int maxColumns = 32;

    void resize(int columnCount)
    {
        Q_ASSERT(columnCount >= 0 && columnCount <= maxColumns);
        size = columnCount;
        bits = 0;
    }
    int count() const { return size; }

    void set(int column)
    {
        if (column >= 0 && column < size)
            bits |= 1u << column;
    }
    void reset(int column)
    {
        if (column >= 0 && column < size)
            bits &= ~(1u << column);
    }
    void setAll() { bits = size == maxColumns ? ~0u : (1u << size) - 1; }
    void clear() { bits = 0; }
    bool test(int column) const { return column >= 0 && column < size && (bits >> column) & 1u; }
    // The first column from `column` on that is not a member; count() when
    // there is none.
    int nextMissing(int column) const
    {
        if (column >= size)
            return size;
        const quint32 missing = ~bits >> column;
        return missing ? std::min(column + std::countr_zero(missing), size) : size;
    }
    bool any() const { return bits != 0; }

    bool operator==(const ColumnSet&) const = default;

private:
    quint32 bits = 0;
    int size = 0;
};
