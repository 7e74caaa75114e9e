#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/BoxBlur.h"

namespace engine {

namespace {
SDL_BlendMode ToSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
  }
  return SDL_BLENDMODE_BLEND;
}
SDL_Color ToSdl(Color c) { return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)}; }
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) {
    Log::Write(LogLevel::Warning, std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    Log::Write(LogLevel::Error, std::string("Cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) Log::Write(LogLevel::Info, std::string("Renderer: ") + info.name);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Write(LogLevel::Error, std::string("Cannot create an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    Log::Write(LogLevel::Error, std::string("Cannot create the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s));
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  for (SDL_Texture* t : {layer_, layerSmall_, layerBlurred_}) {
    if (t) SDL_DestroyTexture(t);
  }
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

ScreenSize SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void SdlRenderer::Clear(Color color) {
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const Image>& image) {
  if (!image || image->empty()) return nullptr;
  CachedTexture& entry = textures_[image->id()];
  if (entry.texture && entry.version == image->version()) return entry.texture;
  int tw = 0, th = 0;
  if (entry.texture) SDL_QueryTexture(entry.texture, nullptr, nullptr, &tw, &th);
  if (!entry.texture || tw != image->width() || th != image->height()) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image->width(),
                                      image->height());
    if (!entry.texture) {
      Log::Write(LogLevel::Error, std::string("Cannot create a texture: ") + SDL_GetError());
      textures_.erase(image->id());
      return nullptr;
    }
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(entry.texture, nullptr, image->data(), image->width() * 4);
  entry.image = image;
  entry.version = image->version();
  return entry.texture;
}

void SdlRenderer::DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, BlendMode blend) {
  if (vertices.empty() || indices.size() < 3) return;
  SDL_Texture* tex = TextureFor(texture);
  if (texture && !tex) return;
  float h = static_cast<float>(outputSize().height);
  // Reused between calls: particle systems and meshes send thousands of vertices a frame.
  static thread_local std::vector<SDL_Vertex> sdlVerts;
  sdlVerts.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    sdlVerts[i] = {{v.position.x, h - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
  if (tex) {
    SDL_SetTextureBlendMode(tex, ToSdl(blend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  }
  SDL_RenderGeometry(renderer_, tex, sdlVerts.data(), static_cast<int>(sdlVerts.size()), indices.data(),
                     static_cast<int>(indices.size() / 3 * 3));
}

void SdlRenderer::BeginBlurLayer() {
  if (inLayer_) return;
  ScreenSize size = outputSize();
  if (!layer_ || !(layerSize_ == size)) {
    for (SDL_Texture** t : {&layer_, &layerSmall_, &layerBlurred_}) {
      if (*t) SDL_DestroyTexture(*t);
      *t = nullptr;
    }
    layerSize_ = size;
    int sw = std::max(1, size.width / 4), sh = std::max(1, size.height / 4);
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    layerSmall_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sw, sh);
    layerBlurred_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, sw, sh);
    if (!layer_ || !layerSmall_ || !layerBlurred_) {
      Log::Write(LogLevel::Warning, std::string("No blur layer, drawing sharp: ") + SDL_GetError());
      return;
    }
    SDL_SetTextureScaleMode(layer_, SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(layerBlurred_, SDL_ScaleModeLinear);
  }
  if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  inLayer_ = true;
}

void SdlRenderer::EndBlurLayer(float radius) {
  if (!inLayer_) return;
  inLayer_ = false;
  int sw = std::max(1, layerSize_.width / 4), sh = std::max(1, layerSize_.height / 4);
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  if (radius <= 0) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    return;
  }
  // Blurring a quarter-size copy on the CPU costs little and looks the same on every backend.
  SDL_SetRenderTarget(renderer_, layerSmall_);
  SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
  Image small(sw, sh);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, small.data(), sw * 4);
  BoxBlur(small, std::max(1, static_cast<int>(radius / 4)), 3);
  SDL_UpdateTexture(layerBlurred_, nullptr, small.data(), sw * 4);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureBlendMode(layerBlurred_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, layerBlurred_, nullptr, nullptr);
}

bool SdlRenderer::ReadPixels(Image& out) {
  ScreenSize size = outputSize();
  out.Resize(size.width, size.height);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.data(), size.width * 4) != 0) {
    Log::Write(LogLevel::Error, std::string("Cannot read the frame: ") + SDL_GetError());
    return false;
  }
  // The frame is opaque whatever the last blend left in the alpha channel.
  for (int i = 0; i < size.width * size.height; ++i) out.data()[i].a = 255;
  out.MarkChanged();
  return true;
}

void SdlRenderer::Present() {
  SDL_RenderPresent(renderer_);
  DropUnusedTextures();
}

void SdlRenderer::DropUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.image.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
