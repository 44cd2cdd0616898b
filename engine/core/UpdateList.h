#pragma once
// The components that take part in one per-frame pass, kept in scene order, so that a pass
// walks only what has a step to run. Entries leave as a tombstone (the slot keeps its key) so
// that removal during a pass never moves what the pass has still to visit; tombstones are
// swept once enough of them gather outside a pass. An entry added during a pass is visited in
// that pass when it comes after the one running, as a walk of the scene would have reached it.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class UpdateList {
 public:
  // Scene order: the owner's place in the scene, then the component's place on its owner.
  struct Key {
    uint64_t sceneOrder = 0;
    uint64_t componentOrder = 0;
    auto operator<=>(const Key&) const = default;
  };

  void Add(Component* component, Key key);
  void Remove(Key key);
  size_t LiveCount() const { return keys_.size() - tombstones_; }

  // Calls visit(component) for each entry in order, entries added or removed meanwhile included.
  template <class Visit>
  void Run(Visit&& visit) {
    running_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
      // A scene's components of many sizes take as many chunks: ask for the ones a few steps
      // ahead while this one runs, so a big scene's walk waits on memory once, not per component.
      if (cursor_ + kAhead < entries_.size()) __builtin_prefetch(entries_[cursor_ + kAhead]);
      if (Component* c = entries_[cursor_]) visit(c);
    }
    running_ = false;
    SweepIfWorthIt();
  }

 private:
  static constexpr size_t kAhead = 32;
  size_t Find(Key key) const;  // the first slot not before `key`
  void SweepIfWorthIt();

  std::vector<Component*> entries_;  // the pass reads only these; nullptr is a tombstone
  std::vector<Key> keys_;            // entries_[i]'s key, tombstones' included
  size_t tombstones_ = 0;
  size_t cursor_ = 0;
  bool running_ = false;
};

}  // namespace engine
