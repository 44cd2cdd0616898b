#pragma once
// Task<T>: the outcome of a request that completes later: a result, a failure (a ServiceError,
// whose base error carries the service's numeric code) or a cancellation.
//
//   auth.SignInWithEmailAsync(email, password).ContinueWithOnMainThread(this, [](const Task<AuthResult>& t) {
//     if (t.IsFaulted()) ... t.Exception()->BaseError().Code() ...
//   });
//
// The status queries are safe from any thread; once IsCompleted() is seen true the result and
// the error may be read from that thread too. Continuations run once the task completes (at
// once, through their executor, when it already has):
//   ContinueWith                        on a worker thread of the services runtime;
//   ContinueWithOnMainThread            on the main thread, at the next dispatcher drain; it runs
//                                       even after a scene change (work that touches only the
//                                       preference store and the database);
//   ContinueWithOnMainThread(owner, f)  the same, but skipped when `owner` (a scene object or a
//                                       component) has been destroyed by then. The owner's
//                                       handle is checked on the main thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "services/task/Executors.h"
#include "services/task/ServiceError.h"

namespace services {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

namespace detail {

template <class T>
class TaskState {
 public:
  explicit TaskState(ExecutorsPtr executors) : executors_(std::move(executors)) {}

  TaskStatus Status() const { return status_.load(std::memory_order_acquire); }
  const ExecutorsPtr& Executors() const { return executors_; }
  const std::optional<TaskValue<T>>& Result() const { return result_; }
  const ErrorPtr& Error() const { return error_; }

  // The first completion wins; later ones return false and change nothing.
  bool Finish(TaskStatus status, std::optional<TaskValue<T>> result, ErrorPtr error) {
    std::vector<std::function<void()>> then;
    {
      std::lock_guard lock(mutex_);
      if (Status() != TaskStatus::Running) return false;
      result_ = std::move(result);
      error_ = std::move(error);
      status_.store(status, std::memory_order_release);
      then.swap(then_);
    }
    done_.notify_all();
    for (auto& f : then) f();
    return true;
  }

  // Runs `f` on the completing thread once the task completes, or now if it has.
  void WhenDone(std::function<void()> f) {
    {
      std::lock_guard lock(mutex_);
      if (Status() == TaskStatus::Running) {
        then_.push_back(std::move(f));
        return;
      }
    }
    f();
  }

  bool WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, timeout, [this] { return Status() != TaskStatus::Running; });
  }

 private:
  ExecutorsPtr executors_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::atomic<TaskStatus> status_{TaskStatus::Running};
  std::optional<TaskValue<T>> result_;
  ErrorPtr error_;
  std::vector<std::function<void()>> then_;
};

}  // namespace detail

template <class T>
class Task {
 public:
  using ValueType = TaskValue<T>;

  Task() = default;  // no request: never completes
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  bool IsValid() const { return state_ != nullptr; }
  TaskStatus Status() const { return state_ ? state_->Status() : TaskStatus::Running; }
  // Finished in any way: succeeded, failed or cancelled.
  bool IsCompleted() const { return Status() != TaskStatus::Running; }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

  // The result of a task that succeeded; throws std::logic_error otherwise.
  const ValueType& Result() const
    requires(!std::is_void_v<T>)
  {
    if (!IsCompletedSuccessfully()) throw std::logic_error("Task result read before the task succeeded");
    return *state_->Result();
  }
  // The error of a failed task; nullptr otherwise (cancelled tasks carry none).
  const ServiceError* Exception() const { return IsFaulted() ? state_->Error().get() : nullptr; }
  ErrorPtr ExceptionPtr() const { return IsFaulted() ? state_->Error() : nullptr; }
  // The text of the error; empty when there is none.
  std::string ExceptionText() const {
    const ServiceError* e = Exception();
    return e ? e->Message() : std::string();
  }

  // A waiting continuation refers to its task weakly: a task that never completes (its request
  // dropped at shut-down) is then freed with whatever its continuations hold.
  template <class F>
  void ContinueWith(F f) const {
    if (!state_) return;
    state_->WhenDone([weak = std::weak_ptr(state_), f = std::move(f)]() mutable {
      if (auto state = weak.lock())
        state->Executors()->Workers().Post([state, f = std::move(f)]() mutable { f(Task(state)); });
    });
  }

  template <class F>
  void ContinueWithOnMainThread(F f) const {
    if (!state_) return;
    state_->WhenDone([weak = std::weak_ptr(state_), f = std::move(f)]() mutable {
      if (auto state = weak.lock())
        state->Executors()->MainThread().Post([state, f = std::move(f)]() mutable { f(Task(state)); });
    });
  }

  template <class F>
  void ContinueWithOnMainThread(const engine::Object* owner, F f) const {
    engine::Handle handle = engine::HandleOf(owner);
    ContinueWithOnMainThread([handle, f = std::move(f)](const Task& t) mutable {
      if (engine::HandleTable::IsAlive(handle)) f(t);
    });
  }

  // Blocks until the task completes or the timeout passes; true when completed. For tests,
  // tools and benchmarks: the game never blocks a frame on a request.
  bool Wait(std::chrono::milliseconds timeout = std::chrono::seconds(30)) const {
    return state_ && state_->WaitFor(timeout);
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

// The producing side of a task: whoever carries out the request completes it once.
template <class T>
class TaskSource {
 public:
  explicit TaskSource(ExecutorsPtr executors)
      : state_(std::make_shared<detail::TaskState<T>>(std::move(executors))) {}

  Task<T> GetTask() const { return Task<T>(state_); }

  bool SetResult(TaskValue<T> value) const { return state_->Finish(TaskStatus::Succeeded, std::move(value), nullptr); }
  bool SetResult() const
    requires std::is_void_v<T>
  {
    return state_->Finish(TaskStatus::Succeeded, std::monostate{}, nullptr);
  }
  bool SetError(ErrorPtr error) const { return state_->Finish(TaskStatus::Faulted, std::nullopt, std::move(error)); }
  bool SetCanceled() const { return state_->Finish(TaskStatus::Canceled, std::nullopt, nullptr); }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace services
