#pragma once

#include <vector>

// The two effects as signals at effectRate, starting and ending in silence.
constexpr int effectRate = 22050;
std::vector<double> deleteEffect(); // blocks vanish: a quick rising sparkle
std::vector<double> buttonEffect(); // a button is pressed: a soft blip
