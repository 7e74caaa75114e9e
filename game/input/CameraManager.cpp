#include "game/input/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ScreenCapture.h"
#include "game/input/InputManager.h"
#include "game/input/PointerOverUI.h"
#include "game/level/Confiner.h"

namespace game {

REGISTER_COMPONENT(CameraManager)

namespace {

// Pixels of drag become world units at this rate per second of frame time.
constexpr float kPanRate = 0.35f;
// The follow dead zone, in half widths and half heights of the view, and its catch-up rate.
constexpr float kFollowDeadZoneX = 0.4f;
constexpr float kFollowDeadZoneY = 0.2f;
constexpr float kFollowRate = 80;

// Lower bound first, as the view box may be inverted.
float ClampLowFirst(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float ClampAxis(float v, float lo, float hi) { return lo > hi ? (lo + hi) * 0.5f : ClampLowFirst(v, lo, hi); }

}  // namespace

void CameraManager::DeclareFields(engine::Fields<CameraManager>& f) {
  f.Add("cam", &CameraManager::cam)
      .Add("vCam", &CameraManager::vCam)
      .Add("secondaryInputDistanceThreshold", &CameraManager::secondaryInputDistanceThreshold)
      .Add("zoomSpeed", &CameraManager::zoomSpeed)
      .Add("zoomMin", &CameraManager::zoomMin)
      .Add("zoomMax", &CameraManager::zoomMax)
      .Add("screenShotPrefix", &CameraManager::screenShotPrefix)
      .Add("enableScreenshot", &CameraManager::enableScreenshot)
      .Add("enableScreenRecording", &CameraManager::enableScreenRecording);
}

void CameraManager::Awake() {
  AbstractSingleton::Awake();
  FindCameras();
  if (engine::VirtualCamera* v = vCam.Get()) {
    cmNoise = v->noise();
    initialCameraPosition = v->transform().position();
    initialOrthoSize = v->orthographicSize;
  }
}

void CameraManager::FindCameras() {
  if (!cam) cam = engine::Camera::main(scene());
  if (!vCam) vCam = engine::VirtualCamera::Live(scene());
}

void CameraManager::OnDestroy() { DisableCameraControls(); }

float CameraManager::frameTime() const { return time().deltaTime; }

// ---- Control.

void CameraManager::EnableCameraControls() {
  InputManager* input = InputManager::Instance();
  if (input) {
    // Enabling twice must not pan and zoom twice per event.
    DisableCameraControls();
    input->OnPrimaryControlDown.Add([this](engine::Vec2 p) { Input_OnPrimaryControlDown(p); }, this);
    input->OnPrimaryControlDrag.Add([this](engine::Vec2 p) { Input_OnPrimaryControlDrag(p); }, this);
    input->OnPrimaryControlRelease.Add([this](engine::Vec2 p) { Input_OnPrimaryControlRelease(p); }, this);
    input->OnSecondaryControlDown.Add([this](engine::Vec2 p) { Input_OnSecondaryControlDown(p); }, this);
    input->OnSecondaryControlDrag.Add([this](engine::Vec2 p) { Input_OnSecondaryControlDrag(p); }, this);
    input->OnSecondaryControlRelease.Add([this](engine::Vec2 p) { Input_OnSecondaryControlRelease(p); }, this);
    input->OnMouseScroll.Add([this](float v) { Input_OnMouseScroll(v); }, this);
  }
  cameraControlsEnabled = true;
  panCamera = true;
  zoomCamera = true;
}

void CameraManager::DisableCameraControls() {
  cameraControlsEnabled = false;
  panCamera = false;
  zoomCamera = false;
  // Never make an input manager just to leave it.
  if (!InputManager::IsInstanceAvailable()) return;
  InputManager* input = InputManager::Instance();
  input->OnPrimaryControlDown.RemoveAll(this);
  input->OnPrimaryControlDrag.RemoveAll(this);
  input->OnPrimaryControlRelease.RemoveAll(this);
  input->OnSecondaryControlDown.RemoveAll(this);
  input->OnSecondaryControlDrag.RemoveAll(this);
  input->OnSecondaryControlRelease.RemoveAll(this);
  input->OnMouseScroll.RemoveAll(this);
}

void CameraManager::SetConfiner(Confiner* c) {
  if (!c) return;
  confinerBox = c->GetBoxBounds();
  RecomputeMoveBox();
}

void CameraManager::ResetCamera() {
  engine::VirtualCamera* v = vCam.Get();
  if (!v) return;
  v->transform().SetPosition(initialCameraPosition);
  v->orthographicSize = initialOrthoSize;
}

void CameraManager::SetFollowTarget(IMovable* m) { followMovableTarget = m; }
void CameraManager::SetFollowTarget(IDrivable* d) { followDrivableTarget = d; }
void CameraManager::SetFollowTarget(IControllable* c) { followControlableTarget = c; }

void CameraManager::ClearFollowTarget() {
  followMovableTarget = nullptr;
  followDrivableTarget = nullptr;
  followControlableTarget = nullptr;
}

void CameraManager::SetVcFollowTarget(engine::GameObject* t) {
  if (engine::VirtualCamera* v = vCam.Get()) v->follow = t;
}

void CameraManager::ClearVcFollowTarget() {
  if (engine::VirtualCamera* v = vCam.Get()) v->follow = nullptr;
}

void CameraManager::ShakeCamera(float intensity, float time) {
  startingIntensity = intensity;
  totalShakeTime = time;
  shakeTimer = time;
  // A shake without duration would never reach its fading frame: stop instead.
  if (time <= 0) {
    if (engine::CameraNoise* n = cmNoise.Get()) n->amplitudeGain = 0;
  }
}

engine::Vec3 CameraManager::GetMouseWorldPosition(engine::Vec3 p) const {
  engine::Camera* c = cam.Get();
  return c ? c->ScreenToWorldPoint(p) : p;
}

// ---- View and bounds.

BoxBounds CameraManager::ViewBox() const {
  BoxBounds b;
  engine::VirtualCamera* v = vCam.Get();
  if (!v) return b;
  engine::Camera* c = cam.Get();
  float h = 2 * v->orthographicSize;
  float w = h * (c ? c->aspect() : 1.0f);
  engine::Vec3 centre = v->transform().position();
  b.minX = centre.x - w / 2;
  b.minY = centre.y - h / 2;
  b.maxX = centre.x + w / 2;
  b.maxY = centre.y + h / 2;
  b.width = w;
  b.height = h;
  return b;
}

void CameraManager::RecomputeMoveBox() {
  cameraBounds = ViewBox();
  float w = cameraBounds.width, h = cameraBounds.height;
  cameraMoveBoundBox.minX = confinerBox.minX + w / 2;
  cameraMoveBoundBox.minY = confinerBox.minY + h / 2;
  cameraMoveBoundBox.maxX = confinerBox.maxX - w / 2;
  cameraMoveBoundBox.maxY = confinerBox.maxY - h / 2;
  cameraMoveBoundBox.width = w;
  cameraMoveBoundBox.height = h;
}

void CameraManager::ClampToMoveBox(engine::Vec3& centre) const {
  const BoxBounds& b = cameraMoveBoundBox;
  centre.x = ClampAxis(centre.x, b.minX, b.maxX);
  centre.y = ClampAxis(centre.y, b.minY, b.maxY);
}

void CameraManager::PanCamera(float x, float y) {
  if (isOverUI) return;
  engine::VirtualCamera* v = vCam.Get();
  if (!v) return;
  float k = engine::Clamp01(frameTime() * kPanRate);
  engine::Vec3 centre = v->transform().position();
  centre.x += x * k;
  centre.y += y * k;
  ClampToMoveBox(centre);
  v->transform().SetPosition(centre);
}

float CameraManager::WholeLevelSize() const {
  float w = confinerBox.maxX - confinerBox.minX, h = confinerBox.maxY - confinerBox.minY;
  engine::Camera* c = cam.Get();
  float aspect = c ? c->aspect() : 1.0f;
  if (!(w > 0) || !(h > 0) || !(aspect > 0)) return std::numeric_limits<float>::infinity();
  return std::max(h / 2, w / (2 * aspect));
}

void CameraManager::ZoomCamera(float amount) {
  if (isOverUI || !zoomCamera) return;
  engine::VirtualCamera* v = vCam.Get();
  if (!v) return;
  // Zooming out stops once the whole level shows: past that the view only adds empty space.
  float widest = std::max(zoomMin, std::min(zoomMax, WholeLevelSize()));
  v->orthographicSize = ClampLowFirst(v->orthographicSize + frameTime() * amount * zoomSpeed, zoomMin, widest);
  RecomputeMoveBox();
  engine::Vec3 centre = v->transform().position();
  float x = centre.x, y = centre.y;
  const BoxBounds& b = cameraMoveBoundBox;
  if (x < b.minX || y < b.minY) PanCamera(x - b.minX, y - b.minY);
  if (y > b.maxY || x > b.maxX) PanCamera(b.maxX - x, b.maxY - y);
}

// ---- Pointers.

void CameraManager::Input_OnPrimaryControlDown(engine::Vec2 p) {
  // The last frame's answer misses a press that lands on a control as it comes down (a finger,
  // or the mouse moved and pressed in one frame): held on the joystick, it stopped the view
  // following the vehicle it drove. So the press point is asked as well.
  if (isOverUI || IsPointerOverUI(scene(), p)) return;
  primaryInputPosition = p;
  primaryInputDownPosition = engine::Vec3(p);
  primaryInputDown = true;
  if (secondaryInputDown) HandleSecondaryDown();
  lastPrimaryInputPosition = p;
}

void CameraManager::Input_OnPrimaryControlDrag(engine::Vec2 p) {
  primaryInputPosition = p;
  if (secondaryInputDown) HandleSecondaryDrag();
  else HandlePrimaryDrag();
  lastPrimaryInputPosition = p;
}

void CameraManager::Input_OnPrimaryControlRelease(engine::Vec2 p) {
  primaryInputPosition = p;
  primaryInputDown = false;
}

void CameraManager::Input_OnSecondaryControlDown(engine::Vec2 p) {
  secondaryInputPosition = p;
  secondaryInputDownPosition = engine::Vec3(p);
  secondaryInputDown = true;
  if (primaryInputDown) HandleSecondaryDown();
}

void CameraManager::Input_OnSecondaryControlDrag(engine::Vec2 p) {
  secondaryInputPosition = p;
  if (primaryInputDown) HandleSecondaryDrag();
}

void CameraManager::Input_OnSecondaryControlRelease(engine::Vec2 p) {
  secondaryInputPosition = p;
  secondaryInputDown = false;
}

void CameraManager::Input_OnMouseScroll(float v) { ZoomCamera(v); }

void CameraManager::HandleSecondaryDown() {
  lastDistanceBetweenFirstAndSecondInput = engine::Vec2::Distance(primaryInputPosition, secondaryInputPosition);
}

void CameraManager::HandleSecondaryDrag() {
  float d = engine::Vec2::Distance(primaryInputPosition, secondaryInputPosition);
  float delta = d - lastDistanceBetweenFirstAndSecondInput;
  // Fingers moving apart close the view in.
  if (std::fabs(delta) > secondaryInputDistanceThreshold) ZoomCamera(delta > 0 ? -1.0f : 1.0f);
  lastDistanceBetweenFirstAndSecondInput = d;
}

void CameraManager::HandlePrimaryDrag() {
  if (!panCamera || !primaryInputDown) return;
  // Reversed, so that the world follows the finger.
  PanCamera(lastPrimaryInputPosition.x - primaryInputPosition.x, lastPrimaryInputPosition.y - primaryInputPosition.y);
}

// ---- Frame.

void CameraManager::FollowPosition(engine::Vec3 target) {
  engine::VirtualCamera* v = vCam.Get();
  if (!v) return;
  float hw = cameraMoveBoundBox.width / 2;
  float hh = cameraMoveBoundBox.height / 2;
  // Without a measured view (no confiner yet) there is no dead zone to measure against.
  if (!(hw > 0) || !(hh > 0)) return;
  engine::Vec3 centre = v->transform().position();
  float step = engine::Clamp01(frameTime() * kFollowRate);
  float nx = (target.x - centre.x) / hw;
  if (nx > kFollowDeadZoneX) centre.x += (hw * nx - hw * kFollowDeadZoneX) * step;
  else if (nx < -kFollowDeadZoneX) centre.x += (hw * kFollowDeadZoneX + hw * nx) * step;
  float ny = (target.y - centre.y) / hh;
  if (ny > kFollowDeadZoneY) centre.y += (hh * ny - hh * kFollowDeadZoneY) * step;
  else if (ny < -kFollowDeadZoneY) centre.y += (hh * kFollowDeadZoneY + hh * ny) * step;
  ClampToMoveBox(centre);
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
  v->transform().SetPosition(centre);
}

void CameraManager::Update() {
  // A target whose object is gone reads as empty and is dropped.
  // While the pointer is held down in the world the view stays put: following a doll being
  // dragged would carry the pointer's world point along with the view, so the drag would pull
  // it ever faster and tear it apart.
  auto follow = [this](auto& target) {
    if (!target) {
      target = nullptr;
      return;
    }
    engine::Transform* t = target->GetTransform();
    if (t && !primaryInputDown) FollowPosition(t->position());
  };
  follow(followMovableTarget);
  follow(followDrivableTarget);
  follow(followControlableTarget);

  isOverUI = IsPointerOverUI(scene());
  if (!initialized) return;
  Shake(frameTime());
  CheckScreenshotKey();
}

void CameraManager::Shake(float dt) {
  if (shakeTimer <= 0) return;
  shakeTimer -= dt;
  float t = engine::Clamp01(1 - shakeTimer / totalShakeTime);
  if (engine::CameraNoise* n = cmNoise.Get()) n->amplitudeGain = startingIntensity * (1 - t);
}

void CameraManager::CheckScreenshotKey() {
  if (!enableScreenshot) return;
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!input || !input->GetKeyDown(SDL_SCANCODE_Z)) return;
  std::string name = engine::ScreenCapture::FileName(screenShotPrefix, std::time(nullptr));
  engine::ScreenCapture::CaptureScreenshot(scene(), name);
  Logger::Inf("Screenshot captured: " + name);
}

}  // namespace game
