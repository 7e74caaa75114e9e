// Reading sound descriptions from JSON; see Synth.h for the format.
#include <cctype>
#include <initializer_list>

#include "engine/audio/Synth.h"
#include "engine/platform/Json.h"

namespace engine::synth {
namespace {

using nlohmann::json;

// Walks the JSON and fills the description structs, remembering only the first problem it meets.
// Most readers return nothing and carry on after a bad value, so a failure shows up in ok(), which
// ParseDescription checks at the end. The `where` strings grow as the reader goes deeper, so a
// problem is reported with its full path.
class Reader {
 public:
  explicit Reader(std::string* error) : error_(error) {}

  // Returns false so that a caller can report and leave in one statement. Later calls find ok_
  // already false and keep the first message, which is what lets reading go on after a failure
  // without a vaguer error replacing it.
  bool Fail(const std::string& where, const std::string& problem) {
    if (error_ && ok_) *error_ = (where.empty() ? "" : where + ": ") + problem;
    ok_ = false;
    return false;
  }
  bool ok() const { return ok_; }

  // Checks the type as well as the keys, so a caller that gets true can look up keys in `j`.
  // Refusing unknown keys turns a misspelt name into an error; otherwise the field would quietly
  // keep its default.
  bool OnlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
    if (!j.is_object()) return Fail(where, "expected an object");
    for (auto& [key, value] : j.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) return Fail(where, "unknown key \"" + key + "\"");
    }
    return true;
  }

  // A missing key leaves `out` alone, so the defaults in the structs are the defaults of the
  // format. The contains() test must come first, because indexing a const JSON object with an
  // absent key is not allowed.
  void Number(const json& j, const char* key, const std::string& where, float& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_number()) {
      Fail(Join(where, key), "expected a number");
      return;
    }
    out = j[key].get<float>();
  }

  void Auto(const json& j, const char* key, const std::string& where, Automation& out) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    std::string at = Join(where, key);
    if (v.is_number()) {
      out = Automation(v.get<float>());
      return;
    }
    // An empty list is refused here, so an Automation that has been read holds at least one point.
    if (!v.is_array() || v.empty()) {
      Fail(at, "expected a number or a list of [seconds, value] points");
      return;
    }
    // The points gather in a local and move to `out` only once the whole list has passed, so a bad
    // point leaves the earlier value whole.
    Automation a;
    for (size_t i = 0; i < v.size(); ++i) {
      const json& p = v[i];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        Fail(at + "[" + std::to_string(i) + "]", "expected [seconds, value]");
        return;
      }
      float t = p[0].get<float>();
      // Two points may share a time; only a step backwards is refused.
      if (!a.points.empty() && t < a.points.back().first) {
        Fail(at + "[" + std::to_string(i) + "]", "points must be in time order");
        return;
      }
      a.points.emplace_back(t, p[1].get<float>());
    }
    out = std::move(a);
  }

  // Builds paths such as "layers[0]" and "wave" into "layers[0].wave"; at the top level there is
  // no leading dot.
  static std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
  }

  void ReadEnvelope(const json& j, const std::string& where, Envelope& e) {
    if (!OnlyKeys(j, where, {"attack", "hold", "decay", "sustain", "release", "curve"})) return;
    Number(j, "attack", where, e.attack);
    Number(j, "hold", where, e.hold);
    Number(j, "decay", where, e.decay);
    Number(j, "sustain", where, e.sustain);
    Number(j, "release", where, e.release);
    Number(j, "curve", where, e.curve);
    // Tested after all the reads, so it sees the final values. Zero is allowed, and presets use it
    // for an instant attack.
    if (e.attack < 0 || e.hold < 0 || e.decay < 0 || e.release < 0) Fail(where, "times cannot be negative");
  }

  // `inInstrument` is true only for the layers of a pitched track. Sound layers and drum layers
  // keep the default frequency in Hz, while pitched ones start from a ratio of 1, the note's own
  // pitch.
  void ReadLayer(const json& j, const std::string& where, Layer& l, bool inInstrument) {
    if (!OnlyKeys(j, where,
                  {"wave", "start", "length", "frequency", "ratio", "detune", "vibrato", "pulseWidth", "envelope",
                   "gain", "pan", "filter", "cutoff", "resonance", "drive"})) {
      return;
    }
    if (j.contains("wave")) {
      static const std::pair<const char*, Wave> waves[] = {
          {"sine", Wave::Sine},       {"triangle", Wave::Triangle},   {"square", Wave::Square},
          {"saw", Wave::Saw},         {"noise", Wave::Noise},         {"pink", Wave::PinkNoise},
          {"brown", Wave::BrownNoise}};
      std::string name = j["wave"].is_string() ? j["wave"].get<std::string>() : "";
      bool found = false;
      for (auto& [n, w] : waves) {
        if (name == n) {
          l.wave = w;
          found = true;
        }
      }
      if (!found) Fail(Join(where, "wave"), "unknown wave '" + name + "' (sine, triangle, square, saw, noise, pink, brown)");
    }
    // In an instrument the frequency is a ratio of the note's pitch.
    if (inInstrument) l.frequency = 1.0f;
    // Both keys write the same field, so "ratio" wins if a layer gives both. A ratio of 0.5 sounds
    // an octave below the note.
    Auto(j, "frequency", where, l.frequency);
    Auto(j, "ratio", where, l.frequency);
    Number(j, "start", where, l.start);
    Number(j, "length", where, l.length);
    Number(j, "detune", where, l.detune);
    Number(j, "pulseWidth", where, l.pulseWidth);
    Number(j, "gain", where, l.gain);
    Number(j, "pan", where, l.pan);
    Number(j, "resonance", where, l.resonance);
    Number(j, "drive", where, l.drive);
    if (j.contains("vibrato")) {
      const json& v = j["vibrato"];
      std::string at = Join(where, "vibrato");
      if (OnlyKeys(v, at, {"rate", "depth"})) {
        Number(v, "rate", at, l.vibratoRate);
        Number(v, "depth", at, l.vibratoDepth);
      }
    }
    if (j.contains("envelope")) ReadEnvelope(j["envelope"], Join(where, "envelope"), l.envelope);
    if (j.contains("filter")) {
      std::string f = j["filter"].is_string() ? j["filter"].get<std::string>() : "";
      if (f == "lowpass") l.filter = FilterType::LowPass;
      else if (f == "highpass") l.filter = FilterType::HighPass;
      else if (f == "bandpass") l.filter = FilterType::BandPass;
      else if (f == "none") l.filter = FilterType::None;
      else Fail(Join(where, "filter"), "unknown filter '" + f + "' (lowpass, highpass, bandpass, none)");
    }
    Auto(j, "cutoff", where, l.cutoff);
    // Checked for every layer whatever its wave; the default of 0.5 passes, so only a width given
    // in the JSON can fail.
    if (l.pulseWidth <= 0 || l.pulseWidth >= 1) Fail(Join(where, "pulseWidth"), "must be between 0 and 1");
  }

  // A layer that fails is still appended with whatever was read, and the loop goes on; only ok()
  // tells the caller that the list is unusable.
  void ReadLayers(const json& j, const std::string& where, std::vector<Layer>& out, bool inInstrument) {
    if (!j.is_array()) {
      Fail(where, "expected a list of layers");
      return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      Layer l;
      ReadLayer(j[i], where + "[" + std::to_string(i) + "]", l, inInstrument);
      out.push_back(std::move(l));
    }
  }

  // Appends one pitch, or each pitch of a chord, to `out`. An empty chord succeeds and adds
  // nothing. On failure `out` may already hold the chord's earlier pitches, so the caller has to
  // drop it.
  bool ReadPitch(const json& p, const std::string& where, std::vector<float>& out) {
    if (p.is_number()) {
      out.push_back(p.get<float>());
      return true;
    }
    if (p.is_string()) {
      auto v = ParsePitch(p.get<std::string>());
      if (!v) return Fail(where, "unknown pitch '" + p.get<std::string>() + "'");
      out.push_back(*v);
      return true;
    }
    if (p.is_array()) {
      for (size_t i = 0; i < p.size(); ++i) {
        // The array test stops a chord inside a chord, keeping the recursion one level deep. When
        // the inner call fails it has already reported the exact pitch, so the message below is
        // kept only for a nested list.
        if (p[i].is_array() || !ReadPitch(p[i], where + "[" + std::to_string(i) + "]", out)) {
          return Fail(where, "a chord is a list of pitches");
        }
      }
      return true;
    }
    return Fail(where, "expected a pitch (a MIDI number or a name such as \"C#4\") or a chord");
  }

  void ReadTrack(const json& j, const std::string& where, Track& t) {
    if (!OnlyKeys(j, where, {"instrument", "notes", "gain", "pan", "pitched", "repeatEvery"})) return;
    // "pitched" has to be read before the instrument, because it decides whether the layers'
    // default frequency is a ratio or Hz.
    if (j.contains("pitched")) {
      if (!j["pitched"].is_boolean()) Fail(Join(where, "pitched"), "expected true or false");
      else t.pitched = j["pitched"].get<bool>();
    }
    if (!j.contains("instrument")) Fail(where, "a track needs an \"instrument\"");
    else ReadLayers(j["instrument"], Join(where, "instrument"), t.instrument, t.pitched);
    Number(j, "gain", where, t.gain);
    Number(j, "pan", where, t.pan);
    Number(j, "repeatEvery", where, t.repeatEvery);
    if (!j.contains("notes") || !j["notes"].is_array()) {
      Fail(Join(where, "notes"), "expected a list of [beat, pitch, beats, velocity]");
      return;
    }
    const json& notes = j["notes"];
    for (size_t i = 0; i < notes.size(); ++i) {
      const json& n = notes[i];
      std::string at = Join(where, "notes") + "[" + std::to_string(i) + "]";
      // Length and velocity are tested only when present. The pitch at n[1] is left to ReadPitch,
      // since it may be a number, a name or a list.
      if (!n.is_array() || n.size() < 2 || n.size() > 4 || !n[0].is_number() ||
          (n.size() > 2 && !n[2].is_number()) || (n.size() > 3 && !n[3].is_number())) {
        Fail(at, "expected [beat, pitch, beats, velocity]");
        return;
      }
      std::vector<float> pitches;
      if (!ReadPitch(n[1], at, pitches)) return;
      // A chord becomes separate notes sharing beat, length and velocity: [0, ["A3", "C4", "E4"],
      // 4, 0.8] gives pitches 57, 60 and 64, each 4 beats long. Left-out values stay at the Note
      // defaults.
      for (float pitch : pitches) {
        Note note;
        note.beat = n[0].get<float>();
        note.pitch = pitch;
        if (n.size() > 2) note.length = n[2].get<float>();
        if (n.size() > 3) note.velocity = n[3].get<float>();
        t.notes.push_back(note);
      }
    }
  }

  void ReadMusic(const json& j, const std::string& where, Music& m) {
    if (!OnlyKeys(j, where, {"bpm", "bars", "beatsPerBar", "tracks"})) return;
    Number(j, "bpm", where, m.bpm);
    // These two are ints, so Number, which writes floats, cannot read them; each key is paired
    // with the field it fills.
    for (auto [key, out] : {std::pair{"bars", &m.bars}, std::pair{"beatsPerBar", &m.beatsPerBar}}) {
      if (!j.contains(key)) continue;
      if (!j[key].is_number_integer() || j[key].get<int>() < 1) Fail(Join(where, key), "expected a whole number above 0");
      else *out = j[key].get<int>();
    }
    // Music::length() divides by bpm, so zero must not get through. With whole bars and beats of
    // at least 1, the length also stays positive.
    if (m.bpm <= 0) Fail(Join(where, "bpm"), "must be above 0");
    if (!j.contains("tracks") || !j["tracks"].is_array()) {
      Fail(Join(where, "tracks"), "expected a list of tracks");
      return;
    }
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      Track t;
      ReadTrack(j["tracks"][i], Join(where, "tracks") + "[" + std::to_string(i) + "]", t);
      m.tracks.push_back(std::move(t));
    }
  }

 private:
  // Borrowed from the caller and may be null; then problems are still counted in ok_ but not
  // described.
  std::string* error_;
  bool ok_ = true;
};

}  // namespace

std::optional<float> ParsePitch(std::string_view name) {
  // Indexed by letter from A, but counted in semitones from C, where an octave begins; that is why
  // A and B hold the highest values.
  static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return std::nullopt;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = steps[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= name.size()) return std::nullopt;
  bool negative = name[i] == '-';
  if (negative) ++i;
  // Exactly one character may remain, so octaves run from -9 to 9. The length test comes first and
  // also keeps "A-" from reading past the end.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
  int octave = (name[i] - '0') * (negative ? -1 : 1);
  // MIDI note 0 is the C of octave -1, hence the added 1. "C#4" gives 12 * 5 + 1 = 61, and "Cb4"
  // gives 12 * 5 - 1 = 59, the same as "B3".
  return static_cast<float>(12 * (octave + 1) + semitone);
}

// Resets `out` first, so nothing from an earlier description survives. After a failure `out` may
// be partly filled and should not be used.
bool ParseDescription(const nlohmann::json& j, SoundDescription& out, std::string* error) {
  Reader r(error);
  out = SoundDescription{};
  if (!r.OnlyKeys(j, "", {"name", "layers", "music", "reverb", "length", "peak", "seed", "loop"})) return false;
  if (j.contains("name")) {
    if (j["name"].is_string()) out.name = j["name"].get<std::string>();
    else r.Fail("name", "expected text");
  }
  if (j.contains("layers")) r.ReadLayers(j["layers"], "layers", out.layers, false);
  if (j.contains("music")) {
    out.music.emplace();
    r.ReadMusic(j["music"], "music", *out.music);
  }
  if (j.contains("reverb")) {
    if (r.OnlyKeys(j["reverb"], "reverb", {"mix", "room", "damping"})) {
      r.Number(j["reverb"], "mix", "reverb", out.reverb.mix);
      r.Number(j["reverb"], "room", "reverb", out.reverb.room);
      r.Number(j["reverb"], "damping", "reverb", out.reverb.damping);
    }
  }
  r.Number(j, "length", "", out.length);
  r.Number(j, "peak", "", out.peak);
  if (j.contains("seed")) {
    if (j["seed"].is_number_unsigned()) out.seed = j["seed"].get<uint32_t>();
    else r.Fail("seed", "expected a whole number");
  }
  if (j.contains("loop")) {
    if (j["loop"].is_boolean()) out.loop = j["loop"].get<bool>();
    else r.Fail("loop", "expected true or false");
  }
  if (r.ok() && out.layers.empty() && !out.music) r.Fail("", "a sound needs \"layers\" or \"music\"");
  // A plain looping sound needs a set point at which to wrap, and the default length of -1 does
  // not give one. Music is exempt because its tempo and bars fix its length.
  if (r.ok() && out.loop && !out.music && out.length <= 0) r.Fail("loop", "a looping sound needs a \"length\"");
  return r.ok();
}

// If the text is not valid JSON, `out` is left untouched; once it parses, ParseDescription resets
// it.
bool ParseDescriptionText(std::string_view text, SoundDescription& out, std::string* error) {
  nlohmann::json j;
  std::string parseError;
  if (!ParseJson(text, j, &parseError)) {
    if (error) *error = parseError;
    return false;
  }
  return ParseDescription(j, out, error);
}

}  // namespace engine::synth
