#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
// Sounds are short effects and loops of a few bars. A description asking for more (a typo, or
// a broken file) is cut at this length instead of rendering, and holding, minutes of sound.
constexpr float kMaxSoundSeconds = 120;
constexpr size_t kMaxFrames = static_cast<size_t>(kMaxSoundSeconds * kRate);
// A track repeating its notes more often than this is cut there too, and a sound stops adding
// layers and notes once it has rendered this many frames of them (ten two-minute layers).
constexpr size_t kMaxNotesPerTrack = 20000;
constexpr size_t kRenderBudgetFrames = 10 * kMaxFrames;

// Frames in `seconds`, within the longest sound; nothing for a negative or undefined time.
size_t FramesIn(float seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<size_t>(std::min(seconds, kMaxSoundSeconds) * kRate);
}
constexpr float kTwoPi = 6.28318530718f;

float CurveFall(float x, float curve) {
  // 1 at x = 0 down to exactly 0 at x = 1.
  x = std::clamp(x, 0.0f, 1.0f);
  if (curve < 0.01f) return 1 - x;
  float e = std::exp(-curve);
  return (std::exp(-curve * x) - e) / (1 - e);
}

class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next() {  // -1 to 1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// Smooths the corners of saw and square waves, which would otherwise alias into harsh hiss.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

class Oscillator {
 public:
  Oscillator(Wave wave, float pulseWidth, uint32_t seed) : wave_(wave), width_(pulseWidth), random_(seed) {}
  float Next(float hz) {
    float dt = std::clamp(hz / kRate, 0.0f, 0.5f);
    float out = 0;
    switch (wave_) {
      case Wave::Sine: out = std::sin(kTwoPi * phase_); break;
      case Wave::Triangle: out = 4 * std::fabs(phase_ - 0.5f) - 1; break;
      case Wave::Saw: out = 2 * phase_ - 1 - PolyBlep(phase_, dt); break;
      case Wave::Square: {
        out = phase_ < width_ ? 1.0f : -1.0f;
        out += PolyBlep(phase_, dt);
        float shifted = phase_ - width_;
        if (shifted < 0) shifted += 1;
        out -= PolyBlep(shifted, dt);
        break;
      }
      case Wave::Noise: out = random_.Next(); break;
      case Wave::PinkNoise: {
        // Paul Kellet's economy filter: a -3 dB/octave slope from white noise.
        float w = random_.Next();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        out = (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
        break;
      }
      case Wave::BrownNoise: {
        b0_ = (b0_ + 0.02f * random_.Next()) / 1.02f;
        out = b0_ * 3.5f;
        break;
      }
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    return out;
  }

 private:
  Wave wave_;
  float width_;
  Random random_;
  float phase_ = 0;
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

// The cookbook biquad; coefficients follow the cutoff every few samples.
class Filter {
 public:
  Filter(FilterType type, float q) : type_(type), q_(std::max(0.1f, q)) {}
  void Tune(float cutoff) {
    float f = std::clamp(cutoff, 20.0f, kRate * 0.45f);
    float w = kTwoPi * f / kRate;
    float cw = std::cos(w), alpha = std::sin(w) / (2 * q_);
    float b0, b1, b2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
    switch (type_) {
      case FilterType::LowPass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = b0; break;
      case FilterType::HighPass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = b0; break;
      case FilterType::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
      default: b0 = 1; b1 = 0; b2 = 0; a1 = 0; a2 = 0; a0 = 1; break;
    }
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
  }
  float Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  FilterType type_;
  float q_;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Stereo samples that a loop wraps around and a one-off sound grows to fit.
struct Canvas {
  std::vector<float> samples;
  bool wrap = false;
  size_t budget = kRenderBudgetFrames;
  size_t frames() const { return samples.size() / 2; }
  void Add(size_t frame, float left, float right) {
    if (wrap) {
      frame %= frames();
    } else if (frame >= frames()) {
      if (frame >= kMaxFrames) return;
      samples.resize((frame + 1) * 2 + AudioClip::kSampleRate / 4 * 2, 0.0f);
    }
    samples[2 * frame] += left;
    samples[2 * frame + 1] += right;
  }
};

// One layer sounding once: at `startSeconds`, for a gate of `gate` seconds, at `baseHz`
// times the layer's frequency (or its own frequency when `baseHz` is 0).
void RenderLayer(const Layer& layer, Canvas& canvas, float startSeconds, float gate, float baseHz, float gain,
                 float pan, uint32_t seed) {
  Oscillator osc(layer.wave, layer.pulseWidth, seed);
  Filter filter(layer.filter, layer.resonance);
  // Without a sustain the envelope is silent after its decay, however long the gate.
  const Envelope& env = layer.envelope;
  float total = env.sustain > 0 || gate < env.naturalLength() ? gate + env.release : env.naturalLength();
  size_t first = FramesIn(startSeconds + layer.start);
  size_t count = std::min({FramesIn(total), kMaxFrames - first, canvas.budget});
  canvas.budget -= count;
  float p = std::clamp(pan + layer.pan, -1.0f, 1.0f);
  float left = std::cos((p + 1) * kTwoPi / 8) * std::sqrt(2.0f) * gain * layer.gain;
  float right = std::sin((p + 1) * kTwoPi / 8) * std::sqrt(2.0f) * gain * layer.gain;
  float detune = std::pow(2.0f, layer.detune / 1200.0f);
  float driveK = 1 + layer.drive;
  float driveNorm = layer.drive > 0 ? 1 / std::tanh(driveK) : 1;
  for (size_t i = 0; i < count; ++i) {
    float t = i / kRate;
    if (layer.filter != FilterType::None && i % 16 == 0) filter.Tune(layer.cutoff.At(t));
    float hz = layer.frequency.At(t) * detune * (baseHz > 0 ? baseHz : 1);
    if (layer.vibratoDepth != 0) hz *= std::pow(2.0f, layer.vibratoDepth / 12 * std::sin(kTwoPi * layer.vibratoRate * t));
    float v = osc.Next(hz);
    if (layer.filter != FilterType::None) v = filter.Process(v);
    if (layer.drive > 0) v = std::tanh(v * driveK) * driveNorm;
    v *= layer.envelope.At(t, gate);
    canvas.Add(first + i, v * left, v * right);
  }
}

float LayerGate(const Layer& layer, float noteSeconds) {
  if (layer.length > 0) return layer.length;
  if (noteSeconds > 0) return noteSeconds;
  return layer.envelope.naturalLength();
}

// Freeverb's shape, small: four damped combs and two all-passes a side, the right side a
// little longer for width.
class Reverberator {
 public:
  Reverberator(const Reverb& r) : r_(r) {
    static constexpr std::array<int, 4> combs = {1116, 1188, 1277, 1356};
    static constexpr std::array<int, 2> passes = {556, 441};
    for (int side = 0; side < 2; ++side) {
      for (size_t i = 0; i < combs.size(); ++i) comb_[side][i].assign(combs[i] + side * 23, 0.0f);
      for (size_t i = 0; i < passes.size(); ++i) pass_[side][i].assign(passes[i] + side * 23, 0.0f);
    }
  }
  void Process(const std::vector<float>& in, std::vector<float>& out) {
    float feedback = 0.7f + 0.28f * std::clamp(r_.room, 0.0f, 1.0f);
    float damp = std::clamp(r_.damping, 0.0f, 1.0f) * 0.4f;
    size_t frames = in.size() / 2;
    out.assign(in.size(), 0.0f);
    for (size_t f = 0; f < frames; ++f) {
      float input = (in[2 * f] + in[2 * f + 1]) * 0.015f;
      for (int side = 0; side < 2; ++side) {
        float acc = 0;
        for (int i = 0; i < 4; ++i) {
          auto& buf = comb_[side][i];
          size_t& pos = combPos_[side][i];
          float y = buf[pos];
          store_[side][i] = y * (1 - damp) + store_[side][i] * damp;
          buf[pos] = input + store_[side][i] * feedback;
          pos = (pos + 1) % buf.size();
          acc += y;
        }
        for (int i = 0; i < 2; ++i) {
          auto& buf = pass_[side][i];
          size_t& pos = passPos_[side][i];
          float b = buf[pos];
          buf[pos] = acc + b * 0.5f;
          acc = b - acc;
          pos = (pos + 1) % buf.size();
        }
        out[2 * f + side] = acc;
      }
    }
  }

 private:
  Reverb r_;
  std::vector<float> comb_[2][4], pass_[2][2];
  size_t combPos_[2][4] = {}, passPos_[2][2] = {};
  float store_[2][4] = {};
};

void ApplyReverb(const Reverb& r, Canvas& canvas) {
  if (r.mix <= 0) return;
  Reverberator verb(r);
  std::vector<float> wet;
  if (canvas.wrap) {
    // Twice round the loop: the second pass hears the first pass's tail at its start.
    std::vector<float> warm;
    verb.Process(canvas.samples, warm);
  } else {
    canvas.samples.resize(canvas.samples.size() + static_cast<size_t>(kRate * (0.6f + 2.4f * r.room)) * 2, 0.0f);
  }
  verb.Process(canvas.samples, wet);
  float dry = 1 - 0.5f * std::clamp(r.mix, 0.0f, 1.0f);
  for (size_t i = 0; i < wet.size(); ++i) canvas.samples[i] = canvas.samples[i] * dry + wet[i] * r.mix;
}

void TrimAndFade(Canvas& canvas, float lengthSeconds) {
  if (lengthSeconds > 0) {
    canvas.samples.resize(FramesIn(lengthSeconds) * 2, 0.0f);
  } else {
    size_t last = canvas.frames();
    while (last > 0 && std::fabs(canvas.samples[2 * last - 1]) < 1e-4f && std::fabs(canvas.samples[2 * last - 2]) < 1e-4f) {
      --last;
    }
    canvas.samples.resize(last * 2);
  }
  // A few milliseconds down to silence so the end never clicks.
  size_t fade = std::min(canvas.frames(), static_cast<size_t>(kRate * 0.004f));
  for (size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / fade;
    size_t f = canvas.frames() - 1 - i;
    canvas.samples[2 * f] *= g;
    canvas.samples[2 * f + 1] *= g;
  }
}

}  // namespace

float Automation::At(float t) const {
  if (points.empty()) return 0;
  if (t <= points.front().first) return points.front().second;
  for (size_t i = 1; i < points.size(); ++i) {
    auto [t1, v1] = points[i];
    if (t > t1) continue;
    auto [t0, v0] = points[i - 1];
    float x = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
    if (v0 > 0 && v1 > 0) return v0 * std::pow(v1 / v0, x);  // even in pitch, as the ear hears
    return v0 + (v1 - v0) * x;
  }
  return points.back().second;
}

float Envelope::At(float t, float gate) const {
  auto level = [&](float u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0f;
    u -= attack;
    if (u < hold) return 1.0f;
    u -= hold;
    if (u < decay) return sustain + (1 - sustain) * CurveFall(u / decay, curve);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return level(t);
  if (release <= 0) return 0;
  return level(gate) * CurveFall((t - gate) / release, curve);
}

AudioClipPtr Render(const SoundDescription& d) {
  Canvas canvas;
  float loopLength = d.music ? d.music->length() : d.length;
  canvas.wrap = (d.loop || d.music) && FramesIn(loopLength) > 0;
  if (canvas.wrap) canvas.samples.assign(FramesIn(loopLength) * 2, 0.0f);
  else if (d.length > 0) canvas.samples.assign(FramesIn(d.length) * 2, 0.0f);

  for (size_t i = 0; i < d.layers.size(); ++i) {
    const Layer& layer = d.layers[i];
    RenderLayer(layer, canvas, 0, LayerGate(layer, 0), 0, 1, 0, d.seed + static_cast<uint32_t>(i) * 7919u);
  }
  if (d.music) {
    const Music& m = *d.music;
    float beat = 60.0f / m.bpm;
    float loopBeats = static_cast<float>(m.bars * m.beatsPerBar);
    uint32_t noteSeed = d.seed * 31u;
    for (const Track& track : m.tracks) {
      std::vector<Note> notes = track.notes;
      if (track.repeatEvery > 0 && !track.notes.empty()) {
        for (float offset = track.repeatEvery; offset < loopBeats - 1e-4f && notes.size() < kMaxNotesPerTrack;
             offset += track.repeatEvery) {
          for (const Note& n : track.notes) notes.push_back({n.beat + offset, n.pitch, n.length, n.velocity});
        }
      }
      for (const Note& n : notes) {
        for (const Layer& layer : track.instrument) {
          float gate = LayerGate(layer, n.length * beat);
          float baseHz = track.pitched ? PitchToHz(n.pitch) : 0;
          RenderLayer(layer, canvas, n.beat * beat, gate, baseHz, track.gain * n.velocity, track.pan, ++noteSeed);
        }
      }
    }
  }
  ApplyReverb(d.reverb, canvas);
  if (!canvas.wrap) TrimAndFade(canvas, d.length);
  if (d.peak > 0) {
    float peak = 0;
    for (float s : canvas.samples) peak = std::max(peak, std::fabs(s));
    if (peak > 1e-6f) {
      for (float& s : canvas.samples) s *= d.peak / peak;
    }
  }
  return std::make_shared<AudioClip>(d.name, std::move(canvas.samples));
}

}  // namespace engine::synth
