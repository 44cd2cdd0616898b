// Console lines on standard error: queued by the caller, written by a thread of their own, in
// order and whole, and all of them out at exit and on a crash signal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StderrWriter.h"
#include "tests/support/StderrTo.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kAddressSanitizer = true;  // it handles SIGSEGV, SIGBUS and SIGFPE itself
#else
constexpr bool kAddressSanitizer = false;
#endif

std::string ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ConsoleOutputTest, LinesFromManyThreadsComeOutWholeAndInTheOrderEachWroteThem) {
  constexpr int kThreads = 4;
  constexpr int kLines = 5000;
  const std::string huge(StderrWriter::kCapacity + 123, 'h');  // more than the queue holds at once
  Console::Flush();
  mvtest::TempDir dir;
  const auto file = dir.Path() / "stderr";
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  {
    mvtest::StderrTo redirect(fd);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([t, &huge] {
        for (int i = 0; i < kLines; ++i) {
          std::string text = "thread " + std::to_string(t) + " line " + std::to_string(i);
          Console::Write(static_cast<LogLevel>(i % 3), text);
          if (t == 0 && i == kLines / 2) Console::Log(huge);
        }
      });
    for (auto& thread : threads) thread.join();
    Console::Flush();
  }
  close(fd);

  fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  const auto lines = SplitLines(ReadAll(fd));
  close(fd);
  ASSERT_EQ(lines.size(), size_t{kThreads * kLines + 1});
  std::vector<int> next(kThreads, 0);
  size_t huge_seen = 0;
  for (const auto& line : lines) {
    if (line == huge) {
      ++huge_seen;
      continue;
    }
    int t = line[line.find("thread ") + 7] - '0';
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    int i = next[t]++;
    static const char* const kPrefixes[] = {"", "[warning] ", "[error] "};
    ASSERT_EQ(line, kPrefixes[i % 3] + ("thread " + std::to_string(t) + " line " + std::to_string(i)));
  }
  EXPECT_EQ(huge_seen, 1u);
}

TEST(ConsoleOutputTest, EverythingQueuedComesOutAtExitAndOnACrashSignal) {
  struct Case {
    const char* name;
    int signal;  // 0: the program exits
  };
  const Case cases[] = {{"exit", 0},          {"SIGSEGV", SIGSEGV}, {"SIGABRT", SIGABRT},
                        {"SIGBUS", SIGBUS},   {"SIGFPE", SIGFPE},   {"SIGILL", SIGILL}};
  constexpr int kLines = 20000;  // far more than a pipe takes before its reader reads
  std::string expected;
  for (int i = 0; i < kLines; ++i) expected += (i % 2 ? "[error] line " : "line ") + std::to_string(i) + "\n";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int out[2], ready[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      close(out[0]);
      close(ready[0]);
      dup2(out[1], 2);
      close(out[1]);
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      for (int i = 0; i < kLines; ++i) {
        std::string text = "line " + std::to_string(i);
        i % 2 ? Console::Error(text) : Console::Log(text);
      }
      // The parent reads only from here on, so most of the lines are still queued.
      if (write(ready[1], "q", 1) != 1) _exit(3);
      if (c.signal == 0) std::exit(0);
      raise(c.signal);
      _exit(4);
    }
    close(out[1]);
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    const std::string text = ReadAll(out[0]);
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    // A sanitizer's report may follow the lines.
    EXPECT_TRUE(text.starts_with(expected)) << "got " << text.size() << " bytes of " << expected.size();
    if (c.signal == 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_EQ(text.size(), expected.size());
    } else if (kAddressSanitizer && c.signal != SIGABRT && c.signal != SIGILL) {
      EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    }
  }
}

}  // namespace
}  // namespace engine::test
