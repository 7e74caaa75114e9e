// Turns taps on the world into placing and selecting items. A press picks the placed item
// under the finger (or starts panning over empty space); a release close to the press places
// the item chosen in the spawn menu. Owns the spawn container, relays selection changes to
// the selection controls, and paces interstitials and the rate-and-share prompt by counting
// what was placed.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "game/core/AbstractSingleton.h"
#include "game/ragdoll/ISpawnable.h"

namespace game {

class SelectionInfo;
struct SpawnableItemSO;

class SpawnManager : public AbstractSingleton<SpawnManager> {
 public:
  int ragdollInterstitialInterval = 5;
  int explosiveInterstitialInterval = 10;
  int showShareAndRateInterval = 30;
  // Parent of everything placed or made at run time.
  engine::Handle<engine::GameObject> spawnedContainer;
  // Found in the scene when the content names none.
  engine::Handle<SelectionInfo> selectionInfo;
  // Must leave the ground out, or a tap on the floor counts as a pick and places nothing.
  engine::LayerMask selectableLayers;
  float maxMouseDistance = 0.5f;  // world units

  SpawnableItemSO* currentItemToSpawnSo = nullptr;  // a content record
  engine::Vec3 pressPosition;
  bool spawnableItemSelected = false;
  // For this run of the app only; nothing resets them.
  int itemsSpawned = 0;
  int ragdollsSpawned = 0;
  int explosivesSpawned = 0;

  // Raised after the selection controls dropped walk, jump and punch.
  engine::Event<> OnControlsUnbound;

  static void DeclareFields(engine::Fields<SpawnManager>& f);

  engine::GameObject* GetSpawnContainer() const { return spawnedContainer.Get(); }
  // Removes everything placed and clears the selection; the chosen item stays chosen.
  void ClearItems();
  void SetDockableAsSelected(ISpawnable* so);
  void SetItemToSpawnSo(SpawnableItemSO* so);
  void ClearItemToSpawnSo();
  // Drops walk, jump and punch from the selected character.
  void UnbindControls();
  void ClearCurrentSelection();
  // Clears the selection if `s` is the selected one; called before it goes away.
  void ClearSleftOnDestruction(ISpawnable* s);
  bool IsOverUI(engine::Vec2 pointerPosition) const;

  // The selected item, as the selection controls hold it; none when nothing is selected.
  ISpawnable* GetCurrentSelection() const;
  // Hands `spawnable` to the selection controls, which ignore one without an item definition.
  void SetCurrentSelection(ISpawnable* spawnable);

  // Passes when `count` is a whole multiple of `interval`: -1 passes every time, another
  // negative acts as its size, and 0 turns the pacing off rather than dividing by zero.
  static bool PacingPasses(int count, int interval);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void IM_OnPrimaryControlDown(engine::Vec2 p);
  void IM_OnPrimaryControlRelease(engine::Vec2 p);
  void PickSelectable(engine::Vec2 p);
  void DropSelectable(engine::Vec2 p);
  void SpawnCurrentSelection(engine::Vec3 w);
  void HandleRateAndShareDIalog();
  engine::Vec3 WorldPoint(engine::Vec2 screen) const;
  void SelectSpawnable(ISpawnable* s);
  static ISpawnable* ParentOrSelf(ISpawnable* s);
  // The content's selection controls, else the scene's (the panel is made with the screens).
  SelectionInfo* Selection() const;
  void SetPanCamera(bool on);

  // The last press was over the interface: its release places nothing.
  bool pressOverUI_ = false;
  bool subscribed_ = false;
  mutable engine::Handle<SelectionInfo> foundSelection_;
  // Where the selection is kept while the scene has no selection controls (tools, tests).
  engine::Handle<ISpawnable> fallbackSelection_;
};

}  // namespace game
