/*
 * Builds console messages with rich-text tags. Decorate adds the bold and italic tags for both Log
 * and LogWithSize, which then add colour, and size in the latter. The Log overload that takes a
 * source_location unpacks it and forwards to the one that takes the place as separate values.
 */
#include "game/state/PrettyDebug.h"

#include "engine/core/Log.h"

namespace {
std::string_view FileNameOf(std::string_view path) {
  // Accepts both separators, since the path's form depends on the compiler and platform:
  // "game/state/RankManager.cpp" becomes "RankManager.cpp". A path without a separator is returned
  // whole.
  auto slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::string PrettyDebug::ConvertPrettyColorToString(PrettyColor color) {
  switch (color) {
    case PrettyColor::Red: return "red";
    case PrettyColor::Green: return "green";
    case PrettyColor::Blue: return "blue";
    case PrettyColor::Yellow: return "yellow";
    case PrettyColor::Cyan: return "cyan";
    case PrettyColor::Magenta: return "magenta";
    case PrettyColor::White: return "white";
    case PrettyColor::Black: return "black";
    case PrettyColor::Grey: return "grey";
  }
  // Reached only by a number cast to PrettyColor that matches no enumerator.
  return "white";
}

std::string PrettyDebug::Decorate(std::string_view message, bool isItalic, bool isBold) {
  // An empty message is reported but not dropped; the caller still gets a line.
  if (message.empty()) engine::Console::Error("Pretty Debug received empty string to print");
  std::string text(message);
  // Bold is applied first and so ends up inside italic: "Hi" with both becomes "<i><b>Hi</b></i>".
  if (isBold) text = "<b>" + text + "</b>";
  if (isItalic) text = "<i>" + text + "</i>";
  return text;
}

void PrettyDebug::Log(std::string_view message, PrettyColor color, bool isItalic, bool isBold,
                      std::source_location caller) {
  Log(message, color, isItalic, isBold, caller.file_name(), static_cast<int>(caller.line()), caller.function_name());
}

void PrettyDebug::Log(std::string_view message, PrettyColor color, bool isItalic, bool isBold, std::string_view filePath,
                      int lineNumber, std::string_view /*memberName*/) {
  std::string text = Decorate(message, isItalic, isBold);
  std::string line = "[" + std::string(FileNameOf(filePath)) + ":" + std::to_string(lineNumber) + "] " + text;
  line += "<color=" + ConvertPrettyColorToString(color) + ">" + text + "</color>";
  engine::Console::Log(line);
}

// Adds no file and line, unlike Log. The tags close in reverse order of opening, so the colour
// sits inside the size.
void PrettyDebug::LogWithSize(std::string_view message, PrettyColor color, int size, bool isItalic, bool isBold) {
  std::string text = Decorate(message, isItalic, isBold);
  engine::Console::Log("<size=" + std::to_string(size) + "><color=" + ConvertPrettyColorToString(color) + ">" + text +
                       "</color></size>");
}
