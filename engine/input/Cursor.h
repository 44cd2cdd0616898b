#pragma once
// The pointer's lock: locked keeps it in the window and hidden, and mouse movement arrives as
// relative motion. The window layer reads it each frame.

namespace engine {

enum class CursorLockMode { None, Locked };

class Cursor {
 public:
  static CursorLockMode LockState() { return lockState_; }
  static void SetLockState(CursorLockMode mode) { lockState_ = mode; }

 private:
  static inline CursorLockMode lockState_ = CursorLockMode::None;
};

}  // namespace engine
