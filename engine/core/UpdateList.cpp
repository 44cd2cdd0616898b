#include "engine/core/UpdateList.h"

#include <algorithm>

namespace engine {

size_t UpdateList::Find(Key key) const {
  return static_cast<size_t>(std::lower_bound(keys_.begin(), keys_.end(), key) - keys_.begin());
}

void UpdateList::Add(Component* component, Key key) {
  size_t at = Find(key);
  if (at < keys_.size() && keys_[at] == key) {
    if (!entries_[at]) --tombstones_;
    entries_[at] = component;
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), component);
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), key);
  // Before the running entry (or in its place): shift the cursor so the pass neither visits the
  // newcomer nor the running entry again.
  if (running_ && at <= cursor_) ++cursor_;
}

void UpdateList::Remove(Key key) {
  size_t at = Find(key);
  if (at == keys_.size() || keys_[at] != key || !entries_[at]) return;
  entries_[at] = nullptr;
  ++tombstones_;
  if (!running_) SweepIfWorthIt();
}

void UpdateList::SweepIfWorthIt() {
  // A quarter of dead slots before sweeping: a component switched on and off keeps its slot,
  // and a sweep's cost is shared by the removals that made it.
  if (tombstones_ == 0 || tombstones_ * 4 < entries_.size()) return;
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i]) continue;
    entries_[kept] = entries_[i];
    keys_[kept] = keys_[i];
    ++kept;
  }
  entries_.resize(kept);
  keys_.resize(kept);
  tombstones_ = 0;
}

}  // namespace engine
