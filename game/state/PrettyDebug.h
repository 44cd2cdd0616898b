#pragma once
// Console lines in the console's rich-text markup, prefixed with the calling file and line.

#include <source_location>
#include <string>
#include <string_view>

enum class PrettyColor : int { Red = 0, Green = 1, Blue = 2, Yellow = 3, Cyan = 4, Magenta = 5, White = 6, Black = 7, Grey = 8 };

class PrettyDebug {
 public:
  // The caller's file and line are taken at the call site.
  static void Log(std::string_view message, PrettyColor color, bool isItalic, bool isBold,
                  std::source_location caller = std::source_location::current());
  // For a caller that names its place itself; memberName is accepted and not used.
  static void Log(std::string_view message, PrettyColor color, bool isItalic, bool isBold, std::string_view filePath,
                  int lineNumber, std::string_view memberName);
  static void LogWithSize(std::string_view message, PrettyColor color, int size, bool isItalic, bool isBold);
  static std::string ConvertPrettyColorToString(PrettyColor color);

 private:
  static std::string Decorate(std::string_view message, bool isItalic, bool isBold);
};
