#include "engine/core/Guard.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

void ReportCurrentException() noexcept {
  try {
    throw;
  } catch (const MissingReference& e) {
    Console::Error(std::string("MissingReference: ") + e.what());
  } catch (const std::exception& e) {
    Console::Error(std::string("Exception: ") + e.what());
  } catch (...) {
    Console::Error("Exception: unknown");
  }
}

void ThrowMissingReference(bool wasSet) {
  throw MissingReference(wasSet ? "the object has been destroyed but is still being used"
                                : "the reference was never set but is being used");
}

}  // namespace engine
