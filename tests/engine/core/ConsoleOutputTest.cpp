// Console lines on standard error: queued by the caller, written by a thread of their own, in
// order and whole, and all of them out at exit and on a crash signal; lines handed over whole
// are kept by the writer, not copied, while it has room for them.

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

TEST(ConsoleOutputTest, HandedOverLinesComeOutInTheirPlaceKeptByTheWriterWhileItHasRoom) {
  // While standard error takes nothing, every batch handed over stays queued: the writer keeps
  // kBatchSlots of them and gives the next one back, copied into the queue instead.
  Console::Flush();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string stall(std::size_t{1} << 20, 's');  // more than the pipe holds unread
  std::string expected = stall + "\n";
  std::vector<size_t> givenBack;
  std::string got;
  std::thread reader;
  {
    mvtest::StderrTo redirect(ends[1]);
    Console::Log(stall);
    for (size_t b = 0; b <= StderrWriter::kBatchSlots; ++b) {
      Console::Log("before batch " + std::to_string(b));
      expected += "before batch " + std::to_string(b) + "\n";
      std::vector<LogLine> lines;
      for (int i = 0; i < 3; ++i) {
        lines.push_back({static_cast<LogLevel>(i), "batch " + std::to_string(b) + " line " + std::to_string(i)});
        expected += std::string(LogLevelPrefix(lines.back().level)) + lines.back().text + "\n";
      }
      givenBack.push_back(Console::HandOverLines(std::move(lines)).size());
    }
    Console::Warning("after the batches");
    expected += "[warning] after the batches\n";
    reader = std::thread([&] { got = ReadAll(ends[0]); });
    Console::Flush();
  }
  close(ends[1]);
  reader.join();
  close(ends[0]);

  std::vector<size_t> kept(StderrWriter::kBatchSlots, 0);
  kept.push_back(3);
  EXPECT_EQ(givenBack, kept);
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);  // not printed: a megabyte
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

  // Lines one by one, or with the third quarter handed over as one batch: past what the pipe
  // takes, so that it is still queued when the signal comes.
  for (bool handOver : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (handOver ? ", a batch handed over" : ""));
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
        std::vector<LogLine> batch;
        for (int i = 0; i < kLines; ++i) {
          std::string text = "line " + std::to_string(i);
          const LogLevel level = i % 2 ? LogLevel::Error : LogLevel::Log;
          if (handOver && i >= kLines / 2 && i < kLines * 3 / 4) {
            batch.push_back({level, std::move(text)});
            if (i == kLines * 3 / 4 - 1 && !Console::HandOverLines(std::move(batch)).empty()) _exit(5);
            continue;
          }
          Console::Write(level, text);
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
}

}  // namespace
}  // namespace engine::test
