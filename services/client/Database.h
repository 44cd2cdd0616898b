#pragma once
// The JSON database: a tree of nodes named by paths of keys (see DatabaseKeys.h). A reference
// names a path; reads and writes are requests that complete later. A refused key makes the
// request fail with the reason as its exception text, and nothing is written.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/client/DataSnapshot.h"
#include "services/task/Task.h"

namespace services {

// Codes of the database's base errors (ErrorSource::Database).
enum class DatabaseError : int {
  Failure = 1,        // the request could not be carried out
  InvalidKey = 2,     // a key of the path is refused; nothing was read or written
  AlreadyExists = 3,  // a write only where no node is found one; nothing was written
};

// What a write stores: nothing (deletes the node), text, or a 32-bit integer.
using WriteValue = std::variant<std::monostate, std::string, int32_t>;

// What a backend implements; the game goes through DatabaseReference.
class DatabaseService {
 public:
  virtual ~DatabaseService() = default;
  virtual Task<DataSnapshot> ReadAsync(std::vector<std::string> path) = 0;
  // Replaces the node at the path (and everything below it).
  virtual Task<void> WriteAsync(std::vector<std::string> path, WriteValue value) = 0;
  // Writes the value where no node is, in one step: of two such writes to one path, the second
  // fails with AlreadyExists.
  virtual Task<void> WriteIfAbsentAsync(std::vector<std::string> path, WriteValue value) = 0;
};

class DatabaseReference {
 public:
  DatabaseReference() = default;  // no database: IsValid() is false and requests never complete
  DatabaseReference(std::shared_ptr<DatabaseService> service, std::vector<std::string> path)
      : service_(std::move(service)), path_(std::move(path)) {}

  bool IsValid() const { return service_ != nullptr; }
  // One key below this node, taken verbatim (a "/" in it is refused at request time, not split).
  DatabaseReference Child(std::string key) const;
  // The last key of the path; "" for the root.
  std::string Key() const { return path_.empty() ? std::string() : path_.back(); }
  std::string Path() const;
  const std::vector<std::string>& Segments() const { return path_; }

  // Reads the node once.
  Task<DataSnapshot> GetValueAsync() const;
  Task<void> SetValueAsync(std::string_view text) const;
  Task<void> SetValueAsync(const char* text) const { return SetValueAsync(std::string_view(text)); }
  Task<void> SetValueAsync(int32_t number) const;
  // Setting nothing deletes the node.
  Task<void> SetValueAsync(std::nullptr_t) const;
  // Sets the text only when the node does not exist; fails with DatabaseError::AlreadyExists
  // when it does (a reservation: only one of several writers gets it).
  Task<void> SetValueIfAbsentAsync(std::string_view text) const;
  Task<void> RemoveValueAsync() const { return SetValueAsync(nullptr); }

 private:
  std::shared_ptr<DatabaseService> service_;
  std::vector<std::string> path_;
};

class Database {
 public:
  Database() = default;
  explicit Database(std::shared_ptr<DatabaseService> service) : service_(std::move(service)) {}

  DatabaseReference RootReference() const { return DatabaseReference(service_, {}); }
  // A path written in code, such as "users"; see SplitPath.
  DatabaseReference GetReference(std::string_view path) const;
  const std::shared_ptr<DatabaseService>& Service() const { return service_; }

 private:
  std::shared_ptr<DatabaseService> service_;
};

}  // namespace services
