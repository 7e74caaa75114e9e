/*
 * Checks how clips are built, saved, loaded and looked up. The clip tests push known samples
 * through memory or a temporary folder and compare frames, length and peak with the input. The
 * library tests build a small content tree in SetUp and ask for its sounds by id. The last test
 * goes through the global library, which outlives it, so it points that library at its own folder
 * first and resets it at the end.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using enginetest::TempFolder;
using enginetest::WriteFile;

// Interleaved stereo at up to 0.8, so nothing reaches full scale. The sine advances per sample,
// not per frame, so left and right differ slightly and neighbouring values can be told apart.
std::vector<float> Ramp(size_t frames) {
  std::vector<float> s(frames * 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = std::sin(i * 0.01f) * 0.8f;
  return s;
}

TEST(AudioClipTest, MonoAndOtherRatesBecomeStereoAtTheMixingRate) {
  // 22050 samples in one channel at 22050 Hz last one second. The level is constant, so resampling
  // has no slope to interpolate and both sides of the first frame must be 0.25.
  auto mono = AudioClip::FromSamples("m", std::vector<float>(22050, 0.25f), 1, 22050);
  ASSERT_TRUE(mono);
  EXPECT_NEAR(mono->length(), 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(mono->samples()[0], 0.25f);
  EXPECT_FLOAT_EQ(mono->samples()[1], 0.25f);
  // The third argument is the channel count; zero channels yields a null clip.
  EXPECT_FALSE(AudioClip::FromSamples("bad", {1, 2}, 0));
}

TEST(AudioClipTest, WavRoundTripsThroughAFile) {
  TempFolder dir;
  auto clip = AudioClip::FromSamples("ramp", Ramp(5000));
  ASSERT_TRUE(clip->SaveWav(dir.File("ramp.wav")));
  std::string error;
  auto back = AudioClip::LoadFile(dir.File("ramp.wav"), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->name(), "ramp");
  ASSERT_EQ(back->frames(), clip->frames());
  // The step of 97 is odd, so the loop lands on left and right samples in turn. The frame counts
  // were asserted equal first, which keeps the index inside both clips.
  for (size_t i = 0; i < clip->samples().size(); i += 97) EXPECT_NEAR(back->samples()[i], clip->samples()[i], 1e-4f);
}

TEST(AudioClipTest, OggDecodesWithOrWithoutADevice) {
  std::string error;
  auto clip = AudioClip::LoadFile(RAGDOLL_TEST_DATA "/audio/tone-440hz-quarter-second.ogg", &error);
  ASSERT_TRUE(clip) << error;
  // Bounds are loose because decoding need not return the exact frames and peak: 0.24 to 0.26
  // seconds, and 0.45 to 0.55 below.
  EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
  EXPECT_NEAR(clip->Peak(), 0.5f, 0.05f);
}

TEST(AudioClipTest, UnreadableFilesSayWhy) {
  TempFolder dir;
  // Both junk files open with the right four letters, so recognising the format is not enough to
  // load them.
  WriteFile(dir.File("junk.wav"), "RIFF nonsense");
  WriteFile(dir.File("junk.ogg"), "OggS nonsense");
  for (const char* name : {"junk.wav", "junk.ogg", "missing.wav"}) {
    // Declared inside the loop, so a message left by one file cannot satisfy the check for the
    // next.
    std::string error;
    EXPECT_FALSE(AudioClip::LoadFile(dir.File(name), &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

class AudioClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() + "/sounds/ui");
    WriteFile(dir.path() + "/sounds/ui/tick.json",
              R"({"layers": [{"wave": "sine", "frequency": 1000, "envelope": {"decay": 0.05}}]})");
    // Valid JSON with an unknown wave: the id is found, and loading fails only when the
    // description is read.
    WriteFile(dir.path() + "/sounds/broken.json", R"({"layers": [{"wave": "kazoo"}]})");
    AudioClip::FromSamples("x", Ramp(1000))->SaveWav(dir.path() + "/sounds/hit.wav");
    library.SetContentRoot(dir.path());
  }
  TempFolder dir;
  AudioClipLibrary library;
};

TEST_F(AudioClipLibraryTest, FindsDescriptionsAndFilesByIdAndSharesThem) {
  auto tick = library.Get("ui/tick");
  ASSERT_TRUE(tick);
  EXPECT_EQ(tick->name(), "ui/tick");
  // Compares pointers: the second request returns the same clip object, not an equal copy.
  EXPECT_EQ(library.Get("ui/tick"), tick);
  auto hit = library.Get("hit");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->frames(), 1000u);
  // Ids are paths below sounds without the extension, in sorted order. A sound that cannot be
  // loaded is listed too.
  EXPECT_EQ(library.Ids(), (std::vector<std::string>{"broken", "hit", "ui/tick"}));
  EXPECT_TRUE(library.Exists("hit"));
  EXPECT_FALSE(library.Exists("nope"));

  library.Register("made/by/code", tick);
  EXPECT_EQ(library.Get("made/by/code"), tick);
}

TEST_F(AudioClipLibraryTest, FailuresAreLoggedOnceWithTheReason) {
  LogCapture log;
  std::string error;
  EXPECT_FALSE(library.Get("broken", &error));
  EXPECT_NE(error.find("unknown wave 'kazoo'"), std::string::npos) << error;
  EXPECT_FALSE(library.Get("broken"));
  EXPECT_FALSE(library.Get("nope", &error));
  EXPECT_NE(error.find("no sounds/nope"), std::string::npos) << error;
  // Three requests failed, but the second one for broken adds no line.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(AudioClipFieldTest, ContentNamesSoundsById) {
  TempFolder dir;
  std::filesystem::create_directories(dir.path() + "/sounds");
  WriteFile(dir.path() + "/sounds/pop.json", R"({"layers": [{"envelope": {"decay": 0.02}}]})");
  AudioClipLibrary::Global().SetContentRoot(dir.path());
  AudioClipLibrary::Global().Clear();

  ReadContext ctx("t.json");
  AudioClipPtr clip;
  EXPECT_TRUE(FieldCodec<AudioClipPtr>::Read("pop", clip, ctx));
  EXPECT_TRUE(clip);
  // The clip still holds pop here, so this shows that null empties the field rather than leaving
  // it alone.
  EXPECT_TRUE(FieldCodec<AudioClipPtr>::Read(nullptr, clip, ctx));
  EXPECT_FALSE(clip);
  {
    LogCapture quiet;
    EXPECT_FALSE(FieldCodec<AudioClipPtr>::Read("missing", clip, ctx));
  }
  ASSERT_EQ(ctx.errors().size(), 1u);
  EXPECT_NE(ctx.errors()[0].find("missing"), std::string::npos);
  // Without this reset, later tests in the same process would start with this test's folder as the
  // content root.
  AudioClipLibrary::Global().SetContentRoot("");
  AudioClipLibrary::Global().Clear();
}

}  // namespace
}  // namespace engine
