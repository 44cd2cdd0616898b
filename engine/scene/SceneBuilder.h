#pragma once
// Builds the objects of a scene or template document into a staging area.
//
// { "objects": [ { "id": "gm", "name": "Game Manager", "tag": "Untagged", "layer": 0,
//     "active": true, "parent": "#root",
//     "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Level1", "fields": { "_LevelTime": 300 } } ] } ] }
//
// Rotations are Euler degrees. Anything unknown (key, type, field, reference) fails the whole
// build with a LoadError naming the file, object and field.

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/LoadContext.h"

namespace engine {

// Reads and parses a JSON file; throws LoadError naming the file (and line and column).
Json ReadJsonFile(const std::filesystem::path& path, std::string_view displayName);

// Returns the objects that have no parent in the document, which are placed under `parent`
// (keeping their local placement) when one is given.
std::vector<GameObject*> BuildObjects(World& world, Staging& staging, const Json& doc, LoadContext& ctx,
                                      GameObject* parent = nullptr);

}  // namespace engine
