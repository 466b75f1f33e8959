#pragma once

// The start-up step of the game's set-up, in this order: creates the theme
// and loads the common images; creates the sound player for the program
// folder's "sounds" and sets it up; loads the graphic set of the `theme`
// setting, or, when that is refused, sets the setting to "Default" and loads
// "Default". Both objects are then reached through Theme::instance() and
// SoundPlayer::instance().
void setUpAssets();

// Destroys the sound player, then the theme (the game's shut-down; also done
// at program exit when nobody called it). Safe to call more than once.
void tearDownAssets();
