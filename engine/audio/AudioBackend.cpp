/*
 * Turns elapsed seconds into whole frames for the mixer, carrying the fraction over so rounding
 * never builds up.
 */
#include "engine/audio/AudioBackend.h"

#include <cmath>

namespace engine {

void SilentAudioBackend::Advance(float seconds) {
  if (seconds <= 0) return;
  double frames = seconds * static_cast<double>(AudioClip::kSampleRate) + carry_;
  // A sum a hair under a whole number counts as whole; the carry then goes slightly negative.
  double whole = std::floor(frames + 1e-6);
  carry_ = frames - whole;
  mixer_.Skip(static_cast<int64_t>(whole));
}

}  // namespace engine
