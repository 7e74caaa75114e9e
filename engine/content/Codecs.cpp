/*
 * Turns parsed JSON into typed fields, reporting mistakes through the ReadContext and signalling
 * them by returning false. ReadFields walks an object's keys and ReadField hands each value to the
 * reader of the matching FieldInfo, which may itself read nested values. A ReadContext::Step stays
 * open while a nested value is read, so an error can be placed. Reading goes on after a bad field
 * or list element, so that one pass finds several mistakes.
 */
#include "engine/content/Codecs.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

using nlohmann::json;

std::string JsonKind(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    // Binary and discarded values end here; neither comes from JSON text that parsed.
    default: return "an unreadable value";
  }
}

// The constant false lets a codec report and fail in a single return statement.
bool ExpectedError(ReadContext& ctx, std::string_view what, const json& j) {
  ctx.Error("expected " + std::string(what) + ", got " + JsonKind(j));
  return false;
}

// The result points into `fields`, so it lasts only while that list is left unchanged.
const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name) {
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

void UnknownFieldError(const std::vector<FieldInfo>& fields, std::string_view name, std::string_view owner,
                       ReadContext& ctx) {
  std::string known;
  // Names come in declaration order, and a re-declared one is listed twice.
  for (const FieldInfo& f : fields) known += (known.empty() ? "" : ", ") + f.name;
  ctx.Error("unknown field '" + std::string(name) + "' of " + std::string(owner) +
            (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
}

bool ReadField(const std::vector<FieldInfo>& fields, void* object, std::string_view name, const json& value,
               ReadContext& ctx, std::string_view owner) {
  // Opened before the lookup, so that an unknown name is reported at its own step too.
  ReadContext::Step step(ctx, name);
  const FieldInfo* field = FindField(fields, name);
  if (!field) {
    UnknownFieldError(fields, name, owner, ctx);
    return false;
  }
  // `object` is untyped here: it must be the type that `fields` was declared on.
  return field->read(object, value, ctx);
}

// `j` must be an object, since key() throws on an array's iterator. Fields the JSON leaves out
// keep the value the object already had.
bool ReadFields(const std::vector<FieldInfo>& fields, void* object, const json& j, ReadContext& ctx,
                std::string_view owner, std::initializer_list<std::string_view> skip) {
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool skipped = false;
    for (std::string_view s : skip) skipped = skipped || it.key() == s;
    // The read stands left of &&, so it still runs after an earlier field has failed.
    if (!skipped) ok = ReadField(fields, object, it.key(), it.value(), ctx, owner) && ok;
  }
  return ok;
}

// ---- Plain values.

bool FieldCodec<bool>::Read(const json& j, bool& out, ReadContext& ctx) {
  if (!j.is_boolean()) return ExpectedError(ctx, "a boolean", j);
  out = j.get<bool>();
  return true;
}

bool FieldCodec<int>::Read(const json& j, int& out, ReadContext& ctx) {
  if (!j.is_number()) return ExpectedError(ctx, "a whole number", j);
  double d = j.get<double>();
  // Judged by value, not by spelling: 3.0 passes as 3, while 2.5 is refused.
  if (std::floor(d) != d) {
    ctx.Error("expected a whole number, got " + j.dump());
    return false;
  }
  // Checked before the conversion, because casting a double outside int's range is undefined. A
  // double holds both limits exactly, so 2147483647 passes and 2147483648 does not.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
    ctx.Error("number out of range: " + j.dump());
    return false;
  }
  out = j.is_number_float() ? static_cast<int>(d) : static_cast<int>(j.get<long long>());
  return true;
}

bool FieldCodec<float>::Read(const json& j, float& out, ReadContext& ctx) {
  if (!j.is_number()) return ExpectedError(ctx, "a number", j);
  // Past a float's range the value would turn infinite (and a body of infinite mass or drag
  // brings the physics down).
  double d = j.get<double>();
  // For example 1e39 is a valid double but lies above the float limit of about 3.4e38.
  if (std::fabs(d) > std::numeric_limits<float>::max()) {
    ctx.Error("number out of range: " + j.dump());
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool FieldCodec<double>::Read(const json& j, double& out, ReadContext& ctx) {
  if (!j.is_number()) return ExpectedError(ctx, "a number", j);
  out = j.get<double>();
  return true;
}

bool FieldCodec<std::string>::Read(const json& j, std::string& out, ReadContext& ctx) {
  if (!j.is_string()) return ExpectedError(ctx, "a string", j);
  out = j.get<std::string>();
  return true;
}

namespace {

// Reads a list of `min`..`max` numbers into `out`.
bool ReadNumbers(const json& j, size_t min, size_t max, float* out, const char* what, ReadContext& ctx) {
  if (!j.is_array() || j.size() < min || j.size() > max) {
    // A list of the wrong length is reported with its length, as "got a list" would not show what
    // is wrong.
    if (j.is_array()) {
      ctx.Error("expected " + std::string(what) + ", got a list of " + std::to_string(j.size()));
      return false;
    }
    return ExpectedError(ctx, what, j);
  }
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    ReadContext::Step step(ctx, i);
    ok = FieldCodec<float>::Read(j[i], out[i], ctx) && ok;
  }
  return ok;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool FieldCodec<Vec2>::Read(const json& j, Vec2& out, ReadContext& ctx) {
  float v[2] = {};
  // Reading into a local array first leaves `out` untouched when either number is bad.
  if (!ReadNumbers(j, 2, 2, v, "[x, y]", ctx)) return false;
  out = {v[0], v[1]};
  return true;
}

bool FieldCodec<Vec3>::Read(const json& j, Vec3& out, ReadContext& ctx) {
  float v[3] = {};
  // Two numbers are enough: [1, 2] becomes (1, 2, 0).
  if (!ReadNumbers(j, 2, 3, v, "[x, y, z]", ctx)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool FieldCodec<Color>::Read(const json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // Either length leaves whole pairs of digits after the '#', so s[i + 1] below stays inside the
    // string.
    bool ok = s.size() == 7 || s.size() == 9;
    ok = ok && s[0] == '#';
    // Alpha starts opaque, for the form with six digits.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1; ok && i < s.size(); i += 2) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      ok = hi >= 0 && lo >= 0;
      // In "#FF8000" the pairs start at 1, 3 and 5 and fill bytes 0, 1 and 2: FF is 15 * 16 + 15 =
      // 255, 80 is 8 * 16 + 0 = 128.
      if (ok) bytes[(i - 1) / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (!ok) {
      ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
      return false;
    }
    out = Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  // A list of three channels keeps the alpha of 1.
  float v[4] = {0, 0, 0, 1};
  if (!ReadNumbers(j, 3, 4, v, "a colour [r, g, b, a] or \"#RRGGBBAA\"", ctx)) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    // Channels are fractions; 255-style values are the usual slip.
    if (v[i] < 0 || v[i] > 1) {
      ReadContext::Step step(ctx, i);
      ctx.Error("colour channels go from 0 to 1, got " + j[i].dump());
      return false;
    }
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool FieldCodec<LayerMask>::Read(const json& j, LayerMask& out, ReadContext& ctx) {
  // A number written with a fraction, even 4.0, is not an integer to the library and gets the list
  // error below.
  if (j.is_number_integer()) {
    long long n = j.get<long long>();
    // -1 is the usual way of writing every layer.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<uint32_t>::max()) {
      ctx.Error("layer mask out of range: " + j.dump());
      return false;
    }
    // The cast wraps modulo 2^32, so -1 becomes a mask with all 32 bits set.
    out = LayerMask(static_cast<uint32_t>(n));
    return true;
  }
  if (!j.is_array()) return ExpectedError(ctx, "a list of layer names", j);
  LayerMask mask;
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    ReadContext::Step step(ctx, i);
    Layer layer;
    // Layers 0 and 3 give 1 | 8 = 9; naming a layer twice changes nothing.
    if (FieldCodec<Layer>::Read(j[i], layer, ctx)) mask.value |= 1u << layer.value;
    else ok = false;
  }
  // Stored even after a failure, holding the layers that could be read.
  out = mask;
  return ok;
}

bool FieldCodec<Layer>::Read(const json& j, Layer& out, ReadContext& ctx) {
  if (j.is_string()) {
    std::string name = j.get<std::string>();
    int layer = Layers::NameToLayer(name);
    // A negative index is how the lookup says that no layer has this name.
    if (layer < 0) {
      ctx.Error("unknown layer '" + name + "'");
      return false;
    }
    out.value = layer;
    return true;
  }
  if (j.is_number_integer()) {
    long long n = j.get<long long>();
    if (n < 0 || n >= Layers::kCount) {
      ctx.Error("layers go from 0 to 31, got " + j.dump());
      return false;
    }
    out.value = static_cast<int>(n);
    return true;
  }
  return ExpectedError(ctx, "a layer name", j);
}

bool FieldCodec<AnimationCurve>::Read(const json& j, AnimationCurve& out, ReadContext& ctx) {
  if (!j.is_array()) return ExpectedError(ctx, "a list of keys", j);
  std::vector<Keyframe> keys;
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    ReadContext::Step step(ctx, i);
    const json& k = j[i];
    Keyframe key;
    if (k.is_object()) {
      // Built on the first key written as an object, then shared by later reads.
      static const std::vector<FieldInfo> fields = [] {
        Fields<Keyframe> f;
        f.Add("time", &Keyframe::time).Add("value", &Keyframe::value);
        f.Add("inTangent", &Keyframe::inTangent).Add("outTangent", &Keyframe::outTangent);
        return f.Take();
      }();
      // An object key with a bad field is still added with what could be read, whereas a bad list
      // key is dropped. Either way the whole read returns false.
      if (!ReadFields(fields, &key, k, ctx, "Keyframe")) ok = false;
    } else {
      // Tangents left out are 0: [0.5, 2] is value 2 at time 0.5 with both tangents 0.
      float v[4] = {};
      if (!ReadNumbers(k, 2, 4, v, "a key [time, value, inTangent, outTangent]", ctx)) {
        ok = false;
        continue;
      }
      key = {v[0], v[1], v[2], v[3]};
    }
    keys.push_back(key);
  }
  out = AnimationCurve(std::move(keys));
  return ok;
}

bool ReadAssetId(const json& j, std::string& out, ReadContext& ctx, std::string_view kind) {
  // Cleared first, so null and a value of the wrong kind both leave an empty id.
  out.clear();
  if (j.is_null()) return true;
  if (!j.is_string()) return ExpectedError(ctx, "the id of a " + std::string(kind), j);
  out = j.get<std::string>();
  // The id stays in `out` even when the check fails.
  return ctx.CheckAsset(kind, out);
}

namespace detail {

bool CheckObjectPath(const ReferenceScope& scope, const std::string& path, ReadContext& ctx) {
  // Asked first, so that a record is told it can't hold object references at all, rather than that
  // one path is missing.
  if (!scope.HoldsObjects()) {
    ctx.Error("object references belong in templates, not records");
    return false;
  }
  if (!scope.Has(path)) {
    ctx.Error("no object '" + path + "' in this template");
    return false;
  }
  return true;
}

}  // namespace detail

}  // namespace engine
