#pragma once
// Where the game keeps its files on this computer.

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/monsoon, else ~/.local/share/monsoon.
std::filesystem::path DefaultDataDir();
// $XDG_CONFIG_HOME/monsoon, else ~/.config/monsoon.
std::filesystem::path DefaultConfigDir();

}  // namespace engine
