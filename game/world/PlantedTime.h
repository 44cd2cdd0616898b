#pragma once
// The garden's planting time as text: the local date and time in the game's general
// date-and-time form, "MM/dd/yyyy HH:mm:ss", whole seconds (a fraction is dropped).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

std::string FormatPlantedTime(engine::Clock::WallTime time);

// The time the text names, or nothing for text that is not exactly that form or names no real
// date and time. Allocates nothing.
std::optional<engine::Clock::WallTime> ParsePlantedTime(std::string_view text);
