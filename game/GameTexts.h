#pragma once

#include <QString>

// The texts of the instructions and credits screens. Each is built from a
// table of pieces of running text: a piece ending in a line feed ends a
// line, one ending in a blank runs on into the next, and the text view
// wraps the rest. "|" and a letter in the instructions stand for an inline
// icon of the text view.
struct GameTexts {
    static QString instructions();
    static QString credits();
};
