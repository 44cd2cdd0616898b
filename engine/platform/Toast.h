#pragma once
// Toast notices: short texts shown over the game for a while. The desktop form keeps the notices
// for the renderer to draw, logs each one, and lets tests read what was shown.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Toast {
 public:
  enum class Length { Short, Long };
  // Seconds on screen, as phones show them.
  static constexpr float kShortSeconds = 2.0f;
  static constexpr float kLongSeconds = 3.5f;

  struct Notice {
    std::string text;
    Length length;
    double shownAt;   // unscaled seconds of the world clock
    double hideAt;
  };

  static void Show(std::string_view text, Length length);

  // Every notice shown since the last Clear, oldest first; the renderer draws those not yet hidden.
  static const std::vector<Notice>& History();
  static void Clear();
};

}  // namespace engine
