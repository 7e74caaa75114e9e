// Position, rotation and scale of a scene object, relative to its parent.
//
// Rotation is kept as Euler angles in degrees (x, y, z) for what designers and the game read,
// and as a quaternion for composing with parents. 2D objects turn about z; a y angle of 180
// or a negative x scale mirrors an object left to right.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner), changedAt_(NextStamp()) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local values, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  Quat localRotation() const { return Quat::Euler(localEuler_); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalEulerAngles(Vec3 e);
  // Both at once, telling the listener once.
  void SetLocalPose(Vec3 position, Vec3 euler);
  void SetLocalRotation(Quat q) { SetLocalEulerAngles(q.ToEuler()); }
  void SetLocalScale(Vec3 s);

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  // Position and rotation at once, for systems that follow a simulation.
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
  Vec3 up() const { return rotation().Rotate({0, 1, 0}); }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vec3 TransformDirection(Vec3 d) const { return rotation().Rotate(d); }
  Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse().Rotate(d); }

  // The z angle in world space and whether the object is mirrored, as a 2D system sees it.
  float WorldAngle2D() const;
  bool IsMirrored2D() const;

  void Translate(Vec3 delta, bool inWorldSpace = false);
  void Rotate(Vec3 eulerDelta);  // local axes, like the host's default

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents; keeps the world pose unless worldPositionStays is false.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  Transform* Find(std::string_view pathFromHere) const;  // "Child/Grandchild"
  Transform* root();
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;

  // Called after any change of this transform or one of its parents; systems such as
  // physics listen to push a moved object back into the simulation.
  using ChangeListener = std::function<void(Transform&)>;
  static void SetChangeListener(ChangeListener l);
  // While one of these lives, changes tell nobody (a system writing back poses it owns).
  class ChangeEventsPaused {
   public:
    ChangeEventsPaused();
    ~ChangeEventsPaused();
    ChangeEventsPaused(const ChangeEventsPaused&) = delete;
    ChangeEventsPaused& operator=(const ChangeEventsPaused&) = delete;
  };

 private:
  friend class GameObject;
  friend class Scene;
  void NotifyChanged();
  void DetachFromParent();
  // Stamps this transform as changed: what was kept for it and everything below it is stale.
  void Touch() { changedAt_ = NextStamp(); }
  static uint64_t NextStamp();
  // The latest change of this transform or any above it.
  uint64_t LatestChange() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  // The world matrix and rotation are kept once worked out, each with the time it was worked
  // out, and used while no transform on the way up has changed since: drawing thousands of
  // sprites hung a few levels deep worked out each chain of parents again and again. They are
  // worked out the same way as without keeping them, so the answers are the same. Checking
  // the chain on use, rather than marking everything below a change, keeps the physics
  // write-back of every moving body from touching every wound and emitter hung under it.
  uint64_t changedAt_;
  mutable uint64_t matrixAt_ = 0;
  mutable uint64_t rotationAt_ = 0;
  mutable Mat4 worldMatrix_;
  mutable Quat worldRotation_;
};

}  // namespace engine
