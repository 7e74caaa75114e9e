/*
 * Tells a tap that selects from one that places, then builds the chosen item and counts it. A
 * press selects the item it hits or starts panning over empty space, and stores its world point.
 * The release places something only if the press selected nothing, neither end was over the
 * interface and the two points are close. The new item becomes the selection, and the counters
 * then decide on ads and the rating prompt. The selection lives in SelectionInfo when there is
 * one, otherwise in `fallbackSelection_`.
 */
#include "game/level/SpawnManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Analytics.h"
#include "game/ads/AdsManager.h"
#include "game/core/ContentRecords.h"
#include "game/core/StorageManager.h"
#include "game/input/CameraManager.h"
#include "game/input/InputManager.h"
#include "game/input/PointerOverUI.h"
#include "game/level/Explosive.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/ui/SelectionInfo.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(SpawnManager)

namespace {

constexpr float kPickDistance = 100;

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

void SpawnManager::DeclareFields(engine::Fields<SpawnManager>& f) {
  f.Add("ragdollInterstitialInterval", &SpawnManager::ragdollInterstitialInterval)
      .Add("explosiveInterstitialInterval", &SpawnManager::explosiveInterstitialInterval)
      .Add("showShareAndRateInterval", &SpawnManager::showShareAndRateInterval)
      .Add("spawnedContainer", &SpawnManager::spawnedContainer)
      .Add("selectionInfo", &SpawnManager::selectionInfo)
      .Add("selectableLayers", &SpawnManager::selectableLayers)
      .Add("maxMouseDistance", &SpawnManager::maxMouseDistance);
}

// ---- Lifecycle.

void SpawnManager::Start() {
  InputManager* input = InputManager::Instance();
  if (!input) return;
  // `this` is passed as the owner too, the key by which OnDestroy removes both handlers.
  input->OnPrimaryControlDown.Add([this](engine::Vec2 p) { IM_OnPrimaryControlDown(p); }, this);
  input->OnPrimaryControlRelease.Add([this](engine::Vec2 p) { IM_OnPrimaryControlRelease(p); }, this);
  subscribed_ = true;
}

void SpawnManager::OnDestroy() {
  // Never make an input manager just to leave it.
  if (!subscribed_ || !InputManager::IsInstanceAvailable()) return;
  InputManager* input = InputManager::Instance();
  // The handlers capture `this`, so they must not outlive it.
  input->OnPrimaryControlDown.RemoveAll(this);
  input->OnPrimaryControlRelease.RemoveAll(this);
}

// ---- Selection relays.

SelectionInfo* SpawnManager::Selection() const {
  if (SelectionInfo* s = selectionInfo.Get()) return s;
  // Searched for only while the stored handle is empty, and among inactive objects too, as the
  // controls may be hidden.
  if (!foundSelection_) foundSelection_ = scene().FindObjectOfType<SelectionInfo>(/*includeInactive=*/true);
  return foundSelection_.Get();
}

ISpawnable* SpawnManager::GetCurrentSelection() const {
  if (SelectionInfo* s = Selection()) return s->currentSelectedSpawnable.Get();
  return fallbackSelection_.Get();
}

void SpawnManager::SetCurrentSelection(ISpawnable* spawnable) {
  if (SelectionInfo* s = Selection()) {
    s->SetCurrentSpawnableItem(spawnable);
  } else if (spawnable && spawnable->GetItemSo()) {
    // Null, or an item without a definition, leaves the old selection in place; clearing goes
    // through ClearCurrentSelection.
    fallbackSelection_ = spawnable;
  }
}

void SpawnManager::ClearCurrentSelection() {
  if (SelectionInfo* s = Selection()) s->ClearCurrentSpawnableItem();
  // Cleared even when there are controls, since the fallback may have been set before they
  // appeared.
  fallbackSelection_ = nullptr;
}

void SpawnManager::ClearItems() {
  if (engine::GameObject* container = spawnedContainer.Get()) {
    for (engine::Transform* child : container->transform().children()) engine::Destroy(&child->gameObject());
  }
  ClearCurrentSelection();
  // Only the controls forget the chosen item: `currentItemToSpawnSo` stays, so the next tap on
  // empty space can still place it.
  if (SelectionInfo* s = Selection()) s->ClearItemToSpawnSo();
}

void SpawnManager::SetDockableAsSelected(ISpawnable* so) { SetCurrentSelection(so); }

void SpawnManager::SetItemToSpawnSo(SpawnableItemSO* so) {
  // Replacing a chosen item also clears the current selection, by way of ClearItemToSpawnSo; the
  // first choice leaves the selection alone.
  if (currentItemToSpawnSo) ClearItemToSpawnSo();
  currentItemToSpawnSo = so;
  if (SelectionInfo* s = Selection()) s->SetItemToSpawnSo(so);
}

void SpawnManager::ClearItemToSpawnSo() {
  currentItemToSpawnSo = nullptr;
  if (SelectionInfo* s = Selection()) s->ClearItemToSpawnSo();
  ClearCurrentSelection();
}

void SpawnManager::UnbindControls() {
  if (SelectionInfo* s = Selection()) s->UnbindControls();
  OnControlsUnbound.Raise();
}

void SpawnManager::ClearSleftOnDestruction(ISpawnable* s) {
  if (SelectionInfo* info = Selection()) info->ClearSelfOnDestruction(s);
  // Only a match is dropped, so the end of some other item leaves the selection as it is.
  if (s && fallbackSelection_.Get() == s) fallbackSelection_ = nullptr;
}

bool SpawnManager::IsOverUI(engine::Vec2 pointerPosition) const {
  return IsPointerOverUI(scene(), pointerPosition);
}

// ---- Press and release.

void SpawnManager::IM_OnPrimaryControlDown(engine::Vec2 p) { PickSelectable(p); }
void SpawnManager::IM_OnPrimaryControlRelease(engine::Vec2 p) { DropSelectable(p); }

engine::Vec3 SpawnManager::WorldPoint(engine::Vec2 screen) const {
  CameraManager* camera = CameraManager::Instance();
  // Without a camera manager the screen coordinates stand in for world ones.
  engine::Vec3 w = camera ? camera->GetMouseWorldPosition({screen.x, screen.y, 0}) : engine::Vec3{screen.x, screen.y, 0};
  // Flattened so that distances between press and release are measured in the plane alone.
  w.z = 0;
  return w;
}

void SpawnManager::SetPanCamera(bool on) {
  CameraManager* camera = CameraManager::Instance();
  if (!camera) return;
  if (on) camera->StartCameraPan();
  else camera->EndCameraPan();
}

// Pressing a piece that belongs to a larger spawnable selects the larger one.
ISpawnable* SpawnManager::ParentOrSelf(ISpawnable* s) {
  ISpawnable* parent = s->GetParentSpawnable();
  return parent ? parent : s;
}

void SpawnManager::SelectSpawnable(ISpawnable* s) {
  SetCurrentSelection(s);
  // Tells the coming release that this press was a pick, so it places nothing.
  spawnableItemSelected = true;
}

void SpawnManager::PickSelectable(engine::Vec2 p) {
  // A tap on a control must not also reach the world behind it: the press is forgotten
  // here and its release places nothing.
  if (IsOverUI(p)) {
    pressOverUI_ = true;
    return;
  }
  pressOverUI_ = false;
  engine::Vec3 w = WorldPoint(p);
  // Reset before the cast, or an earlier pick would still block placing on this release.
  spawnableItemSelected = false;
  // The ray has no direction, so this asks what lies at the tapped point itself.
  engine::RaycastHit2D hit =
      engine::Physics2D::Of(scene()).Raycast({w.x, w.y}, {0, 0}, kPickDistance, selectableLayers);
  if (hit) {
    engine::GameObject& o = hit.collider->gameObject();
    // The object's own spawnable comes first, then the owner a subpart points to. A hit that leads
    // to neither selects nothing and does not pan, and its release may still place an item.
    if (ISpawnable* s = o.GetComponent<ISpawnable>()) {
      SelectSpawnable(ParentOrSelf(s));
    } else if (ISpawnableSubpart* part = o.GetComponent<ISpawnableSubpart>()) {
      engine::GameObject* main = part->GetMainGameObject();
      if (ISpawnable* owner = main ? main->GetComponent<ISpawnable>() : nullptr) SelectSpawnable(owner);
    }
  } else {
    SetPanCamera(true);
  }
  pressPosition = {w.x, w.y, 0};
}

void SpawnManager::DropSelectable(engine::Vec2 p) {
  // Read before the flag is cleared: a press that began over the interface counts even if the
  // finger slid off it.
  bool overUI = pressOverUI_ || IsOverUI(p);
  pressOverUI_ = false;
  engine::Vec3 w = WorldPoint(p);
  // With the default 0.5, a press at (1, 1) released at (1.3, 1.3) has moved about 0.42 and places
  // the item; released at (1.4, 1.4) it has moved about 0.57 and counts as a drag.
  if (!overUI && (w - pressPosition).Length() <= maxMouseDistance && currentItemToSpawnSo && !spawnableItemSelected) {
    SpawnCurrentSelection(w);
  }
  // Done on every release, even over the interface, so a pan does not outlast the finger.
  SetPanCamera(false);
}

// ---- Placing.

bool SpawnManager::PacingPasses(int count, int interval) { return interval != 0 && count % interval == 0; }

void SpawnManager::SpawnCurrentSelection(engine::Vec3 w) {
  SpawnableItemSO* item = currentItemToSpawnSo;
  engine::GameObject* container = spawnedContainer.Get();
  engine::GameObject* o = item->prefab.Instantiate(container ? &container->transform() : nullptr);
  if (!o) return;
  // Set in world space after parenting, so the container's own position does not shift the item.
  o->transform().SetPosition(w);
  // Counted only once the object exists; a template that fails to build does not bring the next
  // prompt closer.
  ++itemsSpawned;
  engine::Analytics::Instance().LogEvent(engine::analytics::kEventSelectItem, engine::analytics::kParameterCharacter,
                                         item->itemName);
  if (ISpawnable* s = o->GetComponent<ISpawnable>()) {
    // The definition must be set before selecting, because an item without one is ignored as a
    // selection.
    s->SetItemSo(item);
    SetCurrentSelection(ParentOrSelf(s));
  }
  if (o->GetComponent<Ragdoll2D>()) {
    ++ragdollsSpawned;
    if (PacingPasses(ragdollsSpawned, ragdollInterstitialInterval)) {
      if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    }
  }
  // The counts are independent: with the default intervals, if the first 30 items are all
  // explosives, the thirtieth asks for both an interstitial and the rating prompt.
  if (o->GetComponent<Explosive>()) {
    ++explosivesSpawned;
    if (PacingPasses(explosivesSpawned, explosiveInterstitialInterval)) {
      if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    }
  }
  if (PacingPasses(itemsSpawned, showShareAndRateInterval)) HandleRateAndShareDIalog();
}

void SpawnManager::HandleRateAndShareDIalog() {
  StorageManager* storage = StorageManager::Instance();
  if (!storage) return;
  int remindMeCount = storage->GetRemindMeLaterCount();
  bool didRate = storage->DidRequestRate();
  bool didShare = storage->DidRequestShare();
  // A single postponement, rating request or share request is enough to keep the prompt away; the
  // log line then tells which it was.
  if (remindMeCount == 0 && !didRate && !didShare) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRateANdShareDialog();
    return;
  }
  Logger::Inf("Will not show rate and share - remindMeCount " + std::to_string(remindMeCount) + " didRate " +
              TrueFalse(didRate) + " didShare " + TrueFalse(didShare));
}

}  // namespace game
