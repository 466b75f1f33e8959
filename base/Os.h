#pragma once

#include <QString>

#include <cstdint>

// The operating system's small services: time, where the program lives and
// where the user's files go.

// Milliseconds since the machine started; wraps after 49.7 days.
std::uint32_t tickCount();

// The calling thread gives way to the program's other threads whenever they
// want the processor: for work beside the frames, which must keep their
// time. Nothing happens where the system does not allow it.
void lowerThreadPriority();

// Full path of the running executable; empty when the system cannot tell.
QString executablePath();

// Per-user folders, each ending in '/'. They are not created here.
QString userConfigFolder();  // $XDG_CONFIG_HOME/kubrix/ (default ~/.config/kubrix/)
QString userDataFolder();    // $XDG_DATA_HOME/kubrix/ (default ~/.local/share/kubrix/)
// $XDG_RUNTIME_DIR/ when it names an existing folder; otherwise a private
// folder under the temporary folder (created, mode 0700), or empty when
// neither can be had.
QString userRuntimeFolder();
