// The selection controls: which controls each kind of object gets and what they reach.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/GameLoop.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIPainter.h"
#include "game/core/ContentRecords.h"
#include "game/input/CameraManager.h"
#include "game/input/InputManager.h"
#include "game/ui/FireButtonWidget.h"
#include "game/ui/HorizontalJoystickWidget.h"
#include "game/ui/JoystickWidget.h"
#include "game/ui/SelectionInfo.h"

using namespace game;

namespace {

// Stand-ins for the placed objects, each offering some of the capabilities.
class Placed : public engine::Component, public ISpawnable {
 public:
  // Null makes the object one that cannot be selected.
  SpawnableItemSO* item = nullptr;
  engine::Handle<SelectionInfo> selection;
  // The selection is told first, while this object still exists; Destroy takes effect with the
  // next frame.
  void Delete() override {
    if (auto* s = selection.Get()) s->ClearSelfOnDestruction(this);
    engine::Destroy(&gameObject());
  }
  engine::GameObject* GetGameObject() override { return &gameObject(); }
  SpawnableItemSO* GetItemSo() override { return item; }
  // No parent: each placed object stands for itself in a selection.
  ISpawnable* GetParentSpawnable() override { return nullptr; }
  void SetItemSo(SpawnableItemSO* so) override { item = so; }
};
class Flipper : public engine::Component, public IFlippable {
 public:
  int flips = 0;
  void Flip() override { ++flips; }
};
// Both a trigger and something that can be turned, which is why selecting it shows the fire button
// and the joystick together.
class Gun : public engine::Component, public IWeaponTrigger, public IRotatible {
 public:
  // Decides which path a held button takes: a call to StartShootContinous in every frame when
  // true, one ShootSingle for the whole press when false.
  bool automatic = false;
  int singles = 0, held = 0, stops = 0;
  // Every aim is kept in order, so a test can see that releasing the joystick adds none.
  std::vector<engine::Vec2> aims;
  bool IsAutomatic() const override { return automatic; }
  void ShootSingle() override { ++singles; }
  void StartShootContinous() override { ++held; }
  void StopShootContinous() override { ++stops; }
  void RotateTo(engine::Vec2 d) override { aims.push_back(d); }
};
class Mover : public engine::Component, public IMovable, public IDrivable {
 public:
  std::vector<engine::Vec2> moves;
  void Move(engine::Vec2 d) override { moves.push_back(d); }
  engine::Transform* GetTransform() override { return &transform(); }
  bool PauseFollow() override { return false; }
};
// A movable that is only movable, and a drivable that is only drivable.
class Saw : public engine::Component, public IMovable {
 public:
  std::vector<engine::Vec2> moves;
  void Move(engine::Vec2 d) override { moves.push_back(d); }
  engine::Transform* GetTransform() override { return &transform(); }
  bool PauseFollow() override { return false; }
};
// Drivable without being movable, so it shows that driving alone is enough for the joystick and
// the camera.
class Scooter : public engine::Component, public IDrivable, public IFlippable {
 public:
  // Zero vectors are recorded as well, since {0, 0} is how a target is told to stop.
  std::vector<engine::Vec2> moves;
  int flips = 0;
  void Move(engine::Vec2 d) override { moves.push_back(d); }
  engine::Transform* GetTransform() override { return &transform(); }
  bool PauseFollow() override { return false; }
  void Flip() override { ++flips; }
};
class Doll : public engine::Component, public IControllable {
 public:
  std::vector<engine::Vec2> walks;
  int jumps = 0, fists = 0;
  // Looked at when the doll is selected: a dead one gets no walk, jump or punch control. Changing
  // it later does not unbind anything by itself; UnbindControls does that.
  bool dead = false;
  void Walk(engine::Vec2 d) override { walks.push_back(d); }
  void Jump() override { ++jumps; }
  void Fist() override { ++fists; }
  engine::Transform* GetTransform() override { return &transform(); }
  bool IsDead() const override { return dead; }
};

class Selection : public ::testing::Test {
 public:
  void SetUp() override {
    input = scene.AddSystem(std::make_unique<engine::InputSystem>());
    ui = scene.AddSystem(std::make_unique<engine::ui::UISystem>(scene));
    loop.SetRenderingEnabled(false);
    // Everything up to EndBatch is made as one batch, and all of the SelectionInfo's references
    // are assigned inside it. The managers' root is listed before the canvas.
    scene.BeginBatch();
    auto* managers = scene.CreateObject("Managers");
    scene.CreateObject("CameraManager", &managers->transform())->AddComponent<CameraManager>();
    scene.CreateObject("InputManager", &managers->transform())->AddComponent<InputManager>();
    auto* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    auto* root = scene.CreateObject("Selection", &canvas->transform());
    root->AddComponent<engine::ui::RectTransform>()->Stretch();
    info = root->AddComponent<SelectionInfo>();
    info->descriptionText = Element("Description", root, {0, -400})->AddComponent<engine::ui::Text>();
    // The controls are 120 units wide and at least 150 apart along a row, so a pointer at the
    // centre of one can hit no other.
    info->deleteButton = ButtonAt("DeleteButton", root, {-300, -300});
    info->flipButton = ButtonAt("FlipButton", root, {-150, -300});
    info->fireButton = HoldAt("FireButton", root, {600, -300});
    info->jumpButton = HoldAt("JumpButton", root, {450, -300});
    info->fistButton = HoldAt("FistButton", root, {300, -300});
    info->joystick = Element("Joystick", root, {-700, -300})->AddComponent<JoystickWidget>();
    auto* walkObject = Element("Walk", root, {-700, 0});
    auto* walk = walkObject->AddComponent<HorizontalJoystickWidget>();
    walk->leftButton = HoldAt("Left", walkObject, {-100, 0});
    walk->rightButton = HoldAt("Right", walkObject, {100, 0});
    info->horJoystick = walk;
    // Plays the part of the screen's own listener on the delete button, under a different owner.
    // The selection adds and removes its listener beside it and must leave this one alone.
    panelWiring = info->deleteButton->onClick.AddListener([this] { ++panelClicks; }, &panelClicks);
    scene.EndBatch({managers, canvas});
    item.itemName = "Thing";
  }

  // Makes a child of 120 by 120 units at the given offset. Its RectTransform is what Centre reads
  // later to aim the pointer.
  engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::Vec2 pos) {
    auto* o = scene.CreateObject(name, &parent->transform());
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = {120, 120};
    return o;
  }
  engine::ui::Button* ButtonAt(const char* name, engine::GameObject* parent, engine::Vec2 pos) {
    auto* o = Element(name, parent, pos);
    o->AddComponent<engine::ui::Image>();
    return o->AddComponent<engine::ui::Button>();
  }
  FireButtonWidget* HoldAt(const char* name, engine::GameObject* parent, engine::Vec2 pos) {
    auto* o = Element(name, parent, pos);
    o->AddComponent<engine::ui::Image>();
    return o->AddComponent<FireButtonWidget>();
  }

  // A placed object with the item definition and the given capability components.
  template <class... Caps>
  Placed* Place(const char* name = "Thing") {
    // The fold adds one component per type given and does nothing for an empty list, so Place<>()
    // gives a plain object. All placed objects share the fixture's item; renaming it renames them
    // all, and a test that needs an object without one clears the pointer afterwards.
    auto* o = scene.CreateObject(name);
    auto* p = o->AddComponent<Placed>();
    p->item = &item;
    p->selection = info;
    (o->AddComponent<Caps>(), ...);
    return p;
  }

  // Reads each control's own active flag and returns names as a set, so a comparison also catches
  // a control that should be hidden, whatever the order.
  std::set<std::string> ShownControls() const {
    std::set<std::string> out;
    // The element type is spelled out because the controls are of different classes and share only
    // the Component base.
    for (engine::Component* c : std::initializer_list<engine::Component*>{
             info->deleteButton.Get(), info->flipButton.Get(), info->fireButton.Get(), info->joystick.Get(),
             info->horJoystick.Get(), info->jumpButton.Get(), info->fistButton.Get()}) {
      if (c->gameObject().activeSelf()) out.insert(c->gameObject().name());
    }
    return out;
  }
  engine::Vec2 Centre(engine::Component* c) {
    // Corners 0 and 2 lie opposite each other, so their mean is the middle: (0, 0) and (120, 120)
    // give (60, 60).
    engine::ui::Quad q = engine::ui::ScreenQuad(*c->GetComponent<engine::ui::RectTransform>());
    return (q.p[0] + q.p[2]) * 0.5f;
  }
  void Hold(engine::Component* c) { ui->PointerDown(0, Centre(c)); }
  // Releases far from the controls on purpose: the release has to reach the widget that was
  // pressed, not the one under the pointer.
  void LetGo() { ui->PointerUp(0, {5, 5}); }
  void Frames(int n) { loop.RunFrames(n); }
  // An injected key is acted on in a frame, so one is run for each change. Without it, a press and
  // its release could fall into the same frame.
  void Key(SDL_Scancode k, bool down) {
    input->InjectKey(k, down);
    Frames(1);
  }

  engine::Scene scene;
  // Holds a reference to the scene, so it has to be declared after it.
  engine::GameLoop loop{scene};
  // The scene owns both systems; these pointers are only for reaching them from the tests.
  engine::InputSystem* input = nullptr;
  engine::ui::UISystem* ui = nullptr;
  SelectionInfo* info = nullptr;
  SpawnableItemSO item;
  engine::Subscription panelWiring = 0;
  int panelClicks = 0;
};

}  // namespace

TEST_F(Selection, EachKindOfObjectShowsExactlyItsControlsAndTheCameraFollowsWhatMoves) {
  struct Case {
    const char* what;
    std::function<Placed*(Selection&)> place;
    std::set<std::string> controls;
    bool followed;
  };
  // The camera follows what moves: a weapon gets the joystick only to aim and is not followed. A
  // dead doll is left with the same controls as a plain object.
  const Case cases[] = {
      {"plain", [](Selection& s) { return s.Place<>(); }, {"DeleteButton"}, false},
      {"flippable", [](Selection& s) { return s.Place<Flipper>(); }, {"DeleteButton", "FlipButton"}, false},
      {"weapon", [](Selection& s) { return s.Place<Gun>(); }, {"DeleteButton", "FireButton", "Joystick"}, false},
      {"movable", [](Selection& s) { return s.Place<Saw>(); }, {"DeleteButton", "Joystick"}, true},
      {"vehicle", [](Selection& s) { return s.Place<Scooter>(); }, {"DeleteButton", "FlipButton", "Joystick"}, true},
      {"live doll", [](Selection& s) { return s.Place<Doll>(); },
       {"DeleteButton", "Walk", "JumpButton", "FistButton"}, true},
      {"dead doll",
       [](Selection& s) {
         Placed* p = s.Place<Doll>();
         p->GetComponent<Doll>()->dead = true;
         return p;
       },
       {"DeleteButton"}, false},
  };
  Frames(1);
  EXPECT_TRUE(ShownControls().empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Placed* p = c.place(*this);
    info->SetCurrentSpawnableItem(p);
    EXPECT_EQ(ShownControls(), c.controls);
    CameraManager* camera = CameraManager::Instance();
    // Each kind of target has its own field in the camera, so "followed" means that one of the
    // three is set, and clearing must empty all of them.
    bool followed = camera->followMovableTarget || camera->followDrivableTarget || camera->followControlableTarget;
    EXPECT_EQ(followed, c.followed);
    info->ClearCurrentSpawnableItem();
    EXPECT_TRUE(ShownControls().empty());
    EXPECT_FALSE(camera->followMovableTarget || camera->followDrivableTarget || camera->followControlableTarget);
  }
}

TEST_F(Selection, WithoutAnItemDefinitionNothingIsSelectedAndReselectingBindsNothingTwice) {
  Frames(1);
  Placed* first = Place<Flipper>();
  info->SetCurrentSpawnableItem(first);
  Placed* stranger = Place<>();
  // Without a definition the call is refused as a whole: the earlier selection stays instead of
  // being cleared.
  stranger->item = nullptr;
  info->SetCurrentSpawnableItem(stranger);
  EXPECT_EQ(info->currentSelectedSpawnable.Get(), first);

  Placed* doll = Place<Doll>();
  info->SetCurrentSpawnableItem(doll);
  // Selecting the same object again must first let go of the old bindings or skip the new ones.
  // Twice bound, one jump event would make the doll jump twice.
  info->SetCurrentSpawnableItem(doll);
  EXPECT_EQ(info->deleteButton->onClick.runtimeListenerCount(), 2u);  // the screen's wiring and one delete
  InputManager::Instance()->OnJumpPerformed.Raise();
  EXPECT_EQ(doll->GetComponent<Doll>()->jumps, 1);
  EXPECT_EQ(first->GetComponent<Flipper>()->flips, 0);
}

TEST_F(Selection, DeleteRemovesTheSelectionHidesEveryControlAndLeavesTheScreensWiring) {
  Frames(1);
  Placed* scooter = Place<Scooter>();
  info->SetCurrentSpawnableItem(scooter);
  info->flipButton->Press();
  EXPECT_EQ(scooter->GetComponent<Scooter>()->flips, 1);
  // Turns empty once the object is really destroyed, which a plain pointer could not show.
  engine::Handle<engine::GameObject> object = &scooter->gameObject();
  // Runs both listeners on the button. The selection's one deletes the object and unbinds itself
  // while the event is still being raised, and the screen's one must still be called exactly once.
  info->deleteButton->onClick.Invoke();
  EXPECT_EQ(panelClicks, 1);
  EXPECT_FALSE(info->HasSelection());
  EXPECT_TRUE(ShownControls().empty());
  EXPECT_EQ(info->descriptionText->text, "");
  Frames(1);
  EXPECT_FALSE(object);
  // The screen's own listener outlives the selection's.
  EXPECT_EQ(info->deleteButton->onClick.runtimeListenerCount(), 1u);
  info->deleteButton->onClick.Invoke();
  EXPECT_EQ(panelClicks, 2);
}

TEST_F(Selection, ASelectionWhoseObjectIsGoneIsStillClearedWithEveryControl) {
  Frames(1);
  info->SetCurrentSpawnableItem(Place<Doll>());
  // Destroys the object directly instead of through Delete, so nothing tells the selection that it
  // is gone.
  engine::Destroy(&info->currentSelectedSpawnable->GetGameObject()->transform().gameObject());
  Frames(1);
  // The selection does not count as empty merely because its object is gone. Clearing has to work
  // from here without touching the object, or the controls and the camera target would stay
  // behind.
  EXPECT_TRUE(info->HasSelection());
  info->ClearCurrentSpawnableItem();
  EXPECT_FALSE(info->HasSelection());
  EXPECT_TRUE(ShownControls().empty());
  EXPECT_FALSE(CameraManager::Instance()->followControlableTarget);
}

TEST_F(Selection, WalkJumpAndPunchReachTheSelectedDollFromButtonsAndKeys) {
  Frames(1);
  Placed* p = Place<Doll>();
  Doll* doll = p->GetComponent<Doll>();
  info->SetCurrentSpawnableItem(p);
  auto* walk = info->horJoystick.Get();
  Hold(walk->leftButton.Get());
  LetGo();  // released away from the button: still its release
  Hold(walk->rightButton.Get());
  LetGo();
  InputManager* im = InputManager::Instance();
  // Raised on the manager directly, so values a key cannot give can be tried as well.
  im->OnHorizontalPerformed.Raise({-1, 0});
  im->OnHorizontalPerformed.Raise({0.6f, 0});  // a stick part way sideways
  im->OnHorizontalPerformed.Raise({1, 0});
  im->OnHorizontalCanceled.Raise({0, 0});
  using V = engine::Vec2;
  // The first four entries are the two buttons, each with its stop. The rest come from the stick:
  // full left, one full right for the values 0.6 and 1 together, and two stops on the cancel. No
  // partial vector such as {0.6, 0} reaches the doll.
  EXPECT_EQ(doll->walks, (std::vector<V>{{-1, 0}, {0, 0}, {1, 0}, {0, 0}, {-1, 0}, {1, 0}, {0, 0}, {0, 0}}));
  Hold(info->jumpButton.Get());
  LetGo();
  Key(SDL_SCANCODE_SPACE, true);
  Key(SDL_SCANCODE_SPACE, false);
  Hold(info->fistButton.Get());
  LetGo();
  // One jump from the button and one from the key; the releases add none.
  EXPECT_EQ(doll->jumps, 2);
  EXPECT_EQ(doll->fists, 1);
}

TEST_F(Selection, TheDollThatDiesLosesWalkJumpAndPunchButKeepsDelete) {
  Frames(1);
  Placed* p = Place<Doll>();
  info->SetCurrentSpawnableItem(p);
  p->GetComponent<Doll>()->dead = true;
  // Removes the controls of a body that can no longer move but keeps the selection, so the object
  // can still be deleted.
  info->UnbindControls();
  EXPECT_EQ(ShownControls(), (std::set<std::string>{"DeleteButton"}));
  EXPECT_FALSE(CameraManager::Instance()->followControlableTarget);
  InputManager::Instance()->OnJumpPerformed.Raise();
  EXPECT_EQ(p->GetComponent<Doll>()->jumps, 0);
  // Selecting something else and coming back binds afresh, and the doll's state is looked at
  // again, so the controls stay away.
  info->SetCurrentSpawnableItem(Place<>());
  info->SetCurrentSpawnableItem(p);
  EXPECT_EQ(ShownControls(), (std::set<std::string>{"DeleteButton"}));
}

TEST_F(Selection, HeldFireReachesTheWeaponEveryFrameStopsOnceAndIsLetGoWhenTheControlGoes) {
  Frames(1);
  Placed* p = Place<Gun>();
  Gun* gun = p->GetComponent<Gun>();
  gun->automatic = true;
  info->SetCurrentSpawnableItem(p);
  FireButtonWidget* fire = info->fireButton.Get();
  // Taken before the press: the button shrinks to 0.95 of this scale in x while held, and the
  // release must restore it exactly rather than multiply back.
  engine::Vec3 authored = fire->transform().localScale();
  Hold(fire);
  EXPECT_FLOAT_EQ(fire->transform().localScale().x, authored.x * 0.95f);
  EXPECT_FLOAT_EQ(fire->transform().localScale().z, 1);
  // Holding calls the weapon once in each frame, so five frames give five calls. After the release
  // three more frames add none, and the stop is heard once.
  Frames(5);
  EXPECT_EQ(gun->held, 5);
  LetGo();
  Frames(3);
  EXPECT_EQ(gun->held, 5);
  EXPECT_EQ(gun->stops, 1);
  EXPECT_EQ(fire->transform().localScale(), authored);

  // Another selection while the trigger is held: the gun hears its stop, nothing keeps firing.
  Hold(fire);
  Frames(2);
  // The button goes away under the finger, so the selection must send the stop itself; the gun
  // would otherwise never hear one.
  info->SetCurrentSpawnableItem(Place<>());
  EXPECT_EQ(gun->stops, 2);
  EXPECT_FALSE(fire->isButtonPressed);
  info->SetCurrentSpawnableItem(p);
  // The pointer is still down, yet the fire button counts as released, so these frames add
  // nothing: 5 from the first hold and 2 from the second make 7.
  Frames(3);
  EXPECT_EQ(gun->held, 7);
  // Frees pointer 0 before it is used for another press.
  LetGo();

  Placed* single = Place<Gun>();
  info->SetCurrentSpawnableItem(single);
  Hold(fire);
  // Four frames under a held button, yet a weapon that is not automatic fires only for the press
  // itself.
  Frames(4);
  LetGo();
  EXPECT_EQ(single->GetComponent<Gun>()->singles, 1);
  EXPECT_EQ(single->GetComponent<Gun>()->held, 0);
}

TEST_F(Selection, TheJoystickAimsMovesAndDrivesAndItsReleaseStopsAllButTheAim) {
  Frames(1);
  Placed* car = Place<Scooter>();
  info->SetCurrentSpawnableItem(car);
  Frames(1);
  Key(SDL_SCANCODE_D, true);
  Key(SDL_SCANCODE_D, false);
  using V = engine::Vec2;
  // The press of D drives to the right and its release sends the zero vector; without that the
  // vehicle would keep its last input.
  EXPECT_EQ(car->GetComponent<Scooter>()->moves, (std::vector<V>{{1, 0}, {0, 0}}));
  EXPECT_NE(CameraManager::Instance()->followDrivableTarget.Get(), nullptr);

  Placed* gun = Place<Gun>();
  info->SetCurrentSpawnableItem(gun);
  Frames(1);
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_W, false);
  // Only the direction of W is recorded. A zero on release would be no direction to aim in, so the
  // gun keeps the last one.
  EXPECT_EQ(gun->GetComponent<Gun>()->aims, (std::vector<V>{{0, 1}}));

  // Hidden, the joystick hears nothing.
  info->ClearCurrentSpawnableItem();
  Key(SDL_SCANCODE_D, true);
  Key(SDL_SCANCODE_D, false);
  // Still the two moves from before: keys pressed with nothing selected do not reach an earlier
  // target.
  EXPECT_EQ(car->GetComponent<Scooter>()->moves.size(), 2u);
}

TEST_F(Selection, TheDescriptionShowsWhicheverWasSetLast) {
  Frames(1);
  SpawnableItemSO bomb;
  bomb.itemName = "Bomb";
  // The item chosen for spawning and the selected object share one description text, and the later
  // call wins.
  info->SetItemToSpawnSo(&bomb);
  EXPECT_EQ(info->descriptionText->text, "Bomb");
  item.itemName = "Saw";
  info->SetCurrentSpawnableItem(Place<Saw>());
  EXPECT_EQ(info->descriptionText->text, "Saw");
  info->ClearCurrentSpawnableItem();
  EXPECT_EQ(info->descriptionText->text, "");
  // Clearing the selection empties the text but keeps the item to spawn, so spawning can go on
  // with it.
  EXPECT_EQ(info->itemToSpawnSo, &bomb);
}

TEST_F(Selection, WalkingOrDrivingHeldThroughAChangeOfSelectionStopsTheOldTarget) {
  Frames(1);
  using V = engine::Vec2;
  Placed* d = Place<Doll>();
  info->SetCurrentSpawnableItem(d);
  Key(SDL_SCANCODE_D, true);
  info->ClearCurrentSpawnableItem();  // the spawn menu's tabs clear it while D is still held
  Key(SDL_SCANCODE_D, false);
  // Exactly one stop: with none the doll would walk on for ever, and a second would mean that the
  // key's release still reached it after the clear.
  EXPECT_EQ(d->GetComponent<Doll>()->walks, (std::vector<V>{{1, 0}, {0, 0}}));

  Placed* car = Place<Scooter>();
  info->SetCurrentSpawnableItem(car);
  Frames(1);
  Key(SDL_SCANCODE_D, true);
  // Here the target is replaced rather than cleared. The new object has no joystick, so the
  // vehicle has to be stopped as part of the change.
  info->SetCurrentSpawnableItem(Place<>());
  Key(SDL_SCANCODE_D, false);
  EXPECT_EQ(car->GetComponent<Scooter>()->moves, (std::vector<V>{{1, 0}, {0, 0}}));

  // The same for something movable but not drivable, this time to the left with A.
  Placed* saw = Place<Saw>();
  info->SetCurrentSpawnableItem(saw);
  Frames(1);
  Key(SDL_SCANCODE_A, true);
  info->ClearCurrentSpawnableItem();
  Key(SDL_SCANCODE_A, false);
  EXPECT_EQ(saw->GetComponent<Saw>()->moves, (std::vector<V>{{-1, 0}, {0, 0}}));
}
