/*
 * Keeps a Bullet collision world in step with the scene's colliders and answers sweeps, rays and
 * overlap tests against it. Add gives a collider its body, Place renews the shape and pose when
 * they differ from the cached ones, and Remove drops the body and its overlaps. Queries do not
 * sync by themselves: they see each collider where it was last placed. In the Triggers phase
 * UpdateTriggers places all colliders, gathers the mover and trigger pairs, compares them with the
 * previous set and passes the differences to Deliver, whose callbacks may change colliders.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SightCaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/TriggerDispatch.h"

namespace engine {
namespace {

// Box margins are kept inside the box and below half its thinnest side.
constexpr float kBoxMargin = 0.04f;
// Smallest half extent or radius that is built, so a zero or negative size still yields a valid
// shape.
constexpr float kMinSize = 1e-4f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      btVector3 half = ToBt(glm::max(s.halfExtents, Vec3(kMinSize)));
      auto box = std::make_unique<btBoxShape>(half);
      // Half extents of 0.5, 0.02 and 0.5 give a margin of min(0.04, 0.01) = 0.01.
      box->setMargin(std::min(kBoxMargin, 0.5f * half[half.minAxis()]));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, kMinSize));
    case ColliderShape::Kind::Capsule: {
      float r = std::max(s.radius, kMinSize);
      // Bullet takes the distance between the cap centres, so both radii come off: height 2 with
      // radius 0.5 gives 1. A height below the diameter gives 0, which is a sphere.
      return std::make_unique<btCapsuleShape>(r, std::max(s.height - 2.0f * r, 0.0f));
    }
  }
  return nullptr;
}

size_t IndexOnOwner(const Component& c) {
  const GameObject& o = c.GetGameObject();
  for (size_t i = 0; i < o.ComponentCount(); ++i)
    if (o.ComponentAt(i) == &c) return i;
  return 0;
}

// Order of a collider in the scene: its object's scene order, then its place on the object.
uint64_t SceneKey(const Collider& c) {
  // The low 8 bits hold the component's index, capped so that it cannot spill into the object's
  // order: order 3 and index 2 give 768 + 2 = 770. Components from index 255 on share a key.
  return (c.GetGameObject().SceneOrder() << 8) | std::min<size_t>(IndexOnOwner(c), 255);
}

// Accepts null so that the callbacks can pass in the result of ColliderOf directly.
bool Solid(const Collider* c) { return c && c->IsRegistered() && !c->isTrigger; }

// Whether a query on these layers, with or without triggers, looks at the collider.
bool Queried(const Collider* c, LayerMask mask, bool withTriggers) {
  return c && c->IsRegistered() && (withTriggers || !c->isTrigger) && mask.Contains(c->GetGameObject().Layer());
}

// Collects the trigger volumes that a mover overlaps.
struct TriggerCollector final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  Collider* selfCollider = nullptr;
  std::vector<std::pair<Collider*, Collider*>>* out = nullptr;

  // Replaces Bullet's group and mask filter. It reads isTrigger from the collider at query time,
  // so a change to it counts from the next test.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Collider* c = ColliderOf(object);
    return object != self && c && c->IsRegistered() && c->isTrigger;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports near misses with a positive distance; touching at 0 counts as an
    // overlap.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the two objects in either order, so the trigger is whichever one is not
    // self.
    const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
    Collider* trigger = ColliderOf(other);
    // One pair can report several contact points in a row. Comparing with the last entry drops
    // such runs; UpdateTriggers removes the repeats that remain.
    if (out->empty() || out->back() != std::pair{trigger, selfCollider}) out->emplace_back(trigger, selfCollider);
    return 0;
  }
};

// Answers only yes or no: once an overlap is found, needsCollision turns away the remaining
// objects.
struct AnyOverlap final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  LayerMask mask;
  bool withTriggers = false;
  bool found = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (found) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && Queried(ColliderOf(object), mask, withTriggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0) found = true;
    return 0;
  }
};

// The deepest penetration of a shape into solid colliders.
struct DeepestContact final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  float depth = 0;
  btVector3 push{0, 0, 0};  // direction that takes `self` out

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && Solid(ColliderOf(object));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Penetration is a negative distance. Distances of -0.02 and then -0.05 leave a depth of 0.05,
    // while points that merely touch never exceed the starting 0.
    float d = -cp.getDistance();
    if (d <= depth) return 0;
    depth = d;
    // The normal points from the second object to the first.
    push = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    return 0;
  }
};

// Finds the nearest solid surface that opposes the motion. The direction must be set before the
// sweep: left at zero, its dot product with any normal is 0 and every hit would be rejected.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self = nullptr;
  btVector3 direction{0, 0, 0};
  btVector3 normal{0, 1, 0};
  btVector3 point{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && Solid(ColliderOf(object));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the shape moves away from or along does not hold it back.
    if (n.dot(direction) >= 0) return m_closestHitFraction;
    // Bullet uses this fraction as the limit for further hits, so it is lowered only for surfaces
    // that count; a rejected one must leave it alone or it would hide a real wall behind it.
    m_closestHitFraction = r.m_hitFraction;
    normal = n;
    point = r.m_hitPointLocal;  // sweeps report the point in world space
    return r.m_hitFraction;
  }
};

// The nearest collider a moving sphere touches, among those a query asks for.
struct CastCallback final : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self = nullptr;
  LayerMask mask;
  bool withTriggers = false;
  bool withMovers = true;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Collider* c = ColliderOf(object);
    // Queried rejects null, so it has to come before the call on c.
    return object != self && Queried(c, mask, withTriggers) && (withMovers || !c->IsCharacterMover());
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    return m_closestHitFraction;
  }
};

// Skips the asking collider, so a ray that starts beside or inside its capsule does not hit it.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  const btCollisionObject* self = nullptr;
  RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && Solid(ColliderOf(object));
  }
};

// Ordered by address, which is enough to compare two sorted sets but differs between runs; the
// order of events comes from the scene keys instead.
struct Overlap {
  Collider* trigger;
  Collider* other;
  bool operator==(const Overlap&) const = default;
  bool operator<(const Overlap& o) const {
    return trigger != o.trigger ? std::less<>()(trigger, o.trigger) : std::less<>()(other, o.other);
  }
};

// The handles let Deliver find out whether the raw pointers in the pair may still be followed. The
// keys are stored so that sorting does not search the components again.
struct TriggerEvent {
  Overlap pair;
  Handle trigger, other;
  bool enter;
  uint64_t triggerKey, otherKey;
};

}  // namespace

// The order of the Bullet members matters: each is built from those above it, and destruction runs
// in reverse.
struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btNullPairCache pairs;  // queries only: the broadphase keeps no pairs
  btDbvtBroadphase broadphase{&pairs};
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  // Scratch sphere and object shared by the const queries, which set the radius anew on each call.
  // Two such queries must therefore not run at the same time.
  btSphereShape querySphere{0.5f};
  btCollisionObject queryObject;

  std::vector<Collider*> colliders;
  std::vector<Collider*> movers;
  std::vector<Overlap> current, next;
  std::vector<std::pair<Collider*, Collider*>> found;
  std::vector<TriggerEvent> events;

  Impl() {
    // The object is never added to the world, so other queries cannot find it.
    queryObject.setCollisionShape(&querySphere);
    colliders.reserve(256);
    movers.reserve(8);
    current.reserve(64);
    next.reserve(64);
    found.reserve(64);
    events.reserve(64);
  }
};

class PhysicsWorld::Sight final : public SightCaster {
 public:
  Sight(World& world, const PhysicsWorld& physics) : SightCaster(world), physics_(physics) {}
  float Clearance(Vec3 from, Vec3 to, float radius) const override {
    const float length = glm::length(to - from);
    // Written as a negation so that NaN is caught too; a zero length would otherwise be a division
    // by zero below.
    if (!(length > 0)) return 0;
    float distance = length;
    // A miss leaves the distance untouched, which is why it starts as the full length. The two
    // false arguments let sight pass through triggers and movers.
    physics_.Cast(from, radius, (to - from) / length, length, distance, LayerMask::Everything(), false, false);
    return distance;
  }

 private:
  const PhysicsWorld& physics_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : WorldService(world), impl_(std::make_unique<Impl>()), sight_(std::make_unique<Sight>(world, *this)) {
  hook_ = world.AddPhaseHook(FramePhase::Triggers, [this] { UpdateTriggers(); });
}

// The hook captures this and goes first. Remove then shortens the list on each pass and clears the
// collider's pointer to this world, so a collider that outlives it does not call back from its
// destructor.
PhysicsWorld::~PhysicsWorld() {
  GetWorld().RemovePhaseHook(hook_);
  while (!impl_->colliders.empty()) Remove(*impl_->colliders.back());
}

size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::OverlapCount() const { return impl_->current.size(); }

// ---- membership -------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  // A second Add of a registered collider changes nothing.
  if (c.body_) return;
  c.physics_ = this;
  c.body_ = std::make_unique<ColliderBody>();
  btCollisionObject& o = c.body_->object;
  o.setUserPointer(&c);
  int flags = o.getCollisionFlags();
  if (!c.IsCharacterMover()) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // Has to come before addCollisionObject, which reads the shape and transform to make the
  // broadphase box.
  Place(c);
  impl_->world.addCollisionObject(&o);
  impl_->colliders.push_back(&c);
  if (c.IsCharacterMover()) impl_->movers.push_back(&c);
}

// Also runs from the Collider destructor, when the derived part is already gone, so it must not
// call the collider's virtual methods.
void PhysicsWorld::Remove(Collider& c) {
  if (!c.body_) return;
  // The world holds a raw pointer to the object, so it must let go before the body is freed below.
  impl_->world.removeCollisionObject(&c.body_->object);
  std::erase(impl_->colliders, &c);
  std::erase(impl_->movers, &c);
  // Silent: the pair is simply forgotten, and events still queued for it are dropped at delivery.
  std::erase_if(impl_->current, [&](const Overlap& o) { return o.trigger == &c || o.other == &c; });
  c.body_.reset();
  c.physics_ = nullptr;
}

void PhysicsWorld::Place(Collider& c) {
  ColliderBody& b = *c.body_;
  bool changed = false;
  ColliderShape shape = c.WorldShape();
  if (!b.shape || !(shape == b.built)) {
    // The assignment frees the old shape, so the object must be given the new one before anything
    // queries the world.
    b.shape = MakeShape(shape);
    b.built = shape;
    b.object.setCollisionShape(b.shape.get());
    changed = true;
  }
  Vec3 position = c.WorldCenter();
  // A mover's capsule stays upright whichever way the character faces.
  Quat rotation = c.IsCharacterMover() ? Quat(1, 0, 0, 0) : c.GetTransform().Rotation();
  // The first Place always has a new shape, so the transform is written even when the pose equals
  // the body's defaults.
  if (changed || position != b.position || rotation != b.rotation) {
    b.position = position;
    b.rotation = rotation;
    b.object.setWorldTransform(btTransform(ToBt(rotation), ToBt(position)));
    changed = true;
  }
  // Without the new box, queries would search for the collider in its old place. During Add there
  // is no broadphase handle yet and the step is skipped.
  if (changed && b.object.getBroadphaseHandle()) impl_->world.updateSingleAabb(&b.object);
}

void PhysicsWorld::SyncTransforms() {
  for (Collider* c : impl_->colliders) Place(*c);
}

// ---- queries ----------------------------------------------------------------------------------

bool PhysicsWorld::CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) const {
  Impl& m = *impl_;
  m.querySphere.setUnscaledRadius(std::max(radius, kMinSize));
  m.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  AnyOverlap result;
  result.self = &m.queryObject;
  result.mask = mask;
  result.withTriggers = triggers == QueryTriggers::Collide;
  m.world.contactTest(&m.queryObject, result);
  return result.found;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, float& distance,
                              LayerMask mask, QueryTriggers triggers) const {
  // Movers count as hits here, unlike in the sight test.
  return Cast(origin, radius, direction, maxDistance, distance, mask, triggers == QueryTriggers::Collide, true);
}

bool PhysicsWorld::Cast(Vec3 origin, float radius, Vec3 direction, float maxDistance, float& distance, LayerMask mask,
                        bool withTriggers, bool withMovers) const {
  // Turns away zero, negative and NaN lengths. The caller's distance is written only on a hit.
  if (!(maxDistance > 0)) return false;
  Impl& m = *impl_;
  m.querySphere.setUnscaledRadius(std::max(radius, kMinSize));
  CastCallback result;
  result.self = &m.queryObject;
  result.mask = mask;
  result.withTriggers = withTriggers;
  result.withMovers = withMovers;
  // The direction is expected to have length 1. With length 2 the sphere would travel twice
  // maxDistance and the reported distance would be half the real one.
  const Vec3 to = origin + direction * maxDistance;
  m.world.convexSweepTest(&m.querySphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                          btTransform(btQuaternion::getIdentity(), ToBt(to)), result);
  if (!result.hasHit()) return false;
  // A hit at fraction 0.25 of a cast of 8 is 2 away.
  distance = result.m_closestHitFraction * maxDistance;
  return true;
}

// Needs a registered collider. It is swept without rotation, which fits a mover's upright capsule,
// and on a miss hit keeps its old contents.
bool PhysicsWorld::Sweep(const Collider& self, Vec3 from, Vec3 to, Hit& hit) const {
  const ColliderBody& b = *self.body_;
  // The cast holds because MakeShape builds only boxes, spheres and capsules, all convex shapes in
  // Bullet.
  auto* shape = static_cast<const btConvexShape*>(b.shape.get());
  SweepCallback result;
  result.self = &b.object;
  result.direction = ToBt(to - from);
  impl_->world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                               btTransform(btQuaternion::getIdentity(), ToBt(to)), result);
  if (!result.hasHit()) return false;
  hit.fraction = result.m_closestHitFraction;
  hit.normal = glm::normalize(FromBt(result.normal));
  hit.point = FromBt(result.point);
  return true;
}

bool PhysicsWorld::Ray(const Collider& self, Vec3 from, Vec3 to, Vec3& normal) const {
  RayCallback result(ToBt(from), ToBt(to));
  result.self = &self.body_->object;
  impl_->world.rayTest(ToBt(from), ToBt(to), result);
  if (!result.hasHit()) return false;
  normal = glm::normalize(FromBt(result.m_hitNormalWorld));
  return true;
}

// Moves the centre out along the deepest contact and tests again, since leaving one collider may
// press into another. It stops once the depth is at most 0.001 or after four rounds, so some
// overlap can remain. Only the returned centre changes; the caller has to apply it.
Vec3 PhysicsWorld::Depenetrate(Collider& self, Vec3 centre) {
  constexpr int kIterations = 4;
  constexpr float kTolerance = 1e-3f;
  ColliderBody& b = *self.body_;
  for (int i = 0; i < kIterations; ++i) {
    // contactTest takes its search box from this transform, so trial positions need no broadphase
    // update.
    b.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    DeepestContact result;
    result.self = &b.object;
    impl_->world.contactTest(&b.object, result);
    if (result.depth <= kTolerance) break;
    centre += glm::normalize(FromBt(result.push)) * result.depth;
  }
  // Back to the cached pose: Place compares against that cache and would not notice an object left
  // elsewhere.
  b.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(b.position)));
  return centre;
}

// ---- the trigger phase ------------------------------------------------------------------------

void PhysicsWorld::UpdateTriggers() {
  Impl& m = *impl_;
  // Objects may have moved since they were last placed, so all are placed before overlaps are
  // gathered.
  SyncTransforms();

  m.found.clear();
  TriggerCollector collector;
  collector.out = &m.found;
  for (Collider* mover : m.movers) {
    btCollisionObject& object = mover->body_->object;
    collector.self = &object;
    collector.selfCollider = mover;
    m.world.contactTest(&object, collector);
  }
  m.next.clear();
  for (auto& [trigger, other] : m.found) m.next.push_back({trigger, other});
  // The comparison below needs both lists in the same order and this one without repeats; a
  // leftover repeat would be queued as a second enter.
  std::sort(m.next.begin(), m.next.end());
  m.next.erase(std::unique(m.next.begin(), m.next.end()), m.next.end());
  std::sort(m.current.begin(), m.current.end());

  m.events.clear();
  auto queue = [&](const Overlap& o, bool enter) {
    // Both colliders are still registered here, since Remove erases their pairs from current, so
    // their handles and keys can be read.
    m.events.push_back({o, o.trigger->GetHandle(), o.other->GetHandle(), enter, SceneKey(*o.trigger), SceneKey(*o.other)});
  };
  size_t i = 0, j = 0;
  // Walks both sorted lists together: a pair only in current has ended, one only in next has
  // begun, and one in both gets no event. With current A, B and next B, C, A exits and C enters.
  while (i < m.current.size() || j < m.next.size()) {
    if (j == m.next.size() || (i < m.current.size() && m.current[i] < m.next[j])) {
      queue(m.current[i++], false);
    } else if (i == m.current.size() || m.next[j] < m.current[i]) {
      queue(m.next[j++], true);
    } else {
      ++i;
      ++j;
    }
  }
  // Swapped before delivery, because Deliver looks up enter pairs in current and a Remove made by
  // a callback must erase from the new set.
  m.current.swap(m.next);
  if (m.events.empty()) return;
  std::sort(m.events.begin(), m.events.end(), [](const TriggerEvent& a, const TriggerEvent& b) {
    // Exits go before enters, so a mover passing from one volume to another leaves the first
    // before it enters the second.
    if (a.enter != b.enter) return !a.enter;
    return a.triggerKey != b.triggerKey ? a.triggerKey < b.triggerKey : a.otherKey < b.otherKey;
  });
  Deliver();
}

void PhysicsWorld::Deliver() {
  Impl& m = *impl_;
  // Callbacks may change colliders and overlaps; each event is checked again as it comes up.
  for (size_t e = 0; e < m.events.size(); ++e) {
    const TriggerEvent ev = m.events[e];
    auto stillDue = [&] {
      // The handles are checked first, because the raw pointers may be followed only while both
      // colliders are alive.
      if (!HandleTable::IsAlive(ev.trigger) || !HandleTable::IsAlive(ev.other)) return false;
      if (ev.pair.trigger->physics_ != this || ev.pair.other->physics_ != this) return false;
      // A collider disabled and enabled again by a callback is registered, but its pair is gone
      // from current, so the enter is dropped. An exit's pair has already left current and is not
      // looked up.
      return !ev.enter || std::find(m.current.begin(), m.current.end(), ev.pair) != m.current.end();
    };
    // Checked again before each component, since the previous receiver may have destroyed or
    // disabled either collider. The component count is read anew for the same reason.
    for (size_t c = 0; stillDue(); ++c) {
      GameObject& object = ev.pair.trigger->GetGameObject();
      if (c >= object.ComponentCount()) break;
      Component* receiver = object.ComponentAt(c);
      if (ev.enter) {
        TriggerDispatch::Enter(*receiver, *ev.pair.other);
      } else {
        TriggerDispatch::Exit(*receiver, *ev.pair.other);
      }
    }
  }
  m.events.clear();
}

// Asks the current world, and reports no overlap when that world has no physics.
bool Physics::CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* physics = PhysicsWorld::Of(World::Current());
  return physics && physics->CheckSphere(center, radius, mask, triggers);
}

}  // namespace engine
