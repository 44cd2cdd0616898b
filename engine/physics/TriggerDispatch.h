#pragma once
// Calls the trigger moments of a component at the callback boundary. Components that were never
// created or are being destroyed hear nothing.

namespace engine {

class Component;
class Collider;

class TriggerDispatch {
 public:
  static void Enter(Component& receiver, Collider& other);
  static void Exit(Component& receiver, Collider& other);
};

}  // namespace engine
