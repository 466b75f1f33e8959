#pragma once

#include "tools/assetgen/ProTracker.h"

// Synthesised tracker instruments. Pitched ones repeat every 32 samples (64
// for basses, which sound an octave lower), so every instrument of a song
// is in tune with the others at the same note.

Instrument softSquareLead();  // looped, mellow square
Instrument sawLead();         // looped, brighter, slight bite at the start
Instrument fluteLead();       // looped, near-sine with a breathy attack
Instrument pluckBass();       // decaying, round with a soft pluck
Instrument slapBass();        // decaying fast, bright
Instrument pianoPluck();      // decaying, for broken chords
Instrument chordStab();       // short pulse stab, for arpeggio chords
Instrument bell();            // decaying bell (two-operator FM)
Instrument kickDrum();        // play at C-2
Instrument snareDrum();       // play at C-2
Instrument hiHat();           // play at C-3
Instrument handClap();        // play at C-2
Instrument shaker();          // play at C-3
