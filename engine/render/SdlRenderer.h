// The SDL2 renderer, on a window or offscreen in memory (no window and no display needed), whose
// frames tests read back pixel by pixel. Offscreen, frames are drawn by the engine's own
// rasteriser on this core, or on request by SDL's software renderer on a memory surface (the one
// a window without an accelerated renderer falls back to).
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/SoftwareRasterizer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderer : public IRenderer {
 public:
  // On a window; falls back to the software renderer when no accelerated one can be had.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync);
  enum class Rasterizer { Engine, Sdl };
  // Offscreen, `width` × `height` pixels.
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, Rasterizer rasterizer = Rasterizer::Engine);
  ~SdlRenderer() override;

  ScreenSize outputSize() const override;
  void Clear(Color color) override;
  void DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, BlendMode blend) override;
  void BeginBlurLayer() override;
  void EndBlurLayer(float radius) override;
  bool ReadPixels(Image& out) override;
  void Present() override;

  // Null when the engine's rasteriser draws.
  SDL_Renderer* sdl() const { return renderer_; }
  size_t cachedTextureCount() const { return raster_ ? raster_->cachedTextureCount() : textures_.size(); }
  // Large pictures kept scaled between frames by the engine's rasteriser.
  size_t scaledPictureCount() const { return raster_ ? raster_->scaledPictureCount() : 0; }
  size_t keptDrawCount() const { return raster_ ? raster_->keptDrawCount() : 0; }

 private:
  SdlRenderer(SDL_Renderer* r, SDL_Surface* surface);
  explicit SdlRenderer(std::unique_ptr<SoftwareRasterizer> raster);
  SDL_Texture* TextureFor(const std::shared_ptr<const Image>& image);
  void DropUnusedTextures();

  struct CachedTexture {
    std::weak_ptr<const Image> image;
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned when offscreen
  std::unique_ptr<SoftwareRasterizer> raster_;  // in place of SDL when set
  // SDL's own software rasteriser, which scales a picture reaching past the frame's edges whole
  // before cutting it; such quads are cut to the frame first.
  bool software_ = false;
  std::unordered_map<uint64_t, CachedTexture> textures_;
  SDL_Texture* layer_ = nullptr;      // full-size target of the blurred layer
  SDL_Texture* layerSmall_ = nullptr; // quarter-size copy that is blurred on the CPU
  SDL_Texture* layerBlurred_ = nullptr;
  ScreenSize layerSize_;
  bool inLayer_ = false;
};

}  // namespace engine
