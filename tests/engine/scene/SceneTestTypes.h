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
  static void Describe(RecordBuilder<Patch>& r) { MV_FIELDS(r, ID, Label); }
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
    MV_FIELDS(t, _Count, _Speed, _Flag, _Title, _Offset, _Tint, _Kind, _Other, _Anchor, _Peer, _List, _Patches, _Card,
              _OnPress);
    MV_OPERATIONS(t, Press, Choose);
  }

 protected:
  void OnCreate() override { created = true; }
  // Uses its object reference every frame, set or not.
  void Update() override {
    if (useOther) (void)_Other->Name();
  }

 public:
  bool useOther = false;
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
