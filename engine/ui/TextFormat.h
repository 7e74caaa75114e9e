// Composite formatting for labels: "{0}" and "{1}" stand for the arguments in order. An
// index without an argument, or an unclosed brace, is kept as written; "{{" and "}}" are
// literal braces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

std::string FormatTextList(std::string_view format, const std::vector<std::string>& args);

inline std::string ToFormatArg(const std::string& s) { return s; }
inline std::string ToFormatArg(std::string_view s) { return std::string(s); }
inline std::string ToFormatArg(const char* s) { return s; }
std::string ToFormatArg(long long v);
std::string ToFormatArg(double v);
inline std::string ToFormatArg(int v) { return ToFormatArg(static_cast<long long>(v)); }
inline std::string ToFormatArg(long v) { return ToFormatArg(static_cast<long long>(v)); }
inline std::string ToFormatArg(unsigned v) { return ToFormatArg(static_cast<long long>(v)); }
inline std::string ToFormatArg(float v) { return ToFormatArg(static_cast<double>(v)); }

template <class... Args>
std::string FormatText(std::string_view format, const Args&... args) {
  return FormatTextList(format, {ToFormatArg(args)...});
}

}  // namespace engine::ui
