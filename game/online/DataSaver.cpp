/*
 * Sends one high score to the leaderboard and reads a whole saved record back as JSON, both
 * through the database root taken at creation. Saving writes leaderboard/key/score, while loading
 * reads users/userId, so the two use different branches. Without a services runtime the root stays
 * invalid, and both paths stop with an error line. A write reports its outcome from a completion,
 * whereas a load is a routine that waits for the read and then replaces dts.
 */
#include "game/online/DataSaver.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "services/ServicesRuntime.h"

using engine::Console;
using services::Task;

void DataSaver::OnCreate() {
  auto* runtime = services::ServicesRuntime::Current();
  if (runtime) dbRef = runtime->DefaultDatabase().RootReference();
}

void DataSaver::SaveDataFn() { SubmitScore(userId, dts.highScore); }

void DataSaver::LoadDataFn() { StartRoutine(LoadDataEnum()); }

// Replaces each dot in its own copy of the name: "a.b" becomes "a_b", the same key that the name
// "a_b" gives.
std::string DataSaver::SanitizeUsername(std::string username) {
  std::replace(username.begin(), username.end(), '.', '_');
  return username;
}

void DataSaver::SubmitScore(std::string username, int score) {
  std::string key = SanitizeUsername(std::move(username));
  if (!dbRef.IsValid()) {
    Console::Error("Error uploading score: hosted services are not available");
    return;
  }
  // A worker-thread completion: console lines only.
  dbRef.Child("leaderboard").Child(key).Child("score").SetValueAsync(int32_t{score}).ContinueWith(
      [key](const Task<void>& t) {
        // The completion holds its own copy of key and does not use this, so it does not depend on
        // the component still being there.
        if (t.IsCompletedSuccessfully())
          Console::Log("Score submitted successfully for user: " + key);
        else if (t.IsCanceled())
          Console::Error("Error uploading score: the request was cancelled");
        else
          Console::Error("Error uploading score: " + t.ExceptionText());
      });
}

engine::Routine DataSaver::LoadDataEnum() {
  if (!dbRef.IsValid()) {
    Console::Error("Loading the saved record failed: hosted services are not available");
    co_return;
  }
  // The task is a local of the coroutine, so the reference used in the wait stays valid while the
  // routine is suspended.
  Task<services::DataSnapshot> task = dbRef.Child("users").Child(userId).GetValueAsync();
  co_await engine::Until([&task] { return task.IsCompleted(); });  // by reference: see AuthenticationManager
  Console::Log("process is complete");
  if (!task.IsCompletedSuccessfully()) {
    Console::Error("Loading the saved record failed: " +
                   (task.IsCanceled() ? std::string("the request was cancelled") : task.ExceptionText()));
    co_return;
  }
  auto json = task.Result().GetRawJsonValue();
  // A missing value leaves dts as it was.
  if (!json) {
    Console::Log("no data found");
    co_return;
  }
  Console::Log("server data found");
  // A node that is not an object holds no member of the record: a newly made record.
  dts = services::JsonMapper::FromJson<dataToSave>(*json).value_or(dataToSave{});
}

void DataSaver::Describe(engine::TypeBuilder<DataSaver>& t) {
  MV_FIELDS(t, dts, userId);
  MV_OPERATIONS(t, SaveDataFn, LoadDataFn);
}
