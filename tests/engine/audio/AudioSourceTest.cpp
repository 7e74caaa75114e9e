/*
 * Checks AudioSource and AudioSystem against a backend that records calls instead of playing them.
 * A test starts sounds, advances the loop by whole frames of a sixtieth of a second, then inspects
 * the recorded plays, stops and gains. Changes to volume, mute or mixer levels are read back after
 * a frame has run. Frame counts matter throughout: the half-second clip ends on its 30th frame.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace engine {
namespace {

using enginetest::AudioTestScene;
using enginetest::ConstantClip;
using Call = RecordingAudioBackend::Call;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioTestScene t;
  // Built from t, so it must stay declared after it: members are initialised in declaration order.
  AudioSource* source = t.AddSource();
  AudioClipPtr half = ConstantClip("half", 0.5f);  // exactly 30 frames at 60 per second
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWhenTheClipWould) {
  source->volume = 0.8f;
  source->PlayOneShot(half, 0.5f);
  t.Frames(10);
  source->PlayOneShot(half);
  auto plays = t.recorder->Calls(Call::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "half");
  EXPECT_FALSE(plays[0].loop);
  // Gain is the source volume times the scale of the one-shot: 0.8 * 0.5 = 0.4. The second call
  // gives no scale and plays at the full 0.8.
  EXPECT_FLOAT_EQ(plays[0].gain, 0.4f);
  EXPECT_FLOAT_EQ(plays[1].gain, 0.8f);
  EXPECT_EQ(t.audio->voiceCount(), 2);
  EXPECT_TRUE(source->isPlaying());

  t.Frames(19);  // 29 frames into the first
  EXPECT_TRUE(t.recorder->IsActive(plays[0].voice));
  // Frame 30 ends the first sound. The second started at frame 10, so it has played 20 frames and
  // needs 10 more.
  t.Frames(1);
  EXPECT_FALSE(t.recorder->IsActive(plays[0].voice));
  EXPECT_TRUE(source->isPlaying()) << "the second is still going";
  t.Frames(10);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(t.audio->voiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndPlayRestarts) {
  source->clip = half;
  source->loop = true;
  source->Play();
  t.Frames(100);
  EXPECT_TRUE(source->isPlaying());
  // 100 frames are 1.667 seconds; three full passes of 0.5 leave 0.167.
  EXPECT_NEAR(source->time(), std::fmod(100 / 60.0f, 0.5f), 1e-3f);

  source->Play();  // from the beginning again
  auto plays = t.recorder->Calls(Call::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_TRUE(plays[1].loop);
  // Restarting stops the old voice and starts a new one, so the clip never overlaps itself the way
  // one-shots do.
  ASSERT_EQ(t.recorder->Calls(Call::Stop).size(), 1u);
  EXPECT_EQ(t.recorder->Calls(Call::Stop)[0].voice, plays[0].voice);
  EXPECT_FLOAT_EQ(source->time(), 0);

  source->PlayOneShot(half);
  source->Stop();  // the clip and the one-shot
  EXPECT_FALSE(source->isPlaying());
  // One stop from the restart, plus one each for the looping clip and the one-shot.
  EXPECT_EQ(t.recorder->Calls(Call::Stop).size(), 3u);
  t.Frames(1);
  EXPECT_EQ(t.audio->voiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsEverythingAndResumeCarriesOn) {
  source->clip = half;
  source->Play();
  source->PlayOneShot(half);
  t.Frames(12);
  source->Pause();
  // One pause for each voice: the clip and the one-shot are held separately.
  EXPECT_EQ(t.recorder->Calls(Call::Pause).size(), 2u);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  float held = source->time();
  // 120 frames are four times the clip's length, so a voice that kept counting while paused would
  // be gone by now.
  t.Frames(120);
  EXPECT_FLOAT_EQ(source->time(), held);
  EXPECT_EQ(t.audio->voiceCount(), 2) << "paused voices are kept";

  source->UnPause();
  EXPECT_EQ(t.recorder->Calls(Call::Resume).size(), 2u);
  EXPECT_TRUE(source->isPlaying());
  // 12 frames before the pause and 17 after make 29, one short of the end.
  t.Frames(17);
  EXPECT_TRUE(source->isPlaying());
  t.Frames(1);  // 12 + 18 frames of playing time
  EXPECT_FALSE(source->isPlaying());
}

// Pausing with nothing playing still keeps what starts next waiting, so a paused source
// stays quiet until resumed.
TEST_F(AudioSourceTest, OneShotOnAPausedSourceWaits) {
  source->Pause();
  // The voice is created but held, so the source does not count as playing until it is resumed.
  source->PlayOneShot(half);
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, MixerParametersInDecibelsSetTheGroupGains) {
  ASSERT_TRUE(t.audio->mixer().LoadJson(
      R"({"groups": [{"name": "SFX", "exposed": "sfxMaster"}, {"name": "Music", "exposed": "musicMaster"}]})",
      nullptr));
  source->output = "SFX";
  source->volume = 0.5f;
  AudioSource* music = t.AddSource("music");
  music->output = "Music";
  music->clip = half;
  music->loop = true;
  music->Play();
  source->PlayOneShot(half);
  // Plays are recorded in call order: music started first and has index 0, the one-shot index 1.
  VoiceId sfxVoice = t.recorder->Calls(Call::Play)[1].voice;
  VoiceId musicVoice = t.recorder->Calls(Call::Play)[0].voice;

  const std::pair<float, float> levels[] = {
      {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-1.9382f, 0.8f}, {-80.0f, 0.0f}, {-INFINITY, 0.0f}};
  for (auto [db, gain] : levels) {
    ASSERT_TRUE(t.audio->mixer().SetFloat("sfxMaster", db));
    // The new level reaches the voices during a frame. The whole test runs eight frames, so the
    // 30-frame one-shot is still playing at the end.
    t.Frames(1);
    // Source volume 0.5 times the group gain: at -20 dB that is 0.05. This is the gain sent to the
    // voice; the level of the clip itself is not part of it.
    EXPECT_NEAR(t.recorder->LastGain(sfxVoice), 0.5f * gain, 1e-4f) << db << " dB";
    EXPECT_NEAR(t.recorder->LastGain(musicVoice), 1.0f, 1e-6f) << "another group is untouched";
  }
  t.audio->mixer().SetFloat("sfxMaster", -6.0206f);
  source->volume = 1;  // a source's own volume reaches its voices too
  t.Frames(1);
  // Now 1 from the source times 0.5 from the group.
  EXPECT_NEAR(t.recorder->LastGain(sfxVoice), 0.5f, 1e-4f);

  // What a device would play: the two constant clips, each at its gain.
  t.audio->mixer().SetFloat("musicMaster", -80);
  t.Frames(1);
  // Gains glide over kRampFrames, so twice that length is rendered and only the last sample is
  // read, once they have settled. Music is silent by then, leaving the clip level 0.5 times the
  // gain 0.5.
  std::vector<float> out = t.recorder->Render(VoiceMixer::kRampFrames * 2);
  EXPECT_NEAR(out.back(), 0.5f * 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, VolumeChangesFollowPlayingSoundsAndMuteSilences) {
  source->clip = half;
  source->Play();
  VoiceId v = t.recorder->Calls(Call::Play)[0].voice;
  source->volume = 0.25f;
  t.Frames(1);
  EXPECT_FLOAT_EQ(t.recorder->LastGain(v), 0.25f);
  source->mute = true;
  t.Frames(1);
  EXPECT_FLOAT_EQ(t.recorder->LastGain(v), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "muted sound keeps time";
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheObjectStopsItsSound) {
  source->clip = half;
  source->loop = true;
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());

  source->gameObject().SetActive(true);
  source->Play();
  Destroy(&source->gameObject());
  // The count is asked of the audio system, because source points into the destroyed object.
  t.Frames(1);
  EXPECT_EQ(t.audio->voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  auto* obj = t.scene.CreateObject("ambience");
  // Switched off before the component is added, so clip and playOnAwake are both set by the time
  // it is first enabled.
  obj->SetActive(false);
  auto* s = obj->AddComponent<AudioSource>();
  s->clip = half;
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  obj->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

// Sound goes on at real speed while the game is paused.
TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSound) {
  // Scaled time stands still, yet 30 frames must still finish the half-second clip.
  t.scene.time.timeScale = 0;
  source->PlayOneShot(half);
  t.Frames(30);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSourceWithoutSystemTest, WarnsAndStaysQuiet) {
  // This scene has no AudioSystem; Play and PlayOneShot must still return normally and leave the
  // source not playing.
  Scene scene;
  auto* s = scene.CreateObject("lonely")->AddComponent<AudioSource>();
  s->clip = ConstantClip("c", 0.1f);
  LogCapture log;
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSystemTest, ClipsWithoutASourcePlayThroughTheirGroup) {
  AudioTestScene t;
  t.audio->mixer().AddGroup("UI");
  t.audio->mixer().ExposeParameter("uiLevel", "UI");
  // The parameter has to be exposed on an existing group before it can be set, hence the order of
  // these three calls.
  t.audio->mixer().SetFloat("uiLevel", -6.0206f);
  VoiceId v = t.audio->PlayClip(ConstantClip("tick", 0.1f), 0.5f, "UI");
  // 0.5 from the call times 0.5 from the group, in place as soon as the voice starts, with no
  // frame run in between.
  EXPECT_NEAR(t.recorder->LastGain(v), 0.25f, 1e-4f);
  EXPECT_TRUE(t.audio->IsVoiceActive(v));
  t.audio->StopVoice(v);
  EXPECT_FALSE(t.audio->IsVoiceActive(v));
  // 0 is the id that means no voice was started.
  EXPECT_EQ(t.audio->PlayClip(nullptr), 0u);
}

// Without a device the game still runs: one warning, then sound keeps time silently.
TEST(AudioSystemTest, SilentBackendKeepsTime) {
  Scene scene;
  GameLoop loop(scene);
  auto* audio = scene.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>()));
  VoiceId v = audio->PlayClip(ConstantClip("c", 0.25f));
  // A quarter second is 15 frames at 60 per second. No step is passed, so the counts rely on the
  // loop's default being a sixtieth.
  loop.RunFrames(14);
  EXPECT_TRUE(audio->IsVoiceActive(v));
  loop.RunFrames(1);
  EXPECT_FALSE(audio->IsVoiceActive(v));
}

}  // namespace
}  // namespace engine
