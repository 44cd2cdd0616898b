#pragma once
// The pointer's lock: locked keeps it in the window and hidden, and mouse movement arrives as
// relative motion. The window layer reads it each frame.

namespace engine {

enum class CursorLockMode { None, Locked };

class Cursor {
 public:
  static CursorLockMode LockState() { return lockState_; }
  static void SetLockState(CursorLockMode mode) { lockState_ = mode; }

  // Clicks of the locked pointer: they steer the view and reach no widget, so the game may tell
  // the player how to free it. The window layer counts them.
  static int LockedClicks() { return lockedClicks_; }
  static void NoteLockedClick() { ++lockedClicks_; }

 private:
  static inline CursorLockMode lockState_ = CursorLockMode::None;
  static inline int lockedClicks_ = 0;
};

}  // namespace engine
