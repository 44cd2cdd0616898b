/*
 * Pairs a key path with a shared service and forwards reads and writes to it as asynchronous
 * requests. A reference holds nothing but that pair, so navigating copies paths and touches no
 * data. Keys are not checked here; a bad one is reported by the request.
 */
#include "services/client/Database.h"

#include "services/client/DatabaseKeys.h"

namespace services {

// The path is copied, so this reference stays as it was. Child("a/b") adds one segment, while
// GetReference("a/b") yields two.
DatabaseReference DatabaseReference::Child(std::string key) const {
  auto path = path_;
  path.push_back(std::move(key));
  return DatabaseReference(service_, std::move(path));
}

std::string DatabaseReference::Path() const { return JoinPath(path_); }

Task<DataSnapshot> DatabaseReference::GetValueAsync() const {
  return service_ ? service_->ReadAsync(path_) : Task<DataSnapshot>();
}

Task<void> DatabaseReference::SetValueAsync(std::string_view text) const {
  return service_ ? service_->WriteAsync(path_, std::string(text)) : Task<void>();
}

Task<void> DatabaseReference::SetValueAsync(int32_t number) const {
  return service_ ? service_->WriteAsync(path_, number) : Task<void>();
}

Task<void> DatabaseReference::SetValueAsync(std::nullptr_t) const {
  return service_ ? service_->WriteAsync(path_, std::monostate{}) : Task<void>();
}

Task<void> DatabaseReference::SetValueIfAbsentAsync(std::string_view text) const {
  return service_ ? service_->WriteIfAbsentAsync(path_, std::string(text)) : Task<void>();
}

DatabaseReference Database::GetReference(std::string_view path) const {
  return DatabaseReference(service_, SplitPath(path));
}

}  // namespace services
