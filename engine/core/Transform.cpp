/*
 * Stores each pose relative to the parent and works out world values by walking up the chain.
 * Setters write local fields, then call Touch, then NotifyChanged, so a listener that reads world
 * values gets fresh ones. Touch takes its stamp from one counter shared by all transforms, which
 * lets a kept matrix or rotation be checked against changes anywhere above it. World setters
 * convert through the parent's inverse and end in the same local fields.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
Transform::ChangeListener& Listener() {
  static Transform::ChangeListener listener;
  return listener;
}
// A count rather than a flag, so pauses can nest: events resume when the last one ends.
int gChangeEventsPaused = 0;
// Stamps of changes, in order; 0 is never used, so nothing is kept before it is worked out.
uint64_t gLastStamp = 0;
}  // namespace

uint64_t Transform::NextStamp() { return ++gLastStamp; }

uint64_t Transform::LatestChange() const {
  uint64_t latest = changedAt_;
  for (const Transform* t = parent_; t; t = t->parent_) latest = std::max(latest, t->changedAt_);
  return latest;
}

Transform::ChangeEventsPaused::ChangeEventsPaused() { ++gChangeEventsPaused; }
Transform::ChangeEventsPaused::~ChangeEventsPaused() { --gChangeEventsPaused; }

void Transform::SetChangeListener(ChangeListener l) { Listener() = std::move(l); }

void Transform::NotifyChanged() {
  auto& l = Listener();
  if (!l || gChangeEventsPaused > 0) return;
  // Children move with their parent: tell the whole subtree.
  l(*this);
  for (Transform* c : children_) c->NotifyChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
  NotifyChanged();
}

void Transform::SetLocalPose(Vec3 position, Vec3 euler) {
  localPosition_ = position;
  localEuler_ = euler;
  Touch();
  NotifyChanged();
}

void Transform::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  Touch();
  NotifyChanged();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
  NotifyChanged();
}

Mat4 Transform::localToWorldMatrix() const {
  // If this transform changed at stamp 5, its parent at 8 and the matrix was kept at 7, then 7 < 8
  // and it is rebuilt. It is then marked with the newest stamp given out, which no earlier change
  // can exceed.
  if (matrixAt_ < LatestChange()) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation(), localScale_);
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    matrixAt_ = gLastStamp;
  }
  return worldMatrix_;
}

Vec3 Transform::position() const {
  // A transform's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  if (rotationAt_ < LatestChange()) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation() : localRotation();
    rotationAt_ = gLastStamp;
  }
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->lossyScale();
  return Vec3::Scale(p, localScale_);
}

void Transform::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
  Touch();
  NotifyChanged();
}

void Transform::SetRotation(Quat q) {
  // World rotation is parent * local, so the parent's inverse goes on the left to leave the local
  // part.
  localEuler_ = (parent_ ? parent_->rotation().Inverse() * q : q).ToEuler();
  Touch();
  NotifyChanged();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
  localEuler_ = (parent_ ? parent_->rotation().Inverse() * q : q).ToEuler();
  Touch();
  NotifyChanged();
}

float Transform::WorldAngle2D() const {
  Mat4 m = localToWorldMatrix();
  // With an x scale of -1 and no turn, m[0][0] is -1 and the plain angle would be 180 degrees;
  // negating the axis gives 0.
  float angle = std::atan2(m.m[1][0], m.m[0][0]);
  // A mirrored frame has its x axis flipped: measure the angle from the mirrored axis instead.
  if (IsMirrored2D()) angle = std::atan2(-m.m[1][0], -m.m[0][0]);
  return angle * kRad2Deg;
}

bool Transform::IsMirrored2D() const {
  Mat4 m = localToWorldMatrix();
  // The determinant of the x and y axes: a scale of (-1, 1) gives -1, while mirroring both axes
  // gives 1, which is a half turn and not a mirror.
  return m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0] < 0;
}

void Transform::Translate(Vec3 delta, bool inWorldSpace) {
  // A local delta is only rotated, so the scale of this transform or its parents does not stretch
  // the distance.
  SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vec3 eulerDelta) { SetLocalRotation(localRotation() * Quat::Euler(eulerDelta)); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
  // Nobody is notified here; SetParent does that once the new parent and pose are in place.
  Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
  bool wasActive = owner_.activeInHierarchy();
  // The world pose must be read before detaching, since afterwards it would be worked out without
  // the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(wp) : wp;
    localEuler_ = (parent_ ? parent_->rotation().Inverse() * wr : wr).ToEuler();
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives 3 locally; under a parent scale of 0 the
    // world value is kept as it is.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  Touch();
  NotifyChanged();
  if (owner_.IsDestroyQueued() || (parent_ && parent_->gameObject().IsDestroyQueued())) {
    owner_.scene().RefreshDestroyQueued(owner_);
  }
  owner_.OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name is taken for good: if it lacks the rest of the path, a later
    // sibling of the same name is not tried. An empty path returns the starting transform.
    for (Transform* c : cur->children_) {
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace engine
