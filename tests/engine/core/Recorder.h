/*
 * Passes each lifecycle callback through Note, which appends "label.moment" to the journal.
 * Create, start and update then call an optional hook, so a test can act, or throw, inside that
 * moment with the entry already written.
 */
#pragma once
// A component that writes each moment it sees into a shared journal, for order tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
  MV_COMPONENT(Recorder)
 public:
  Recorder(Journal* j, std::string l) : journal(j), label(std::move(l)) {}
  // Not owned. It must outlive the component, since destruction is recorded too; null turns
  // recording off.
  Journal* journal;
  std::string label;
  // An empty hook is skipped.
  std::function<void(Recorder&)> onCreate, onStart, onUpdate;

  void Note(const std::string& moment) {
    if (journal) journal->push_back(label + "." + moment);
  }

 protected:
  void OnCreate() override {
    Note("create");
    if (onCreate) onCreate(*this);
  }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void Start() override {
    Note("start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("late"); }
  void OnDestroy() override { Note("destroy"); }
};

inline Recorder* AddRecorder(GameObject* o, Journal& j, std::string label) {
  return o->AddComponent<Recorder>(&j, std::move(label));
}

}  // namespace engine::test
