#pragma once

namespace engine {

// Rounds to the given number of decimals (0 to 6), halves going to the even digit, as the value
// reads in decimal: 0.0035 gives 0.004 although the float nearest 0.0035 lies just below it.
float RoundHalfEven(float value, int decimals);

}  // namespace engine
