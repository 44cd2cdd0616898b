#include "bench/ServerLoadGenerator.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cstdio>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <thread>

namespace bench {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// Sorts the samples in place, so their order of arrival is lost. With 4 samples, p = 0.5 picks
// index 2, the third smallest; p = 1 would give index 4 and is held to 3.
double Latencies::Percentile(double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())))];
}

void Latencies::Print(const char* what) {
  std::printf("%-22s %8zu   p50 %7.2f ms   p99 %7.2f ms\n", what, ms.size(), Percentile(0.5), Percentile(0.99));
}

namespace {

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// One phase's plan and what the players report to it.
struct Phase {
  Clock::time_point start, end;
  Clock::duration interval{};  // zero: closed loop
  bool signInOnly = false;
  std::atomic<int> running{0};
  std::atomic<int> failures{0};
  std::promise<void> finished;
  void PlayerDone() {
    // fetch_sub returns the count before the subtraction, so 1 marks the last player and the
    // promise is set just once.
    if (running.fetch_sub(1) == 1) finished.set_value();
  }
};

// The handlers hold a shared_ptr to the player, which keeps its buffers and stream alive while an
// operation uses them.
class Player : public std::enable_shared_from_this<Player> {
 public:
  Player(net::io_context& io, net::ssl::context& tls, int port, LoadPlayer who, unsigned seed)
      : tls_(tls), port_(port), who_(std::move(who)), random_(seed), timer_(net::make_strand(io)) {}

  // Runs on the caller's thread and writes the player's state directly; the post at the end moves
  // the work to the strand. The latencies of the last phase must be merged before this clears
  // them.
  void Begin(Phase& phase) {
    phase_ = &phase;
    uploads_.ms.clear();
    fetches_.ms.clear();
    signIns_.ms.clear();
    // Each player starts at a place of its own in its cycle of ten, so that the players' fetches
    // are spread over the cycle rather than all due within one interval of it.
    op_ = phase.signInOnly ? 0 : static_cast<int>(random_() % 10);
    std::uniform_real_distribution<double> offset(0, 1);
    // A random part of one interval keeps paced players from sending in step: at 2 requests a
    // second, an offset of 0.3 makes the first due 150 ms after the start.
    due_ = phase.start + std::chrono::duration_cast<Clock::duration>(phase.interval * offset(random_));
    net::post(timer_.get_executor(), [self = shared_from_this()] { self->Next(); });
  }

  Latencies uploads_, fetches_, signIns_;

 private:
  void Next() {
    // Signing in takes one operation, so op_ at 1 ends that phase. A timed phase looks at the
    // clock only before a new request; one already sent is still awaited and counted.
    if (phase_->signInOnly ? op_ > 0 : Clock::now() >= phase_->end) return phase_->PlayerDone();
    // A player that has fallen behind skips the wait and sends at once until it has caught up with
    // its schedule.
    if (phase_->interval != Clock::duration::zero() && Clock::now() < due_) {
      timer_.expires_at(due_);
      timer_.async_wait([self = shared_from_this()](beast::error_code) { self->Send(); });
      return;
    }
    Send();
  }

  void Send() {
    bool closedLoop = phase_->interval == Clock::duration::zero();
    // A request due at 100 ms, sent at 180 and answered at 200 counts as 100 ms when paced, not
    // 20.
    sentAt_ = closedLoop ? Clock::now() : due_;
    request_ = {};
    request_.version(11);
    request_.method(http::verb::post);
    request_.set(http::field::host, "127.0.0.1");
    request_.set(http::field::content_type, "application/json");
    request_.set("X-Install-Key", who_.installKey);
    if (phase_->signInOnly) {
      kind_ = Kind::SignIn;
      request_.target("/v1/auth/signin");
      request_.body() = R"({"email":")" + who_.email + R"(","password":")" + who_.password + R"("})";
    } else if (op_ % 10 == 9) {
      kind_ = Kind::Fetch;
      request_.target("/v1/db/read");
      request_.set(http::field::accept_encoding, "gzip");
      request_.body() = R"({"path":["leaderboard"]})";
    } else {
      kind_ = Kind::Upload;
      request_.target("/v1/db/write");
      request_.body() = R"({"path":["leaderboard",")" + who_.name + R"(","score"],"value":)" +
                        std::to_string(random_() % 100000) + "}";
    }
    request_.prepare_payload();
    if (!stream_) return Connect();
    Write();
  }

  void Connect() {
    stream_.emplace(timer_.get_executor(), tls_);
    // This deadline covers the TCP connection and the TLS handshake together; Write then sets a
    // new one for the request and its answer.
    beast::get_lowest_layer(*stream_).expires_after(std::chrono::seconds(30));
    tcp::endpoint to(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_));
    beast::get_lowest_layer(*stream_).async_connect(to, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->Failed();
      beast::get_lowest_layer(*self->stream_).socket().set_option(tcp::no_delay(true), ec);
      // Besides chaining to the loaded authority, the server's certificate must name this address,
      // or the handshake fails.
      self->stream_->set_verify_callback(net::ssl::host_name_verification("127.0.0.1"));
      self->stream_->async_handshake(net::ssl::stream_base::client, [self](beast::error_code ec) {
        if (ec) return self->Failed();
        self->Write();
      });
    });
  }

  void Write() {
    beast::get_lowest_layer(*stream_).expires_after(std::chrono::seconds(30));
    http::async_write(*stream_, request_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Failed();
      // A parser serves a single message, so each answer gets a new one, while buffer_ stays with
      // the connection.
      self->parser_.emplace();
      self->parser_->body_limit(64 << 20);
      http::async_read(*self->stream_, self->buffer_, *self->parser_, [self](beast::error_code ec, size_t) {
        if (ec) return self->Failed();
        self->Answered(self->parser_->get().result_int());
      });
    });
  }

  void Answered(unsigned status) {
    double ms = MsSince(sentAt_);
    // An answer other than 200 counts as a failure, yet its latency is recorded and the connection
    // is kept.
    if (status != 200) phase_->failures.fetch_add(1);
    (kind_ == Kind::SignIn ? signIns_ : kind_ == Kind::Fetch ? fetches_ : uploads_).Add(ms);
    Advance();
  }

  // A request with no answer counts as failed, and the next one opens a new connection.
  void Failed() {
    phase_->failures.fetch_add(1);
    stream_.reset();
    // Bytes left from the dead connection would otherwise be read as the start of the next answer.
    buffer_.clear();
    Advance();
  }

  void Advance() {
    ++op_;
    // Steps from the planned time, not from now, so slow answers do not stretch the schedule.
    due_ += phase_->interval;
    Next();
  }

  enum class Kind { SignIn, Upload, Fetch };

  net::ssl::context& tls_;
  int port_;
  LoadPlayer who_;
  std::mt19937 random_;
  net::steady_timer timer_;  // its strand is the player's
  std::optional<beast::ssl_stream<beast::tcp_stream>> stream_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  std::optional<http::response_parser<http::string_body>> parser_;
  Phase* phase_ = nullptr;
  Kind kind_ = Kind::Upload;
  int op_ = 0;
  Clock::time_point due_, sentAt_;
};

}  // namespace

// An I/O context a thread, each with its own poller: with one shared, the thread that polls
// reads for every ready connection in turn, and a big answer, read a TLS record a round, waits
// for many rounds.
struct LoadGenerator::Impl {
  // Declared first and so destroyed last, because the guards and the players' timers refer to
  // these contexts.
  std::vector<std::unique_ptr<net::io_context>> io;
  // Without a guard, run() would return as soon as a context had nothing to do, and its thread
  // would be gone before the first phase.
  std::vector<net::executor_work_guard<net::io_context::executor_type>> work;
  net::ssl::context tls{net::ssl::context::tls_client};
  std::vector<std::shared_ptr<Player>> players;
  std::vector<std::thread> threads;

  PhaseResult RunPhase(Phase& phase) {
    // Set before the first Begin, since a quick player may finish while others are still being
    // started. At least one player is needed: only PlayerDone ends the wait.
    phase.running = static_cast<int>(players.size());
    auto finished = phase.finished.get_future();
    for (auto& p : players) p->Begin(phase);
    finished.wait();
    PhaseResult result;
    for (auto& p : players) {
      result.signIns.Merge(p->signIns_);
      result.uploads.Merge(p->uploads_);
      result.fetches.Merge(p->fetches_);
    }
    result.failures = phase.failures.load();
    result.seconds = std::chrono::duration<double>(Clock::now() - phase.start).count();
    return result;
  }
};

LoadGenerator::LoadGenerator(std::vector<int> ports, std::filesystem::path caFile, std::vector<LoadPlayer> players,
                             size_t threads)
    : impl_(std::make_unique<Impl>()) {
  impl_->tls.load_verify_file(caFile.string());
  impl_->tls.set_verify_mode(net::ssl::verify_peer);
  for (size_t i = 0; i < threads; ++i) {
    impl_->io.push_back(std::make_unique<net::io_context>(1));
    impl_->work.push_back(net::make_work_guard(*impl_->io.back()));
  }
  for (size_t i = 0; i < players.size(); ++i)
    impl_->players.push_back(std::make_shared<Player>(*impl_->io[i % threads], impl_->tls, ports[i % ports.size()],
                                                      std::move(players[i]), static_cast<unsigned>(i)));
  // The threads refer to elements of io, so that vector must not change from here on.
  for (auto& io : impl_->io) impl_->threads.emplace_back([&io] { io->run(); });
}

LoadGenerator::~LoadGenerator() {
  // Stopping makes run() return even with operations pending; the joins must follow before Impl
  // and its contexts go.
  for (auto& io : impl_->io) io->stop();
  for (auto& t : impl_->threads) t.join();
}

PhaseResult LoadGenerator::SignInAll() {
  Phase phase;
  phase.signInOnly = true;
  phase.start = Clock::now();
  return impl_->RunPhase(phase);
}

PhaseResult LoadGenerator::Run(std::chrono::duration<double> seconds, double perPlayerRate) {
  Phase phase;
  phase.start = Clock::now();
  phase.end = phase.start + std::chrono::duration_cast<Clock::duration>(seconds);
  if (perPlayerRate > 0)
    phase.interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / perPlayerRate));
  PhaseResult result = impl_->RunPhase(phase);
  // RunPhase measured up to the last answer; the planned length replaces that.
  result.seconds = seconds.count();
  return result;
}

}  // namespace bench
