/*
 * Routes console lines to the sink in force, which is standard error unless another is set. One
 * mutex covers both writing and changing the sink, so a sink is not swapped out in the middle of a
 * line. LogCapture installs itself as the sink for its lifetime and keeps the lines in memory for
 * queries.
 */
#include "engine/core/Log.h"

#include "engine/core/StderrWriter.h"

namespace engine {
namespace {

StderrSink& DefaultSink() {
  static StderrSink sink;
  return sink;
}

std::mutex& WriteMutex() {
  // A function-local static is ready at first use, even when another static logs during start-up.
  static std::mutex m;
  return m;
}

// Null means the default sink. It is not owned, so a sink must stay alive while it is set.
LogSink* g_sink = nullptr;

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return "log";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enum, which is then named as a plain log.
  return "log";
}

std::string_view LogLevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Log: break;
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return {};
}

void Console::Write(LogLevel level, std::string_view text) {
  // The lock is held while the sink writes, so a sink must not call Console::Write from its own
  // Write.
  std::lock_guard lock(WriteMutex());
  (g_sink ? *g_sink : static_cast<LogSink&>(DefaultSink())).Write(level, text);
}

std::vector<LogLine> Console::HandOverLines(std::vector<LogLine> lines) {
  std::lock_guard lock(WriteMutex());
  return (g_sink ? *g_sink : static_cast<LogSink&>(DefaultSink())).HandOverLines(std::move(lines));
}

// Returns the previous sink so that the caller can put it back; null restores the default.
LogSink* Console::SetSink(LogSink* sink) {
  std::lock_guard lock(WriteMutex());
  LogSink* old = g_sink;
  g_sink = sink;
  return old;
}

void Console::Flush() { StderrWriter::Instance().Flush(); }

void StderrSink::Write(LogLevel level, std::string_view text) {
  StderrWriter::Instance().Write(LogLevelPrefix(level), text);
}

std::vector<LogLine> StderrSink::HandOverLines(std::vector<LogLine> lines) {
  return StderrWriter::Instance().HandOver(std::move(lines));
}

LogCapture::LogCapture() : previous_(Console::SetSink(this)) {}

// Captures may nest, but must end in reverse order, since each one restores the sink it found.
LogCapture::~LogCapture() { Console::SetSink(previous_); }

void LogCapture::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
  // Goes straight to the default sink, as Console's mutex is already held when the line comes from
  // there.
  if (echo_) DefaultSink().Write(level, text);
}

std::vector<LogLine> LogCapture::Lines() const {
  // Returns a copy made under the lock, so other threads may go on logging while the caller reads
  // it.
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.level == level && l.text == text) return true;
  return false;
}

// Counts lines equal to the whole text, not lines that merely contain it.
size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
