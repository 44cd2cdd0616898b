/*
 * Turns reads and writes of key paths into POST calls whose answers complete the returned tasks.
 * Each operation builds its label, then checks the path: a bad one goes to RefusedKey, a good one
 * to Run. Both kinds of write share one method and differ in the endpoint alone.
 */
#include "services/network/NetworkDatabase.h"

#include "engine/core/LogText.h"
#include "services/client/DatabaseKeys.h"

namespace services::network {
namespace {

std::string Quoted(const std::vector<std::string>& path) { return "\"" + engine::LogSafe(JoinPath(path)) + "\""; }

// A value that is neither text nor int32 is sent as JSON null.
nlohmann::json ToJson(const WriteValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<int32_t>(&value)) return *number;
  return nullptr;
}

// A request refused before it is sent: it still completes later, on a worker, as any other.
template <class T>
Task<T> RefusedKey(const ExecutorsPtr& executors, std::string what, std::string problem) {
  TaskSource<T> task(executors);
  executors->Workers().Post([task, what = std::move(what), problem = std::move(problem)] {
    task.SetError(ServiceError::Wrap(what, MakeError(ErrorSource::Database, static_cast<int>(DatabaseError::InvalidKey),
                                                     problem)));
  });
  return task.GetTask();
}

}  // namespace

Task<DataSnapshot> NetworkDatabase::ReadAsync(std::vector<std::string> path) {
  std::string what = "Read of " + Quoted(path);
  if (auto problem = PathProblem(path); !problem.empty())
    return RefusedKey<DataSnapshot>(backend_->Executors(), std::move(what), std::move(problem));
  // The snapshot is named by the last part of the path: "players", "7", "name" gives "name".
  // Calling back() on an empty vector is undefined, hence the test.
  std::string key = path.empty() ? std::string() : path.back();
  return backend_->Run<DataSnapshot>(std::move(what), ErrorSource::Database,
                                     ApiCall{"POST", "/v1/db/read", {{"path", path}}, std::nullopt},
                                     [key = std::move(key)](const nlohmann::json& answer) {
                                       // The exists flag is read first, so an answer for absent
                                       // data may leave value out.
                                       if (!answer.at("exists").get<bool>()) return DataSnapshot(nullptr, 0, key);
                                       return DataSnapshot::FromJson(key, answer.at("value"));
                                     });
}

Task<void> NetworkDatabase::WriteAsync(std::vector<std::string> path, WriteValue value) {
  return Write(std::move(path), std::move(value), false);
}

Task<void> NetworkDatabase::WriteIfAbsentAsync(std::vector<std::string> path, WriteValue value) {
  return Write(std::move(path), std::move(value), true);
}

Task<void> NetworkDatabase::Write(std::vector<std::string> path, WriteValue value, bool onlyIfAbsent) {
  std::string what = "Write of " + Quoted(path);
  if (auto problem = PathProblem(path); !problem.empty())
    return RefusedKey<void>(backend_->Executors(), std::move(what), std::move(problem));
  // The server decides whether the value is absent; reading and then writing from here would let
  // another client write in between.
  ApiCall call{"POST", onlyIfAbsent ? "/v1/db/write-if-absent" : "/v1/db/write",
               {{"path", path}, {"value", ToJson(value)}}, std::nullopt};
  // The answer's content is ignored, but Run still parses it, so a 2xx answer with an empty body
  // fails the task.
  return backend_->Run<void>(std::move(what), ErrorSource::Database, std::move(call), [](const nlohmann::json&) {});
}

}  // namespace services::network
