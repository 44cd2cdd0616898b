#pragma once
// Assets: data files loaded once by kind and name ("sprite:check", "clip:click",
// "template:bucket", "dialogue:level1-start.en"); they outlive scene loads.
// An asset type declares its kind:  static constexpr std::string_view kAssetKind = "sprite";

#include <concepts>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

template <class T>
concept AssetType = requires {
  { T::kAssetKind } -> std::convertible_to<std::string_view>;
};

class AssetStore {
 public:
  // A loader builds the asset from the content folder; it throws LoadError on a bad file.
  template <AssetType T>
  using Loader = std::function<std::unique_ptr<T>(const std::filesystem::path& contentDir, const std::string& name)>;

  explicit AssetStore(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  const std::filesystem::path& ContentDir() const { return contentDir_; }

  template <AssetType T>
  void RegisterLoader(Loader<T> loader) {
    loaders_[std::string(T::kAssetKind)] = [loader](const std::filesystem::path& dir, const std::string& name) {
      return std::shared_ptr<void>(loader(dir, name).release(), [](void* p) { delete static_cast<T*>(p); });
    };
  }

  // Loads once; later calls return the same object. Throws LoadError.
  template <AssetType T>
  T* Get(std::string_view name) {
    return static_cast<T*>(GetErased(T::kAssetKind, name));
  }

  bool HasLoader(std::string_view kind) const { return loaders_.count(std::string(kind)) > 0; }

 private:
  void* GetErased(std::string_view kind, std::string_view name);
  using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&, const std::string&)>;
  std::filesystem::path contentDir_;
  std::map<std::string, ErasedLoader, std::less<>> loaders_;
  std::map<std::string, std::shared_ptr<void>, std::less<>> loaded_;  // "kind:name"
};

}  // namespace engine
