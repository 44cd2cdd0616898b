#pragma once
// A headless game for tests: a fresh data folder, the virtual clock, the game's registrations,
// and helpers to load scenes or a handful of objects, step time, find objects, press widgets
// and read the console.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"
#include "tests/support/TempDir.h"

namespace mvtest {

class HeadlessGame : public ::testing::Test {
 protected:
  explicit HeadlessGame(std::filesystem::path contentDir = MV_CONTENT_DIR);

  engine::Runtime& Runtime() { return runtime_; }
  engine::World& World() { return runtime_.GetWorld(); }
  const std::filesystem::path& DataDir() const { return data_.Path(); }

  // The game's scene of a build index; the test fails if it does not load.
  void LoadScene(int buildIndex);
  // A scene file of the test's own, replacing the current scene.
  void LoadSceneFile(const std::filesystem::path& file);
  // Objects from scene-format JSON, added to the current scene now (creation runs now).
  std::vector<engine::GameObject*> LoadObjects(std::string_view json);

  void StepFrames(int frames) { runtime_.RunFrames(frames); }
  void StepSeconds(double seconds) { runtime_.RunSeconds(seconds); }

  // By name, inactive objects included; the test fails when there is none.
  engine::GameObject* Find(std::string_view name);
  // The object of a name whose parent has `parent` as its name, where two objects share a name.
  engine::GameObject* Find(std::string_view parent, std::string_view name);
  template <class T>
  T* Get(std::string_view objectName) {
    T* c = Find(objectName)->GetComponent<T>();
    if (!c) ADD_FAILURE() << objectName << " has no " << T::kTypeName;
    return c;
  }
  // The text of the named object's Text.
  std::string TextOf(std::string_view objectName);
  // Presses the button on the named object, running its bindings (no layout, no hit test).
  void Press(std::string_view objectName);
  // A tap (or click) at the middle of the named widget as laid out on a 1280x720 screen, through
  // the widgets' pointer handling as a player's tap goes: it fails the test when the widget is
  // not shown or another widget covers it. True when it pressed something.
  bool Tap(std::string_view objectName);
  bool Tap(engine::GameObject& widget);
  // Text typed on the keyboard, into the field a tap focused (as the window's text events go).
  void Type(std::string_view utf8) { pointer_.Type(utf8); }
  // The confirm key (E or Enter): presses the topmost shown prompt. True when it pressed one.
  bool PressConfirmKey();
  // Plays the conversation shown in the gameplay scene's dialogue box to its end as a player does:
  // a tap on its continue button each time it takes one. Nothing when none is shown.
  void FinishConversation();
  // Whether the named object is shown on screen now (laid out as a widget this frame).
  bool Shown(std::string_view objectName);
  engine::UiLayout& Layout();

  engine::LogCapture log;

 private:
  TempDir data_;
  engine::Runtime runtime_;
  engine::UiLayout layout_;
  engine::UiPointer pointer_;
};

}  // namespace mvtest
