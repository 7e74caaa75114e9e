// The game's colours, chosen once so every drawn object belongs to the same picture.
// Shapes take a fill from here and derive their outline and shading from it.
#pragma once

#include "engine/core/Math.h"

namespace engine::palette {

constexpr Color Hex(uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

// Backdrop and scenery.
inline constexpr Color kSkyTop = Hex(0x2b3a55);
inline constexpr Color kSkyBottom = Hex(0x55708f);
inline constexpr Color kBackdrop = Hex(0x3a4d68);
inline constexpr Color kGround = Hex(0x5b4a3f);
inline constexpr Color kGroundTop = Hex(0x7d9b4e);
inline constexpr Color kStone = Hex(0x8a8f98);
inline constexpr Color kWood = Hex(0xb07a48);
inline constexpr Color kMetal = Hex(0xa9b4c2);
inline constexpr Color kDarkMetal = Hex(0x4f5865);

// Characters and items.
inline constexpr Color kSkin = Hex(0xf0c39a);
inline constexpr Color kCloth = Hex(0x3f7cc4);
inline constexpr Color kClothDark = Hex(0x2c4f86);
inline constexpr Color kBlood = Hex(0xa3161c);
inline constexpr Color kBloodDark = Hex(0x6b0d12);
inline constexpr Color kFlesh = Hex(0xc8505a);
inline constexpr Color kBone = Hex(0xeee4cf);

// Accents.
inline constexpr Color kRed = Hex(0xe0524a);
inline constexpr Color kOrange = Hex(0xf0913a);
inline constexpr Color kYellow = Hex(0xf5cd47);
inline constexpr Color kGreen = Hex(0x5fbf6a);
inline constexpr Color kTeal = Hex(0x3fb8af);
inline constexpr Color kBlue = Hex(0x4a8fe0);
inline constexpr Color kPurple = Hex(0x9462c9);
inline constexpr Color kFire = Hex(0xffb347);
inline constexpr Color kLaser = Hex(0xff3b3b);

// Interface.
inline constexpr Color kPanel = Hex(0x1f2633, 0.92f);
inline constexpr Color kPanelLight = Hex(0x2d3748);
inline constexpr Color kButton = Hex(0x4a8fe0);
inline constexpr Color kButtonPressed = Hex(0x356bb0);
inline constexpr Color kText = Hex(0xf4f1ea);
inline constexpr Color kTextDim = Hex(0xa7b0bf);
inline constexpr Color kCoin = Hex(0xf5c542);
inline constexpr Color kOutline = Hex(0x151a22);
inline constexpr Color kWhite = Hex(0xffffff);
inline constexpr Color kBlack = Hex(0x000000);

// The outline a fill gets when content names none: the fill, darkened toward the outline ink.
constexpr Color OutlineFor(Color fill) {
  Color c = Color::Lerp(fill, kOutline, 0.65f);
  return {c.r, c.g, c.b, fill.a};
}

}  // namespace engine::palette
