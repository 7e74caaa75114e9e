// Two counters the canvases' layout pass reads to tell whether it may skip a canvas whose
// elements it finds as it left them: one goes up whenever an element, layout group or canvas
// comes, goes, turns on or off; the other whenever the pass itself moves or resizes something
// (then the pass runs again, as a fitted list may need a second pass to settle).
#pragma once

#include <cstdint>

namespace engine::ui::layout_changes {

inline uint64_t structureCount = 0;
inline uint64_t writeCount = 0;

inline void NoteStructure() { ++structureCount; }
inline void NoteWrite() { ++writeCount; }

}  // namespace engine::ui::layout_changes
