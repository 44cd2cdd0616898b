/*
 * Positions the neighbour's model once at start, then shows and hides a talk prompt as a "Player"
 * collider enters and leaves. The UI's action slot is not touched.
 */
#include "game/world/TalkToNeighbor.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/state/Language.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"
#include "game/gameplay/UIManager.h"

void TalkToNeighbor::Start() {
  // Only the position is copied, and only once: the model keeps its own rotation.
  _Model->GetTransform().SetPosition(GetTransform().Position());
  _language = GetIntOrStore(PlayerPrefsKeys::Language, 0);
}

void TalkToNeighbor::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager::Instance->UpdateInteractionText(ByLanguage(_language, "Talk", "কথা"));
}

void TalkToNeighbor::OnTriggerExit(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager::Instance->DisableInteractionText();
}

void TalkToNeighbor::Describe(engine::TypeBuilder<TalkToNeighbor>& t) { MV_FIELDS(t, _Model); }
