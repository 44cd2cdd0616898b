#pragma once
// What a neighbour conversation shows in levels 4 and 7: a talk camera framing the neighbour and
// a model of the player posed beside them, in place of the player object and the main camera.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct NeighbourTalk {
  const engine::Ref<engine::GameObject>& model;
  const engine::Ref<engine::GameObject>& camera;
  const engine::Ref<engine::GameObject>& neighbour;
  const engine::Ref<engine::GameObject>& player;
  const engine::Ref<engine::GameObject>& mainCamera;

  // Minimap tracking off (its targets stay), the talk shown, the player and main camera hidden.
  void Open() const;
  // The player and main camera back, the talk and the neighbour hidden.
  void Close() const;
};
