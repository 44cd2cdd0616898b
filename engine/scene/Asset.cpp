/*
 * Looks assets up by a "kind:name" key and runs the kind's loader on a miss. The store owns the
 * result, so callers get a plain pointer that lives as long as the store.
 */
#include "engine/scene/Asset.h"

#include "engine/core/LogText.h"
#include "engine/scene/LoadError.h"

namespace engine {

void* AssetStore::GetErased(std::string_view kind, std::string_view name) {
  std::string key = std::string(kind) + ":" + std::string(name);
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();
  auto loader = loaders_.find(kind);
  if (loader == loaders_.end()) throw LoadError("no loader for assets of kind '" + std::string(kind) + "'");
  // Names come from content files: keep them inside the content folder.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find("..") != std::string_view::npos)
    throw LoadError("bad asset name \"" + LogSafe(key) + "\"");
  // If the loader throws, nothing has been stored and the next request tries again.
  std::shared_ptr<void> asset = loader->second(contentDir_, std::string(name));
  void* raw = asset.get();
  loaded_.emplace(std::move(key), std::move(asset));
  return raw;
}

}  // namespace engine
