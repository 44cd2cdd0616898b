#pragma once
// The console: log, warning and error lines, safe to write from any thread.
// Rich-text tags ("<color=red>") are kept verbatim; drawing them is the reader's business.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

std::string_view LogLevelName(LogLevel level);
// What goes before a line of this level on standard error ("[warning] ").
std::string_view LogLevelPrefix(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

// Where console lines go. The app writes to stderr; tests capture.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
  // Lines the caller is done with, written in order. A sink that writes later may keep them
  // rather than copy them; what it does not keep comes back to the caller.
  virtual std::vector<LogLine> HandOverLines(std::vector<LogLine> lines) {
    for (const LogLine& line : lines) Write(line.level, line.text);
    return lines;
  }
};

class Console {
 public:
  static void Log(std::string_view text) { Write(LogLevel::Log, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);
  // Lines made elsewhere that the caller is done with, written in order with no other line
  // between them. Stderr keeps them instead of copying them, and frees them on its writing
  // thread; the lines a sink does not keep (a capture, or stderr with too many batches still
  // queued) come back, written, for the caller to free where it suits.
  [[nodiscard]] static std::vector<LogLine> HandOverLines(std::vector<LogLine> lines);

  // Replaces the sink; returns the previous one. nullptr restores stderr.
  static LogSink* SetSink(LogSink* sink);

  // Waits until every line given to stderr so far has been written (it is written by a thread
  // of its own; at exit and on a crash signal everything queued goes out anyway).
  static void Flush();
};

// "[warning] text" style lines to stderr, queued: the caller does not wait for the terminal,
// a pipe or a file (see StderrWriter).
class StderrSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;
  std::vector<LogLine> HandOverLines(std::vector<LogLine> lines) override;
};

// Keeps every line for later inspection; installs itself for its lifetime.
class LogCapture final : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(LogLevel level, std::string_view text) override;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts() const;                 // every level
  std::vector<std::string> Texts(LogLevel level) const;   // one level
  bool Contains(std::string_view text) const;             // a whole line equal to text
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear();
  // Also forwards lines to stderr (useful when a test fails).
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  LogSink* previous_;
  bool echo_ = false;
};

}  // namespace engine
