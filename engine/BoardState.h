#pragma once

enum class BoardState : int {
    NoLevel = 0,  // nothing loaded, or the last load failed
    Loaded = 1,   // a level is loaded; nothing moves yet
    Intro = 2,    // the pieces fly in
    Playing = 3,  // steps run, taps are accepted
    Over = 4,     // the level ended; `completed` tells success from failure
};
