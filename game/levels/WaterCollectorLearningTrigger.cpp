/*
 * Teaches the parts of a water collector one by one. Walking up to a part puts GetInfo in the
 * interaction slot, and walking away empties it. GetInfo looks the part up in a table of lessons,
 * shows its text and sets its learned flag. The flags are static, so separate triggers add up to
 * one result, and once all six are set GetInfo informs the level 3 script.
 */
#include "game/levels/WaterCollectorLearningTrigger.h"

#include <array>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/state/Language.h"
#include "game/levels/Level3.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"
#include "game/state/PrettyDebug.h"
#include "game/gameplay/UIManager.h"

namespace {

using Trigger = WaterCollectorLearningTrigger;

// Points to the trigger class's static flag instead of holding one, so the constant table can
// still be used to set and clear it.
struct Lesson {
  bool* learned;
  std::string_view english;
  std::string_view bengali;
};

// By part, in the order of RainWaterCollectorPartType.
const std::array<Lesson, 6> kLessons{{
    {&Trigger::_learnedAboutCatcher, Trigger::_CatcherText, Trigger::_CatcherTextBANGLA},
    {&Trigger::_learnedAboutRawWaterDrums, Trigger::_RawWaterDrumsText, Trigger::_RawWaterDrumsTextBANGLA},
    {&Trigger::_learnedAboutPipes, Trigger::_PipesText, Trigger::_PipesTextBANGLA},
    {&Trigger::_learnedAboutFilter, Trigger::_FilterText, Trigger::_FilterTextBANGLA},
    {&Trigger::_learnedAboutFilteredWaterContainer, Trigger::_FilteredWaterContainerText,
     Trigger::_FilteredWaterContainerTextBANGLA},
    {&Trigger::_learnedAboutPlatform, Trigger::_PlatformText, Trigger::_PlatformTextBANGLA},
}};

bool LearnedAll() {
  for (const Lesson& lesson : kLessons)
    if (!*lesson.learned) return false;
  return true;
}

}  // namespace

// Clears the flags shared by all part triggers, so one call is enough whatever the number of
// triggers in the scene.
void WaterCollectorLearningTrigger::ForgetLessons() {
  for (const Lesson& lesson : kLessons) *lesson.learned = false;
}

// Read once at the start: a language changed later does not reach this trigger's texts until it
// starts again.
void Trigger::Start() { _language = GetIntOrStore(PlayerPrefsKeys::Language, 0); }

void Trigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager& ui = *UIManager::Instance;
  ui.UpdateInteractionText(ByLanguage(_language, "Show information", "তথ্য দেখান"));
  ui.SetCurrentAction(MV_ACTION(this, Trigger::GetInfo));
}

// Also removes a lesson text still on display. The learned flag stays set, so leaving early does
// not undo the lesson.
void Trigger::OnTriggerExit(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager& ui = *UIManager::Instance;
  ui.DisableInteractionText();
  ui.SetCurrentAction(engine::Action());
}

void Trigger::GetInfo() {
  const auto part = static_cast<int32_t>(_Type);
  // The part comes from the scene's _Type and is used as an index, so it is checked first. Pipes
  // is 2 and picks kLessons[2], the pipes text and flag; a 6 would lie past the end and is logged
  // instead.
  if (part >= 0 && part < static_cast<int32_t>(kLessons.size())) {
    const Lesson& lesson = kLessons[static_cast<size_t>(part)];
    UIManager* ui = UIManager::Instance.Get();
    ui->UpdateInteractionText(ByLanguage(_language, lesson.english, lesson.bengali));
    // Takes GetInfo's place in the slot. To see the lesson again the player has to leave and walk
    // back in, which offers GetInfo anew.
    ui->SetCurrentAction(MV_ACTION(ui, UIManager::DisableInteractionText));
    *lesson.learned = true;
  } else {
    PrettyDebug::Log("Invalid water catcher part type: " + std::to_string(part), PrettyColor::White, false, false,
                     "Assets/Scripts/WaterCollectorLearningTrigger", 99, "GetInfo");
  }
  // Every request made while all six are learned, not only the one that learned the last.
  if (!LearnedAll()) return;
  // Without a level 3 script the lessons still show and count, but nobody is told that they are
  // complete.
  if (Level3* level = Level3::Instance.GetOrNull()) level->LearnedAboutWaterCollector();
}

void Trigger::Describe(engine::TypeBuilder<Trigger>& t) { MV_FIELDS(t, _Type); }
