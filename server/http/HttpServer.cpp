#include "server/http/HttpServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <functional>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <thread>
#include <vector>

#include "server/api/ApiError.h"

namespace server {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

ApiResponse RequestError(int status, std::string message) {
  ApiError error = ApiError::Request(status, std::move(message));
  return ApiResponse{error.Status(), error.Body()};
}

// "Bearer <token>" → token; *malformed for another form.
std::string BearerToken(std::string_view header, bool* malformed) {
  if (header.empty()) return {};
  constexpr std::string_view kScheme = "Bearer ";
  if (!header.starts_with(kScheme) || header.size() == kScheme.size()) {
    *malformed = true;
    return {};
  }
  return std::string(header.substr(kScheme.size()));
}

// Whether an Accept-Encoding value takes gzip: named with no "q=0".
bool AcceptsGzip(std::string_view header) {
  for (size_t start = 0; start < header.size();) {
    size_t end = std::min(header.find(',', start), header.size());
    std::string_view item = header.substr(start, end - start);
    start = end + 1;
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    size_t semicolon = item.find(';');
    std::string_view coding = item.substr(0, semicolon);
    while (!coding.empty() && coding.back() == ' ') coding.remove_suffix(1);
    if (coding != "gzip") continue;
    if (semicolon == std::string_view::npos) return true;
    std::string_view q = item.substr(semicolon + 1);
    while (!q.empty() && q.front() == ' ') q.remove_prefix(1);
    return !(q.starts_with("q=0") && q.find_first_not_of("q=0.") == std::string_view::npos);
  }
  return false;
}

}  // namespace

// Sessions still queued on the I/O context when it goes count themselves out: the counters are
// made before it and go after it.
struct HttpServer::State {
  net::ssl::context& tls;
  ApiHandler handler;
  HttpLimits limits;
  std::atomic<size_t> connections{0};
  std::atomic<size_t> queued{0};
  // An I/O context a thread, each with its own poller, the connections dealt among them: with
  // one shared, the thread that polls does the reads and writes of every ready connection in
  // turn, and a big answer, written a TLS record a round, waits for many rounds.
  std::vector<std::unique_ptr<net::io_context>> io;
  size_t nextIo = 0;
  tcp::acceptor acceptor;
  net::thread_pool requests;

  State(net::ssl::context& t, ApiHandler h, HttpLimits l, size_t ioThreads, size_t requestThreads)
      : tls(t),
        handler(std::move(h)),
        limits(l),
        io(MakeContexts(std::max<size_t>(1, ioThreads))),
        acceptor(*io[0]),
        requests(requestThreads) {}

  static std::vector<std::unique_ptr<net::io_context>> MakeContexts(size_t n) {
    std::vector<std::unique_ptr<net::io_context>> contexts;
    for (size_t i = 0; i < n; ++i) contexts.push_back(std::make_unique<net::io_context>(1));
    return contexts;
  }

  void Accept();
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, HttpServer::State& server)
      : server_(server), stream_(std::move(socket), server.tls) {
    beast::error_code ec;
    auto endpoint = beast::get_lowest_layer(stream_).socket().remote_endpoint(ec);
    if (!ec) peer_ = endpoint.address().to_string();
    // An answer's last segment must not wait for the client's delayed acknowledgement.
    beast::get_lowest_layer(stream_).socket().set_option(tcp::no_delay(true), ec);
  }
  ~Session() { server_.connections.fetch_sub(1); }

  void Start() {
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      beast::get_lowest_layer(self->stream_).expires_after(self->server_.limits.requestTimeout);
      self->stream_.async_handshake(net::ssl::stream_base::server,
                                    [self](beast::error_code ec) {
                                      if (!ec) self->ReadRequest();
                                    });
    });
  }

 private:
  void ReadRequest() {
    parser_.emplace();
    parser_->body_limit(server_.limits.maxBodyBytes);
    parser_->header_limit(static_cast<uint32_t>(server_.limits.maxHeaderBytes));
    beast::get_lowest_layer(stream_).expires_after(server_.limits.requestTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == net::error::operation_aborted ||
        ec == net::ssl::error::stream_truncated || ec == net::error::eof || ec == net::error::connection_reset)
      return Close();
    if (ec == http::error::body_limit) return Refuse(RequestError(413, "The request body is too large."));
    if (ec == http::error::header_limit) return Refuse(RequestError(413, "The request headers are too large."));
    if (ec) {
      if (ec.category() == http::make_error_code(http::error::bad_method).category())
        return Refuse(RequestError(400, "The request is not well-formed HTTP."));
      return Close();
    }
    auto& message = parser_->get();
    ApiRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    request.installKey = std::string(message["X-Install-Key"]);
    auto authorization = message[http::field::authorization];
    request.bearerToken = BearerToken(std::string_view(authorization.data(), authorization.size()),
                                      &request.malformedAuthorization);
    request.body = std::move(message.body());
    request.peer = peer_;
    auto encodings = message[http::field::accept_encoding];
    request.acceptsGzip = AcceptsGzip(std::string_view(encodings.data(), encodings.size()));
    bool keepAlive = message.keep_alive();

    if (server_.queued.fetch_add(1) >= server_.limits.maxQueuedRequests) {
      server_.queued.fetch_sub(1);
      return Reply(RequestError(503, "The server is busy; try again later."), false);
    }
    net::post(server_.requests, [self = shared_from_this(), request = std::move(request), keepAlive]() mutable {
      self->server_.queued.fetch_sub(1);
      self->server_.handler(std::move(request), [self, keepAlive](ApiResponse response) {
        net::post(self->stream_.get_executor(),
                  [self, response = std::move(response), keepAlive]() mutable { self->Reply(std::move(response), keepAlive); });
      });
    });
  }

  // Answers a request that was not read to its end, then reads and drops what the client still
  // sends for a moment: closing at once would reset the connection and could lose the answer.
  void Refuse(ApiResponse answer) {
    Write(std::move(answer), false, [self = shared_from_this()] { self->Drain(0); });
  }

  void Drain(size_t dropped) {
    constexpr size_t kMaxDropped = 1 << 20;
    if (dropped == 0) beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(2));
    stream_.async_read_some(net::buffer(drain_), [self = shared_from_this(), dropped](beast::error_code ec, size_t n) {
      if (ec || dropped + n > kMaxDropped) return self->Close();
      self->Drain(dropped + n);
    });
  }

  void Reply(ApiResponse answer, bool keepAlive) {
    Write(std::move(answer), keepAlive, [self = shared_from_this(), keepAlive] {
      if (keepAlive) return self->ReadRequest();
      self->Close();
    });
  }

  void Write(ApiResponse answer, bool keepAlive, std::function<void()> then) {
    response_ = {};
    response_.version(11);
    response_.result(static_cast<http::status>(answer.status));
    response_.set(http::field::content_type, "application/json");
    if (answer.gzipped) response_.set(http::field::content_encoding, "gzip");
    response_.keep_alive(keepAlive);
    response_.body() = std::move(answer.body);  // a leaderboard answer can be megabytes
    response_.prepare_payload();
    beast::get_lowest_layer(stream_).expires_after(server_.limits.writeTimeout);
    Cork(true);
    http::async_write(stream_, response_, [self = shared_from_this(), then = std::move(then)](beast::error_code ec, size_t) {
      self->Cork(false);
      if (!ec) then();
    });
  }

  // While corked, the TLS records of one answer leave in as few segments as the path takes, not
  // a segment each: a client that holds its acknowledgements back would otherwise hold the rest
  // of a big answer a round trip for each window.
  void Cork(bool on) {
    int value = on ? 1 : 0;
    setsockopt(beast::get_lowest_layer(stream_).socket().native_handle(), IPPROTO_TCP, TCP_CORK, &value, sizeof value);
  }

  void Close() {
    beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(1));
    stream_.async_shutdown([self = shared_from_this()](beast::error_code) {
      beast::error_code ignored;
      beast::get_lowest_layer(self->stream_).socket().close(ignored);
    });
  }

  HttpServer::State& server_;
  beast::ssl_stream<beast::tcp_stream> stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  std::array<char, 16384> drain_;
  std::string peer_;
};

}  // namespace

void HttpServer::State::Accept() {
  // Accepts run on the first context only, so the count needs no lock.
  net::io_context& next = *io[nextIo++ % io.size()];
  acceptor.async_accept(net::make_strand(next), [this](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;
    if (!ec) {
      if (connections.fetch_add(1) >= limits.maxConnections) {
        connections.fetch_sub(1);
        beast::error_code ignored;
        socket.close(ignored);
      } else {
        std::make_shared<Session>(std::move(socket), *this)->Start();
      }
    }
    Accept();
  });
}

HttpServer::HttpServer(net::ssl::context& tls, ApiHandler handler, HttpLimits limits, size_t ioThreads,
                       size_t requestThreads)
    : state_(std::make_unique<State>(tls, std::move(handler), limits, ioThreads, requestThreads)) {}

HttpServer::~HttpServer() {
  Stop();
  state_->requests.join();
}

uint16_t HttpServer::Listen(const std::string& address, uint16_t port) {
  tcp::endpoint endpoint(net::ip::make_address(address), port);
  auto& acceptor = state_->acceptor;
  acceptor.open(endpoint.protocol());
  acceptor.set_option(net::socket_base::reuse_address(true));
  acceptor.bind(endpoint);
  acceptor.listen(net::socket_base::max_listen_connections);
  state_->Accept();
  return acceptor.local_endpoint().port();
}

void HttpServer::Run() {
  std::vector<std::thread> threads;
  // Kept running between connections; Stop() ends them.
  std::vector<net::executor_work_guard<net::io_context::executor_type>> busy;
  for (auto& io : state_->io) busy.push_back(net::make_work_guard(*io));
  for (size_t i = 1; i < state_->io.size(); ++i) threads.emplace_back([this, i] { state_->io[i]->run(); });
  state_->io[0]->run();
  for (auto& t : threads) t.join();
}

void HttpServer::Stop() {
  for (auto& io : state_->io) io->stop();
}

}  // namespace server
