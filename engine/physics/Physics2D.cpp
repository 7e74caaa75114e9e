#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"

namespace engine {

using physics::ColliderOf;
using physics::FromB2;
using physics::ToB2;

namespace {

void InstallTransformListener() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Transform::SetChangeListener([](Transform& t) {
    if (auto* p = t.gameObject().scene().GetSystem<Physics2D>()) p->OnTransformChanged(t);
  });
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}


}  // namespace

Physics2D::Physics2D(Scene& scene) : scene_(scene) {
  world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  contacts_ = std::make_unique<physics::ContactBook>(*this);
  world_->SetContactListener(contacts_.get());
  world_->SetContactFilter(contacts_.get());
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), ~0u);
  InstallTransformListener();
}

// The scene has already torn down every component; the world frees what remains.
Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Of(Scene& scene) {
  if (auto* p = scene.GetSystem<Physics2D>()) return *p;
  return *scene.AddSystem(std::make_unique<Physics2D>(scene));
}

Vec2 Physics2D::gravity() const { return FromB2(world_->GetGravity()); }

void Physics2D::SetGravity(Vec2 g) {
  if (!physics::IsFinite(g)) {
    Log::Write(LogLevel::Error, "Physics2D ignored a non-finite gravity");
    return;
  }
  world_->SetGravity(ToB2(g));
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// ---- Bookkeeping.

void Physics2D::AddBody(Rigidbody2D& rb) {
  rb.physics_ = this;
  if (rb.body_) {
    // Back from a deactivation: where the transform now says, with its colliders rebuilt.
    b2Transform pose = physics::PoseOf(rb.transform());
    if (physics::IsFinite(FromB2(pose.p))) rb.body_->SetTransform(pose.p, pose.q.GetAngle());
    rb.body_->SetEnabled(rb.simulated_);
    BroadPhaseChanged();
  } else {
    CreateBody(rb);
  }
  if (std::none_of(bodies_.begin(), bodies_.end(), [&](auto& h) { return h.Get() == &rb; })) {
    bodies_.push_back(Handle<Rigidbody2D>(&rb));
    bodiesUnsorted_ = true;
  }
  for (Collider2D* c : rb.GetComponentsInChildren<Collider2D>()) {
    if (c->registered_) QueueCollider(*c);
  }
}

void Physics2D::CreateBody(Rigidbody2D& rb) {
  rb.CheckSettings();
  b2BodyDef def;
  b2Transform pose = physics::PoseOf(rb.transform());
  if (!physics::IsFinite(FromB2(pose.p))) {
    Log::Write(LogLevel::Error, "Rigidbody2D on '" + rb.gameObject().name() + "' has a non-finite position; placed at the origin");
    pose.SetIdentity();
  }
  switch (rb.bodyType_) {
    case RigidbodyType2D::Dynamic: def.type = b2_dynamicBody; break;
    case RigidbodyType2D::Kinematic: def.type = b2_kinematicBody; break;
    case RigidbodyType2D::Static: def.type = b2_staticBody; break;
  }
  def.position = pose.p;
  def.angle = pose.q.GetAngle();
  def.linearVelocity = ToB2(rb.initialVelocity_);
  def.angularVelocity = rb.initialAngularVelocity_ * kDeg2Rad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.bullet = rb.continuous_;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  BroadPhaseChanged();
  rb.ApplyMass();
}

void Physics2D::RemoveBody(Rigidbody2D& rb, bool destroyed) {
  std::erase_if(movers_, [&](auto& h) { return h.Get() == &rb || !h; });
  // Off the queue, so no move stays pending either: the next one queues the body again.
  rb.movePosition_.reset();
  rb.moveRotation_.reset();
  if (!rb.body_) return;
  if (!destroyed) {
    // Kept with its joints: a body hidden for a while comes back where it was tied.
    rb.body_->SetEnabled(false);
    BroadPhaseChanged();
    return;
  }
  b2Body* body = rb.body_;
  std::vector<Collider2D*> colliders;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    Collider2D* c = ColliderOf(f);
    if (std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
  }
  for (Collider2D* c : colliders) {
    // The fixtures go with the body; the collider finds a new home if it stays.
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
    if (c->registered_) QueueCollider(*c);
  }
  for (b2JointEdge* e = body->GetJointList(); e; e = e->next) {
    auto* j = reinterpret_cast<Joint2D*>(e->joint->GetUserData().pointer);
    if (!j) continue;
    j->joint_ = nullptr;
    if (j->isActiveAndEnabled()) QueueJoint(*j);
  }
  massDirty_.erase(body);
  world_->DestroyBody(body);
  BroadPhaseChanged();
  rb.body_ = nullptr;
  std::erase_if(bodies_, [&](auto& h) { return h.Get() == &rb || !h; });
}

void Physics2D::AddCollider(Collider2D& c) {
  c.physics_ = this;
  c.registered_ = true;
  QueueCollider(c);
}

void Physics2D::RemoveCollider(Collider2D& c, bool destroyed) {
  ReleaseFixtures(c);
  c.registered_ = false;
  if (!destroyed) return;
  for (auto& h : c.ignoredWith_) {
    Collider2D* other = h.Get();
    if (!other) continue;
    std::erase(other->ignoredIds_, c.id_);
    std::erase_if(other->ignoredWith_, [&](auto& o) { return o.Get() == &c || !o; });
  }
  c.ignoredIds_.clear();
  c.ignoredWith_.clear();
}

void Physics2D::QueueCollider(Collider2D& c) {
  if (c.queued_) return;
  c.queued_ = true;
  pendingColliders_.push_back(Handle<Collider2D>(&c));
}

void Physics2D::AddJoint(Joint2D& j) {
  j.physics_ = this;
  if (std::none_of(joints_.begin(), joints_.end(), [&](auto& h) { return h.Get() == &j; })) {
    joints_.push_back(Handle<Joint2D>(&j));
  }
  QueueJoint(j);
}

void Physics2D::RemoveJoint(Joint2D& j) {
  j.Release();
  std::erase_if(joints_, [&](auto& h) { return h.Get() == &j || !h; });
}

void Physics2D::QueueJoint(Joint2D& j) {
  if (std::any_of(pendingJoints_.begin(), pendingJoints_.end(), [&](auto& h) { return h.Get() == &j; })) return;
  pendingJoints_.push_back(Handle<Joint2D>(&j));
}

// Called once per body and step: the body asks only when it has no move pending yet.
void Physics2D::QueueMove(Rigidbody2D& rb) { movers_.push_back(Handle<Rigidbody2D>(&rb)); }

void Physics2D::OnTransformChanged(Transform& t) {
  GameObject& o = t.gameObject();
  if (dirtySet_.insert(&o).second) dirtyObjects_.push_back(Handle<GameObject>(&o));
}

void Physics2D::OnObjectDestroyed(GameObject& object) {
  dirtySet_.erase(&object);
  if (pressed_.Get() == &object) pressed_ = nullptr;
}

// ---- Fixtures.

void Physics2D::ReleaseFixtures(Collider2D& c) {
  if (c.body_) {
    BroadPhaseChanged();
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    if (c.ownsBody_) {
      massDirty_.erase(c.body_);
      world_->DestroyBody(c.body_);
    } else if (c.rigidbody_) {
      massDirty_.insert(c.body_);
    }
  }
  c.fixtures_.clear();
  c.body_ = nullptr;
  c.ownsBody_ = false;
  c.rigidbody_ = nullptr;
}

void Physics2D::BuildCollider(Collider2D& c) {
  c.queued_ = false;
  ReleaseFixtures(c);
  if (!c.registered_ || !c.IsAlive() || c.gameObject().IsDestroyQueued()) return;

  Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>();
  if (rb && !rb->body_) rb = nullptr;
  b2Body* body;
  if (rb) {
    body = rb->body_;
  } else {
    b2BodyDef def;
    b2Transform pose = physics::PoseOf(c.transform());
    if (!physics::IsFinite(FromB2(pose.p))) {
      c.LogBadShape("a non-finite position");
      return;
    }
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    body = world_->CreateBody(&def);
    c.ownsBody_ = true;
  }
  c.body_ = body;
  c.rigidbody_ = rb;

  struct Sink : Collider2D::ShapeSink {
    Collider2D* collider;
    b2Body* body;
    std::vector<b2Fixture*>* out;
    void Add(const b2Shape& shape) override {
      b2FixtureDef fd;
      fd.shape = &shape;
      // Triggers take no part in the centre of mass; the body's mass is set on its own.
      fd.density = collider->isTrigger() ? 0.0f : 1.0f;
      fd.friction = collider->friction();
      fd.restitution = collider->bounciness();
      fd.isSensor = collider->isTrigger();
      fd.userData.pointer = reinterpret_cast<uintptr_t>(collider);
      out->push_back(body->CreateFixture(&fd));
    }
  } sink;
  sink.collider = &c;
  sink.body = body;
  sink.out = &c.fixtures_;
  const b2Transform& frame = body->GetTransform();
  c.BuildShapes(sink, frame);
  c.RecordFrame(frame);
  BroadPhaseChanged();
  if (rb) massDirty_.insert(body);

  auto* effector = c.GetComponent<SurfaceEffector2D>();
  c.effector_ = effector && effector->isActiveAndEnabled() ? effector : nullptr;
}

void Physics2D::Flush() {
  while (!pendingColliders_.empty()) {
    auto pending = std::move(pendingColliders_);
    pendingColliders_.clear();
    for (auto& h : pending) {
      if (Collider2D* c = h.Get()) BuildCollider(*c);
    }
  }
  // Flush runs on every collider query; clearing an empty set still wipes all its buckets.
  if (massDirty_.empty()) return;
  for (b2Body* body : massDirty_) {
    if (auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer)) rb->ApplyMass();
  }
  massDirty_.clear();
}

void Physics2D::FlushJoints() {
  auto pending = std::move(pendingJoints_);
  pendingJoints_.clear();
  for (auto& h : pending) {
    Joint2D* j = h.Get();
    if (!j || j->joint_ || j->broken_ || !j->isActiveAndEnabled()) continue;
    if (!j->Build(*this)) pendingJoints_.push_back(h);  // waits for a body
  }
}

void Physics2D::Prepare() {
  SyncTransforms();
  Flush();
}

// ---- Transforms into bodies.

void Physics2D::SyncTransforms() {
  while (!dirtyObjects_.empty()) {
    auto dirty = std::move(dirtyObjects_);
    dirtyObjects_.clear();
    dirtySet_.clear();
    for (auto& h : dirty) {
      if (GameObject* o = h.Get()) SyncObject(*o);
    }
  }
}

void Physics2D::SyncObject(GameObject& o) {
  bool teleported = false;
  Rigidbody2D* rb = o.GetComponent<Rigidbody2D>();
  if (rb && rb->body_) {
    b2Transform pose = physics::PoseOf(o.transform());
    if (!physics::IsFinite(FromB2(pose.p))) {
      rb->RejectsBad({NAN, NAN}, "position");
    } else if (!physics::SamePose(rb->body_->GetTransform(), pose)) {
      rb->body_->SetTransform(pose.p, pose.q.GetAngle());
      rb->body_->SetAwake(true);
      BroadPhaseChanged();
      teleported = true;
    }
    // Scale or mirroring may have changed the shapes and anchors in the body's frame.
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = ColliderOf(f);
      if (!c->queued_ && c->FrameChanged()) QueueCollider(*c);
    }
    std::vector<Joint2D*> joints;
    for (b2JointEdge* e = rb->body_->GetJointList(); e; e = e->next) {
      if (auto* j = reinterpret_cast<Joint2D*>(e->joint->GetUserData().pointer)) joints.push_back(j);
    }
    for (Joint2D* j : joints) {
      if (j->AnchorsMoved()) {
        j->Release();
        QueueJoint(*j);
      }
    }
  }
  for (Collider2D* c : o.GetComponents<Collider2D>()) {
    if (!c->registered_ || !c->body_) continue;
    if (c->ownsBody_) {
      b2Transform pose = physics::PoseOf(o.transform());
      if (physics::IsFinite(FromB2(pose.p)) && !physics::SamePose(c->body_->GetTransform(), pose)) {
        c->body_->SetTransform(pose.p, pose.q.GetAngle());
        BroadPhaseChanged();
      }
    }
    if (!c->queued_ && c->FrameChanged()) QueueCollider(*c);
  }
  for (Joint2D* j : o.GetComponents<Joint2D>()) {
    if (!j->isActiveAndEnabled() || j->broken_) continue;
    // A joint whose own body was put somewhere new ties up again from there.
    if (teleported && j->autoConfigure_) {
      j->AutoConfigure();
      j->Release();
      QueueJoint(*j);
    } else if (j->joint_ && j->AnchorsMoved()) {
      j->Release();
      QueueJoint(*j);
    }
  }
}

// ---- The step.

void Physics2D::ApplyMoves(float dt) {
  for (auto& h : movers_) {
    Rigidbody2D* rb = h.Get();
    if (!rb || !rb->body_ || !rb->body_->IsEnabled()) continue;
    b2Body* b = rb->body_;
    rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
    rb->savedAngularVelocity_ = b->GetAngularVelocity();
    rb->moveVelocity_ = rb->savedVelocity_;
    rb->moveAngularVelocity_ = rb->savedAngularVelocity_;
    // Box2D caps how far a body goes in one step; a longer move is a jump.
    if (rb->movePosition_) {
      Vec2 delta = *rb->movePosition_ - FromB2(b->GetPosition());
      if (delta.Length() > 0.9f * b2_maxTranslation) {
        b->SetTransform(ToB2(*rb->movePosition_), b->GetAngle());
        delta = {};
      }
      rb->moveVelocity_ = delta / dt;
    }
    if (rb->moveRotation_) {
      float delta = DeltaAngle(b->GetAngle() * kRad2Deg, *rb->moveRotation_);
      // Box2D turns a body at most a quarter turn a step; a longer turn takes the steps it needs.
      float most = 0.9f * b2_maxRotation * kRad2Deg;
      delta = std::clamp(delta, -most, most);
      // The step damps a dynamic body's spin, so it is given that much more to turn all the way.
      float damping = b->GetType() == b2_dynamicBody ? b->GetAngularDamping() : 0;
      rb->moveAngularVelocity_ = delta * kDeg2Rad / dt * (1 + dt * damping);
    }
    b->SetLinearVelocity(ToB2(rb->moveVelocity_));
    b->SetAngularVelocity(rb->moveAngularVelocity_);
    b->SetAwake(true);
    rb->moving_ = true;
  }
}

void Physics2D::EndMoves() {
  for (auto& h : movers_) {
    Rigidbody2D* rb = h.Get();
    if (!rb) continue;
    if (rb->moving_ && rb->body_) {
      // A move leaves the body's own motion as it was: a body moved every step against a
      // joint or the ground would otherwise gather the moves' push-back as hidden speed or
      // spin, and fling itself away once the moving stops.
      b2Body* b = rb->body_;
      if (rb->movePosition_) b->SetLinearVelocity(ToB2(rb->savedVelocity_));
      if (rb->moveRotation_) b->SetAngularVelocity(rb->savedAngularVelocity_);
    }
    rb->moving_ = false;
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
  }
  movers_.clear();
}

void Physics2D::WriteBack() {
  if (bodiesUnsorted_) {
    std::erase_if(bodies_, [](auto& h) { return !h; });
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](auto& a, auto& b) { return Depth(a->transform()) < Depth(b->transform()); });
    bodiesUnsorted_ = false;
  }
  // Writing simulated poses back must not read as the game moving the objects.
  Transform::ChangeEventsPaused paused;
  // Parents come before their children, so a parent's frame is final once a child needs it.
  physics::ParentFrames frames;
  for (auto& h : bodies_) {
    Rigidbody2D* rb = h.Get();
    if (!rb || !rb->body_) continue;
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
    physics::WritePose(rb->transform(), b->GetPosition(), b->GetAngle() * kRad2Deg, frames);
  }
}

void Physics2D::FixedStep(Scene&, float dt) {
  if (dt <= 0) return;
  lastStep_ = dt;
  if (recording_) lastEvents_.clear();
  // What was made during this step's FixedUpdate starts before its first contact or trigger
  // call, so no handler ever meets an object whose first-frame set-up has not run.
  scene_.RunPendingStarts();
  SyncTransforms();
  Flush();
  FlushJoints();
  ApplyMoves(dt);
  contacts_->BeginStep();
  world_->Step(dt, velocityIterations, positionIterations);
  BroadPhaseChanged();
  EndMoves();
  WriteBack();
  CheckJointBreaks(dt);
  Deliver();
  // What the calls asked for is made now, before anything reads the world again.
  Flush();
}

// ---- Joints breaking.

void Physics2D::CheckJointBreaks(float dt) {
  float invDt = 1.0f / dt;
  std::vector<Joint2D*> over;
  for (auto& h : joints_) {
    Joint2D* j = h.Get();
    if (!j || !j->joint_ || j->broken_) continue;
    if (std::isinf(j->breakForce_) && std::isinf(j->breakTorque_)) continue;
    b2Joint* bj = j->joint_;
    if (!bj->GetBodyA()->IsEnabled() || !bj->GetBodyB()->IsEnabled()) continue;
    float force = bj->GetReactionForce(invDt).Length();
    float torque = std::fabs(bj->GetReactionTorque(invDt));
    if (force > j->breakForce_ || torque > j->breakTorque_) over.push_back(j);
  }
  std::vector<Handle<Joint2D>> handles(over.begin(), over.end());
  for (auto& h : handles) {
    if (Joint2D* j = h.Get(); j && !j->broken_) Break(*j);
  }
}

void Physics2D::BreakJoint(Joint2D& joint) {
  if (joint.broken_ || !joint.IsAlive()) return;
  Break(joint);
}

void Physics2D::Break(Joint2D& joint) {
  joint.broken_ = true;
  GameObject& o = joint.gameObject();
  std::vector<Handle<Component>> receivers;
  for (auto& c : o.components()) receivers.push_back(Handle<Component>(c.get()));
  Handle<Joint2D> self(&joint);
  for (auto& h : receivers) {
    if (!self) break;
    if (Component* c = h.Get()) c->OnJointBreak2D(joint);
  }
  if (!self) return;
  joint.Release();
  scene_.Destroy(&joint);
}

}  // namespace engine
