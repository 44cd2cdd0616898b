#include "tests/bot/Pilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/Input.h"

namespace bot {
namespace {

using engine::Key;
using engine::Vec2;

// How far ahead on the path the player is aimed: short, so corners are hardly cut.
constexpr float kLookAhead = 0.6f;
// Sprinting stops this far from the end: from a walk the player stops within 0.2 m.
constexpr float kSprintUntil = 3.0f;

// The eight ways, clockwise from the camera's forward, as the keys that make them; then none.
struct Keys {
  bool w, a, s, d;
};
constexpr std::array<Keys, 9> kWays{{{true, false, false, false},
                                     {true, false, false, true},
                                     {false, false, false, true},
                                     {false, false, true, true},
                                     {false, false, true, false},
                                     {false, true, true, false},
                                     {false, true, false, false},
                                     {true, true, false, false},
                                     {false, false, false, false}}};

Vec2 Flat(engine::Vec3 v) { return {v.x, v.z}; }

// The point of segment ab nearest to p, as its share of the way from a to b.
float Along(Vec2 a, Vec2 b, Vec2 p) {
  const Vec2 ab = b - a;
  const float l2 = glm::dot(ab, ab);
  return l2 < 1e-8f ? 1.0f : std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
}

}  // namespace

void Pilot::Follow(Path path, float arrivalRadius) {
  path_ = std::move(path);
  arrivalRadius_ = arrivalRadius;
  segment_ = 0;
  between_ = 0.0f;
  remaining_ = path_.Length();
}

bool Pilot::Steer(engine::Vec3 position, engine::Vec3 cameraForward) {
  const std::vector<engine::Vec3>& points = path_.points;
  const Vec2 at = Flat(position), end = Flat(points.back());
  if (glm::distance(at, end) <= arrivalRadius_) {
    Release();
    return true;
  }

  // Where the player is along the path: the nearest point of this or the next two segments.
  Vec2 onPath = Flat(points.front());
  if (points.size() > 1) {
    float nearest = INFINITY;
    const size_t first = segment_;
    for (size_t s = first; s < std::min(first + 3, points.size() - 1); ++s) {
      const Vec2 a = Flat(points[s]), b = Flat(points[s + 1]);
      const Vec2 q = a + (b - a) * Along(a, b, at);
      const float d = glm::distance(q, at);
      if (d < nearest) {
        nearest = d;
        onPath = q;
        segment_ = s;
      }
    }
  }
  remaining_ = 0.0f;
  Vec2 aim = end;
  float ahead = kLookAhead;
  Vec2 from = onPath;
  for (size_t s = segment_ + 1; s < points.size(); ++s) {
    const Vec2 to = Flat(points[s]);
    const float length = glm::distance(from, to);
    if (ahead > 0.0f && length >= ahead) aim = from + (to - from) * (ahead / length);
    ahead -= length;
    remaining_ += length;
    from = to;
  }

  // The way to the aim as the camera sees it: 0 degrees is forward (W), 90 is right (D).
  Vec2 forward = Flat(cameraForward);
  forward = glm::dot(forward, forward) > 1e-8f ? glm::normalize(forward) : Vec2(0.0f, 1.0f);
  const Vec2 right{forward.y, -forward.x};
  Vec2 want = aim - at;
  if (glm::dot(want, want) < 1e-8f) want = end - at;
  float degrees = std::atan2(glm::dot(want, right), glm::dot(want, forward)) * engine::kRad2Deg;
  if (degrees < 0.0f) degrees += 360.0f;
  const float sector = degrees / 45.0f;
  int way = static_cast<int>(std::floor(sector));
  between_ += sector - static_cast<float>(way);
  if (between_ >= 1.0f) {
    between_ -= 1.0f;
    ++way;
  }
  Hold(way % 8, remaining_ + glm::distance(at, onPath) > kSprintUntil);
  return false;
}

void Pilot::Hold(int way, bool sprint) {
  const Keys k = kWays[static_cast<size_t>(way)];
  Set(Key::W, held_.w, k.w);
  Set(Key::A, held_.a, k.a);
  Set(Key::S, held_.s, k.s);
  Set(Key::D, held_.d, k.d);
  Set(Key::LeftShift, sprinting_, sprint);
}

void Pilot::Set(engine::Key key, bool& down, bool want) {
  if (down == want) return;
  if (want) {
    input_.KeyDown(key);
  } else {
    input_.KeyUp(key);
  }
  down = want;
}

void Pilot::Release() { Hold(kNone, false); }

}  // namespace bot
