#include "tests/game/soak/SoakRun.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/ContentRecords.h"
#include "game/core/Crypt.h"
#include "game/core/GameData.h"
#include "game/core/StorageManager.h"
#include "game/level/ConservMaker.h"
#include "game/level/ConservMakerTrigger.h"
#include "game/level/ExitTrigger.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "game/ui/FireButtonWidget.h"
#include "game/ui/HudPanel.h"
#include "game/ui/LevelSelectPanel.h"
#include "game/ui/LevelSelector.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/SpawnableButton.h"
#include "game/ui/TabGroup.h"
#include "game/ui/SelectableTabButton.h"
#include "tests/game/ui/RealGame.h"

namespace soak {
namespace {

// What the game logs as an error on purpose in a run like this one (no network, so no
// advertising); anything else at error level is a fault.
const char* const kExpectedErrors[] = {
    "Interstitial ad is not ready yet",  // asked for while advertising could not start
    "Consent form update failed",        // the consent check that asking starts again, offline
    "Failed to get review flow",         // the store's review service, offline
};

bool Shown(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

engine::GameObject* FindByName(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->name() == name) return root;
  for (engine::Transform* c : root->transform().children()) {
    if (engine::GameObject* found = FindByName(&c->gameObject(), name)) return found;
  }
  return nullptr;
}

bool Finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

size_t ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  }
  return 0;
}

}  // namespace

std::vector<std::string> SoakReport::Unreached() const {
  std::vector<std::string> out;
  for (const std::string& i : itemsOffered) {
    if (!itemsSpawned.count(i)) out.push_back("item " + i);
  }
  for (const std::string& l : levelsOffered) {
    if (!levelsVisited.count(l)) out.push_back("level " + l);
  }
  return out;
}

std::string SoakReport::Summary() const {
  std::ostringstream out;
  out << frames << " frames, " << events << " input events, " << levelsEntered << " levels entered ("
      << levelsVisited.size() << " of " << levelsOffered.size() << " levels), " << spawns << " spawns ("
      << itemsSpawned.size() << " of " << itemsOffered.size() << " items), " << unlocks << " unlocks, " << clears
      << " clears, " << boxFeeds << " carried into the magic box, peak " << peakObjects << " objects, peak "
      << peakRssKb / 1024 << " MB resident, " << faults.size() << " faults";
  std::vector<std::string> unreached = Unreached();
  if (!unreached.empty()) {
    out << "\n  never reached:";
    for (const std::string& u : unreached) out << " " << u << ";";
  }
  for (size_t i = 0; i < faults.size() && i < 20; ++i) out << "\n  " << faults[i];
  return out.str();
}

SoakRun::SoakRun(uint32_t seed, int width, int height)
    : log_(std::make_unique<engine::LogCapture>()), rng_(seed), screen_{float(width), float(height)} {
  game_ = std::make_unique<uitest::RealGame>(width, height, "soak_" + std::to_string(seed));
}

SoakRun::~SoakRun() = default;

bool SoakRun::started() const { return game_->started(); }

const SoakReport& SoakRun::Run(float gameSeconds) {
  startFrame_ = recordCheckedAt_ = game_->scene().time.frameCount;
  Frames(2);
  game_->Seconds(0.5f);
  endTime_ = game_->scene().time.time + gameSeconds;
  // Coins enough to unlock everything through the unlock dialog.
  game::StorageManager::Instance()->SetScore(1000000, true);

  int level = 0;
  while (game_->scene().time.time < endTime_) {
    GoToLevel(level++);
    if (!InLevel()) {
      Fault("could not reach a level");
      break;
    }
    ++report_.levelsEntered;
    if (report_.levelsEntered <= 4) SpawnEveryItem();
    baselineObjects_ = std::max(baselineObjects_, game_->scene().objectCount());
    float leaveAt = game_->scene().time.time + Uniform(20, 40);
    while (game_->scene().time.time < std::min(leaveAt, endTime_) && InLevel()) RandomAction();
    if (InLevel()) {
      game_->Click(game_->In<game::HudPanel>("BackButton"));
      ++report_.events;
      game_->Seconds(1.0f);
    }
  }
  Check();
  return report_;
}

// ---- Screens.

bool SoakRun::InLevel() {
  auto* hud = game_->ui().GetPanel<game::HudPanel>();
  return Shown(hud) && game_->scene().FindWithTag("World") != nullptr;
}

void SoakRun::GoToLevel(int index) {
  // Whatever is open (a dialog, the shop) is dismissed by its own buttons first.
  for (int tries = 0; tries < 6 && !Shown(game_->ui().GetPanel<game::LevelSelectPanel>()); ++tries) {
    if (Shown(game_->ui().GetPanel<game::MainMenuPanel>())) {
      ClickAt(CentreOf(game_->In<game::MainMenuPanel>("Buttons/StartButton")));
    } else if (InLevel()) {
      ClickAt(CentreOf(game_->In<game::HudPanel>("BackButton")));
    } else {
      ClickRandomButton();
    }
    game_->Seconds(1.0f);
  }
  engine::GameObject* list = game_->In<game::LevelSelectPanel>("List/Viewport/Content");
  if (!list) return;
  // Cards that are level cards (the list may also hold other cards).
  std::vector<engine::GameObject*> cards;
  for (engine::Transform* c : list->transform().children()) {
    if (c->gameObject().activeSelf() && c->gameObject().GetComponent<game::LevelSelector>()) {
      cards.push_back(&c->gameObject());
    }
  }
  if (cards.empty()) {
    for (engine::Transform* c : list->transform().children()) cards.push_back(&c->gameObject());
  }
  if (cards.empty()) return;
  for (engine::GameObject* c : cards) {
    if (auto* selector = c->GetComponent<game::LevelSelector>(); selector && selector->ld) {
      report_.levelsOffered.insert(selector->ld->levelName);
    }
  }
  engine::GameObject* card = cards[static_cast<size_t>(index) % cards.size()];
  // Drag the list until the card is on screen.
  engine::Vec2 viewport = CentreOf(game_->In<game::LevelSelectPanel>("List/Viewport"));
  for (int tries = 0; tries < 10; ++tries) {
    engine::Vec2 c = CentreOf(card);
    if (c.x > 0.1f * screen_.x && c.x < 0.9f * screen_.x) break;
    float dx = std::clamp(viewport.x - c.x, -0.4f * screen_.x, 0.4f * screen_.x);
    MoveMouse(viewport);
    Button(true);
    for (int i = 1; i <= 6; ++i) MoveMouse(viewport + engine::Vec2{dx * i / 6, 0});
    Button(false);
    game_->Seconds(0.5f);
  }
  ClickAt(CentreOf(card));
  game_->Seconds(2.5f);
  auto* selector = card->GetComponent<game::LevelSelector>();
  if (InLevel() && selector && selector->ld) report_.levelsVisited.insert(selector->ld->levelName);
}

// Every item of every group: unlocked when locked, chosen and placed somewhere in the world.
void SoakRun::SpawnEveryItem() {
  auto* tabs = game_->In<game::HudPanel>("SpawnMenu")->GetComponent<game::TabGroup>();
  if (!tabs) return;
  for (const auto& group : tabs->groups) {
    if (!group) continue;
    for (const auto& item : group->spawnables) {
      if (item) report_.itemsOffered.insert(item->itemName);
    }
  }
  for (size_t t = 0; t < tabs->tabs.size() && InLevel(); ++t) {
    game::SelectableTabButton* tab = tabs->tabs[t].Get();
    if (!tab) continue;
    ClickAt(CentreOf(&tab->gameObject()));
    game_->Seconds(0.3f);
    engine::GameObject* content = game_->In<game::HudPanel>("SpawnMenu/Drawer/Items/Viewport/Content");
    if (!content || !content->activeInHierarchy()) continue;
    std::vector<engine::GameObject*> items;
    for (engine::Transform* c : content->transform().children()) items.push_back(&c->gameObject());
    for (engine::GameObject* item : items) {
      if (!InLevel()) return;
      if (!ChooseItem(item)) continue;
      // A tap on a doll or a prop picks it instead of placing; another spot then.
      for (int tries = 0; tries < 4 && !TapWorld(); ++tries) Frames(2);
      game_->Seconds(Uniform(0.2f, 0.8f));
      Check();
      // The spawn menu closes its group when the world is tapped on some layouts; reopen it.
      if (!content->activeInHierarchy()) {
        ClickAt(CentreOf(&tab->gameObject()));
        game_->Seconds(0.3f);
      }
    }
    if (report_.spawns % 12 == 0) Clear();
  }
}

// Scrolls the item into view, unlocks it if it is locked, and makes it the chosen item.
bool SoakRun::ChooseItem(engine::GameObject* itemObject) {
  auto* item = itemObject->GetComponent<game::SpawnableButton>();
  if (!item) return false;
  engine::GameObject* viewport = game_->In<game::HudPanel>("SpawnMenu/Drawer/Items/Viewport");
  engine::ui::Quad view = engine::ui::ScreenQuad(*viewport->GetComponent<engine::ui::RectTransform>());
  float top = std::max(view.p[0].y, view.p[2].y), bottom = std::min(view.p[0].y, view.p[2].y);
  for (int tries = 0; tries < 20; ++tries) {
    engine::Vec2 c = CentreOf(itemObject);
    if (c.y < top - 10 && c.y > bottom + 10) break;
    MoveMouse(CentreOf(viewport));
    game_->session().input()->InjectScroll(0, c.y < bottom ? -1.0f : 1.0f);
    ++report_.events;
    Frames(1);
  }
  if (!item->isAvailable) {
    ClickAt(CentreOf(itemObject));
    game_->Seconds(0.6f);
    engine::GameObject* unlock = nullptr;
    for (auto* b : game_->scene().FindObjectsOfType<engine::ui::Button>()) {
      if (b->gameObject().name() == "UnlockButton") unlock = &b->gameObject();
    }
    if (!unlock) {
      Fault("no unlock dialog for a locked item");
      return false;
    }
    ClickAt(CentreOf(unlock));
    game_->Seconds(0.8f);
    if (!item->isAvailable) {
      Fault("the unlock dialog did not unlock " + itemObject->name());
      return false;
    }
    ++report_.unlocks;
  }
  ClickAt(CentreOf(itemObject));
  return true;
}

// ---- Random play.

// An item of a random group placed somewhere, so that every level keeps getting things to
// play with after the first round has unlocked them all.
void SoakRun::SpawnRandomItem() {
  auto* tabs = game_->In<game::HudPanel>("SpawnMenu")->GetComponent<game::TabGroup>();
  if (!tabs || tabs->tabs.empty()) return;
  game::SelectableTabButton* tab = tabs->tabs[static_cast<size_t>(Pick(static_cast<int>(tabs->tabs.size())))].Get();
  engine::GameObject* content = game_->In<game::HudPanel>("SpawnMenu/Drawer/Items/Viewport/Content");
  if (!tab || !content) return;
  // A click on the open group's tab may close it again.
  for (int tries = 0; tries < 2 && (tries == 0 || !content->activeInHierarchy()); ++tries) {
    ClickAt(CentreOf(&tab->gameObject()));
    Frames(10);
  }
  if (!content->activeInHierarchy() || content->transform().childCount() == 0) return;
  engine::Transform* child = content->transform().children()[static_cast<size_t>(Pick(content->transform().childCount()))];
  auto* item = child->gameObject().GetComponent<game::SpawnableButton>();
  // A click on the chosen item would un-choose it.
  if (!item || (!item->isSelected && !ChooseItem(&child->gameObject()))) return;
  for (int tries = 0; tries < 3 && !TapWorld(); ++tries) Frames(2);
}

void SoakRun::RandomAction() {
  int roll = Pick(100);
  if (roll < 15) {
    ClickRandomButton();
  } else if (roll < 25) {
    SpawnRandomItem();
  } else if (roll < 40) {
    TapWorld();
  } else if (roll < 52) {
    Drag(false);
  } else if (roll < 60) {
    Drag(true);
  } else if (roll < 72) {
    DragSomething();
  } else if (roll < 78) {
    Zoom();
  } else if (roll < 90) {
    HoldKey();
  } else if (roll < 97) {
    HoldAControl();
  } else {
    Clear();
  }
  Frames(1 + Pick(20));
  Check();
}

void SoakRun::ClickRandomButton() {
  std::vector<engine::GameObject*> buttons = ClickableButtons();
  if (buttons.empty()) return;
  engine::GameObject* b = buttons[static_cast<size_t>(Pick(static_cast<int>(buttons.size())))];
  // The clear button and the way out of the level have their own, rarer actions.
  if (b->name() == "BackButton" && InLevel()) return;
  ClickAt(CentreOf(b));
}

bool SoakRun::TapWorld() {
  game::SpawnManager* spawner = game::SpawnManager::Instance();
  int before = spawner ? spawner->itemsSpawned : 0;
  ClickAt(RandomWorldPoint());
  if (!spawner || spawner->itemsSpawned == before) return false;
  report_.spawns += spawner->itemsSpawned - before;
  if (spawner->currentItemToSpawnSo) report_.itemsSpawned.insert(spawner->currentItemToSpawnSo->itemName);
  return true;
}

void SoakRun::Drag(bool fling) {
  engine::Vec2 from = RandomWorldPoint(), to = RandomWorldPoint();
  int steps = fling ? 2 + Pick(3) : 10 + Pick(50);
  MoveMouse(from);
  Button(true);
  for (int i = 1; i <= steps; ++i) MoveMouse(from + (to - from) * (float(i) / steps));
  Button(false);
}

// Presses on something placed that moves (a doll's part, a prop, a weapon) and carries it
// somewhere: now and then to the level's exit, or into the magic box where there is one.
void SoakRun::DragSomething() {
  auto* camera = engine::Camera::main(game_->scene());
  if (!camera) return;
  auto onScreen = [&](engine::Vec2 p) { return p.x > 0 && p.y > 0 && p.x < screen_.x && p.y < screen_.y; };
  auto* box = game_->scene().FindObjectOfType<game::ConservMaker>();
  bool intoTheBox = box && box->trigger && Pick(2) == 0;
  // Just above the opening, so it drops in when let go.
  auto opening = [&] {
    return camera->WorldToScreen2D(engine::Vec2(box->trigger->transform().position()) + engine::Vec2{0, 0.5f});
  };
  // Before anything is picked: what it would pick may be gone once the view has moved.
  if (intoTheBox && !onScreen(opening())) ZoomOut();

  std::vector<engine::Transform*> held;
  if (engine::GameObject* container = game::SpawnManager::Instance()->GetSpawnContainer()) {
    for (auto* rb : game_->scene().FindObjectsOfType<engine::Rigidbody2D>()) {
      if (rb->bodyType() == engine::RigidbodyType2D::Dynamic && rb->transform().IsChildOf(container->transform()) &&
          onScreen(camera->WorldToScreen2D(engine::Vec2(rb->transform().position())))) {
        held.push_back(&rb->transform());
      }
    }
  }
  if (held.empty()) return Drag(false);
  engine::Transform* what = held[static_cast<size_t>(Pick(static_cast<int>(held.size())))];
  engine::Vec2 from = camera->WorldToScreen2D(engine::Vec2(what->position()));
  engine::Vec2 to = RandomWorldPoint();
  if (intoTheBox) {
    to = opening();
  } else if (Pick(4) == 0) {
    if (auto* exit = game_->scene().FindObjectOfType<game::ExitTrigger>()) {
      to = camera->WorldToScreen2D(engine::Vec2(exit->transform().position()));
    }
  }
  if (!onScreen(to)) return Drag(false);
  MoveMouse(from);
  Button(true);
  int steps = 20 + Pick(60);
  for (int i = 1; i <= steps; ++i) MoveMouse(from + (to - from) * (float(i) / steps));
  Frames(Pick(30));
  Button(false);
  if (intoTheBox) ++report_.boxFeeds;
}

void SoakRun::Zoom() {
  MoveMouse(RandomWorldPoint());
  int clicks = 1 + Pick(5);
  float dir = Pick(2) ? 1.0f : -1.0f;
  for (int i = 0; i < clicks; ++i) {
    game_->session().input()->InjectScroll(0, dir);
    ++report_.events;
    Frames(1);
  }
}

void SoakRun::ZoomOut() {
  MoveMouse(screen_ * 0.6f);
  // Scrolling up widens the view, a little each time, until the whole level shows.
  for (int i = 0; i < 20; ++i) {
    game_->session().input()->InjectScroll(0, 1.0f);
    ++report_.events;
    Frames(1);
  }
  Frames(30);
}

void SoakRun::HoldKey() {
  static const SDL_Scancode keys[] = {SDL_SCANCODE_A,     SDL_SCANCODE_D,    SDL_SCANCODE_W,    SDL_SCANCODE_S,
                                      SDL_SCANCODE_SPACE, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP};
  SDL_Scancode key = keys[Pick(static_cast<int>(std::size(keys)))];
  game_->session().input()->InjectKey(key, true);
  ++report_.events;
  Frames(1 + Pick(90));
  game_->session().input()->InjectKey(key, false);
  ++report_.events;
}

// A held on-screen control (fire, walk arrows, the joystick knob pushed some way).
void SoakRun::HoldAControl() {
  std::vector<engine::GameObject*> held;
  for (auto* f : game_->scene().FindObjectsOfType<game::FireButtonWidget>()) held.push_back(&f->gameObject());
  if (engine::GameObject* stick = FindByName(game_->In<game::HudPanel>("Selection"), "Joystick")) {
    if (stick->activeInHierarchy()) held.push_back(stick);
  }
  if (held.empty()) return ClickRandomButton();
  engine::GameObject* c = held[static_cast<size_t>(Pick(static_cast<int>(held.size())))];
  engine::Vec2 at = CentreOf(c);
  MoveMouse(at);
  Button(true);
  engine::Vec2 push{Uniform(-80, 80), Uniform(-80, 80)};
  int frames = 1 + Pick(120);
  for (int i = 0; i < frames; ++i) {
    if (i < 5) {
      MoveMouse(at + push * (float(i + 1) / 5));
    } else {
      Frames(1);
    }
  }
  Button(false);
}

void SoakRun::Clear() {
  engine::GameObject* reset = game_->In<game::HudPanel>("ResetButton");
  if (!reset || !reset->activeInHierarchy()) return;
  // Under a dialog the click lands on the dialog, and nothing is cleared.
  engine::ui::Graphic* graphic = game_->session().ui()->Raycast(CentreOf(reset));
  engine::GameObject* hit = graphic ? &graphic->gameObject() : nullptr;
  bool reachesReset = false;
  for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    reachesReset = reachesReset || &t->gameObject() == reset;
  }
  // What is placed now; the magic box may still bring out a result it owed from before.
  engine::GameObject* container = game::SpawnManager::Instance()->GetSpawnContainer();
  std::vector<engine::Handle<engine::GameObject>> placed;
  if (container) {
    for (engine::Transform* c : container->transform().children()) placed.emplace_back(&c->gameObject());
  }
  ClickAt(CentreOf(reset));
  if (!reachesReset) return;
  ++report_.clears;
  game_->Seconds(0.5f);
  int left = 0;
  std::string names;
  for (const auto& h : placed) {
    engine::GameObject* o = h.Get();
    if (o && container && o->transform().IsChildOf(container->transform())) {
      ++left;
      names += " " + o->name();
    }
  }
  if (left) Fault("the clear left " + std::to_string(left) + " spawned objects:" + names);
  // Effects of the level itself may still be finishing; a leak grows without bound.
  size_t now = game_->scene().objectCount();
  if (baselineObjects_ > 0 && now > baselineObjects_ * 2 + 200) {
    Fault("after a clear " + std::to_string(now) + " objects remain, against " + std::to_string(baselineObjects_));
  }
}

// ---- Input.

void SoakRun::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    game_->Frames(1);
  }
}

void SoakRun::MoveMouse(engine::Vec2 p) {
  game_->session().input()->InjectMouseMove(p);
  ++report_.events;
  Frames(1);
}

void SoakRun::Button(bool down) {
  game_->session().input()->InjectMouseButton(0, down);
  ++report_.events;
  Frames(1);
}

void SoakRun::ClickAt(engine::Vec2 p) {
  MoveMouse(p);
  Button(true);
  Button(false);
}

engine::Vec2 SoakRun::RandomWorldPoint() {
  // Right of the spawn menu, between the top bar and the bottom controls, mostly.
  return {Uniform(0.35f, 0.97f) * screen_.x, Uniform(0.2f, 0.85f) * screen_.y};
}

engine::Vec2 SoakRun::CentreOf(engine::GameObject* o) { return game_->CentreOf(o); }

std::vector<engine::GameObject*> SoakRun::ClickableButtons() {
  std::vector<engine::GameObject*> out;
  for (auto* b : game_->scene().FindObjectsOfType<engine::ui::Button>()) {
    if (!b->interactable) continue;
    // The privacy page would open a real browser.
    if (b->gameObject().name() == "PrivacyButton") continue;
    engine::Vec2 c = CentreOf(&b->gameObject());
    if (c.x < 0 || c.y < 0 || c.x > screen_.x || c.y > screen_.y) continue;
    out.push_back(&b->gameObject());
  }
  return out;
}

// ---- Checks.

void SoakRun::Fault(std::string what) {
  if (report_.faults.size() < 200) {
    report_.faults.push_back("t=" + std::to_string(game_->scene().time.time) + ": " + std::move(what));
  }
}

void SoakRun::Check() {
  engine::Scene& scene = game_->scene();
  report_.frames = scene.time.frameCount - startFrame_;
  report_.peakObjects = std::max(report_.peakObjects, scene.objectCount());
  report_.peakRssKb = std::max(report_.peakRssKb, ResidentKb());

  const auto& lines = log_->lines();
  for (; logChecked_ < lines.size(); ++logChecked_) {
    const auto& l = lines[logChecked_];
    if (l.level != engine::LogLevel::Error) continue;
    bool expected = false;
    for (const char* e : kExpectedErrors) expected = expected || l.text.find(e) != std::string::npos;
    if (!expected) Fault("error logged: " + l.text);
  }
  // Keep the capture small over a long run.
  if (lines.size() > 20000) {
    log_->Clear();
    logChecked_ = 0;
  }

  for (auto* rb : scene.FindObjectsOfType<engine::Rigidbody2D>()) {
    if (!Finite(rb->position()) || !Finite(rb->velocity()) || !std::isfinite(rb->rotation()) ||
        !std::isfinite(rb->angularVelocity())) {
      Fault("a body that is not finite: " + rb->gameObject().name());
      break;
    }
  }
  if (auto* camera = engine::Camera::main(scene)) {
    engine::Vec3 p = camera->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(camera->orthographicSize)) {
      Fault("the camera is not finite");
    }
  }
  if (scene.time.frameCount - recordCheckedAt_ >= 120) {
    recordCheckedAt_ = scene.time.frameCount;
    CheckSavedRecord();
  }
}

void SoakRun::CheckSavedRecord() {
  game::StorageManager* storage = game::StorageManager::Instance();
  if (!storage) return;
  // As it is on disk, not as it is in memory.
  engine::PreferenceStore onDisk(engine::PreferenceStore::Shared().path());
  std::string stored = onDisk.GetString(game::StorageManager::DATA_PREFS);
  if (stored.empty()) return;
  auto plain = game::Crypt::Decrypt(stored);
  if (!plain || !game::GameData::FromJson(*plain)) Fault("the saved record cannot be read back");
}

float SoakRun::Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
int SoakRun::Pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

}  // namespace soak
