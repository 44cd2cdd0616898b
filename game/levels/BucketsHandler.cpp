/*
 * A trigger zone that offers level 1's bucket placing while the player is in it. Entering hands
 * the UI manager an action and a prompt in the player's language; leaving replaces the action with
 * an empty one and hides the prompt. Colliders without the Player tag are ignored both ways.
 */
#include "game/levels/BucketsHandler.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/state/Language.h"
#include "game/levels/Level1.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"
#include "game/gameplay/UIManager.h"

// Read once, so a language changed later does not reach this object's prompt.
void BucketsHandler::Start() { _language = GetIntOrStore(PlayerPrefsKeys::Language, 0); }

void BucketsHandler::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  // Without a running level 1 (a script of an earlier scene counts as none) there is nothing to offer.
  Level1* level = Level1::Instance.GetOrNull();
  if (!level) return;
  UIManager& ui = *UIManager::Instance;
  ui.SetCurrentAction(MV_ACTION(level, Level1::PlaceBuckets));
  ui.UpdateInteractionText(ByLanguage(_language, "Place buckets", "বালতি রাখুন"));
}

void BucketsHandler::OnTriggerExit(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager& ui = *UIManager::Instance;
  ui.SetCurrentAction(engine::Action());
  ui.DisableInteractionText();
}

void BucketsHandler::Describe(engine::TypeBuilder<BucketsHandler>& t) { MV_FIELDS(t, _Level); }
