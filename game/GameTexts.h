#pragma once

#include <QString>

class TextView;
class Theme;

// The texts of the instructions and credits screens. Each is built from a
// table of pieces of running text: a piece ending in a line feed ends a
// line, one ending in a blank runs on into the next, and the text view
// wraps the rest. "|" and a letter in the instructions stand for an inline
// icon of the text view.
struct GameTexts {
    // The instructions, then the game's own "Controls" and "Objects".
    static QString instructions();
    // The credits say where the player's own level sets go: the folder,
    // the home folder shown as "~".
    static QString credits(const QString& ownLevelsFolder);
    // Gives the view the instructions' inline pictures from the theme: the
    // board's own pictures (the one dealt to the red blocks for "|B"), the
    // fire pit and the damaged platform animated.
    static void setInstructionIcons(TextView& view, const Theme& theme);
};
