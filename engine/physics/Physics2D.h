// The scene's 2D physics: owns the Box2D world, steps it, keeps transforms and bodies in step,
// breaks joints, and delivers contacts and triggers to components after each step (Box2D
// forbids changing the world inside its callbacks, and impulses are only known after solving).
//
//   auto& physics = Physics2D::Of(scene);          // added on first use
//   RaycastHit2D hit = physics.Raycast(origin, dir);
//
// Queries skip the "Ignore Raycast" layer unless the mask asks for it, and see triggers.
// Where several colliders qualify for one point (a zero-direction ray cast, OverlapPoint, the
// pointer), a solid collider wins over a trigger; among those the one drawn on top wins (the
// renderers on its object, by sorting layer and then order; drawn beats not drawn), and at a
// tie the most recently created, as the thing placed last usually lies on top.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SolidSet.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;
namespace physics {
class ContactBook;
}

class Physics2D : public SceneSystem {
 public:
  explicit Physics2D(Scene& scene);
  ~Physics2D() override;

  // The scene's physics, added to the scene the first time it is asked for.
  static Physics2D& Of(Scene& scene);

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;

  // ---- Which colliders meet. Layers all collide until told otherwise.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  uint32_t GetLayerCollisionMask(int layer) const { return layerMasks_[Clamp(layer)]; }
  // Reads {"gravity": [x, y], "ignoreLayerCollisions": [["Ragdoll", "Ragdoll"], ...]};
  // unknown layer names are logged and skipped. False when the shape is wrong.
  bool LoadSettings(const nlohmann::json& j);
  // Contacts between the two stop (and any current one ends at the next step) until undone.
  // Forgotten when either collider is destroyed.
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  bool IsIgnored(const Collider2D& a, const Collider2D& b) const;

  // ---- Queries. `distance` may be infinite. A ray starting inside a collider hits it at the
  // origin with the normal against the direction; a zero direction asks what lies at the point.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kPhysicsInfinity,
                       LayerMask mask = LayerMask::DefaultRaycastLayers());
  // Every collider on the ray once, nearest first.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kPhysicsInfinity,
                                       LayerMask mask = LayerMask::DefaultRaycastLayers());
  // The nearest collider the segment from `from` to `to` enters, triggers and the colliders it
  // starts inside left out: the first of RaycastAll's hits past the start that is solid, found
  // without listing them all (a particle asks this every frame).
  bool FirstSolidHit(Vec2 from, Vec2 to, LayerMask mask, RaycastHit2D& hit);
  // For many short segments inside the box from `min` to `max`: the solid colliders there on
  // the mask's layers, found once (see SolidSet). The second call answers exactly as the first
  // would for a segment in the box, looking only at those; it goes the ordinary way for one
  // outside the box or when the set was not gathered.
  void GatherSolids(Vec2 min, Vec2 max, LayerMask mask, SolidSet& out);
  bool FirstSolidHit(const SolidSet& solids, Vec2 from, Vec2 to, RaycastHit2D& hit);
  Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::DefaultRaycastLayers());
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::DefaultRaycastLayers());
  // Every collider, triggers included, with some part within `radius` of `center`.
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            LayerMask mask = LayerMask::DefaultRaycastLayers());
  Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::DefaultRaycastLayers());
  // The colliders touching `collider` (or any collider of `body`) as of the last step.
  std::vector<Collider2D*> GetContacts(const Collider2D& collider) const;
  std::vector<Collider2D*> GetContacts(const Rigidbody2D& body) const;
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;

  // The pointer pressed, dragged or was released at a world point: OnMouseDown goes to the
  // components of the top collider's object there; Drag and Up go to the object pressed.
  void HandlePointer(Vec2 worldPoint, PointerPhase phase);

  // ---- For tests.
  // Breaks the joint through the same path as an overstrained one (calls, then removal).
  void BreakJoint(Joint2D& joint);
  // Keeps every call delivered in the last step (off by default: it costs copies).
  void SetRecordingEvents(bool on) { recording_ = on; }
  const std::vector<PhysicsEvent2D>& lastEvents() const { return lastEvents_; }

  // Makes every pending body, fixture and joint now; steps and queries do this themselves.
  void Flush();
  b2World& world() { return *world_; }
  float lastStep() const { return lastStep_; }

  // Called by the transform listener for every change of a transform in this scene.
  void OnTransformChanged(Transform& t);

  void FixedStep(Scene& scene, float dt) override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;
  friend class SurfaceEffector2D;
  friend class physics::ContactBook;
  static size_t Clamp(int layer) { return static_cast<size_t>(layer < 0 || layer >= 32 ? 0 : layer); }

  // Bookkeeping called by the components.
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb, bool destroyed);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c, bool destroyed);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  void QueueMove(Rigidbody2D& rb);
  void QueueCollider(Collider2D& c);
  void QueueJoint(Joint2D& j);

  void CreateBody(Rigidbody2D& rb);
  void BuildCollider(Collider2D& c);
  void ReleaseFixtures(Collider2D& c);
  void UpdateMass(b2Body* body);
  void SyncTransforms();
  void SyncObject(GameObject& o);
  void ApplyMoves(float dt);
  void EndMoves();
  void WriteBack();
  void FlushJoints();
  void Prepare();
  void CheckJointBreaks(float dt);
  void Break(Joint2D& joint);
  void Deliver();
  void DeliverTo(GameObject& receiver, PhysicsEvent2D::Kind kind, const Collision2D& c);
  b2Body* groundBody() const { return ground_; }
  // Colliders at a point, in the winning order.
  std::vector<Collider2D*> CollidersAt(Vec2 point, LayerMask mask, bool onlyFirst);
  bool Accepts(const Collider2D& c, LayerMask mask) const;
  // Called on every change a gathered set could miss: a step, a body or fixture made or
  // unmade, a body enabled, disabled, retyped or put somewhere by hand.
  void BroadPhaseChanged() { ++broadPhaseChanges_; }

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<physics::ContactBook> contacts_;
  b2Body* ground_ = nullptr;
  uint32_t layerMasks_[32];

  std::vector<Handle<Rigidbody2D>> bodies_;  // parents before children, for writing back
  bool bodiesUnsorted_ = false;
  std::vector<Handle<Joint2D>> joints_;
  std::vector<Handle<Rigidbody2D>> pendingBodies_;
  std::vector<Handle<Collider2D>> pendingColliders_;
  std::vector<Handle<Joint2D>> pendingJoints_;
  std::vector<Handle<Rigidbody2D>> movers_;
  std::vector<Handle<GameObject>> dirtyObjects_;
  std::unordered_set<const GameObject*> dirtySet_;
  std::unordered_set<b2Body*> massDirty_;
  bool recording_ = false;
  std::vector<PhysicsEvent2D> lastEvents_;
  Handle<GameObject> pressed_;
  float lastStep_ = 0.02f;
  // Whole-world gatherings of solid pieces, one per mask asked for lately (see GatherSolids).
  uint64_t broadPhaseChanges_ = 0;
  struct GatherMemo {
    SolidSet pieces;
    uint64_t broadPhaseChanges = 0;
    uint64_t layerChanges = 0;
  };
  std::vector<GatherMemo> gatherMemos_;
  size_t nextGatherMemo_ = 0;
};

}  // namespace engine
