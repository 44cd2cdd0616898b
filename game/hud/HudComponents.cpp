/*
 * Hands the HUD's concrete component types, objectives included, to the scene registry in one
 * call.
 */
#include "game/hud/HudComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/hud/DialogueManager.h"
#include "game/hud/DirectionalHintHandler.h"
#include "game/hud/LanguageText.h"
#include "game/hud/MiniMapManager.h"
#include "game/hud/ObjectiveManager.h"
#include "game/hud/TimelineSkipper.h"
#include "game/hud/TimerManager.h"
#include "game/hud/objectives/CollectRainWaterObjective.h"
#include "game/hud/objectives/ConvinceNeighborsForRainWater.h"

// Objective and StepByStepObjective have no line here: both leave InitializeSubobjectiveActions
// pure, so no object of either can be made. A new concrete component needs its own line.
void RegisterHudComponents(engine::ComponentRegistry& registry) {
  registry.Register<CollectRainWaterObjective>();
  registry.Register<ConvinceNeighborsForRainWater>();
  registry.Register<DialogueManager>();
  registry.Register<DirectionalHintHandler>();
  registry.Register<LanguageText>();
  registry.Register<MiniMapManager>();
  registry.Register<ObjectiveManager>();
  registry.Register<TimelineSkipper>();
  registry.Register<TimerManager>();
}
