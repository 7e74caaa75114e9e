// The base of every 2D collider. A collider belongs to the nearest Rigidbody2D on its object or
// up its parents; with none it is static and reports no rigid body. Each collider is one or
// more Box2D fixtures (concave shapes are split), and contacts are reported per collider pair.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class b2Body;
class b2Fixture;
struct b2Transform;
class b2Shape;

namespace engine {

class Physics2D;
class Rigidbody2D;
class SurfaceEffector2D;
namespace physics {
class ContactBook;
}

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  // The body this collider moves with; nullptr for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // World-space box around the collider (empty at the object's position when it has no shape).
  Bounds bounds() const;
  // The point of the collider nearest to `point`; `point` itself when it lies inside.
  Vec2 ClosestPoint(Vec2 point) const;
  bool OverlapPoint(Vec2 point) const;
  // Whether this collider touches `other` now (as of the last physics step).
  bool IsTouching(const Collider2D& other) const;

  // A number unique among the colliders of the process; keys contacts and ignored pairs.
  uint32_t id() const { return id_; }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  static void DeclareFields(Fields<Collider2D>& f);

 protected:
  // Adds the collider's convex pieces to `body`; `frame` maps this object's local space into
  // the body's frame. Returns false (after logging) when the shape is unusable.
  struct ShapeSink {
    virtual ~ShapeSink() = default;
    virtual void Add(const b2Shape& shape) = 0;
  };
  virtual bool BuildShapes(ShapeSink& sink, const b2Transform& bodyFrame) const = 0;
  // Local-space points of the shape's outline, for bounds before the collider is built.
  virtual std::vector<Vec2> LocalOutline() const = 0;
  // Asks for the fixtures to be made again (after a change of shape).
  void MarkShapeChanged();
  // Logs a bad shape once per collider.
  void LogBadShape(const std::string& what) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2D;
  friend class SurfaceEffector2D;
  friend class physics::ContactBook;
  void RecordFrame(const b2Transform& bodyFrame);
  // Whether this object's local space now lands differently in the body's frame.
  bool FrameChanged() const;

  bool isTrigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounciness_ = 0;

  uint32_t id_;
  Physics2D* physics_ = nullptr;  // the scene's system, which outlives every component
  Handle<Rigidbody2D> rigidbody_;
  b2Body* body_ = nullptr;        // the rigid body's, or a static body of our own
  bool ownsBody_ = false;
  std::vector<b2Fixture*> fixtures_;
  // The frame the fixtures were built in: a change means the shapes must be rebuilt.
  float builtFrame_[6] = {};
  bool registered_ = false;
  mutable bool loggedBadShape_ = false;
  Handle<SurfaceEffector2D> effector_;
  bool queued_ = false;
  // Colliders this one never meets: ids sorted for the filter, handles to forget the pairs.
  std::vector<uint32_t> ignoredIds_;
  std::vector<Handle<Collider2D>> ignoredWith_;
  // For the contact book's fast path after each solve: the step in which a contact of this
  // collider last began, and whether its object asked for stay calls when last delivered.
  uint32_t contactBeganStep_ = 0;
  bool stayWanted_ = false;
  uint32_t stayAskedStep_ = 0;  // the step stayWanted_ was last found for
};

}  // namespace engine
