#pragma once
// The callback boundary: whatever a game callback throws is logged as a console error, and the
// engine goes on with the next callback.

#include <utility>

namespace engine {

// Call from inside a catch block.
void ReportCurrentException() noexcept;

template <class F>
void Guarded(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (...) {
    ReportCurrentException();
  }
}

}  // namespace engine
