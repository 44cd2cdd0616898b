#pragma once
// A collision shape on a scene object. Colliders follow their object's transform (position,
// rotation and scale; `center` is an offset in the object's own space) and take part in the
// physics world while they are enabled and their object is active in the scene.
//
// A trigger volume (`isTrigger`) does not block movement; it tells every component of its object
// when a character mover enters or leaves it (see PhysicsWorld for the rules).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
struct ColliderBody;

// The shape in world units (scale applied), as the physics world builds it.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                  // sphere, capsule
  float height = 2.0f;                  // capsule, end to end, along the object's up axis
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0.0f, 0.0f, 0.0f};

  // The shape at the object's current scale.
  virtual ColliderShape WorldShape() const = 0;
  // Where the shape's centre is in the world.
  Vec3 WorldCenter() const;
  // True while it is part of a physics world.
  bool IsRegistered() const { return body_ != nullptr; }
  virtual bool IsCharacterMover() const { return false; }

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;
  PhysicsWorld* Physics() const { return physics_; }

  // The scene fields every collider has.
  template <class T, class B>
  static void DescribeCommon(B& t) {
    t.Field("isTrigger", &T::isTrigger).Field("center", &T::center);
  }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<ColliderBody> body_;
};

}  // namespace engine
