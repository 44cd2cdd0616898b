// monsoon-server: the hosted services over HTTPS, on PostgreSQL.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "server/ServerConfig.h"
#include "server/api/Api.h"
#include "server/db/LocalCluster.h"
#include "server/db/PgPool.h"
#include "server/db/Schema.h"
#include "server/http/HttpServer.h"
#include "server/http/TlsFiles.h"

namespace {

using namespace server;

// The cluster's port: only its socket file in the data folder uses it, so a fixed one is fine.
constexpr int kLocalClusterPort = 5432;

std::string Hostname() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return "localhost";
  return host;
}

void EnsureTlsFiles(ServerConfig& config) {
  if (!config.certFile.empty()) return;
  auto folder = config.dataDir / "tls";
  config.certFile = folder / "cert.pem";
  config.keyFile = folder / "key.pem";
  if (std::filesystem::exists(config.certFile) && std::filesystem::exists(config.keyFile)) return;
  std::filesystem::create_directories(folder);
  MakeSelfSignedCertificate(config.certFile, config.keyFile, {Hostname(), "localhost", "127.0.0.1", "::1"});
  engine::Console::Log("Made a self-signed certificate: " + config.certFile.string() +
                       " (players set it as backendCaFile)");
}

int Serve(ServerConfig config) {
  std::unique_ptr<LocalCluster> cluster;
  if (config.databaseUrl.empty()) {
    engine::Console::Log("No database URL given: using the server's own PostgreSQL cluster in " +
                         (config.dataDir / "postgres").string());
    cluster = std::make_unique<LocalCluster>(config.dataDir / "postgres", kLocalClusterPort);
    config.databaseUrl = cluster->Url();
  }
  {
    PgConnection setup(config.databaseUrl);
    CreateSchema(setup);
  }
  EnsureTlsFiles(config);
  auto tls = ServerTlsContext(config.certFile, config.keyFile);
  PgPool pool(config.databaseUrl, config.databaseConnections, std::chrono::seconds(5));
  Api api(pool, config.api);
  size_t ioThreads = std::max(2u, std::thread::hardware_concurrency() / 2);
  HttpServer http(tls, [&api](ApiRequest r, Respond respond) { api.Handle(std::move(r), std::move(respond)); },
                  HttpLimits{}, ioThreads, config.requestThreads);
  uint16_t port = http.Listen(config.host, config.port);
  // Tests read the port from this line when they asked for port 0.
  std::printf("Monsoon server listening on https://%s:%u\n", config.host.c_str(), port);
  std::fflush(stdout);

  std::thread signals([&http] {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    int signal = 0;
    sigwait(&set, &signal);
    http.Stop();
  });
  http.Run();
  signals.join();
  // The uploads still queued are committed; their answers go nowhere, the connections being shut.
  api.Stop();
  engine::Console::Log("Monsoon server stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Every thread inherits this mask: the signals are taken by one waiting thread only.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  signal(SIGPIPE, SIG_IGN);

  ParsedServerConfig parsed = ParseServerConfig(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.config) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  try {
    return Serve(std::move(*parsed.config));
  } catch (const std::exception& e) {
    engine::Console::Error(std::string("The server cannot start: ") + e.what());
    engine::Console::Flush();
    return 1;
  }
}
