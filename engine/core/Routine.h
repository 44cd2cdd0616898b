#pragma once
// Routines: C++20 coroutines started on a component.
//
//   engine::Routine Blink() { co_await engine::Seconds(2.0f); ... }
//   StartRoutine(Blink());
//
// The first segment runs at once, inside StartRoutine. A routine ends when it returns, or when
// its component's object is deactivated or destroyed; a stop asked for while it runs takes
// effect at its next suspension, so a routine is never destroyed while it runs.
// Waits never finish in the frame they began: the earliest resumption is the next frame.

#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

class Component;

enum class WaitKind : uint8_t { None, ScaledSeconds, RealSeconds, NextFrame, Until };

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitKind wait = WaitKind::None;
    double wakeAt = 0;           // for the timed waits, in the wait's own time base
    uint64_t suspendedFrame = 0; // frame in which the current wait began
    bool (*check)(void*) = nullptr;
    void* checkArg = nullptr;
    const Component* owner = nullptr;  // named when the routine throws
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
// Records the wait on the promise; the world's scheduler reads it.
void BeginWait(Routine::Handle h, WaitKind kind, float seconds);
}

struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::ScaledSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

// Waits until pred() holds. It is tested at once, then once per frame.
template <class Pred>
struct UntilAwaiter {
  Pred pred;
  bool await_ready() { return pred(); }
  void await_suspend(Routine::Handle h) {
    detail::BeginWait(h, WaitKind::Until, 0);
    h.promise().check = [](void* p) { return static_cast<bool>((*static_cast<Pred*>(p))()); };
    h.promise().checkArg = &pred;
  }
  void await_resume() const noexcept {}
};

template <class Pred>
UntilAwaiter<Pred> Until(Pred pred) {
  return UntilAwaiter<Pred>{std::move(pred)};
}

}  // namespace engine
