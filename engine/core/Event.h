#pragma once
// Event: a multicast list of actions. Invoke runs the list as it stood when the run began, in
// subscription order; additions and removals made during a run apply from the next run, and
// runs may nest. Remove takes out the most recently added equal action.

#include <memory>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

class Event {
 public:
  Event() : list_(std::make_shared<List>()) {}

  void Add(const Action& action);
  // True when an equal action was found and removed.
  bool Remove(const Action& action);
  void Clear();

  void Invoke() const;

  bool Empty() const { return list_->empty(); }
  size_t Count() const { return list_->size(); }
  const Action& operator[](size_t i) const { return (*list_)[i]; }
  auto begin() const { return list_->begin(); }
  auto end() const { return list_->end(); }

 private:
  using List = std::vector<Action>;
  // Copy-on-write: a run holds the list it started with, so changing it during the run copies.
  List& Writable();
  std::shared_ptr<List> list_;
};

}  // namespace engine
