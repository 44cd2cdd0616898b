#pragma once
// The objective line of the HUD, which every level writes its goals into, and a slot for a
// current-objective action that a widget can run.

#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

namespace engine {
class Text;
}
class Objective;

class ObjectiveManager : public engine::Component {
  MV_COMPONENT(ObjectiveManager)
 public:
  static inline engine::Ref<ObjectiveManager> Instance;
  engine::Ref<engine::Text> _ObjectiveText;
  std::vector<engine::Ref<Objective>> _AllObjectives;
  engine::Action _CurrentObjective;

  // Sets the line's text only; nothing is shown or hidden.
  void SetObjectiveText(std::string_view text);
  void SetCurrentObjective(const engine::Action& action);
  void UpdateObjectiveStatus();
  void HandleSubobjectiveExecution();
  void Complete(int newExp);

  static void Describe(engine::TypeBuilder<ObjectiveManager>& t);

 protected:
  void OnCreate() override;
};
