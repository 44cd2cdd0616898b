#pragma once
// What the three installation spots share: the prompt they offer the player, and the hand-over
// of an installation to GameManager. Each spot is its own component and calls these.

#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "game/state/ItemName.h"

namespace engine {
class Collider;
class Component;
class Transform;
}  // namespace engine
class GameManager;

struct InstallationKind {
  ItemName item;
  std::string_view english;  // the prompt for language 0
  std::string_view bengali;  // the prompt for any other language
  void (GameManager::*install)(engine::Transform&);
};

namespace installation_spot {

// The player walked in: shows the kind's prompt and stores `install` as the prompt's action.
void Enter(const engine::Collider& other, const InstallationKind& kind, int language, const engine::Action& install);
// The player walked out: hides the prompt and takes `install` back if the slot still holds it,
// so no later prompt elsewhere installs here.
void Exit(const engine::Collider& other, const engine::Action& install);
// Hides the spot and has GameManager count the installation, take the item and show `installed`.
// With none of the item in the inventory nothing is installed and the spot stays.
void Install(engine::Component& spot, const InstallationKind& kind, const engine::Ref<engine::Transform>& installed);

}  // namespace installation_spot
