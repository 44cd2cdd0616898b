#pragma once
// One part of level 3's collector shown in parts: standing at it offers "Show information", and
// taking that shows what the part does. Which parts were shown is kept for the whole run of the
// game, by all part triggers together; once all six were, level 3 hands out the collector.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/Describe.h"
#include "game/levels/RainWaterCollectorPartType.h"

class WaterCollectorLearningTrigger : public engine::Component {
  MV_COMPONENT(WaterCollectorLearningTrigger)
 public:
  RainWaterCollectorPartType _Type = RainWaterCollectorPartType::Catcher;
  int32_t _language = 0;

  // Set once shown, never stored; cleared as level 3 starts, so that a replay or a second round
  // in the same run teaches every part again.
  static inline bool _learnedAboutCatcher = false;
  static inline bool _learnedAboutRawWaterDrums = false;
  static inline bool _learnedAboutPipes = false;
  static inline bool _learnedAboutFilter = false;
  static inline bool _learnedAboutFilteredWaterContainer = false;
  static inline bool _learnedAboutPlatform = false;
  static void ForgetLessons();

  static constexpr std::string_view _CatcherText =
      "This surface collects rainwater, channeling it into the system for storage and use";
  static constexpr std::string_view _CatcherTextBANGLA =
      "এই পৃষ্ঠটি বৃষ্টির জল সংগ্রহ করে, এটিকে সঞ্চয় ও ব্যবহারের জন্য সিস্টেমে প্রেরণ করে";
  static constexpr std::string_view _RawWaterDrumsText =
      "These drums temporarily hold the unfiltered rainwater, ready for processing";
  static constexpr std::string_view _RawWaterDrumsTextBANGLA =
      "এই ড্রামগুলি অস্থায়ীভাবে অপরিশোধিত বৃষ্টির জল ধরে রাখে, প্রক্রিয়াকরণের জন্য প্রস্তুত";
  static constexpr std::string_view _PipesText =
      "These connect the system, guiding water from the catcher to the drums and through the filter";
  static constexpr std::string_view _PipesTextBANGLA =
      "এগুলি সিস্টেমের সাথে সংযোগ স্থাপন করে, ক্যাচার থেকে ড্রামে এবং ফিল্টারের মাধ্যমে জল নিয়ে যায়";
  static constexpr std::string_view _FilterText =
      "Purifies the collected water by removing debris and contaminants, making it safe to use";
  static constexpr std::string_view _FilterTextBANGLA =
      "ময়লা এবং দূষক অপসারণ করে সংগৃহীত জল বিশুদ্ধ করে, এটি ব্যবহার করা নিরাপদ করে";
  static constexpr std::string_view _FilteredWaterContainerText =
      "Stores the clean, filtered water, keeping it ready for the village’s needs";
  static constexpr std::string_view _FilteredWaterContainerTextBANGLA =
      "গ্রামের প্রয়োজনের জন্য প্রস্তুত রেখে পরিষ্কার, ফিল্টার করা জল সঞ্চয় করে";
  static constexpr std::string_view _PlatformText =
      "Provides a sturdy base, keeping all components of the system organized and functional";
  static constexpr std::string_view _PlatformTextBANGLA =
      "সিস্টেমের সমস্ত উপাদানকে সংগঠিত এবং কার্যকরী রেখে একটি বলিষ্ঠ ভিত্তি প্রদান করে";

  // The action of "Show information": the part's text in the prompt, whose next tap closes it.
  void GetInfo();

  static void Describe(engine::TypeBuilder<WaterCollectorLearningTrigger>& t);

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
