/*
 * Turns exceptions from game callbacks into console errors, and builds the exception thrown when
 * an empty reference is used. Missing references are logged once per distinct line, while other
 * exceptions are logged each time they occur.
 */
#include "engine/core/Guard.h"

#include <exception>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

std::string Where(const Component* c) {
  if (!c) return {};
  return " in " + std::string(c->TypeName()) + " on '" + c->GetGameObject().Name() + "'";
}

// A missing reference is usually hit every frame: say it once.
bool FirstTime(const std::string& line) {
  // Keyed by the whole text, so the same field missing on two objects with different names is
  // reported for both.
  static std::mutex mutex;
  static std::set<std::string> said;
  std::lock_guard lock(mutex);
  return said.insert(line).second;
}

}  // namespace

void ReportCurrentException(const Component* during) noexcept {
  try {
    // Rethrows the exception being handled to sort it by type. With none in flight, this would end
    // the program.
    throw;
  } catch (const MissingReference& e) {
    std::string line = "MissingReference" + Where(during) + ": " + e.what();
    if (FirstTime(line)) Console::Error(line);
  } catch (const std::exception& e) {
    Console::Error("Exception" + Where(during) + ": " + e.what());
  } catch (...) {
    Console::Error("Exception" + Where(during) + ": unknown");
  }
}

void ThrowMissingReference(bool wasSet, const char* field) {
  // Reads, for example, "the field 'target' was never set but is being used".
  std::string what = field ? "the field '" + std::string(field) + "'" : std::string("the reference");
  throw MissingReference(what + (wasSet ? " refers to an object that has been destroyed but is still being used"
                                        : " was never set but is being used"));
}

}  // namespace engine
