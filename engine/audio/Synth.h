// A small synthesiser that renders a described sound into a clip: clicks, thuds, whooshes,
// squelches, bangs, and music loops built from notes.
//
// A sound is a list of layers, each an oscillator or noise through an envelope, an optional
// filter and some drive, mixed with a touch of reverb and normalised. Any layer value that
// moves over time ("frequency", "cutoff") is a number or a list of [seconds, value] points.
//
//   {"layers": [{"wave": "sine", "frequency": [[0, 150], [0.2, 45]],
//                "envelope": {"attack": 0.002, "decay": 0.25}},
//               {"wave": "brown", "filter": "lowpass", "cutoff": 500, "gain": 0.5,
//                "envelope": {"decay": 0.1}}],
//    "reverb": {"mix": 0.1}}
//
// A music loop adds tempo and tracks of notes; each track plays its layers (an instrument)
// for every note, with "frequency" then a ratio of the note's pitch (unless "pitched" is
// false, for drums). Tails run past the end of the loop into its start, so it repeats
// without a seam.
//
//   {"music": {"bpm": 100, "bars": 4, "tracks": [
//       {"instrument": [{"wave": "triangle", "envelope": {"attack": 0.01, "decay": 0.3,
//                                                         "sustain": 0.4, "release": 0.2}}],
//        "notes": [[0, "A2", 1], [1, ["A3", "C4", "E4"], 3, 0.6]]}]}}
// Notes are [beat, pitch or chord, length in beats, velocity]; pitches are MIDI numbers or
// names ("C#4"; A4 is 440 Hz). "repeatEvery": beats repeats a track's notes through the loop.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise, PinkNoise, BrownNoise };
enum class FilterType { None, LowPass, HighPass, BandPass };

// A constant, or points in time with smooth (exponential for positive values) travel
// between them; before the first point and after the last the value holds.
struct Automation {
  std::vector<std::pair<float, float>> points;
  Automation() = default;
  Automation(float constant) : points{{0.0f, constant}} {}  // NOLINT: a number reads as a constant
  float At(float t) const;
  bool empty() const { return points.empty(); }
};

// Attack rises straight; decay and release fall along a curve (0 is straight, larger is
// more percussive). Without a sustain the sound ends after its decay.
struct Envelope {
  float attack = 0.002f;
  float hold = 0;
  float decay = 0.2f;
  float sustain = 0;
  float release = 0.05f;
  float curve = 4;
  // The level `t` seconds in, for a gate that closes at `gate` seconds.
  float At(float t, float gate) const;
  float naturalLength() const { return attack + hold + decay; }
};

struct Layer {
  Wave wave = Wave::Sine;
  float start = 0;    // seconds after the sound (or the note) begins
  float length = -1;  // seconds the gate stays open; -1: the envelope's own length, or the note's
  Automation frequency = 440.0f;  // Hz, or a ratio of the note's pitch in an instrument
  float detune = 0;               // cents
  float vibratoRate = 0;          // Hz
  float vibratoDepth = 0;         // semitones
  float pulseWidth = 0.5f;        // square waves
  Envelope envelope;
  float gain = 1;
  float pan = 0;                  // -1 left to 1 right
  FilterType filter = FilterType::None;
  Automation cutoff = 1000.0f;    // Hz
  float resonance = 0.707f;       // the filter's Q
  float drive = 0;                // soft saturation, 0 for none
};

struct Reverb {
  float mix = 0;  // 0 dry to 1 wet
  float room = 0.5f;
  float damping = 0.5f;
};

struct Note {
  float beat = 0;
  float pitch = 69;  // MIDI number
  float length = 1;  // beats
  float velocity = 1;
};

struct Track {
  std::vector<Layer> instrument;
  std::vector<Note> notes;
  float gain = 1;
  float pan = 0;
  bool pitched = true;
  float repeatEvery = 0;  // beats; 0 plays the notes once
};

struct Music {
  float bpm = 100;
  int bars = 4;
  int beatsPerBar = 4;
  std::vector<Track> tracks;
  float length() const { return bars * beatsPerBar * 60.0f / bpm; }
};

struct SoundDescription {
  std::string name;
  std::vector<Layer> layers;
  std::optional<Music> music;
  Reverb reverb;
  float length = -1;  // seconds; -1: until the last layer (and the reverb) fades out
  float peak = 0.9f;  // the loudest sample is scaled to this; 0 keeps levels as made
  uint32_t seed = 1;
  bool loop = false;  // the end flows into the start (music loops always)
};

AudioClipPtr Render(const SoundDescription& description);

// Reads a description; false with the place and problem ("layers[1].wave: unknown wave
// 'sqare'") in `error`.
bool ParseDescription(const nlohmann::json& j, SoundDescription& out, std::string* error);
bool ParseDescriptionText(std::string_view text, SoundDescription& out, std::string* error);

// "A4" is 69, "C#4" 61, "Eb2" 39; nullopt for anything else.
std::optional<float> ParsePitch(std::string_view name);
inline float PitchToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

}  // namespace engine::synth
