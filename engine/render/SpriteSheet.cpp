#include "engine/render/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/content/Codecs.h"
#include "engine/content/RecordRegistry.h"

namespace engine {

bool SpriteSheet::Covers(std::string_view id) const {
  for (const std::string& entry : sprites) {
    if (entry.empty()) continue;
    if (entry.back() == '/' ? id.starts_with(entry) : id == entry) return true;
  }
  return false;
}

namespace {

struct Placed {
  size_t sprite;
  int sheet, x, y;  // the top left of the picture with its gutter
};

// The picture's rect of its own texture, gutter copied from its edge, at (x, y) of `sheet`.
void Copy(const Sprite& s, Image& sheet, int x, int y) {
  const Image& from = *s.texture;
  const int g = SpriteSheet::kGutter;
  for (int row = -g; row < s.rect.height + g; ++row) {
    int sy = s.rect.y + std::clamp(row, 0, s.rect.height - 1);
    Rgba8* out = sheet.data() + static_cast<size_t>(y + g + row) * sheet.width() + x;
    for (int col = -g; col < s.rect.width + g; ++col) {
      *out++ = from.At(s.rect.x + std::clamp(col, 0, s.rect.width - 1), sy);
    }
  }
}

}  // namespace

std::vector<std::shared_ptr<const Image>> SpriteSheet::Pack(std::span<const std::shared_ptr<Sprite>> sprites,
                                                            int maxSide) {
  const int g = kGutter;
  auto packable = [&](const std::shared_ptr<Sprite>& s) {
    if (!s || !s->texture || s->rect.width <= 0 || s->rect.height <= 0) return false;
    if (s->rect.x < 0 || s->rect.y < 0 || s->rect.x + s->rect.width > s->texture->width() ||
        s->rect.y + s->rect.height > s->texture->height()) {
      return false;
    }
    return s->rect.width + 2 * g <= maxSide && s->rect.height + 2 * g <= maxSide;
  };
  std::vector<size_t> order;
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (packable(sprites[i])) order.push_back(i);
  }
  // Tallest first, so each shelf wastes little above its shorter pictures.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const PixelRect &ra = sprites[a]->rect, &rb = sprites[b]->rect;
    return ra.height != rb.height ? ra.height > rb.height : ra.width > rb.width;
  });

  // Shelves about as wide as a square holding them all would be: a picture's rows then lie
  // close together in memory, as they did on a texture of its own.
  int64_t area = 0;
  int widest = 0;
  for (size_t i : order) {
    int w = sprites[i]->rect.width + 2 * g;
    area += static_cast<int64_t>(w) * (sprites[i]->rect.height + 2 * g);
    widest = std::max(widest, w);
  }
  const int shelfWidth =
      std::min(maxSide, std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.1))));

  std::vector<Placed> placed;
  std::vector<std::pair<int, int>> used;  // width and height of each sheet
  int x = 0, y = 0, shelf = 0;
  for (size_t i : order) {
    int w = sprites[i]->rect.width + 2 * g, h = sprites[i]->rect.height + 2 * g;
    if (used.empty() || x + w > shelfWidth) {
      y += shelf;
      x = shelf = 0;
    }
    if (used.empty() || y + h > maxSide) {
      used.push_back({0, 0});
      x = y = shelf = 0;
    }
    placed.push_back({i, static_cast<int>(used.size()) - 1, x, y});
    x += w;
    shelf = std::max(shelf, h);
    used.back().first = std::max(used.back().first, x);
    used.back().second = std::max(used.back().second, y + h);
  }

  std::vector<std::shared_ptr<Image>> sheets;
  for (auto [w, h] : used) sheets.push_back(std::make_shared<Image>(w, h));
  for (const Placed& p : placed) Copy(*sprites[p.sprite], *sheets[p.sheet], p.x, p.y);
  for (const Placed& p : placed) {
    Sprite& s = *sprites[p.sprite];
    s.texture = sheets[p.sheet];
    s.rect = {p.x + g, p.y + g, s.rect.width, s.rect.height};
  }
  std::vector<std::shared_ptr<const Image>> out;
  for (auto& sheet : sheets) {
    sheet->MarkChanged();
    out.push_back(std::move(sheet));
  }
  return out;
}

void SpriteSheet::DeclareFields(Fields<SpriteSheet>& f) {
  f.Add("sprites", &SpriteSheet::sprites).Add("maxSide", &SpriteSheet::maxSide);
}

}  // namespace engine

REGISTER_RECORD(engine::SpriteSheet, "SpriteSheet")
