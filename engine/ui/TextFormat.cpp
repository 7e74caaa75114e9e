/*
 * Turns numbers into text and fills a label's placeholders in one left-to-right pass; inserted
 * arguments are not scanned again, so braces inside them stay as they are.
 */
#include "engine/ui/TextFormat.h"

#include <charconv>
#include <cmath>

namespace engine::ui {

std::string ToFormatArg(long long v) { return std::to_string(v); }

std::string ToFormatArg(double v) {
  // The shortest text that reads back as the same number, without a trailing ".0".
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string FormatTextList(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // Tested before placeholders, so "{{0}}" comes out as "{0}" and not as an argument.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inner = format.substr(i + 1, close - i - 1);
        size_t index = 0;
        auto r = std::from_chars(inner.data(), inner.data() + inner.size(), index);
        // The digits must fill the braces: "{}", "{ 0}" and "{1a}" fail. Then just the brace is
        // copied and scanning goes on, so "{x{0}" still gets its argument.
        if (!inner.empty() && r.ec == std::errc() && r.ptr == inner.data() + inner.size() && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace engine::ui
