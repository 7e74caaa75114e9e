/*
 * Checks the two halves of mixing: AudioMixer, which turns decibel levels on a tree of groups into
 * gains, and VoiceMixer, which sums playing clips into a stereo buffer. Group tests load a JSON
 * description, move the exposed parameters and read back the product of gains up to Master. Voice
 * tests mix constant clips, so each output sample shows the gain directly.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/VoiceMixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(AudioMixerTest, DecibelsMapToGain) {
  // Gain is 10 to the power of dB / 20, so -20 gives 0.1. At -80 and below it is exactly 0,
  // although the formula would still give 0.0001 there; -79.99 sits just above that cut. NaN
  // counts as silence.
  const std::pair<float, float> cases[] = {
      {0, 1},           {-6.0206f, 0.5f}, {-20, 0.1f},   {-40, 0.01f}, {6.0206f, 2.0f},
      {-79.99f, 1.00115e-4f}, {-80, 0},    {-120, 0},     {-INFINITY, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  // The tolerance is a thousandth of the expected gain plus 1e-9, so the silent cases cannot pass
  // with 0.0001.
  for (auto [db, gain] : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(db), gain, gain * 1e-3f + 1e-9f) << db;
}

TEST(AudioMixerTest, GroupsMultiplyDownTheTree) {
  AudioMixer m;
  std::string error;
  ASSERT_TRUE(m.LoadJson(R"({"groups": [
      {"name": "Master", "exposed": "master"},
      {"name": "SFX", "exposed": "sfxMaster", "volume": -6.0206},
      {"name": "Impacts", "parent": "SFX", "exposed": "impacts"},
      {"name": "Music", "exposed": "musicMaster"}]})",
                         &error))
      << error;
  // Impacts has 1, its parent SFX 0.5 and Master 1, so the product is 0.5. Halving Impacts and
  // Master as well gives 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_NEAR(m.GroupGain("Impacts"), 0.5f, 1e-4f);
  m.SetFloat("impacts", -6.0206f);
  m.SetFloat("master", -6.0206f);
  EXPECT_NEAR(m.GroupGain("Impacts"), 0.125f, 1e-4f);
  EXPECT_NEAR(m.GroupGain("Music"), 0.5f, 1e-4f);
  EXPECT_NEAR(m.GroupGain(""), 0.5f, 1e-4f);
  EXPECT_NEAR(m.GroupGain("NoSuchGroup"), 0.5f, 1e-4f) << "unknown groups play through Master";

  float db = 1;
  ASSERT_TRUE(m.GetFloat("sfxMaster", db));
  EXPECT_NEAR(db, -6.0206f, 1e-4f);
  m.SetFloat("sfxMaster", -80);
  EXPECT_EQ(m.GroupGain("Impacts"), 0.0f);
  // Clearing returns to the described volume of -6.0206 dB, not to 0 dB.
  m.ClearFloat("sfxMaster");
  ASSERT_TRUE(m.GetFloat("sfxMaster", db));
  EXPECT_NEAR(db, -6.0206f, 1e-4f);

  // A refused set must leave the version as it was.
  uint64_t before = m.version();
  LogCapture log;
  EXPECT_FALSE(m.SetFloat("sfxMasterr", 0));
  EXPECT_TRUE(log.Contains("sfxMasterr"));
  EXPECT_FALSE(m.GetFloat("sfxMasterr", db));
  EXPECT_EQ(m.version(), before);
}

TEST(AudioMixerTest, BadDescriptionsAddNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"groups": [{"name": "A", "parent": "Nope"}]})", "unknown parent"},
      {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "twice"},
      {R"({"groups": [{"name": "A", "exposed": "p"}, {"name": "B", "exposed": "p"}]})", "exposed twice"},
      {R"({"groups": [{"parent": "Master"}]})", "name"},
      {R"({"groups": [{"name": "A", "volume": "loud"}]})", "volume"},
      {R"({"group": []})", "groups"},
      {R"({"groups": [)", "parse error"},
  };
  for (auto [json, problem] : cases) {
    // A fresh mixer for each case, so groups from one description cannot affect the next.
    AudioMixer m;
    std::string error;
    EXPECT_FALSE(m.LoadJson(json, &error)) << json;
    EXPECT_NE(error.find(problem), std::string::npos) << json << " -> " << error;
    // The one remaining name is Master. In the duplicate cases the first group A is valid by
    // itself, so a failed load must also drop what it had already accepted.
    EXPECT_EQ(m.groupNames().size(), 1u) << json;
  }
}

// Level changes glide instead of jumping, and a stop fades out rather than cutting.
TEST(VoiceMixerTest, GainChangesAndStopsRampWithoutClicks) {
  VoiceMixer mixer;
  // All samples are 1, so the output equals the gain of the voice.
  auto clip = AudioClip::FromSamples("dc", std::vector<float>(AudioClip::kSampleRate * 2, 1.0f));
  VoiceId v = mixer.Play(clip, 0.5f, true);
  std::vector<float> out(2 * 1024);
  mixer.Mix(out.data(), 1024);
  EXPECT_FLOAT_EQ(out[0], 0.5f) << "a clip starts at its level: its own attack is intended";
  mixer.SetGain(v, 0.25f);
  mixer.Mix(out.data(), 1024);
  float largestStep = 0;
  // Compares the left samples of neighbouring frames. Jumping from 0.5 to 0.25 at once would be a
  // step of 0.25; staying under 0.01 spreads the change over more than 25 frames.
  for (int f = 1; f < 1024; ++f) largestStep = std::max(largestStep, std::fabs(out[2 * f] - out[2 * f - 2]));
  EXPECT_LT(largestStep, 0.01f);
  EXPECT_FLOAT_EQ(out[2 * 1023], 0.25f);

  mixer.Stop(v);
  // The voice counts as inactive at once, yet the next buffer still carries its fade from about
  // 0.25 down to 0.
  EXPECT_FALSE(mixer.IsActive(v));
  mixer.Mix(out.data(), 1024);
  EXPECT_GT(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[2 * 1023], 0.0f);
  EXPECT_EQ(mixer.activeCount(), 0);
}

TEST(VoiceMixerTest, ManyLoudVoicesBendInsteadOfClipping) {
  VoiceMixer mixer;
  auto clip = AudioClip::FromSamples("dc", std::vector<float>(4096, 0.9f));
  // Eight voices at 0.9 add up to 7.2, far over full scale; the result must stay near 1 without
  // passing it.
  for (int i = 0; i < 8; ++i) mixer.Play(clip, 1, false);
  std::vector<float> out(2 * 256);
  mixer.Mix(out.data(), 256);
  EXPECT_LE(out[0], 1.0f);
  EXPECT_GT(out[0], 0.95f);
}

}  // namespace
}  // namespace engine
