#include "engine/platform/Toast.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::vector<Toast::Notice>& Notices() {
  static std::vector<Toast::Notice> notices;
  return notices;
}
}  // namespace

void Toast::Show(std::string_view text, Length length) {
  World* world = World::CurrentOrNull();
  double now = world ? world->GetClock().UnscaledTime() : 0.0;
  double duration = length == Length::Long ? kLongSeconds : kShortSeconds;
  auto& notices = Notices();
  // Old notices are only history once hidden; keep the list from growing without bound.
  if (notices.size() >= 64) notices.erase(notices.begin());
  notices.push_back({std::string(text), length, now, now + duration});
  Console::Log("Toast: " + std::string(text));
}

const std::vector<Toast::Notice>& Toast::History() { return Notices(); }

void Toast::Clear() { Notices().clear(); }

}  // namespace engine
