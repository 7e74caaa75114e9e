// A headless scene with the interface system and one canvas at the reference size, and
// helpers to put elements on it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

struct UITestScene {
  Scene scene;
  GameLoop loop{scene};
  UISystem* ui = scene.AddSystem(std::make_unique<UISystem>(scene));
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;

  explicit UITestScene(Vec2 screen = {1920, 1080}) {
    loop.SetRenderingEnabled(false);
    ui->SetScreenSize(screen);
    canvasObject = scene.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  // An element with a fixed size, centred on its anchor point (the parent's centre unless
  // `anchor` says otherwise).
  GameObject* Element(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                      Vec2 anchor = {0.5f, 0.5f}) {
    GameObject* o = scene.CreateObject(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    rt->ApplyLayout();
    return o;
  }
  Image* ImageAt(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    return Element(name, parent, position, size)->AddComponent<Image>();
  }
  Button* ButtonAt(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* o = Element(name, parent, position, size);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
  }

  // A full press and release at one point, as a mouse click.
  void Click(Vec2 p, int pointer = kMousePointerId) {
    ui->PointerDown(pointer, p);
    ui->PointerUp(pointer, p);
  }
};

}  // namespace uitest
