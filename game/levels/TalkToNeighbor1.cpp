#include "game/levels/TalkToNeighbor1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/levels/Level4.h"
#include "game/levels/Level7.h"
#include "game/gameplay/UIManager.h"

namespace {

// The conversation of the running level, or none. Before the game state manager activates the
// level (two seconds into the scene) its script does not run yet: nothing to offer either.
engine::Action Conversation() {
  const int level = GameManager::Instance->CurrentLevel();
  if (level == 7 && Level7::Instance) {
    if (Level7::Instance->TalktoNeighbor == 2) return MV_ACTION(Level7::Instance.Get(), Level7::TalkToNeighbor2);
    if (Level7::Instance->TalktoNeighbor == 1) return MV_ACTION(Level7::Instance.Get(), Level7::TalkToNeighbor1);
  }
  if (level == 4 && Level4::Instance) return MV_ACTION(Level4::Instance.Get(), Level4::TalkToNeighbor);
  return {};
}

}  // namespace

void TalkToNeighbor1::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager::Instance->UpdateInteractionText("Talk");
  engine::Action talk = Conversation();
  if (!talk) {
    // The prompt stays, with whatever the slot held before.
    engine::Console::Error("invalid value");
    return;
  }
  UIManager::Instance->SetCurrentAction(talk);
}

void TalkToNeighbor1::OnTriggerExit(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager::Instance->DisableInteractionText();
  UIManager::Instance->SetCurrentAction({});
}
