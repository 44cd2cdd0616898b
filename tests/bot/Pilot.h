#pragma once
// Walks the player along a path with the movement keys, as a player at the keyboard does: each
// frame it holds the keys that point along the path as the camera sees it. The keys give eight
// ways; a way between two of them is kept on average by holding the two in turn, in proportion.
// It sprints while the end is far and walks the last metres, so it does not run past.

#include "engine/core/Math.h"
#include "engine/input/Devices.h"
#include "tests/bot/PathFinder.h"

namespace engine {
class Input;
}

namespace bot {

class Pilot {
 public:
  explicit Pilot(engine::Input& input) : input_(input) {}
  ~Pilot() { Release(); }
  Pilot(const Pilot&) = delete;
  Pilot& operator=(const Pilot&) = delete;

  void Follow(Path path, float arrivalRadius);
  const Path& Route() const { return path_; }

  // This frame's keys, from where the player stands and which way the camera looks. True, with
  // every key let go, once the player is within the arrival radius of the path's end.
  bool Steer(engine::Vec3 position, engine::Vec3 cameraForward);
  // The length of the path still ahead of the player, as of the last Steer.
  float Remaining() const { return remaining_; }
  // Lets go of every key.
  void Release();

 private:
  static constexpr int kNone = 8;
  struct Held {
    bool w = false, a = false, s = false, d = false;
  };
  void Hold(int way, bool sprint);
  void Set(engine::Key key, bool& down, bool want);

  engine::Input& input_;
  Path path_;
  float arrivalRadius_ = 0.5f;
  size_t segment_ = 0;
  float remaining_ = 0.0f;
  float between_ = 0.0f;  // the share of frames owed to the second of two ways
  Held held_;
  bool sprinting_ = false;
};

}  // namespace bot
