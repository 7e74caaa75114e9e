#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Full scale passes untouched below the knee; above it, peaks bend smoothly towards 1
// instead of clipping hard when many sounds pile up.
inline float SoftLimit(float x) {
  constexpr float knee = 0.85f;
  float a = std::fabs(x);
  if (a <= knee) return x;
  float over = (a - knee) / (1 - knee);
  float y = knee + (1 - knee) * std::tanh(over);
  return x < 0 ? -y : y;
}

}  // namespace

VoiceId VoiceMixer::Play(AudioClipPtr clip, float gain, bool loop) {
  if (!clip || clip->frames() == 0) return 0;
  std::lock_guard lock(mutex_);
  VoiceId id = nextId_++;
  if (nextId_ == 0) {
    nextId_ = 1;
    idsWrapped_ = true;
  }
  Voice v;
  v.id = id;
  v.clip = std::move(clip);
  v.gain = std::max(0.0f, gain);
  v.loop = loop;
  voices_.push_back(std::move(v));
  return id;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) { return const_cast<Voice*>(std::as_const(*this).Find(id)); }

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
  // Voices join at the end with rising ids and leave in place, so until the ids wrap round
  // they are in id order: the game asks after each of its voices every frame, and looking
  // along all of them for each made that grow with the square of the voices.
  if (!idsWrapped_) {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), id, [](const Voice& v, VoiceId i) { return v.id < i; });
    return it != voices_.end() && it->id == id ? &*it : nullptr;
  }
  for (auto& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

void VoiceMixer::SetGain(VoiceId id, float gain) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->gain = std::max(0.0f, gain);
}

void VoiceMixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->paused = paused;
}

void VoiceMixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->stopped = true;
}

void VoiceMixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) v.stopped = true;
}

bool VoiceMixer::IsActive(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && !Ended(*v);
}

bool VoiceMixer::IsPaused(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && !Ended(*v) && v->paused;
}

float VoiceMixer::Position(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v ? static_cast<float>(v->position) / AudioClip::kSampleRate : 0.0f;
}

int VoiceMixer::activeCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& v : voices_) n += Ended(v) ? 0 : 1;
  return n;
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  std::lock_guard lock(mutex_);
  const float step = 1.0f / kRampFrames;
  for (auto& v : voices_) {
    const auto& s = v.clip->samples();
    const size_t length = v.clip->frames();
    float target = (v.paused || v.stopped) ? 0.0f : v.gain;
    if (!v.started) {
      v.current = target;
      v.started = true;
    }
    if (v.current == 0 && target == 0) continue;  // paused (or faded) voices hold their place
    for (int f = 0; f < frames; ++f) {
      if (v.position >= length) {
        if (!v.loop) break;
        v.position = 0;
      }
      if (v.current != target) {
        float d = target - v.current;
        v.current = std::fabs(d) <= step ? target : v.current + (d > 0 ? step : -step);
        if (v.current == 0 && target == 0) break;
      }
      out[2 * f] += s[2 * v.position] * v.current;
      out[2 * f + 1] += s[2 * v.position + 1] * v.current;
      ++v.position;
    }
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(out[i]);
  std::erase_if(voices_, [&](const Voice& v) {
    return (v.stopped && v.current == 0) || (!v.loop && v.position >= v.clip->frames());
  });
}

void VoiceMixer::Skip(int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) {
    v.started = true;
    v.current = (v.paused || v.stopped) ? 0.0f : v.gain;
    if (v.paused || v.stopped) continue;
    const size_t length = v.clip->frames();
    size_t next = v.position + static_cast<size_t>(frames);
    v.position = v.loop ? next % length : std::min(next, length);
  }
  std::erase_if(voices_, [&](const Voice& v) { return v.stopped || (!v.loop && v.position >= v.clip->frames()); });
}

}  // namespace engine
