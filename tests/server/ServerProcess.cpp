/*
 * Runs the server executable as a child process on a test database and talks to it over HTTPS. The
 * certificate must be made first, as the child is started with its files and the client trusts
 * nothing else. The child picks its own port and prints it, and the constructor returns only once
 * it has read that line, so a client can be given the port at once. A client connects on its first
 * request and keeps that connection for later ones. When no answer can be had it returns a default
 * Reply instead of throwing.
 */
#include "tests/server/ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cstdio>
#include <stdexcept>

#include "server/Secrets.h"
#include "server/http/TlsFiles.h"

namespace mvtest {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

}  // namespace

TestCluster::TestCluster() {
  // PostgreSQL refuses to run as root, so under root the cluster runs as another user.
  std::string runAs = geteuid() == 0 ? "nobody" : "";
  // The cluster's user must reach its folder inside this one.
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  cluster_ = std::make_unique<server::LocalCluster>(dir_.Path() / "pg", 5432, runAs);
  url_ = cluster_->Url();
}

std::string NewInstallKey() { return server::RandomHex(32); }

std::filesystem::path MakeTestCertificate(const std::filesystem::path& dir) {
  server::MakeSelfSignedCertificate(dir / "cert.pem", dir / "key.pem", {"localhost", "127.0.0.1"});
  return dir / "cert.pem";
}

ServerProcess::ServerProcess(const std::string& binary, const TestCluster& cluster, const std::filesystem::path& tlsDir,
                             std::vector<std::string> extra) {
  // Port 0 lets the system choose a free port, so several servers can run side by side.
  std::vector<std::string> args = {binary,     "--database-url",  cluster.Url(),
                                   "--listen",           "127.0.0.1:0",     "--cert",
                                   (tlsDir / "cert.pem").string(), "--key", (tlsDir / "key.pem").string(),
                                   "--password-cost",    "minimum"};
  args.insert(args.end(), extra.begin(), extra.end());
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe for the server's output");
  pid_ = fork();
  if (pid_ == 0) {
    // The child's standard output becomes the pipe; the original descriptors are then no longer
    // needed.
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process; the closed pipe then tells the parent that no line will come.
    _exit(127);
  }
  // While the parent held this end open, fgets would wait forever on a child that died without
  // printing.
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  char line[256] = {};
  // "Monsoon server listening on https://127.0.0.1:<port>"
  if (std::fgets(line, sizeof line, lines)) {
    std::string text(line);
    port_ = std::atoi(text.substr(text.rfind(':') + 1).c_str());
  }
  std::fclose(lines);
  // A constructor that throws gets no destructor call, so the child is ended and reaped here.
  if (port_ <= 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("the server did not start");
  }
}

// SIGTERM lets the server shut down in its own way; the wait lasts until it has.
ServerProcess::~ServerProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

// SIGKILL can't be caught, so the server gets no chance to finish its work. The process is gone
// when this returns, and -1 keeps the destructor from signalling a process id the system may have
// reused.
void ServerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

// The stream refers to io and tls, so it is declared after them and destroyed before them. The
// buffer stays with the connection because a read may take in bytes beyond one response.
struct Client::Connection {
  net::io_context io;
  net::ssl::context tls{net::ssl::context::tls_client};
  std::optional<beast::ssl_stream<beast::tcp_stream>> stream;
  beast::flat_buffer buffer;
};

Client::Client(int port, std::filesystem::path caFile) : port_(port), caFile_(std::move(caFile)) {}
// Defined here, where Connection is a complete type.
Client::~Client() = default;

Reply Client::Post(const std::string& path, const std::string& body, const Headers& headers) {
  return Send("POST", path, body, headers);
}
Reply Client::Get(const std::string& path, const Headers& headers) { return Send("GET", path, "", headers); }

namespace {

void OpenStream(Client::Connection& c, int port, const std::filesystem::path& caFile,
                std::chrono::milliseconds timeout) {
  // The trust settings come before the stream is made, since a TLS stream takes them over from its
  // context at creation.
  c.tls.load_verify_file(caFile.string());
  c.tls.set_verify_mode(net::ssl::verify_peer);
  c.stream.emplace(c.io, c.tls);
  beast::get_lowest_layer(*c.stream).expires_after(timeout);
  beast::get_lowest_layer(*c.stream).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
  // Must be set before the handshake, which is when the certificate is checked.
  c.stream->set_verify_callback(net::ssl::host_name_verification("127.0.0.1"));
  c.stream->handshake(net::ssl::stream_base::client);
}

Reply Parse(http::response<http::string_body>& response) {
  Reply reply{static_cast<int>(response.result_int()), nlohmann::json(), response.body(),
              std::string(response[http::field::content_encoding])};
  // With exceptions off, a body that isn't JSON, such as a gzip one, gives a discarded value; raw
  // still holds its bytes.
  reply.body = nlohmann::json::parse(reply.raw, nullptr, false);
  return reply;
}

}  // namespace

// Any HTTP status counts as an answer and is returned without a retry. Only an exception leads to
// the second attempt, so a request whose answer was lost may reach the server twice.
Reply Client::Send(const std::string& method, const std::string& path, const std::string& body, const Headers& headers) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (!connection_) {
        connection_ = std::make_unique<Connection>();
        OpenStream(*connection_, port_, caFile_, std::chrono::seconds(30));
      }
      http::request<http::string_body> request(method == "GET" ? http::verb::get : http::verb::post, "/v1/" + path, 11);
      request.set(http::field::host, "127.0.0.1");
      request.set(http::field::content_type, "application/json");
      if (!headers.installKey.empty()) request.set("X-Install-Key", headers.installKey);
      if (!headers.bearer.empty()) request.set(http::field::authorization, "Bearer " + headers.bearer);
      if (headers.acceptGzip) request.set(http::field::accept_encoding, "gzip");
      request.body() = body;
      // Sets the content length from the body, so it must follow the assignment.
      request.prepare_payload();
      beast::get_lowest_layer(*connection_->stream).expires_after(std::chrono::seconds(30));
      http::write(*connection_->stream, request);
      http::response<http::string_body> response;
      http::read(*connection_->stream, connection_->buffer, response);
      return Parse(response);
    } catch (const std::exception&) {
      connection_.reset();  // a kept-alive connection the server closed: once more on a new one
    }
  }
  return Reply{};
}

// Sends the bytes as they are on a connection of its own, leaving the kept one untouched, and
// tries only once.
Reply Client::Raw(const std::string& bytes, std::chrono::milliseconds timeout) {
  Connection c;
  try {
    OpenStream(c, port_, caFile_, timeout);
    net::write(*c.stream, net::buffer(bytes));
    http::response<http::string_body> response;
    http::read(*c.stream, c.buffer, response);
    return Parse(response);
  } catch (const std::exception&) {
    return Reply{};
  }
}

}  // namespace mvtest
