#pragma once

class Board;
class Painter;
class Theme;

// The band above the board on the play and demonstration screens: the level
// (or demonstration) number, the time or moves left beside their icon, and
// the score. Once fewer than 10 time units are left the clock blinks at half
// opacity with every change of the number; a move limit never blinks.
class StatusLine {
public:
    static constexpr int height = 32;

    struct Values {
        bool demo { false };
        int levelNumber { 0 };
        unsigned score { 0 };   // the finished levels' and the level's own
        bool showLimit { true }; // the "timeLimit" setting
    };

    // A new level: no limit shown yet, full opacity.
    void reset();
    void draw(Painter& painter, const Theme& theme, const Board& board, const Values& values, int width);

    bool blinkOn() const { return halfOpacity; }
    int lastShownLimit() const { return shownLimit; }

private:
    // The score between x `from` and `to`, where the screen's layout puts it
    // if it fits.
    static void drawScore(Painter& painter, unsigned score, int from, int to);

    int shownLimit { 0 };
    bool halfOpacity { false };
};
