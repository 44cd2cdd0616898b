#pragma once
// The callback boundary: whatever a game callback throws is logged as a console error, and the
// engine goes on with the next callback. A callback run for a component names it in the line;
// an empty reference is reported once per component and field, not every frame.

#include <utility>

namespace engine {

class Component;

// Call from inside a catch block; `during` is the component whose callback threw, if any.
void ReportCurrentException(const Component* during = nullptr) noexcept;

template <class F>
void Guarded(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (...) {
    ReportCurrentException();
  }
}

template <class F>
void Guarded(const Component* during, F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (...) {
    ReportCurrentException(during);
  }
}

}  // namespace engine
