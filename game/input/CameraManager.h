// The game's camera: pans with a primary drag, zooms by pinch and wheel, keeps the view
// inside the level's confining box, follows the selected object with a dead zone, shakes,
// and writes screenshots on the Z key when enabled.
//
// The view centre is the virtual camera's position and the zoom its orthographic size; the
// scene camera `cam` converts screen pixels to the world.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/AbstractSingleton.h"
#include "game/input/IDrivable.h"
#include "game/input/IMovable.h"
#include "game/level/BoxBounds.h"
#include "game/ragdoll/IControllable.h"

namespace game {

class Confiner;

class CameraManager : public AbstractSingleton<CameraManager> {
 public:
  engine::Handle<engine::Camera> cam;
  engine::Handle<engine::VirtualCamera> vCam;
  float secondaryInputDistanceThreshold = 1;  // pixels
  float zoomSpeed = 50;
  float zoomMin = 3;
  float zoomMax = 10;  // and never wider than the whole level
  std::string screenShotPrefix;
  bool enableScreenshot = false;
  bool enableScreenRecording = false;  // read by nothing

  engine::Handle<engine::CameraNoise> cmNoise;
  float shakeTimer = 0;
  float startingIntensity = 0;
  float totalShakeTime = 0;
  // Set by Init; shakes and screenshots wait for it.
  bool initialized = false;
  bool cameraControlsEnabled = false;
  bool panCamera = false;
  bool zoomCamera = false;
  engine::Vec3 initialCameraPosition;
  float initialOrthoSize = 0;
  float lastX = 0, lastY = 0;  // read by nothing
  BoxBounds cameraBounds;
  BoxBounds confinerBox;
  // Where the view centre may go; its width and height are the view's at the same time.
  BoxBounds cameraMoveBoundBox;
  engine::Vec3 primaryInputDownPosition;
  engine::Vec3 secondaryInputDownPosition;
  engine::Vec2 primaryInputPosition;
  engine::Vec2 lastPrimaryInputPosition;
  engine::Vec2 secondaryInputPosition;
  bool primaryInputDown = false;
  bool secondaryInputDown = false;
  float lastDistanceBetweenFirstAndSecondInput = 0;
  // The pointer was over the interface at the last frame.
  bool isOverUI = false;
  engine::Handle<IMovable> followMovableTarget;
  engine::Handle<IDrivable> followDrivableTarget;
  engine::Handle<IControllable> followControlableTarget;

  static void DeclareFields(engine::Fields<CameraManager>& f);

  // Marks the manager initialised; writes no line.
  void Init() override { initialized = true; }
  void EnableCameraControls();
  void DisableCameraControls();
  void SetConfiner(Confiner* c);
  void ResetCamera();
  void SetFollowTarget(IMovable* m);
  void SetFollowTarget(IDrivable* d);
  void SetFollowTarget(IControllable* c);
  void ClearFollowTarget();
  void ShakeCamera(float intensity, float time);
  engine::Vec3 GetMouseWorldPosition(engine::Vec3 p) const;
  engine::Camera* GetCam() const { return cam.Get(); }
  engine::VirtualCamera* GetVCam() const { return vCam.Get(); }
  bool IsPanningCamera() const { return panCamera; }
  void TogglePanCamera() { panCamera = !panCamera; }
  void StartCameraPan() { panCamera = true; }
  void EndCameraPan() { panCamera = false; }
  void StratCameraZoom() { zoomCamera = true; }
  void EndCameraZoom() { zoomCamera = false; }
  void SetVcFollowTarget(engine::GameObject* t);
  void ClearVcFollowTarget();
  void PanCamera(float x, float y);
  void ZoomCamera(float amount);

  // Pointer handlers, subscribed while camera control is on (screen pixels).
  void Input_OnPrimaryControlDown(engine::Vec2 p);
  void Input_OnPrimaryControlDrag(engine::Vec2 p);
  void Input_OnPrimaryControlRelease(engine::Vec2 p);
  void Input_OnSecondaryControlDown(engine::Vec2 p);
  void Input_OnSecondaryControlDrag(engine::Vec2 p);
  void Input_OnSecondaryControlRelease(engine::Vec2 p);
  void Input_OnMouseScroll(float v);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The scene's cameras when content named none.
  void FindCameras();
  BoxBounds ViewBox() const;
  // The orthographic size at which the view holds the whole confining box; infinite
  // without a level.
  float WholeLevelSize() const;
  void RecomputeMoveBox();
  // Keeps the centre in the move box; an axis on which the view is larger than the level
  // stays on the level's middle instead of jumping between the edges.
  void ClampToMoveBox(engine::Vec3& centre) const;
  void FollowPosition(engine::Vec3 target);
  void HandleSecondaryDown();
  void HandleSecondaryDrag();
  void HandlePrimaryDrag();
  void Shake(float dt);
  void CheckScreenshotKey();
  float frameTime() const;
};

}  // namespace game
