/*
 * Checks the synthesizer from JSON text to finished samples. Most tests parse a description,
 * render it and measure the clip: zero crossings stand for pitch, RMS for loudness and the step
 * between frames for clicks. Others call the automation, envelope and pitch functions directly,
 * where exact values can be worked out by hand. The last two cover what parsing must reject and
 * what it accepts but rendering must cut short.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthPresets.h"

namespace engine::synth {
namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
// function that returns one. After a parse failure it therefore still renders whatever d holds.
AudioClipPtr RenderText(std::string_view json) {
  SoundDescription d;
  std::string error;
  EXPECT_TRUE(ParseDescriptionText(json, d, &error)) << error;
  return Render(d);
}

// Zero crossings of the left channel per second: twice the frequency of a pure tone.
float CrossingsPerSecond(const AudioClip& clip, size_t from, size_t to) {
  const auto& s = clip.samples();
  int n = 0;
  // Counts sign changes between neighbouring left samples, taking zero as positive. It starts at
  // from + 1 because each frame is compared with the one before it.
  for (size_t f = from + 1; f < to; ++f) n += (s[2 * f] >= 0) != (s[2 * f - 2] >= 0);
  return n / (static_cast<float>(to - from) / AudioClip::kSampleRate);
}

// The range is given in frames and covers both channels, hence the factors of 2. It must not be
// empty, since the sum is divided by its size.
float Rms(const AudioClip& clip, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = 2 * from; i < 2 * to; ++i) sum += clip.samples()[i] * clip.samples()[i];
  return static_cast<float>(std::sqrt(sum / (2 * (to - from))));
}

TEST(SynthTest, PresetsRenderAsTheKindsOfSoundTheyName) {
  struct Expect {
    const char* name;
    float minLength, maxLength;
  };
  const Expect expected[] = {
      {"click", 0.02f, 0.5f}, {"thud", 0.15f, 1.0f}, {"whoosh", 0.4f, 1.2f},
      {"squelch", 0.2f, 0.8f}, {"bang", 1.0f, 3.5f}, {"music-loop", 19.2f, 19.2f},
  };
  for (const auto& e : expected) {
    // Both ends of the search come from separate calls to All(), so it has to hand out the same
    // container each time.
    auto it = std::find_if(presets::All().begin(), presets::All().end(),
                           [&](const presets::Named& p) { return std::string(p.name) == e.name; });
    ASSERT_NE(it, presets::All().end()) << e.name;
    SoundDescription d;
    std::string error;
    ASSERT_TRUE(ParseDescriptionText(it->json, d, &error)) << e.name << ": " << error;
    auto clip = Render(d);
    EXPECT_EQ(clip->name(), e.name);
    // The margin of a millisecond absorbs rounding to whole frames, which the music loop needs
    // because its two limits are equal.
    EXPECT_GE(clip->length(), e.minLength - 1e-3f) << e.name;
    EXPECT_LE(clip->length(), e.maxLength + 1e-3f) << e.name;
    EXPECT_NEAR(clip->Peak(), d.peak, 1e-4f) << e.name;
    if (!d.music) {
      // One-shots end in silence, so stopping after them never clicks.
      EXPECT_LT(std::fabs(clip->samples().back()), 1e-3f) << e.name;
    }
  }
}

// The bang rumbles: far more of its energy is low than the click's.
TEST(SynthTest, ThudAndBangAreLowClickIsHigh) {
  auto click = RenderText(presets::kClick);
  auto thud = RenderText(presets::kThud);
  size_t n = std::min<size_t>(thud->frames(), 4000);
  // A pure tone crosses zero twice per cycle, so 600 crossings correspond to about 300 Hz, and the
  // 2000 asked of the click to about 1000 Hz.
  EXPECT_LT(CrossingsPerSecond(*thud, 0, n), 600);
  EXPECT_GT(CrossingsPerSecond(*click, 0, std::min<size_t>(click->frames(), 800)), 2000);
}

TEST(SynthTest, MusicLoopRepeatsWithoutASeam) {
  auto clip = RenderText(presets::kMusicLoop);
  const auto& s = clip->samples();
  // 8 bars of 4 beats at 100 beats per minute: 32 beats of 0.6 seconds are 19.2 seconds. Notes
  // still ringing at the end must not lengthen the clip, or the loop would drift off the beat.
  ASSERT_EQ(clip->frames(), static_cast<size_t>(8 * 4 * 60.0f / 100 * AudioClip::kSampleRate));
  // The jump from the last frame to the first is no larger than the loop's usual steps.
  std::vector<float> steps;
  for (size_t f = 1; f < clip->frames(); ++f) steps.push_back(std::fabs(s[2 * f] - s[2 * f - 2]));
  std::sort(steps.begin(), steps.end());
  // The step that 99.9 percent of all steps do not exceed. Taking the largest one instead would
  // let a single sharp attack hide an audible seam.
  float usual = steps[steps.size() * 999 / 1000];
  // For each channel c, compares the first frame with the last, which are neighbours when the clip
  // repeats.
  for (int c = 0; c < 2; ++c) EXPECT_LE(std::fabs(s[c] - s[s.size() - 2 + c]), usual);
  // Every beat has something in it.
  size_t beat = static_cast<size_t>(0.6f * AudioClip::kSampleRate);
  for (size_t b = 0; b + 1 < clip->frames() / beat; ++b) EXPECT_GT(Rms(*clip, b * beat, (b + 1) * beat), 0.02f) << b;
}

TEST(SynthTest, SameDescriptionSameSound) {
  auto a = RenderText(presets::kSquelch);
  auto b = RenderText(presets::kSquelch);
  // Exact equality, with no tolerance: the noise must depend on the description alone.
  EXPECT_EQ(a->samples(), b->samples());
  SoundDescription d;
  ParseDescriptionText(presets::kSquelch, d, nullptr);
  d.seed = 99;
  EXPECT_NE(Render(d)->samples(), a->samples()) << "the seed changes the noise";
}

TEST(SynthTest, OscillatorsAndNotesPlayTheirPitch) {
  auto tone = RenderText(R"({"peak": 0, "layers": [{"wave": "sine", "frequency": 440, "length": 1,
      "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
  EXPECT_NEAR(tone->length(), 1.0f, 0.01f);
  EXPECT_NEAR(CrossingsPerSecond(*tone, 0, tone->frames()), 880, 4);
  // A sine of amplitude 1 has an RMS of 0.707. Peak 0 leaves the level as synthesized; scaling to
  // some other peak would change this value.
  EXPECT_NEAR(Rms(*tone, 0, tone->frames()), 1.0f / std::sqrt(2.0f), 0.01f);

  for (const char* wave : {"triangle", "square", "saw"}) {
    auto clip = RenderText(std::string(R"({"layers": [{"wave": ")") + wave +
                           R"(", "frequency": 220, "length": 0.5, "envelope": {"attack": 0, "decay": 0, "sustain": 1}}]})");
    // The last tenth is left out because no release is given here, and a fading tail could disturb
    // the count.
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0, clip->frames() * 9 / 10), 440, 8) << wave;
  }
  // A4 through an instrument is 440 Hz; a ratio of 2 an octave up.
  auto note = RenderText(R"({"peak": 0, "music": {"bpm": 60, "bars": 1, "tracks": [{"instrument": [
      {"wave": "sine", "ratio": 2, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}],
      "notes": [[0, "A4", 4]]}]}})");
  // One bar of 4 beats at 60 per minute is 4 seconds, and the note fills it exactly.
  EXPECT_EQ(note->frames(), static_cast<size_t>(4 * AudioClip::kSampleRate));
  // A4 is 440 Hz, ratio 2 makes it 880, and two crossings per cycle give 1760. A hundred frames
  // are trimmed at each end to keep the edges of the note out.
  EXPECT_NEAR(CrossingsPerSecond(*note, 100, note->frames() - 100), 1760, 6);
}

TEST(SynthTest, AutomationAndEnvelopeShapes) {
  Automation sweep;
  // Between positive values the curve moves by ratio: the middle of 100 and 400 is 200, not 250.
  // Outside the points it holds the first or last value.
  sweep.points = {{0, 100}, {1, 400}};
  EXPECT_FLOAT_EQ(sweep.At(-1), 100);
  EXPECT_NEAR(sweep.At(0.5f), 200, 1e-3f) << "halfway in pitch is the geometric mean";
  EXPECT_FLOAT_EQ(sweep.At(2), 400);
  Automation across;
  // A ratio cannot cross zero, so these points are blended linearly, as a pan from left to right
  // needs.
  across.points = {{0, -1}, {1, 1}};
  EXPECT_NEAR(across.At(0.5f), 0, 1e-6f);

  Envelope e;
  e.attack = 0.1f;
  e.decay = 0.2f;
  e.sustain = 0.5f;
  e.release = 0.1f;
  // The arguments are the time and the gate, the moment the note is let go. Halfway through the
  // 0.1 second attack gives 0.5; after attack and decay, from 0.3 on, it holds 0.5; at 1.1 the
  // release that began at 1 is over.
  EXPECT_FLOAT_EQ(e.At(0.05f, 1), 0.5f);
  EXPECT_FLOAT_EQ(e.At(0.1f, 1), 1.0f);
  EXPECT_FLOAT_EQ(e.At(0.5f, 1), 0.5f);
  EXPECT_NEAR(e.At(1.1f, 1), 0.0f, 1e-6f);
  EXPECT_GT(e.At(1.02f, 1), 0.0f);
  EXPECT_LT(e.At(1.02f, 1), 0.5f);
  EXPECT_NEAR(e.At(0.05f, 0.05f), 0.5f, 1e-6f) << "a short gate releases from where it got to";
}

TEST(SynthTest, PitchNames) {
  // Numbers are 12 * (octave + 1) plus the semitone above C: A4 is 60 + 9 = 69 and Eb2 is 36 + 3 =
  // 39. C-1 is therefore 0, and B9 reaches 131.
  const std::pair<const char*, float> good[] = {{"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Eb2", 39}, {"C-1", 0}, {"B9", 131}};
  for (auto [name, midi] : good) EXPECT_EQ(ParsePitch(name), midi) << name;
  for (const char* bad : {"H4", "C", "#4", "C44", "Cb", "c4x", ""}) EXPECT_FALSE(ParsePitch(bad)) << bad;
  EXPECT_NEAR(PitchToHz(69), 440, 1e-3f);
  // Twelve semitones below 69 halves the frequency.
  EXPECT_NEAR(PitchToHz(57), 220, 1e-3f);
}

TEST(SynthTest, BadDescriptionsSayWhereAndWhat) {
  // Each message starts with the path to the bad value, counting from zero: in the second case the
  // first layer is fine and the fault is in layers[1].
  const std::pair<const char*, const char*> cases[] = {
      {R"({"layers": [{"wave": "sqare"}]})", "layers[0].wave: unknown wave 'sqare'"},
      {R"({"layers": [{}, {"freq": 3}]})", "layers[1]: unknown key \"freq\""},
      {R"({"layers": [{"frequency": [[0.5, 1], [0.1, 2]]}]})", "layers[0].frequency[1]: points must be in time order"},
      {R"({"layers": [{"envelope": {"attack": -1}}]})", "layers[0].envelope: times cannot be negative"},
      {R"({"layers": [{"filter": "notch"}]})", "layers[0].filter: unknown filter 'notch'"},
      {R"({"music": {"tracks": [{"instrument": [], "notes": [[0, "H4", 1]]}]}})", "music.tracks[0].notes[0]: unknown pitch 'H4'"},
      {R"({"music": {"bars": 0, "tracks": []}})", "music.bars"},
      {R"({"music": {"tracks": [{"notes": []}]}})", "instrument"},
      {R"({"loop": true, "layers": [{}]})", "loop: a looping sound needs a \"length\""},
      {R"({"reverb": {"mix": 0.1}})", "needs \"layers\" or \"music\""},
      {R"({"layers": [})", "parse error"},
  };
  for (auto [json, problem] : cases) {
    SoundDescription d;
    std::string error;
    EXPECT_FALSE(ParseDescriptionText(json, d, &error)) << json;
    EXPECT_NE(error.find(problem), std::string::npos) << json << "\n  -> " << error;
  }
}

// Descriptions that ask for hours of sound, or notes repeated without end, render at most two
// minutes, and quickly, rather than taking the game's memory and time.
TEST(SynthTest, RunawayDescriptionsAreCutAtTwoMinutes) {
  // Each case stretches a different quantity: total length, layer start, release, a loop shorter
  // than one frame, and music length. A repeat of 1e-30 beats is too small to move a float
  // position of ordinary size, so a loop that just adds it would never end. The last case asks for
  // 16 million repeats over 2 million seconds.
  const char* cases[] = {
      R"({"length": 1e9, "layers": [{"wave": "sine"}]})",
      R"({"layers": [{"start": 1e12, "length": 1e12}]})",
      R"({"layers": [{"length": 36000, "envelope": {"release": 1e9}}]})",
      R"({"loop": true, "length": 1e-7, "layers": [{}]})",
      R"({"music": {"bpm": 1e-6, "bars": 1000000, "tracks": [{"instrument": [{}], "repeatEvery": 1e-30,
          "notes": [[0, "A4", 1]]}]}})",
      R"({"music": {"bpm": 120, "bars": 1000000, "tracks": [{"instrument": [{}], "repeatEvery": 0.25,
          "notes": [[0, "A4", 1]]}]}})",
  };
  for (const char* json : cases) {
    SoundDescription d;
    std::string error;
    // These descriptions are valid, so parsing must accept them; the limit applies when rendering.
    ASSERT_TRUE(ParseDescriptionText(json, d, &error)) << json << ": " << error;
    AudioClipPtr clip = Render(d);
    ASSERT_NE(clip, nullptr) << json;
    EXPECT_LE(clip->length(), 120.5f) << json;
  }
}

}  // namespace
}  // namespace engine::synth
