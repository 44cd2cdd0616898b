#pragma once
// A module's per-world state (physics, input, animation, ...), found from any component of that
// world: PhysicsWorld::Of(GetGameObject().GetWorld()). Whoever composes the world constructs
// its services and destroys them before or after it; a world has at most one of each kind.

#include <utility>
#include <vector>

namespace engine {

class World;

template <class T>
class WorldService {
 public:
  WorldService(const WorldService&) = delete;
  WorldService& operator=(const WorldService&) = delete;

  // The service of this kind attached to the world, or nullptr.
  static T* Of(const World& world) {
    for (auto& [w, s] : Registry())
      if (w == &world) return static_cast<T*>(s);
    return nullptr;
  }

  World& GetWorld() const { return world_; }

 protected:
  explicit WorldService(World& world) : world_(world) { Registry().emplace_back(&world, this); }
  ~WorldService() {
    auto& r = Registry();
    for (size_t i = 0; i < r.size(); ++i)
      if (r[i].second == this) {
        r.erase(r.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }

 private:
  // Base pointers: the derived part does not exist yet (or any more) while these run.
  static std::vector<std::pair<const World*, WorldService*>>& Registry() {
    static std::vector<std::pair<const World*, WorldService*>> registry;
    return registry;
  }
  World& world_;
};

}  // namespace engine
