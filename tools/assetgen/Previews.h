#pragma once

#include <QString>

// Writes preview pictures into `folder`: the title screen and the play
// screen laid out as the game places them, every graphic set with its
// lightened twins, every font's characters, the animation strips enlarged.
// Each is also written twice as large ("-x2") for a closer look.
bool writePreviews(const QString& folder);
