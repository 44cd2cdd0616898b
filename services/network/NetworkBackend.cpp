/*
 * Builds and sends the HTTP requests and keeps a three-state record of whether the server answers.
 * Send is the common path: Run and the probe both go through it, so NoteOutcome sees their
 * results. IsReachable reads that record and, unless it says up, asks Probe to queue a request
 * whose outcome a later call will see.
 */
#include "services/network/NetworkBackend.h"

#include "engine/core/Log.h"
#include "services/network/InstallKey.h"

namespace services::network {
namespace {

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr int64_t kProbeIntervalMs = 1000;

}  // namespace

std::shared_ptr<NetworkBackend> NetworkBackend::Open(NetworkOptions options, ExecutorsPtr executors) {
  auto backend = std::make_shared<NetworkBackend>(std::move(options), std::move(executors));
  // This cannot move into the constructor: Probe calls shared_from_this, which throws until a
  // shared_ptr owns the object.
  backend->IsReachable();  // the first probe, so the answer is known by the first check
  return backend;
}

NetworkBackend::NetworkBackend(NetworkOptions options, ExecutorsPtr executors)
    : options_(std::move(options)),
      executors_(std::move(executors)),
      transport_(options_.transport),
      session_(options_.dataDir, transport_.Options().baseUrl, options_.sessionLifetime) {
  try {
    installKeyHeader_ = "X-Install-Key: " + InstallKeyFor(options_.dataDir, transport_.Options().baseUrl);
  } catch (const std::exception& e) {
    engine::Console::Error(std::string("The install key could not be made; the server will not know this install: ") +
                           e.what());
  }
}

HttpResponse NetworkBackend::Send(const ApiCall& call) {
  HttpRequest request;
  request.method = call.method;
  request.path = call.path;
  if (std::string_view(call.method) != "GET") request.body = call.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  request.headers = {"Content-Type: application/json", "Accept: application/json"};
  if (!installKeyHeader_.empty()) request.headers.push_back(installKeyHeader_);
  // An absent bearer takes the session's token, a non-empty one is sent as given, and an empty one
  // sends no token.
  const std::string token = call.bearer ? *call.bearer : session_.Token();
  if (!token.empty()) request.headers.push_back("Authorization: Bearer " + token);
  HttpResponse response = transport_.Send(request);
  NoteOutcome(response);
  return response;
}

void NetworkBackend::NoteOutcome(const HttpResponse& response) {
  if (response.stopped) return;
  const int now = response.Answered() ? kUp : kDown;
  // The exchange returns the former state, so a run of failures warns once, when the state turns
  // to down.
  if (reach_.exchange(now, std::memory_order_acq_rel) != now && now == kDown)
    engine::Console::Warning("The game server cannot be reached: " + response.failure);
}

bool NetworkBackend::IsReachable() {
  const bool up = reach_.load(std::memory_order_acquire) == kUp;
  if (!up) Probe();
  return up;
}

void NetworkBackend::Probe() {
  const int64_t now = NowMs();
  // The starting value lies far in the past, yet not so far that the subtraction overflows, so the
  // first probe passes. After a probe at 5000 ms, a call at 5600 stops here and one at 6000 goes
  // on.
  if (now - lastProbeMs_.load(std::memory_order_relaxed) < kProbeIntervalMs) return;
  if (probing_.exchange(true, std::memory_order_acq_rel)) return;
  lastProbeMs_.store(now, std::memory_order_relaxed);
  auto self = shared_from_this();
  executors_->Workers().Post([self] {
    self->Send(ApiCall{"GET", "/v1/ready", nlohmann::json::object(), std::nullopt});
    self->probing_.store(false, std::memory_order_release);
  });
}

}  // namespace services::network
