#pragma once

#include "tools/assetgen/ProTracker.h"

// The three background songs. Channels: 0 melody, 1 bass, 2 chords, 3 drums.
// The game mixes only three music voices, so the fourth channel (drums)
// may be dropped; the other three make a complete song on their own.
Module popRostu();   // "POPROSTU": bright pop in C major, 4/4
Module elekFunk();   // "ELEKFUNK": syncopated funk in E dorian, 4/4
Module mixified();   // "MIXIFIED": a gentle jazz waltz in F major, 3/4
