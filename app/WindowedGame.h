#pragma once
// The game in a window: the real clock at the display's rate until the player quits, or, with
// --screenshot, a fixed number of frames on the virtual clock and a PNG of the last one.

#include "app/CommandLine.h"
#include "app/AppSettings.h"

int RunWindowed(const AppOptions& options, const AppSettings& settings);
