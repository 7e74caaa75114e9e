/*
 * Parses JSON text into either document type and writes documents back as text. Parsing runs
 * quietly first; only when it fails and the caller wants a reason is the text walked again with a
 * handler that records the message, so valid input costs one pass.
 */
#include "engine/platform/Json.h"

namespace engine {
namespace {

// Accepts every value and keeps the first syntax error, so a failed parse can say why
// without the library throwing.
struct ErrorFinder : nlohmann::json_sax<Json> {
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    message = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." reads better
    // without the library's tag.
    auto tag = message.find("] ");
    // Skips the two characters of "] " as well, so the message starts at "parse error at line".
    if (tag != std::string::npos) message = message.substr(tag + 2);
    // False stops the walk here, which is why the first error is the one kept.
    return false;
  }
};

template <class J>
bool Parse(std::string_view text, J& out, std::string* error) {
  // With exceptions off, malformed text yields a discarded value, which differs from null: the
  // text "null" is still a success.
  out = J::parse(text, nullptr, false);
  if (!out.is_discarded()) return true;
  if (error) {
    ErrorFinder finder;
    Json::sax_parse(text, &finder);
    *error = finder.message.empty() ? "not valid JSON" : finder.message;
  }
  return false;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error) { return Parse(text, out, error); }
bool ParseJson(std::string_view text, OrderedJson& out, std::string* error) { return Parse(text, out, error); }

std::string DumpJsonCompact(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
std::string DumpJsonCompact(const OrderedJson& j) {
  return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine
