/*
 * Renders strings to white images through SDL_ttf and keeps them in a cache shared by measuring
 * and drawing. Fonts are opened on demand per size and weight, and the library is started with the
 * first font request. Each use stamps a cached string with the current frame number, which
 * EndFrame advances and compares to drop strings that have gone unused. The state has no lock, so
 * calls must not overlap between threads.
 */
#include "engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Past this many the cache starts again, for scenes that render text but never end a frame.
constexpr size_t kMaxCached = 1024;
// Strings past their time are looked for this often, not every frame.
constexpr uint64_t kSweepEveryFrames = 32;

struct CachedText {
  std::shared_ptr<const Image> image;
  uint64_t lastUsed = 0;  // the frame
};

struct TextState {
  bool initTried = false;
  bool initOk = false;
  // Indexed by weight: false is regular, true is bold.
  bool reported[2] = {false, false};
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::map<std::tuple<std::string, int, bool>, CachedText> cache;
  uint64_t frame = 0;
  // Fonts must be closed before TTF_Quit, which ends the library they belong to.
  ~TextState() {
    cache.clear();
    for (auto& [k, f] : fonts) {
      if (f) TTF_CloseFont(f);
    }
    if (initOk) TTF_Quit();
  }
};
TextState& State() {
  static TextState s;
  return s;
}

TTF_Font* Font(int size, bool bold) {
  TextState& s = State();
  // Tried once only; after a failure every font request returns null without another log line.
  if (!s.initTried) {
    s.initTried = true;
    s.initOk = TTF_Init() == 0;
    if (!s.initOk) Log::Write(LogLevel::Error, std::string("Cannot start SDL_ttf: ") + TTF_GetError());
  }
  if (!s.initOk) return nullptr;
  auto key = std::make_pair(size, bold);
  auto it = s.fonts.find(key);
  if (it != s.fonts.end()) return it->second;
  const char* path = bold ? Text::kBoldFont : Text::kRegularFont;
  TTF_Font* f = TTF_OpenFont(path, size);
  // Each new size tries the file again, but a missing font is reported once per weight.
  if (!f && !s.reported[bold]) {
    s.reported[bold] = true;
    Log::Write(LogLevel::Error, std::string("Font not found: ") + path +
                                    " (the Debian package fonts-dejavu-core provides it): " + TTF_GetError());
  }
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // A null is stored too, so a size that failed is not opened again.
  s.fonts[key] = f;
  return f;
}
}  // namespace

bool Text::Available(bool bold) { return Font(16, bold) != nullptr; }

std::shared_ptr<const Image> Text::Render(const std::string& text, int pixelSize, bool bold) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  TextState& s = State();
  auto key = std::make_tuple(text, pixelSize, bold);
  auto it = s.cache.find(key);
  if (it != s.cache.end()) {
    it->second.lastUsed = s.frame;
    return it->second.image;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return nullptr;
  // White leaves the colour to the tint at drawing time, so one image serves every colour.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) {
    Log::Write(LogLevel::Error, std::string("Cannot render text: ") + TTF_GetError());
    return nullptr;
  }
  // On a little-endian machine this format lies in memory as R, G, B, A bytes, four to a pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  auto img = std::make_shared<Image>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because a surface's pitch may exceed its width times four. The target
    // offset counts pixels, the source offset bytes.
    std::memcpy(img->data() + static_cast<size_t>(y) * rgba->w, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  img->MarkChanged();
  // Images already handed out survive this, as their holders share ownership.
  if (s.cache.size() >= kMaxCached) s.cache.clear();
  s.cache[key] = {img, s.frame};
  return img;
}

Vec2 Text::Measure(const std::string& text, int pixelSize, bool bold) {
  // Measuring renders and caches the string, so drawing it next at the same size and weight costs
  // no second rendering.
  auto img = Render(text, pixelSize, bold);
  if (!img) return {0, 0};
  return {static_cast<float>(img->width()), static_cast<float>(img->height())};
}

void Text::Draw(IRenderer& out, const std::string& text, Vec2 pos, int pixelSize, Color color, TextAlign align,
                bool bold) {
  auto img = Render(text, pixelSize, bold);
  if (!img) return;
  float w = static_cast<float>(img->width()), h = static_cast<float>(img->height());
  float x = align == TextAlign::Left ? pos.x : align == TextAlign::Center ? pos.x - w * 0.5f : pos.x - w;
  // Whole pixels keep glyphs from being blurred by filtering: a centred string 101 wide at 200
  // starts at 149.5, rounded to 150.
  x = std::round(x);
  float y = std::round(pos.y);
  const Vec2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  out.DrawQuad(img, c, color);
}

void Text::EndFrame() {
  TextState& s = State();
  ++s.frame;
  if (s.frame % kSweepEveryFrames != 0) return;
  // A string last used on frame 10 survives the sweep at 160 (150 frames old) and goes at 192 (182
  // old, past the 180 kept).
  std::erase_if(s.cache, [&](const auto& entry) { return s.frame - entry.second.lastUsed > kFramesKept; });
}

size_t Text::cacheSize() { return State().cache.size(); }
void Text::ClearCache() { State().cache.clear(); }

}  // namespace engine
