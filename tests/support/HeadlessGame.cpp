/*
 * Runs the game without a window for tests. Scenes and objects are built into a Staging and
 * committed to the world only after the whole build has succeeded. Helpers that take a name look
 * the object up in the world first. Taps then find its node in a freshly updated layout, hit-test
 * the middle and go through the pointer. Layout and pointer live as long as the fixture, so a tap
 * can prepare for later typing.
 */
#include "tests/support/HeadlessGame.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/Widgets.h"
#include "game/GameComponents.h"

namespace mvtest {
namespace {
engine::RuntimeOptions Options(const std::filesystem::path& content, const std::filesystem::path& data) {
  engine::RuntimeOptions o;
  o.contentDir = content;
  o.dataDir = data;
  return o;
}
}  // namespace

// The data folder is declared before the runtime, so its path exists when the options are made and
// it outlives the runtime.
HeadlessGame::HeadlessGame(std::filesystem::path contentDir)
    : data_("mv-game"), runtime_(Options(contentDir, data_.Path())) {
  RegisterGameComponents(runtime_.Registry());
  RegisterGameAssets(runtime_.Assets());
}

void HeadlessGame::LoadScene(int buildIndex) {
  ASSERT_TRUE(runtime_.Scenes().LoadNow(buildIndex)) << "scene " << buildIndex << " did not load";
}

void HeadlessGame::LoadSceneFile(const std::filesystem::path& file) {
  engine::Staging staging;
  engine::LoadContext ctx(file.filename().string(), runtime_.Assets(), runtime_.Registry());
  try {
    engine::BuildObjects(World(), staging, engine::ReadJsonFile(file, file.filename().string()), ctx);
  } catch (const engine::LoadError& e) {
    // FAIL returns from this function, so a refused file never reaches DestroyAll below.
    FAIL() << e.what();
  }
  World().DestroyAll();
  World().Commit(staging);
}

std::vector<engine::GameObject*> HeadlessGame::LoadObjects(std::string_view json) {
  engine::Staging staging;
  engine::LoadContext ctx("test objects", runtime_.Assets(), runtime_.Registry());
  std::vector<engine::GameObject*> roots;
  try {
    roots = engine::BuildObjects(World(), staging, engine::Json::parse(json), ctx);
  } catch (const std::exception& e) {
    // FAIL cannot be used in a function that returns a value. The wide catch also takes JSON parse
    // errors, which are not LoadErrors.
    ADD_FAILURE() << e.what();
    return {};
  }
  World().Commit(staging);
  return roots;
}

engine::GameObject* HeadlessGame::Find(std::string_view name) {
  engine::GameObject* o = World().Find(name, /*includeInactive=*/true);
  // Throwing lets callers use the result without a null check.
  if (!o) throw std::runtime_error("no object named " + std::string(name));
  return o;
}

engine::GameObject* HeadlessGame::Find(std::string_view parent, std::string_view name) {
  engine::World& world = World();
  for (size_t i = 0, n = world.ObjectCount(); i < n; ++i) {
    engine::GameObject* o = world.ObjectAt(i);
    if (o->Name() == name && o->Parent() && o->Parent()->Name() == parent) return o;
  }
  throw std::runtime_error("no object named " + std::string(name) + " under one named " + std::string(parent));
}

std::string HeadlessGame::TextOf(std::string_view objectName) {
  engine::Text* text = Get<engine::Text>(objectName);
  // Get has already recorded the failure when the Text is missing.
  return text ? text->GetText() : std::string();
}

void HeadlessGame::Press(std::string_view objectName) {
  auto* button = Find(objectName)->GetComponent<engine::Button>();
  if (!button) {
    ADD_FAILURE() << objectName << " has no Button";
    return;
  }
  button->Press();
}

engine::UiLayout& HeadlessGame::Layout() {
  // Updated on every call, so objects activated or moved since the last one count.
  layout_.Update(World(), {1280, 720});
  return layout_;
}

bool HeadlessGame::Shown(std::string_view objectName) { return Layout().Find(Find(objectName)) != nullptr; }

bool HeadlessGame::Tap(std::string_view objectName) { return Tap(*Find(objectName)); }

bool HeadlessGame::Tap(engine::GameObject& widget) {
  engine::GameObject* object = &widget;
  const std::string& objectName = widget.Name();
  const engine::UiNode* node = Layout().Find(object);
  if (!node) {
    ADD_FAILURE() << objectName << " is not shown";
    return false;
  }
  engine::Vec2 middle = node->turn.Apply(node->rect.Center());  // where it is drawn, turned or not
  const engine::UiNode* hit = layout_.HitTest(middle);
  // The press may go to the widget's own button or to one on an ancestor (a label on a button).
  auto within = [](const engine::GameObject* o, const engine::GameObject* root) {
    for (; o; o = o->Parent())
      if (o == root) return true;
    return false;
  };
  // Either may contain the other: a label inside the tapped button can be hit in its place. A
  // sibling on top fails both ways.
  if (!hit || !(within(hit->object, object) || within(object, hit->object))) {
    ADD_FAILURE() << "a tap on " << objectName << " lands on " << (hit ? hit->object->Name() : "nothing");
    return false;
  }
  pointer_.Down(layout_, middle);
  // Laid out again, so the release sees what the press changed.
  return pointer_.Up(Layout(), middle);
}

bool HeadlessGame::PressConfirmKey() { return pointer_.Confirm(Layout()); }

void HeadlessGame::FinishConversation() {
  for (int taps = 0; Shown("DialogueBox"); ++taps) {
    // Allows taps 0 to 99, about 55 seconds of stepped time, so an endless conversation fails
    // instead of hanging.
    ASSERT_LT(taps, 100) << "the conversation does not end";
    StepSeconds(0.55);  // a tap before a sentence has stood half a second is lost
    Tap("ContinueButton");
  }
}

}  // namespace mvtest
