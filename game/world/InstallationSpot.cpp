/*
 * Runs the flow behind an installation spot. Entering puts a prompt and an action into the shared
 * UIManager, leaving withdraws them, and Install checks the inventory before handing the model to
 * a GameManager method. Item, prompts and method come from the InstallationKind, so these
 * functions keep no state of their own.
 */
#include "game/world/InstallationSpot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/state/InventoryManager.h"
#include "game/state/Language.h"
#include "game/gameplay/UIManager.h"

namespace installation_spot {

void Enter(const engine::Collider& other, const InstallationKind& kind, int language, const engine::Action& install) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager& ui = *UIManager::Instance;
  ui.UpdateInteractionText(ByLanguage(language, kind.english, kind.bengali));
  ui.SetCurrentAction(install);
}

void Exit(const engine::Collider& other, const engine::Action& install) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager& ui = *UIManager::Instance;
  ui.DisableInteractionText();
  // The slot is shared: a trigger entered before this exit may already have stored its own action,
  // and comparing first leaves that one in place.
  if (UIManager::_CurrentAction == install) ui.SetCurrentAction(nullptr);
}

void Install(engine::Component& spot, const InstallationKind& kind, const engine::Ref<engine::Transform>& installed) {
  GameManager& game = *GameManager::Instance;
  engine::Transform& model = *installed;
  if (InventoryManager::Instance->GetItemCount(kind.item) < 1) {
    engine::Console::Warning("No " + ItemNameText(kind.item) + " in the inventory to install");
    return;
  }
  // Hidden before GameManager runs, so the level checks that the item's removal notifies
  // already find the spot gone.
  spot.GetGameObject().SetActive(false);
  (game.*kind.install)(model);
}

}  // namespace installation_spot
