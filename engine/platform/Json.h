// JSON text in and out without exceptions. Stored formats whose key order is fixed use
// OrderedJson, which keeps keys in insertion order.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Parses `text`; on failure returns false with a readable reason ("line 3, column 7: ...")
// in `error` (when given) and leaves `out` discarded.
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr);
bool ParseJson(std::string_view text, OrderedJson& out, std::string* error = nullptr);

// Compact text (no blanks), invalid UTF-8 replaced rather than failing.
std::string DumpJsonCompact(const Json& j);
std::string DumpJsonCompact(const OrderedJson& j);

}  // namespace engine
