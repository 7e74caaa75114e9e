/*
 * Keeps a collider's settings in step with its Box2D fixtures and answers geometry queries from
 * them. Enabling hands the collider to the scene's Physics2D; changes of shape are queued there,
 * while friction and bounciness go straight to the fixtures. Queries first let Physics2D catch up,
 * then read fixtures_ and body_. RecordFrame and FrameChanged together detect when the object has
 * moved or scaled relative to its body.
 */
#include "engine/physics/Collider2D.h"

#include <atomic>
#include <cmath>
#include <limits>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics::FromB2;
using physics::ToB2;

namespace {
std::atomic<uint32_t> gNextColliderId{0};
}

// The increment comes first, so ids start at 1; the atomic counter keeps them distinct even when
// colliders are constructed on several threads.
Collider2D::Collider2D() : id_(++gNextColliderId) {}
Collider2D::~Collider2D() = default;

void Collider2D::DeclareFields(Fields<Collider2D>& f) {
  f.Add("isTrigger", &Collider2D::isTrigger_)
      .Add("offset", &Collider2D::offset_)
      .Add("friction", &Collider2D::friction_)
      .Add("bounciness", &Collider2D::bounciness_);
}

void Collider2D::OnEnable() { Physics2D::Of(scene()).AddCollider(*this); }

void Collider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this, false);
}

void Collider2D::OnDestroy() {
  // Also for a collider that never ran, so that pairs ignored while it was inactive go.
  Physics2D::Of(scene()).RemoveCollider(*this, true);
}

// Does nothing before registration; the setters have already stored the new value by then, so a
// later build can read it.
void Collider2D::MarkShapeChanged() {
  if (registered_ && physics_) physics_->QueueCollider(*this);
}

void Collider2D::LogBadShape(const std::string& what) const {
  if (loggedBadShape_) return;
  loggedBadShape_ = true;
  Log::Write(LogLevel::Error, typeName() + " on '" + gameObject().name() + "' has " + what + "; it collides with nothing");
}

void Collider2D::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  MarkShapeChanged();
}

void Collider2D::SetOffset(Vec2 o) {
  if (!physics::IsFinite(o)) return;
  offset_ = o;
  MarkShapeChanged();
}

void Collider2D::SetFriction(float f) {
  friction_ = f;
  for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
}

void Collider2D::SetBounciness(float b) {
  bounciness_ = b;
  for (b2Fixture* fx : fixtures_) fx->SetRestitution(b);
}

// The images of the origin and the two unit points fix the whole 2D mapping, so six floats capture
// position, rotation, scale and shear relative to the body.
void Collider2D::RecordFrame(const b2Transform& frame) {
  b2Vec2 o = physics::LocalToFrame(transform(), {0, 0}, frame);
  b2Vec2 x = physics::LocalToFrame(transform(), {1, 0}, frame);
  b2Vec2 y = physics::LocalToFrame(transform(), {0, 1}, frame);
  float v[6] = {o.x, o.y, x.x, x.y, y.x, y.y};
  std::copy(std::begin(v), std::end(v), builtFrame_);
}

// Must compute the points just as RecordFrame does. Moving along with the body leaves them
// unchanged, but shifting a child by 0.5 along the body's x axis changes o.x, x.x and y.x by 0.5,
// well over the tolerance.
bool Collider2D::FrameChanged() const {
  if (!body_) return false;
  const b2Transform& frame = body_->GetTransform();
  b2Vec2 o = physics::LocalToFrame(transform(), {0, 0}, frame);
  b2Vec2 x = physics::LocalToFrame(transform(), {1, 0}, frame);
  b2Vec2 y = physics::LocalToFrame(transform(), {0, 1}, frame);
  float v[6] = {o.x, o.y, x.x, x.y, y.x, y.y};
  for (int i = 0; i < 6; ++i) {
    if (std::fabs(v[i] - builtFrame_[i]) > 1e-4f) return true;
  }
  return false;
}

// Flush comes before body_ is read, because body_ decides the answer: once it is set the stored
// handle is used, otherwise the parents are searched.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (physics_) physics_->Flush();
  if (body_) return rigidbody_.Get();
  return GetComponentInParent<Rigidbody2D>();
}

Bounds Collider2D::bounds() const {
  if (physics_) physics_->Prepare();
  Vec3 pos = transform().position();
  if (!fixtures_.empty()) {
    b2AABB box;
    bool first = true;
    for (b2Fixture* f : fixtures_) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, body_->GetTransform(), 0);
      if (f->GetType() == b2Shape::e_polygon) {
        // Box2D pads polygons with a thin skin; the bounds are the outline itself.
        b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
        a.lowerBound += skin;
        a.upperBound -= skin;
      }
      // A default b2AABB holds no defined values, so the first box is copied rather than combined.
      if (first) box = a;
      else box.Combine(a);
      first = false;
    }
    return Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y, pos.z}, {box.upperBound.x, box.upperBound.y, pos.z});
  }
  std::vector<Vec2> outline = LocalOutline();
  if (outline.empty()) return Bounds(pos, {0, 0, 0});
  // Starts from a real outline point, not the object's position, which a large offset could leave
  // outside the shape.
  Bounds b(transform().TransformPoint(Vec3(outline[0] + offset_)), {0, 0, 0});
  for (Vec2 p : outline) b.Encapsulate(transform().TransformPoint(Vec3(p + offset_)));
  b.center.z = pos.z;
  return b;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  if (physics_) physics_->Prepare();
  for (b2Fixture* f : fixtures_) {
    if (f->TestPoint(ToB2(point))) return true;
  }
  return false;
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
  if (physics_) physics_->Prepare();
  if (fixtures_.empty()) return Vec2(transform().position());
  // Needed because b2Distance reports zero for an overlap and its witness point is then not the
  // query point.
  if (OverlapPoint(point)) return point;
  b2CircleShape dot;
  dot.m_radius = 0;
  b2Transform at;
  at.Set(ToB2(point), 0);
  float best = std::numeric_limits<float>::max();
  Vec2 result = point;
  for (b2Fixture* f : fixtures_) {
    b2DistanceInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&dot, 0);
    in.transformA = body_->GetTransform();
    in.transformB = at;
    // Counts the shapes' radii, so the answer lies on a circle's rim and not at its centre. With
    // radius 0.5 at the origin and a query at (2, 0), the distance is 1.5 and pointA is (0.5, 0).
    in.useRadii = true;
    b2SimplexCache cache;
    // A zero count tells b2Distance to start afresh instead of reading the unset cache.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance < best) {
      best = out.distance;
      result = FromB2(out.pointA);
    }
  }
  return result;
}

bool Collider2D::IsTouching(const Collider2D& other) const { return physics_ && physics_->IsTouching(*this, other); }

}  // namespace engine
