#pragma once
// Small component types that exercise every kind of scene field.

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace engine::test {

enum class Kind { Bucket, Water, Seed };

struct Patch {
  int ID = 0;
  std::string Label;
  static void Describe(RecordBuilder<Patch>& r) { r.Field("ID", &Patch::ID).Field("Label", &Patch::Label); }
};

class Probe : public Component {
  MV_COMPONENT(Probe)
 public:
  int _Count = 7;  // kept when the file does not set it
  float _Speed = 0;
  bool _Flag = false;
  std::string _Title;
  Vec3 _Offset{0, 0, 0};
  Color _Tint;
  Kind _Kind = Kind::Bucket;
  Ref<GameObject> _Other;
  Ref<Transform> _Anchor;
  Ref<Probe> _Peer;
  std::vector<Ref<GameObject>> _List;
  std::vector<Patch> _Patches;
  const Template* _Card = nullptr;
  Event _OnPress;
  int pressed = 0;
  int lastArg = -1;
  bool created = false;

  void Press() { ++pressed; }
  void Choose(int n) { lastArg = n; }

  static void Describe(TypeBuilder<Probe>& t) {
    t.Field("_Count", &Probe::_Count)
        .Field("_Speed", &Probe::_Speed)
        .Field("_Flag", &Probe::_Flag)
        .Field("_Title", &Probe::_Title)
        .Field("_Offset", &Probe::_Offset)
        .Field("_Tint", &Probe::_Tint)
        .Field("_Kind", &Probe::_Kind)
        .Field("_Other", &Probe::_Other)
        .Field("_Anchor", &Probe::_Anchor)
        .Field("_Peer", &Probe::_Peer)
        .Field("_List", &Probe::_List)
        .Field("_Patches", &Probe::_Patches)
        .Field("_Card", &Probe::_Card)
        .Field("_OnPress", &Probe::_OnPress)
        .Operation("Press", &Probe::Press)
        .Operation("Choose", &Probe::Choose);
  }

 protected:
  void OnCreate() override { created = true; }
};

// Static state survives scene loads.
class Counter : public Component {
  MV_COMPONENT(Counter)
 public:
  static inline int creations = 0;

 protected:
  void OnCreate() override { ++creations; }
};

}  // namespace engine::test

template <>
struct engine::EnumNames<engine::test::Kind> {
  static constexpr std::array<std::string_view, 3> names{"Bucket", "Water", "Seed"};
};
