#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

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

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// SDL's software rasteriser copies a quad as a rectangle (scaled and filtered, as the
// accelerated renderers draw it) when it is an upright rectangle given from its top-left corner
// clockwise, with the texture laid straight across it and one colour throughout; any other quad
// it fills triangle by triangle, several times slower. It also scales a rectangle reaching past
// the frame whole before cutting it. So an upright quad is given from its top-left corner and cut
// to the frame `width` × `height` here; false when the quad is not upright, else `outside` tells
// that nothing of it is in the frame.
bool PrepareUprightQuad(SDL_Vertex q[4], float width, float height, ScreenSize textureSize, bool& outside) {
  outside = false;
  float x0 = q[0].position.x, x1 = x0, y0 = q[0].position.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, q[i].position.x);
    x1 = std::max(x1, q[i].position.x);
    y0 = std::min(y0, q[i].position.y);
    y1 = std::max(y1, q[i].position.y);
  }
  if (!(x1 > x0) || !(y1 > y0)) return false;
  // Each corner on a corner of the box, u following x alone and v following y alone.
  SDL_Vertex corner[4];  // top left, top right, bottom right, bottom left
  bool seen[4] = {};
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& c = q[i];
    bool left = c.position.x == x0, top = c.position.y == y0;
    if (!(left || c.position.x == x1) || !(top || c.position.y == y1)) return false;
    if (!SameColor(c.color, q[0].color)) return false;
    int k = top ? (left ? 0 : 1) : (left ? 3 : 2);
    if (seen[k]) return false;
    seen[k] = true;
    corner[k] = c;
  }
  if (corner[0].tex_coord.x != corner[3].tex_coord.x || corner[1].tex_coord.x != corner[2].tex_coord.x ||
      corner[0].tex_coord.y != corner[1].tex_coord.y || corner[3].tex_coord.y != corner[2].tex_coord.y) {
    return false;
  }
  if (x1 <= 0 || y1 <= 0 || x0 >= width || y0 >= height) {
    outside = true;
    return true;
  }
  if (x0 < 0 || y0 < 0 || x1 > width || y1 > height) {
    // Cut to the frame, then widened to whole texels, so the part of the texture drawn starts
    // and ends on texel edges and is scaled as the whole would be (SDL takes whole texels).
    auto cut = [](float a, float b, float ta, float tb, float lo, float hi, int texels, float& ca, float& cb,
                  float& cta, float& ctb) {
      auto at = [&](float x) { return ta + (tb - ta) * ((x - a) / (b - a)); };
      auto back = [&](float t) { return a + (b - a) * ((t - ta) / (tb - ta)); };
      ca = std::max(a, lo);
      cb = std::min(b, hi);
      cta = at(ca);
      ctb = at(cb);
      if (texels <= 0 || ta == tb) return;
      float n = static_cast<float>(texels);
      bool rising = tb > ta;
      if (ca > a) {
        float t = (rising ? std::floor(cta * n) : std::ceil(cta * n)) / n;
        if (rising ? t > ta : t < ta) {
          cta = t;
          ca = back(t);
        } else {
          cta = ta;
          ca = a;
        }
      }
      if (cb < b) {
        float t = (rising ? std::ceil(ctb * n) : std::floor(ctb * n)) / n;
        if (rising ? t < tb : t > tb) {
          ctb = t;
          cb = back(t);
        } else {
          ctb = tb;
          cb = b;
        }
      }
    };
    float cx0, cx1, cy0, cy1, cu0, cu1, cv0, cv1;
    cut(x0, x1, corner[0].tex_coord.x, corner[1].tex_coord.x, 0, width, textureSize.width, cx0, cx1, cu0, cu1);
    cut(y0, y1, corner[0].tex_coord.y, corner[3].tex_coord.y, 0, height, textureSize.height, cy0, cy1, cv0, cv1);
    corner[0].position = {cx0, cy0};
    corner[1].position = {cx1, cy0};
    corner[2].position = {cx1, cy1};
    corner[3].position = {cx0, cy1};
    corner[0].tex_coord = {cu0, cv0};
    corner[1].tex_coord = {cu1, cv0};
    corner[2].tex_coord = {cu1, cv1};
    corner[3].tex_coord = {cu0, cv1};
  }
  for (int i = 0; i < 4; ++i) q[i] = corner[i];
  return true;
}

// Whether the indices draw quads of four vertices each as two triangles, the way DrawQuad
// gives them (and a batch of them joins them).
bool IsQuadList(size_t vertexCount, std::span<const int> indices) {
  if (vertexCount % 4 != 0 || indices.size() != vertexCount / 4 * 6) return false;
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] != static_cast<int>(i / 6 * 4) + kQuad[i % 6]) return false;
  }
  return true;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* surface) : renderer_(r), surface_(surface) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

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

SdlRenderer::SdlRenderer(std::unique_ptr<SoftwareRasterizer> raster) : raster_(std::move(raster)) { software_ = true; }

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, Rasterizer rasterizer) {
  if (rasterizer == Rasterizer::Engine) {
    if (width <= 0 || height <= 0) {
      Log::Write(LogLevel::Error, "Cannot create an offscreen frame of " + std::to_string(width) + " x " +
                                      std::to_string(height));
      return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::make_unique<SoftwareRasterizer>(width, height)));
  }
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
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

ScreenSize SdlRenderer::outputSize() const {
  if (raster_) return raster_->size();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void SdlRenderer::Clear(Color color) {
  if (raster_) return raster_->Clear(color);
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
  if (raster_) {
    // The same flip to y down as for SDL below.
    static thread_local std::vector<Vertex> flipped;
    float height = static_cast<float>(raster_->size().height);
    flipped.assign(vertices.begin(), vertices.end());
    for (Vertex& v : flipped) v.position.y = height - v.position.y;
    raster_->DrawTriangles(texture, flipped, indices, blend);
    return;
  }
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
  const int* drawIndices = indices.data();
  int indexCount = static_cast<int>(indices.size() / 3 * 3);
  if (software_ && IsQuadList(sdlVerts.size(), indices)) {
    // Upright quads go from their top-left corner, cut to the frame; those wholly outside it are
    // left out.
    static thread_local std::vector<int> kept;
    kept.clear();
    ScreenSize textureSize = texture ? ScreenSize{texture->width(), texture->height()} : ScreenSize{};
    float w = static_cast<float>(outputSize().width);
    bool dropped = false;
    for (size_t q = 0; q < sdlVerts.size() / 4; ++q) {
      bool outside = false;
      PrepareUprightQuad(&sdlVerts[q * 4], w, h, textureSize, outside);
      if (outside) {
        dropped = true;
        continue;
      }
      int b = static_cast<int>(q * 4);
      kept.insert(kept.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    if (dropped) {
      if (kept.empty()) return;
      drawIndices = kept.data();
      indexCount = static_cast<int>(kept.size());
    }
  }
  if (tex) {
    SDL_SetTextureBlendMode(tex, ToSdl(blend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  }
  SDL_RenderGeometry(renderer_, tex, sdlVerts.data(), static_cast<int>(sdlVerts.size()), drawIndices, indexCount);
}

void SdlRenderer::BeginBlurLayer() {
  if (raster_) return raster_->BeginBlurLayer();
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
  if (raster_) return raster_->EndBlurLayer(radius);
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
  if (raster_) {
    raster_->ReadPixels(out);
    return true;
  }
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
  if (raster_) return raster_->EndFrame();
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
