/*
 * Draws a scene in one pass and steers its main camera. LateUpdate moves the camera to the live
 * virtual camera, so it must run before Render for the frame to show the new position. DrawFrame
 * collects the active components, sorts the renderers by layer and order, and sends them, the
 * lights and the overlays through the batcher; Render then presents. Both paths refill the same
 * lists through Collect, which empties them all first, so their contents hold only until the next
 * call.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/Palette.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

// Tests a class with dynamic_cast once and remembers the answer. A small table indexed by the
// type's address is tried first, then the map. Two types sharing a slot replace one another there,
// which costs a map lookup but gives no wrong answer, as the stored type is compared.
uint8_t RenderSystem::KindsOf(const std::type_info& t, Component& c) {
  const std::type_info* type = &t;
  KnownKinds& known = knownKinds_[(reinterpret_cast<uintptr_t>(type) >> 4) % kKnownKinds];
  if (known.type == type) return known.kinds;
  auto it = kinds_.find(type);
  if (it != kinds_.end()) {
    known = {type, it->second};
    return it->second;
  }
  uint8_t k = (dynamic_cast<Renderer*>(&c) ? kRenderer : 0) | (dynamic_cast<Light2D*>(&c) ? kLight : 0) |
              (dynamic_cast<PostProcessVolume*>(&c) ? kVolume : 0) | (dynamic_cast<Camera*>(&c) ? kCamera : 0) |
              (dynamic_cast<VirtualCamera*>(&c) ? kVirtualCamera : 0);
  kinds_.emplace(type, k);
  known = {type, k};
  return k;
}

void RenderSystem::Collect(const Scene& scene, uint8_t kinds) {
  items_.clear();
  lights_.clear();
  volumes_.clear();
  cameras_.clear();
  virtualCameras_.clear();
  // A component of a kind is of that class, so it is cast without asking again.
  auto wanted = [&](const std::type_info& type, Component& c) { return (KindsOf(type, c) & kinds) != 0; };
  scene.ForEachActiveComponentOf(wanted, [&](Component* c) {
    // Masked again so that a component of several kinds fills just the lists asked for.
    uint8_t k = KindsOf(typeid(*c), *c) & kinds;
    if (k & kRenderer) {
      auto* r = static_cast<Renderer*>(c);
      if (r->enabled()) items_.push_back({SortKey(r->sortingLayerIndex(), r->sortingOrder), r});
    }
    if (k & kLight) lights_.push_back(static_cast<Light2D*>(c));
    if (k & kVolume) volumes_.push_back(static_cast<PostProcessVolume*>(c));
    if (k & kCamera) cameras_.push_back(static_cast<Camera*>(c));
    if (k & kVirtualCamera) virtualCameras_.push_back(static_cast<VirtualCamera*>(c));
  });
}

// The layer fills the high half, so order matters within a layer. With the flip, order -1 becomes
// 0x7fffffff and 0 becomes 0x80000000, so -1 sorts first.
uint64_t RenderSystem::SortKey(int layer, int order) {
  // The sign bits flipped, so each sorts as an unsigned number.
  return uint64_t{static_cast<uint32_t>(layer) ^ 0x80000000u} << 32 | (static_cast<uint32_t>(order) ^ 0x80000000u);
}

void RenderSystem::SortItems() {
  // Least significant byte first, each pass stable; a byte that all keys share is passed over,
  // which is most of them (layers are few, orders small).
  constexpr int kBytes = 8;
  // One walk counts all eight bytes; the passes reorder items but do not change their keys, so the
  // counts stay right.
  size_t counts[kBytes][256] = {};
  for (const DrawItem& it : items_) {
    for (int b = 0; b < kBytes; ++b) ++counts[b][(it.key >> (8 * b)) & 0xff];
  }
  sorted_.resize(items_.size());
  for (int b = 0; b < kBytes; ++b) {
    size_t* count = counts[b];
    if (items_.empty() || count[(items_[0].key >> (8 * b)) & 0xff] == items_.size()) continue;
    size_t at = 0;
    // Turns counts into starting places: 2, 0, 3 become 0, 2, 2.
    for (int d = 0; d < 256; ++d) at += std::exchange(count[d], at);
    for (const DrawItem& it : items_) sorted_[count[(it.key >> (8 * b)) & 0xff]++] = it;
    // Swapped after each pass, so the result is in items_ however many passes were skipped.
    items_.swap(sorted_);
  }
}

void RenderSystem::LateUpdate(Scene& scene, float) {
  Collect(scene, kCamera | kVirtualCamera);
  VirtualCamera* v = VirtualCamera::LiveOf(virtualCameras_);
  Camera* cam = Camera::MainOf(cameras_);
  if (!v || !cam) return;
  if (GameObject* target = v->follow.Get()) {
    Vec3 t = target->transform().position();
    Vec3 p = v->transform().position();
    v->transform().SetPosition({t.x, t.y, p.z});
  }
  Vec3 pos = v->transform().position();
  // Added to the copy, not to the virtual camera's transform, so the shake does not build up.
  if (CameraNoise* n = v->noise()) pos += n->Offset(scene.time.time, v->orthographicSize);
  cam->transform().SetPosition(pos);
  cam->orthographicSize = v->orthographicSize;
}

// Higher orders are drawn later, on top; equal ones keep the order they were added in. The id
// returned is what RemoveOverlay takes.
int RenderSystem::AddOverlay(int order, Overlay overlay) {
  int id = nextOverlayId_++;
  overlays_.push_back({id, order, std::move(overlay)});
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::CaptureNextFrame(std::string path, std::function<void(bool)> done) {
  captures_.push_back({std::move(path), std::move(done)});
}

void RenderSystem::Render(Scene& scene) {
  if (!renderer_) return;
  DrawFrame(scene);
  renderer_->Present();
}

void RenderSystem::DrawFrame(Scene& scene) {
  if (!renderer_) return;
  batcher_.SetDevice(renderer_);
  batcher_.ResetCounts();
  IRenderer& out = batcher_;
  stats_ = {};
  // One walk over the scene finds the camera, what is drawn, the lights and the volumes.
  Collect(scene, kRenderer | kLight | kVolume | kCamera);
  Camera* cam = Camera::MainOf(cameras_);
  out.Clear(cam ? cam->backgroundColor : palette::kBackdrop);

  using Item = DrawItem;
  std::vector<Item>& items = items_;
  const DepthOfField* dof = nullptr;
  for (PostProcessVolume* v : volumes_) {
    if (!v->enabled()) continue;
    if (DepthOfField* d = v->TryGetDepthOfField(); d && d->active) dof = d;
  }
  if (dof) {
    out.BeginBlurLayer();
    stats_.blurred = true;
  }

  // Without a camera the world is left out, but the clear, the overlays and the captures still
  // happen.
  if (cam) {
    SortItems();
    RenderContext ctx{out, *cam, scene.time.time};
    ctx.FixCamera();
    // Renderers are drawn in an order of their own, all over memory: each one's fields and
    // transform are fetched a few draws ahead, so drawing waits less for them.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < items.size(); ++i) {
      if (i + kAhead < items.size()) {
        const Renderer* next = items[i + kAhead].r;
        const char* fields = reinterpret_cast<const char*>(next);
        const char* pose = reinterpret_cast<const char*>(&next->gameObject().transform());
        // Prefetches are hints: they affect speed, not what is drawn.
        for (int line = 0; line < 4; ++line) __builtin_prefetch(fields + 64 * line);
        for (int line = 0; line < 3; ++line) __builtin_prefetch(pose + 64 * line);
      }
      items[i].r->Draw(ctx);
    }
    // Counts the enabled renderers collected, including those whose Draw put out nothing.
    stats_.renderers = static_cast<int>(items.size());
    for (Light2D* l : lights_) {
      if (!l->enabled()) continue;
      l->Draw(ctx);
      ++stats_.lights;
    }
  }

  // Closed before the overlays are drawn, so they stay sharp.
  if (dof) out.EndBlurLayer(dof->blurRadius);
  for (auto& o : overlays_) o.draw(out);
  if (developerOverlay) DrawDeveloperOverlay(out);
  // Must come before the counts are read and the pixels are captured, since the batcher may still
  // hold quads.
  batcher_.Flush();
  stats_.draws = batcher_.drawsReceived();
  stats_.drawCalls = batcher_.callsMade();
  // Kept apart because stats_ is reset at the start of the next frame, before the developer
  // overlay reads this.
  shownDrawCalls_ = stats_.drawCalls;
  Text::EndFrame();

  if (!captures_.empty()) {
    // Taken out first, so a callback that asks for another capture queues it for the next frame
    // without disturbing this loop.
    std::vector<Capture> pending = std::move(captures_);
    captures_.clear();
    Image frame;
    // Read once for all pending captures; if it fails, each callback is given false.
    bool read = out.ReadPixels(frame);
    for (auto& c : pending) {
      bool ok = read && frame.SavePng(c.path);
      if (c.done) c.done(ok);
    }
  }
}

void RenderSystem::DrawDeveloperOverlay(IRenderer& out) {
  // Smoothed so the digits can be read.
  smoothedFrameTime_ = smoothedFrameTime_ <= 0 ? frameTime_ : smoothedFrameTime_ * 0.9f + frameTime_ * 0.1f;
  char line[64];
  // A frame of 16.7 ms shows as 60 fps; zero time shows 0 rather than dividing by it.
  float ms = smoothedFrameTime_ * 1000;
  // Calls as of the frame before: this one's are known once it is drawn.
  std::snprintf(line, sizeof line, "%.1f ms  %d fps  %d sprites  %d calls", ms,
                ms > 0 ? static_cast<int>(1000 / ms + 0.5f) : 0, stats_.renderers, shownDrawCalls_);
  ScreenSize s = out.outputSize();
  // The panel is sized from the measured text, leaving 6 pixels at each side and 4 above and
  // below.
  Vec2 size = Text::Measure(line, 16);
  out.FillRect({8, s.height - 14 - size.y}, {20 + size.x, static_cast<float>(s.height - 6)}, palette::kPanel);
  Text::Draw(out, line, {14, s.height - 10 - size.y}, 16, palette::kText);
}

}  // namespace engine
