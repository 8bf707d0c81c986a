#pragma once
// The per-user data folder of the program, as the desktop's base directories define
// it: $XDG_DATA_HOME/Quorvane, or ~/.local/share/Quorvane when that is not set. The
// places store, a catalogue the user builds and the hand-over file live there.
#include <filesystem>

namespace qv {

std::filesystem::path UserDataFolder();

}  // namespace qv
