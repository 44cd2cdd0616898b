#pragma once
// The game currency a new round starts with: granted at each launch by the start-up scene, and
// by the end-of-game reset so that a round begun without a relaunch can buy what it needs.

#include <cstdint>

inline constexpr int32_t kStartingCurrency = 9999;
