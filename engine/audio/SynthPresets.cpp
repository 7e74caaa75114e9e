/*
 * Holds six sound descriptions as JSON text and lists them by name. Nothing is parsed here: the
 * text is meant for ParseDescriptionText, so a misspelt key or wave builds cleanly and fails only
 * when it is read. The header must be included, because its extern declarations give these const
 * definitions external linkage. In the music loop, 8 bars of 4 beats make 32 beats, or 19.2
 * seconds at 100 bpm; its "repeatEvery" values of 16 and 4 divide that evenly, so each pattern
 * ends with the loop.
 */
#include "engine/audio/SynthPresets.h"

namespace engine::synth::presets {

// The three layers start together and the longest lasts 0.0355 seconds, attack plus decay. The
// noise is gone after 6 milliseconds, leaving only the two falling tones. With no drive in use,
// the gains set just the balance between layers, as "peak" fixes the final level.
const std::string_view kClick = R"({
  "name": "click",
  "layers": [
    {"wave": "sine", "frequency": [[0, 2400], [0.03, 1500]], "gain": 0.8,
     "envelope": {"attack": 0.0005, "decay": 0.035, "curve": 6}},
    {"wave": "triangle", "frequency": [[0, 1200], [0.03, 900]], "gain": 0.35,
     "envelope": {"attack": 0.0005, "decay": 0.025, "curve": 6}},
    {"wave": "noise", "filter": "highpass", "cutoff": 5000, "gain": 0.25,
     "envelope": {"attack": 0, "decay": 0.006, "curve": 5}}
  ],
  "reverb": {"mix": 0.05, "room": 0.2},
  "peak": 0.7
})";

// The sine drops from 130 to 48 Hz in 0.12 seconds, then holds 48 Hz until its envelope ends at
// 0.281. The brown noise darkens by 0.1 seconds, just before it fades out at 0.121, and the
// band-passed noise marks only the first 15 milliseconds.
const std::string_view kThud = R"({
  "name": "thud",
  "layers": [
    {"wave": "sine", "frequency": [[0, 130], [0.12, 48]], "drive": 0.8,
     "envelope": {"attack": 0.001, "decay": 0.28, "curve": 4}},
    {"wave": "brown", "filter": "lowpass", "cutoff": [[0, 900], [0.1, 200]], "gain": 0.7,
     "envelope": {"attack": 0.001, "decay": 0.12, "curve": 5}},
    {"wave": "noise", "filter": "bandpass", "cutoff": 1800, "resonance": 1.2, "gain": 0.2,
     "envelope": {"attack": 0, "decay": 0.015, "curve": 6}}
  ],
  "reverb": {"mix": 0.08, "room": 0.3},
  "peak": 0.85
})";

// "length" and "sustain" work together here: the gate stays open for 0.3 seconds, and without a
// sustain the sound would end after its decay, which is 0. The first layer rises for 0.22 seconds,
// holds until 0.3 and releases until 0.58. Its cutoff peaks at 0.22 too, so it is brightest just
// as it reaches full level; move one and the other should follow.
const std::string_view kWhoosh = R"({
  "name": "whoosh",
  "layers": [
    {"wave": "pink", "filter": "bandpass", "cutoff": [[0, 350], [0.22, 2200], [0.5, 500]], "resonance": 2.2,
     "length": 0.3, "envelope": {"attack": 0.22, "decay": 0, "sustain": 1, "release": 0.28, "curve": 3}},
    {"wave": "noise", "filter": "lowpass", "cutoff": [[0, 600], [0.25, 1600], [0.5, 400]], "gain": 0.35,
     "pan": 0.2, "length": 0.3, "envelope": {"attack": 0.2, "decay": 0, "sustain": 1, "release": 0.25}}
  ],
  "reverb": {"mix": 0.12, "room": 0.4},
  "peak": 0.7
})";

// The wet wobble comes from paths that fall, rise and fall again: the first layer's cutoff goes
// 1400, 350, 700, 250 Hz, and the sine's pitch does much the same. The high resonance makes the
// cutoff's movement stand out. The last layer starts 0.07 seconds in, as a second small burst, and
// ends at 0.152.
const std::string_view kSquelch = R"({
  "name": "squelch",
  "layers": [
    {"wave": "brown", "filter": "bandpass", "cutoff": [[0, 1400], [0.09, 350], [0.18, 700], [0.3, 250]],
     "resonance": 5, "drive": 1.5, "envelope": {"attack": 0.004, "decay": 0.3, "curve": 3}},
    {"wave": "sine", "frequency": [[0, 420], [0.06, 160], [0.12, 260], [0.22, 110]],
     "vibrato": {"rate": 28, "depth": 1.5}, "gain": 0.45,
     "envelope": {"attack": 0.003, "decay": 0.22, "curve": 3}},
    {"wave": "noise", "start": 0.07, "filter": "lowpass", "cutoff": 900, "resonance": 3, "gain": 0.4,
     "envelope": {"attack": 0.002, "decay": 0.08, "curve": 4}}
  ],
  "reverb": {"mix": 0.06, "room": 0.25},
  "peak": 0.8
})";

// The layers end in turn: the high-passed crack after 0.03 seconds, the sine at 0.902, the main
// noise at 1.321 and the brown rumble at 1.81. The rumble therefore sets how long the sound lasts
// before the reverb's tail.
const std::string_view kBang = R"({
  "name": "bang",
  "layers": [
    {"wave": "noise", "filter": "lowpass", "cutoff": [[0, 7000], [0.08, 2500], [0.9, 200]], "resonance": 0.8,
     "drive": 2, "envelope": {"attack": 0.001, "hold": 0.02, "decay": 1.3, "curve": 4.5}},
    {"wave": "sine", "frequency": [[0, 90], [0.5, 32]], "gain": 1.1, "drive": 1,
     "envelope": {"attack": 0.002, "decay": 0.9, "curve": 3.5}},
    {"wave": "brown", "filter": "lowpass", "cutoff": 300, "gain": 0.8,
     "envelope": {"attack": 0.01, "decay": 1.8, "curve": 3}},
    {"wave": "noise", "filter": "highpass", "cutoff": 2500, "gain": 0.6,
     "envelope": {"attack": 0, "decay": 0.03, "curve": 6}}
  ],
  "reverb": {"mix": 0.25, "room": 0.7, "damping": 0.6},
  "peak": 0.9
})";

// Am - F - C - G, voiced to move by step.
const std::string_view kMusicLoop = R"({
  "name": "music-loop",
  "music": {
    "bpm": 100, "bars": 8,
    "tracks": [
      {"gain": 0.5,
       "instrument": [
         {"wave": "saw", "detune": -7, "pan": -0.3, "filter": "lowpass", "cutoff": 1100, "resonance": 0.8,
          "gain": 0.5, "envelope": {"attack": 0.4, "decay": 0.5, "sustain": 0.7, "release": 0.9, "curve": 3}},
         {"wave": "saw", "detune": 7, "pan": 0.3, "filter": "lowpass", "cutoff": 1100, "resonance": 0.8,
          "gain": 0.5, "envelope": {"attack": 0.4, "decay": 0.5, "sustain": 0.7, "release": 0.9, "curve": 3}}
       ],
       "repeatEvery": 16,
       "notes": [[0, ["A3", "C4", "E4"], 4, 0.8], [4, ["A3", "C4", "F4"], 4, 0.8],
                 [8, ["G3", "C4", "E4"], 4, 0.8], [12, ["G3", "B3", "D4"], 4, 0.8]]},
      {"gain": 0.9,
       "instrument": [
         {"wave": "triangle", "filter": "lowpass", "cutoff": 700,
          "envelope": {"attack": 0.005, "decay": 0.35, "sustain": 0.35, "release": 0.12}},
         {"wave": "sine", "ratio": 0.5, "gain": 0.6,
          "envelope": {"attack": 0.005, "decay": 0.4, "sustain": 0.4, "release": 0.12}}
       ],
       "repeatEvery": 16,
       "notes": [[0, "A2", 1.5], [1.5, "A2", 0.5, 0.7], [2, "A2", 1], [3, "E3", 1, 0.8],
                 [4, "F2", 1.5], [5.5, "F2", 0.5, 0.7], [6, "F2", 1], [7, "C3", 1, 0.8],
                 [8, "C3", 1.5], [9.5, "C3", 0.5, 0.7], [10, "C3", 1], [11, "G2", 1, 0.8],
                 [12, "G2", 1.5], [13.5, "G2", 0.5, 0.7], [14, "G2", 1], [15, "D3", 1, 0.8]]},
      {"gain": 0.3, "pan": 0.25,
       "instrument": [
         {"wave": "square", "pulseWidth": 0.3, "filter": "lowpass", "cutoff": 2400,
          "envelope": {"attack": 0.002, "decay": 0.28, "curve": 5}}
       ],
       "repeatEvery": 16,
       "notes": [[0, "A4", 0.5], [0.5, "C5", 0.5], [1, "E5", 0.5], [1.5, "A5", 0.5, 0.7],
                 [2, "E5", 0.5], [2.5, "C5", 0.5], [3, "E5", 0.5], [3.5, "C5", 0.5, 0.7],
                 [4, "F4", 0.5], [4.5, "A4", 0.5], [5, "C5", 0.5], [5.5, "F5", 0.5, 0.7],
                 [6, "C5", 0.5], [6.5, "A4", 0.5], [7, "C5", 0.5], [7.5, "A4", 0.5, 0.7],
                 [8, "E4", 0.5], [8.5, "G4", 0.5], [9, "C5", 0.5], [9.5, "E5", 0.5, 0.7],
                 [10, "C5", 0.5], [10.5, "G4", 0.5], [11, "C5", 0.5], [11.5, "G4", 0.5, 0.7],
                 [12, "D4", 0.5], [12.5, "G4", 0.5], [13, "B4", 0.5], [13.5, "D5", 0.5, 0.7],
                 [14, "B4", 0.5], [14.5, "G4", 0.5], [15, "B4", 0.5], [15.5, "D5", 0.5, 0.7]]},
      {"pitched": false, "gain": 0.8,
       "instrument": [
         {"wave": "sine", "frequency": [[0, 150], [0.08, 50]], "drive": 0.5,
          "envelope": {"attack": 0.001, "decay": 0.3, "curve": 5}}
       ],
       "repeatEvery": 4,
       "notes": [[0, 36, 0.5], [2, 36, 0.5], [2.5, 36, 0.5, 0.5]]},
      {"pitched": false, "gain": 0.3,
       "instrument": [
         {"wave": "noise", "filter": "bandpass", "cutoff": 1800, "resonance": 0.9,
          "envelope": {"attack": 0.001, "decay": 0.14, "curve": 5}},
         {"wave": "triangle", "frequency": 190, "gain": 0.5, "envelope": {"attack": 0.001, "decay": 0.08}}
       ],
       "repeatEvery": 4,
       "notes": [[1, 38, 0.5], [3, 38, 0.5]]},
      {"pitched": false, "gain": 0.1,
       "instrument": [
         {"wave": "noise", "filter": "highpass", "cutoff": 7000, "envelope": {"attack": 0, "decay": 0.035}}
       ],
       "repeatEvery": 4,
       "notes": [[0, 42, 0.25], [0.5, 42, 0.25, 0.6], [1, 42, 0.25], [1.5, 42, 0.25, 0.6],
                 [2, 42, 0.25], [2.5, 42, 0.25, 0.6], [3, 42, 0.25], [3.5, 42, 0.25, 0.6]]}
    ]
  },
  "reverb": {"mix": 0.18, "room": 0.6},
  "peak": 0.8
})";

// The names repeat the "name" inside each JSON text, but nothing checks that they agree. A new
// preset needs its definition, an extern line in the header and an entry here.
const std::vector<Named>& All() {
  // Built once, on the first call, and kept for the rest of the program, so the returned reference
  // stays valid. The entries only view the string literals; no text is copied.
  static const std::vector<Named> all = {{"click", kClick},     {"thud", kThud}, {"whoosh", kWhoosh},
                                         {"squelch", kSquelch}, {"bang", kBang}, {"music-loop", kMusicLoop}};
  return all;
}

}  // namespace engine::synth::presets
