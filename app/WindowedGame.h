#pragma once
// The game in a window: the real clock at the display's rate until the player quits, or, with
// --screenshot, a fixed number of frames on the virtual clock and a PNG of the last one.

#include <filesystem>

#include "app/AppSettings.h"
#include "app/CommandLine.h"

int RunWindowed(const AppOptions& options, const AppSettings& settings, const std::filesystem::path& dataDir);
