/*
 * Changes and runs the action list, copying it only while something else, such as a run in
 * progress, still holds it.
 */
#include "engine/core/Event.h"

namespace engine {

Event::List& Event::Writable() {
  if (list_.use_count() > 1) list_ = std::make_shared<List>(*list_);
  return *list_;
}

void Event::Add(const Action& action) { Writable().push_back(action); }

bool Event::Remove(const Action& action) {
  for (size_t i = list_->size(); i-- > 0;) {
    if ((*list_)[i] == action) {
      // Writable may swap in a copy, but the order is the same, so the index still fits.
      List& list = Writable();
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

// A fresh list leaves the one a run is holding untouched.
void Event::Clear() { list_ = std::make_shared<List>(); }

void Event::Invoke() const {
  std::shared_ptr<const List> snapshot = list_;
  for (const Action& action : *snapshot) action();
}

}  // namespace engine
