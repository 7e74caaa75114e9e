// A panel that the desktop stand-ins of phone services draw in the game's own window, on a
// canvas of its own above everything the game shows: consent forms, advertisements, the
// review prompt, the share notice. Built from the interface toolkit, so a panel that takes
// presses keeps them from the world below, as the phone's own would.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui

class StandInPanel : public Component {
 public:
  static constexpr int kSortingOrder = 1000;

  // A new, empty panel in the current scene (nullptr without one), laid out for 1920 × 1080
  // like the game's screens.
  static StandInPanel* Open(const std::string& name);
  // Takes the panel off the screen; it is gone at the end of the frame.
  void Close();
  bool closing() const { return closing_; }

  // Building blocks. Positions are the pivot's offset from the anchor, in canvas units.
  GameObject* Backdrop(Color color);  // fills the screen and takes every press
  GameObject* Box(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color fill,
                  float cornerRadius = 0, Color outline = {0, 0, 0, 0});
  ui::Text* Label(GameObject* parent, const std::string& text, float fontSize, Color color, Vec2 anchor,
                  Vec2 position, Vec2 size, bool bold = false);
  ui::Button* AddButton(GameObject* parent, const std::string& name, const std::string& label, Color fill,
                        Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick);
  GameObject* root() const { return &gameObject(); }

  // Called every frame with the frame's game time while the panel is open.
  std::function<void(float dt)> onUpdate;

 protected:
  void Update() override;

 private:
  // An element pinned at `anchor` of its parent (the pivot at the same point).
  GameObject* Element(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
  bool closing_ = false;
};

}  // namespace engine
