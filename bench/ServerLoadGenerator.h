#pragma once
// A load generator for the game server: many simulated players, each with a kept-alive HTTPS
// connection, driven asynchronously from a few threads, so that the generator itself costs
// little beside the servers it measures.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

struct Latencies {
  std::vector<double> ms;
  void Add(double value) { ms.push_back(value); }
  void Merge(const Latencies& other) { ms.insert(ms.end(), other.ms.begin(), other.ms.end()); }
  double Percentile(double p);
  void Print(const char* what);
};

struct LoadPlayer {
  std::string name, email, password, installKey;
};

struct PhaseResult {
  Latencies signIns, uploads, fetches;
  int failures = 0;
  double seconds = 0;
};

class LoadGenerator {
 public:
  // Players take the servers in turn. Connections open in SignInAll.
  LoadGenerator(std::vector<int> ports, std::filesystem::path caFile, std::vector<LoadPlayer> players, size_t threads);
  ~LoadGenerator();

  // Every player connects and signs in, all at once.
  PhaseResult SignInAll();
  // For `seconds`, each player uploads its score, fetching the whole leaderboard in place of
  // every tenth upload (the game fetches after an upload; most upload more often than they
  // look). With `perPlayerRate` 0 each sends as soon as its last answer came; else it sends that
  // many requests a second, spread evenly, and latency counts from when a request was due, so a
  // slow answer cannot hide the ones it delayed.
  PhaseResult Run(std::chrono::duration<double> seconds, double perPlayerRate);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace bench
