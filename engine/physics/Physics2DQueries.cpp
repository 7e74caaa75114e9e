// Ray casts, overlaps, contact look-ups, ignored pairs and the pointer.
#include <algorithm>
#include <cmath>
#include <compare>
#include <span>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"

namespace engine {

using physics::ColliderOf;
using physics::FromB2;
using physics::ToB2;

namespace {

// Box2D needs a finite ray; this is longer than any level.
constexpr float kLongestRay = 100000;

template <class F>
void QueryBox(b2World& world, b2AABB box, F&& f) {
  struct Callback : b2QueryCallback {
    F* fn;
    bool ReportFixture(b2Fixture* fixture) override {
      (*fn)(fixture);
      return true;
    }
  } cb;
  cb.fn = &f;
  world.QueryAABB(&cb, box);
}

// Where a collider is drawn: the topmost enabled renderer on its object, by sorting layer and
// then order; a collider drawn nowhere lies under everything drawn.
struct DrawnAt {
  bool drawn = false;
  int layer = 0;
  int order = 0;
  auto operator<=>(const DrawnAt&) const = default;
};

DrawnAt DrawnAtOf(const Collider2D& c) {
  DrawnAt top;
  for (const Renderer* r : c.gameObject().GetComponents<Renderer>()) {
    if (r->enabled()) top = std::max(top, DrawnAt{true, r->sortingLayerIndex(), r->sortingOrder});
  }
  return top;
}

struct Ranked {
  Collider2D* collider;
  DrawnAt drawn;
};

bool Wins(const Ranked& a, const Ranked& b) {
  if (a.collider->isTrigger() != b.collider->isTrigger()) return !a.collider->isTrigger();
  if (a.drawn != b.drawn) return a.drawn > b.drawn;
  return a.collider->id() > b.collider->id();
}

bool WinsOver(Collider2D* a, Collider2D* b) { return Wins({a, DrawnAtOf(*a)}, {b, DrawnAtOf(*b)}); }

RaycastHit2D HitAt(Collider2D* c, Vec2 point, Vec2 normal, float distance, float fraction) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.fraction = fraction;
  return h;
}

// Whether `start` lies inside the collider one of whose pieces is `met`.
bool StartsInside(b2Fixture& met, const Collider2D* collider, b2Vec2 start) {
  for (b2Fixture* f = met.GetBody()->GetFixtureList(); f; f = f->GetNext()) {
    if (ColliderOf(f) == collider && f->TestPoint(start)) return true;
  }
  return false;
}

// A segment as Box2D casts it; false for one too short to meet anything.
struct CastSegment {
  float length = 0;
  b2Vec2 start, end;
};
bool MakeCastSegment(Vec2 from, Vec2 to, CastSegment& out) {
  Vec2 d = to - from;
  out.length = d.Length();
  if (out.length <= 1e-6f) return false;
  out.start = ToB2(from);
  out.end = ToB2(from + (d / out.length).Normalized() * out.length);
  return true;
}

// The nearest solid hit past the colliders the segment starts in, which are passed through as
// RaycastAll lists them first. `nearest(passed, found, fixture)` finds the nearest piece met,
// leaving out the colliders passed. Most segments meet nothing, so the start is looked at only
// for a collider that was met; one born inside more than a few is left to the long way.
enum class PastStart { Hit, Miss, TooDeep };
template <class Nearest>
PastStart FirstHitPastStart(b2Vec2 start, Nearest&& nearest, RaycastHit2D& hit) {
  constexpr int kMostPassed = 8;
  const Collider2D* passed[kMostPassed];
  int passedCount = 0;
  while (passedCount < kMostPassed) {
    RaycastHit2D found;
    b2Fixture* fixture = nullptr;
    if (!nearest(std::span<const Collider2D* const>(passed, passedCount), found, fixture)) return PastStart::Miss;
    if (!StartsInside(*fixture, found.collider, start)) {
      hit = found;
      return PastStart::Hit;
    }
    passed[passedCount++] = found.collider;
  }
  return PastStart::TooDeep;
}

// Past this many pieces in one box, walking the tree per segment is the better way.
constexpr size_t kMostGatheredPieces = 32;
// Room around the box for the rounding of a segment's end.
constexpr float kGatherMargin = 0.01f;
// The most pieces a whole-world gathering keeps (past that the tree is walked for each box),
// and how many masks have one kept at a time.
constexpr size_t kMostRememberedPieces = 256;
constexpr size_t kMostGatherMemos = 4;

}  // namespace

bool Physics2D::Accepts(const Collider2D& c, LayerMask mask) const {
  return c.IsAlive() && c.registered_ && mask.Contains(c.gameObject().layer());
}

std::vector<Collider2D*> Physics2D::CollidersAt(Vec2 point, LayerMask mask, bool onlyFirst) {
  std::vector<Ranked> ranked;
  b2Vec2 p = ToB2(point);
  b2AABB box{{p.x - 1e-4f, p.y - 1e-4f}, {p.x + 1e-4f, p.y + 1e-4f}};
  QueryBox(*world_, box, [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!c || !Accepts(*c, mask) || !f->TestPoint(p)) return;
    auto same = [c](const Ranked& r) { return r.collider == c; };
    if (std::find_if(ranked.begin(), ranked.end(), same) == ranked.end()) ranked.push_back({c, DrawnAtOf(*c)});
  });
  std::sort(ranked.begin(), ranked.end(), Wins);
  if (onlyFirst && ranked.size() > 1) ranked.resize(1);
  std::vector<Collider2D*> found;
  found.reserve(ranked.size());
  for (const Ranked& r : ranked) found.push_back(r.collider);
  return found;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  Prepare();
  if (!physics::IsFinite(origin) || !physics::IsFinite(direction) || std::isnan(distance)) {
    Log::Write(LogLevel::Error, "Physics2D.Raycast ignored a non-finite origin, direction or distance");
    return {};
  }
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0) {
    auto at = CollidersAt(origin, mask, true);
    return at.empty() ? RaycastHit2D{} : HitAt(at[0], origin, {}, 0, 0);
  }
  // Starting inside a collider hits it at once, facing back along the ray.
  if (auto at = CollidersAt(origin, mask, true); !at.empty()) return HitAt(at[0], origin, -dir, 0, 0);
  float length = std::isinf(distance) ? kLongestRay : distance;
  if (length <= 1e-6f) return {};

  struct Closest : b2RayCastCallback {
    Physics2D* self;
    LayerMask mask;
    RaycastHit2D hit;
    float length;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      Collider2D* c = ColliderOf(f);
      if (!c || !self->Accepts(*c, mask)) return -1;
      hit = HitAt(c, FromB2(p), FromB2(n), fraction * length, fraction);
      return fraction;
    }
  } cb;
  cb.self = this;
  cb.mask = mask;
  cb.length = length;
  world_->RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
  return cb.hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  Prepare();
  if (!physics::IsFinite(origin) || !physics::IsFinite(direction) || std::isnan(distance)) {
    Log::Write(LogLevel::Error, "Physics2D.RaycastAll ignored a non-finite origin, direction or distance");
    return {};
  }
  std::vector<RaycastHit2D> hits;
  Vec2 dir = direction.Normalized();
  for (Collider2D* c : CollidersAt(origin, mask, false)) hits.push_back(HitAt(c, origin, -dir, 0, 0));
  float length = std::isinf(distance) ? kLongestRay : distance;
  if (dir.SqrLength() == 0 || length <= 1e-6f) return hits;

  struct All : b2RayCastCallback {
    Physics2D* self;
    LayerMask mask;
    float length;
    std::vector<RaycastHit2D>* hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      Collider2D* c = ColliderOf(f);
      if (!c || !self->Accepts(*c, mask)) return -1;
      // One hit per collider: its nearest piece.
      for (auto& h : *hits) {
        if (h.collider != c) continue;
        if (fraction < h.fraction && h.distance > 0) h = HitAt(c, FromB2(p), FromB2(n), fraction * length, fraction);
        return 1;
      }
      hits->push_back(HitAt(c, FromB2(p), FromB2(n), fraction * length, fraction));
      return 1;
    }
  } cb;
  cb.self = this;
  cb.mask = mask;
  cb.length = length;
  cb.hits = &hits;
  world_->RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  return hits;
}

bool Physics2D::FirstSolidHit(Vec2 from, Vec2 to, LayerMask mask, RaycastHit2D& hit) {
  Prepare();
  if (!physics::IsFinite(from) || !physics::IsFinite(to)) {
    Log::Write(LogLevel::Error, "Physics2D.FirstSolidHit ignored a non-finite segment");
    return false;
  }
  CastSegment seg;
  if (!MakeCastSegment(from, to, seg)) return false;
  struct Nearest : b2RayCastCallback {
    Physics2D* self;
    LayerMask mask;
    float length;
    std::span<const Collider2D* const> passed;
    RaycastHit2D hit;
    b2Fixture* fixture = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2& at, const b2Vec2& n, float fraction) override {
      Collider2D* c = ColliderOf(f);
      if (!c || !self->Accepts(*c, mask) || c->isTrigger() || fraction <= 0) return -1;
      if (std::find(passed.begin(), passed.end(), c) != passed.end()) return -1;
      // Of hits equally near, the first reported stays, as RaycastAll's sort keeps it.
      if (hit.collider && fraction >= hit.fraction) return hit.fraction;
      hit = HitAt(c, FromB2(at), FromB2(n), fraction * length, fraction);
      fixture = f;
      return fraction;
    }
  };
  auto viaTree = [&](std::span<const Collider2D* const> passed, RaycastHit2D& found, b2Fixture*& fixture) {
    Nearest cb;
    cb.self = this;
    cb.mask = mask;
    cb.length = seg.length;
    cb.passed = passed;
    world_->RayCast(&cb, seg.start, seg.end);
    found = cb.hit;
    fixture = cb.fixture;
    return found.collider != nullptr;
  };
  PastStart result = FirstHitPastStart(seg.start, viaTree, hit);
  if (result != PastStart::TooDeep) return result == PastStart::Hit;
  // Born inside more colliders than that: the long way.
  for (const RaycastHit2D& h : RaycastAll(from, (to - from) / seg.length, seg.length, mask)) {
    if (!h.collider || h.collider->isTrigger() || h.fraction <= 0) continue;
    hit = h;
    return true;
  }
  return false;
}

void Physics2D::GatherSolids(Vec2 min, Vec2 max, LayerMask mask, SolidSet& out) {
  Prepare();
  out.pieces_.clear();
  out.min_ = min;
  out.max_ = max;
  out.mask_ = mask;
  out.gathered_ = false;
  if (!physics::IsFinite(min) || !physics::IsFinite(max) || min.x > max.x || min.y > max.y) return;
  b2AABB box{{min.x - kGatherMargin, min.y - kGatherMargin}, {max.x + kGatherMargin, max.y + kGatherMargin}};
  // Straight from the broad phase, which knows each piece's child and box; the tree hands its
  // leaves over in the order its ray cast visits them, so a tie between equally near pieces
  // goes the same way below.
  struct Gather {
    const b2BroadPhase* broadPhase;
    SolidSet* out;
    LayerMask mask;
    size_t most;
    bool overflowed = false;
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      Collider2D* c = ColliderOf(proxy->fixture);
      // Accepts and the trigger test, in the order that reads the least memory first: most
      // pieces met are dolls' parts on layers the drops pass through, told by their object's
      // layer alone. A collider in the tree is still in memory, and so is its object.
      if (!c || !c->registered_ || c->isTrigger() || !mask.Contains(c->gameObject().layer()) || !c->IsAlive()) {
        return true;
      }
      if (out->pieces_.size() == most) {
        overflowed = true;
        return false;
      }
      const b2AABB& box = broadPhase->GetFatAABB(proxyId);
      out->pieces_.push_back({proxy->fixture, proxy->childIndex, c, FromB2(box.lowerBound), FromB2(box.upperBound)});
      return true;
    }
  };
  const b2BroadPhase* broadPhase = &world_->GetContactManager().m_broadPhase;

  // Every solid piece on the mask's layers in the whole world, gathered once for all the
  // boxes asked for until the broad phase or any object's layer changes (once a step, when
  // systems fly drops among dolls, whose parts are on layers the drops pass through). The tree
  // lists the pieces of a box in the same order as it lists them among those of the whole
  // world, so taking the box's pieces in order from the whole is exactly what walking the tree
  // for the box would hand over.
  GatherMemo* memo = nullptr;
  for (GatherMemo& m : gatherMemos_) {
    if (m.pieces.mask_ == mask) memo = &m;
  }
  if (!memo) {
    if (gatherMemos_.size() < kMostGatherMemos) {
      memo = &gatherMemos_.emplace_back();
    } else {
      memo = &gatherMemos_[nextGatherMemo_];
      nextGatherMemo_ = (nextGatherMemo_ + 1) % kMostGatherMemos;
    }
    memo->pieces.mask_ = mask;
    memo->broadPhaseChanges = broadPhaseChanges_ - 1;
  }
  if (memo->broadPhaseChanges != broadPhaseChanges_ || memo->layerChanges != GameObject::LayerChanges()) {
    memo->broadPhaseChanges = broadPhaseChanges_;
    memo->layerChanges = GameObject::LayerChanges();
    memo->pieces.pieces_.clear();
    Gather all{broadPhase, &memo->pieces, mask, kMostRememberedPieces};
    constexpr float kEverywhere = 1e30f;
    broadPhase->Query(&all, b2AABB{{-kEverywhere, -kEverywhere}, {kEverywhere, kEverywhere}});
    memo->pieces.gathered_ = !all.overflowed;
    if (all.overflowed) memo->pieces.pieces_.clear();
  }
  if (memo->pieces.gathered_) {
    for (const SolidSet::Piece& p : memo->pieces.pieces_) {
      if (p.low.x > box.upperBound.x || p.low.y > box.upperBound.y || box.lowerBound.x > p.high.x ||
          box.lowerBound.y > p.high.y) {
        continue;
      }
      if (out.pieces_.size() == kMostGatheredPieces) {
        out.pieces_.clear();
        return;
      }
      out.pieces_.push_back(p);
    }
    out.gathered_ = true;
    return;
  }
  // Too many in the world to keep: the box's own.
  Gather gather{broadPhase, &out, mask, kMostGatheredPieces};
  broadPhase->Query(&gather, box);
  if (gather.overflowed) out.pieces_.clear();
  out.gathered_ = !gather.overflowed;
}

bool Physics2D::FirstSolidHit(const SolidSet& solids, Vec2 from, Vec2 to, RaycastHit2D& hit) {
  if (!solids.gathered_ || !solids.Covers(from) || !solids.Covers(to)) return FirstSolidHit(from, to, solids.mask_, hit);
  if (solids.pieces_.empty()) return false;
  CastSegment seg;
  if (!MakeCastSegment(from, to, seg)) return false;
  // As the tree's ray cast goes with the callback above: each piece met is cast against the
  // segment cut short at the nearest hit so far, and only a nearer one replaces it.
  Vec2 low = FromB2(b2Min(seg.start, seg.end)), high = FromB2(b2Max(seg.start, seg.end));
  auto viaSet = [&](std::span<const Collider2D* const> passed, RaycastHit2D& found, b2Fixture*& fixture) {
    const SolidSet::Piece* nearest = nullptr;
    b2RayCastOutput nearestHit{};
    for (const SolidSet::Piece& piece : solids.pieces_) {
      if (piece.low.x > high.x || piece.low.y > high.y || low.x > piece.high.x || low.y > piece.high.y) continue;
      if (std::find(passed.begin(), passed.end(), piece.collider) != passed.end()) continue;
      b2RayCastInput input{seg.start, seg.end, nearest ? nearestHit.fraction : 1.0f};
      b2RayCastOutput output;
      if (!piece.fixture->RayCast(&output, input, piece.child) || output.fraction <= 0) continue;
      if (nearest && output.fraction >= nearestHit.fraction) continue;
      nearest = &piece;
      nearestHit = output;
    }
    if (!nearest) return false;
    float fraction = nearestHit.fraction;
    b2Vec2 at = (1.0f - fraction) * seg.start + fraction * seg.end;
    found = HitAt(nearest->collider, FromB2(at), FromB2(nearestHit.normal), fraction * seg.length, fraction);
    fixture = nearest->fixture;
    return true;
  };
  PastStart result = FirstHitPastStart(seg.start, viaSet, hit);
  if (result != PastStart::TooDeep) return result == PastStart::Hit;
  // Born inside more colliders than that: the long way.
  return FirstSolidHit(from, to, solids.mask_, hit);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
  Prepare();
  if (!physics::IsFinite(point)) return nullptr;
  auto at = CollidersAt(point, mask, true);
  return at.empty() ? nullptr : at[0];
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
  Prepare();
  if (!physics::IsFinite(point)) return {};
  return CollidersAt(point, mask, false);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  Prepare();
  if (!physics::IsFinite(center) || !std::isfinite(radius)) {
    Log::Write(LogLevel::Error, "Physics2D.OverlapCircleAll ignored a non-finite centre or radius");
    return {};
  }
  if (radius <= 0) return CollidersAt(center, mask, false);
  b2CircleShape circle;
  circle.m_radius = radius;
  circle.m_p = ToB2(center);
  b2Transform identity;
  identity.SetIdentity();
  std::vector<Collider2D*> found;
  b2AABB box{{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
  QueryBox(*world_, box, [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!c || !Accepts(*c, mask) || std::find(found.begin(), found.end(), c) != found.end()) return;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) found.push_back(c);
  });
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
  return found;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  auto all = OverlapCircleAll(center, radius, mask);
  if (all.empty()) return nullptr;
  return *std::min_element(all.begin(), all.end(), WinsOver);
}

std::vector<Collider2D*> Physics2D::GetContacts(const Collider2D& collider) const {
  std::vector<Collider2D*> out;
  for (auto& [key, p] : contacts_->pairs()) {
    if (p.touching <= 0 || p.trigger) continue;
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    if (!a || !b) continue;
    if (a == &collider) out.push_back(b);
    else if (b == &collider) out.push_back(a);
  }
  return out;
}

std::vector<Collider2D*> Physics2D::GetContacts(const Rigidbody2D& body) const {
  std::vector<Collider2D*> out;
  for (Collider2D* c : body.attachedColliders()) {
    for (Collider2D* o : GetContacts(*c)) {
      if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
  }
  return out;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
  auto it = contacts_->pairs().find(physics::ContactBook::Key(a.id(), b.id()));
  return it != contacts_->pairs().end() && it->second.touching > 0;
}

// ---- Filtering.

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b) return;
  auto link = [ignore](Collider2D& self, Collider2D& other) {
    auto& ids = self.ignoredIds_;
    auto it = std::lower_bound(ids.begin(), ids.end(), other.id());
    bool present = it != ids.end() && *it == other.id();
    if (ignore && !present) {
      ids.insert(it, other.id());
      self.ignoredWith_.push_back(Handle<Collider2D>(&other));
    } else if (!ignore && present) {
      ids.erase(it);
      std::erase_if(self.ignoredWith_, [&](auto& h) { return h.Get() == &other || !h; });
    }
  };
  link(a, b);
  link(b, a);
  a.physics_ = this;
  b.physics_ = this;
  // Box2D checks the filter again for the pairs of these fixtures at the next step.
  for (b2Fixture* f : a.fixtures_) f->Refilter();
  for (b2Fixture* f : b.fixtures_) f->Refilter();
}

bool Physics2D::IsIgnored(const Collider2D& a, const Collider2D& b) const {
  return std::binary_search(a.ignoredIds_.begin(), a.ignoredIds_.end(), b.id());
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
    Log::Write(LogLevel::Error, "Physics2D.IgnoreLayerCollision: layers must be 0 to 31");
    return;
  }
  auto set = [ignore](uint32_t& mask, int bit) {
    if (ignore) mask &= ~(1u << bit);
    else mask |= 1u << bit;
  };
  set(layerMasks_[layerA], layerB);
  set(layerMasks_[layerB], layerA);
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
  return !((layerMasks_[layerA] >> layerB) & 1u);
}

bool Physics2D::LoadSettings(const nlohmann::json& j) {
  if (!j.is_object()) {
    Log::Write(LogLevel::Error, "physics settings: expected an object");
    return false;
  }
  bool ok = true;
  if (auto g = j.find("gravity"); g != j.end()) {
    if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number()) {
      SetGravity({(*g)[0].get<float>(), (*g)[1].get<float>()});
    } else {
      Log::Write(LogLevel::Error, "physics settings: gravity must be [x, y]");
      ok = false;
    }
  }
  if (auto list = j.find("ignoreLayerCollisions"); list != j.end()) {
    if (!list->is_array()) {
      Log::Write(LogLevel::Error, "physics settings: ignoreLayerCollisions must be a list of layer pairs");
      return false;
    }
    for (const auto& pair : *list) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        Log::Write(LogLevel::Error, "physics settings: each ignored pair is two layer names");
        ok = false;
        continue;
      }
      int a = Layers::NameToLayer(pair[0].get<std::string>());
      int b = Layers::NameToLayer(pair[1].get<std::string>());
      if (a < 0 || b < 0) {
        Log::Write(LogLevel::Warning, "physics settings: unknown layer in [" + pair[0].get<std::string>() + ", " +
                                          pair[1].get<std::string>() + "]");
        continue;
      }
      IgnoreLayerCollision(a, b);
    }
  }
  return ok;
}

// ---- Pointer.

void Physics2D::HandlePointer(Vec2 worldPoint, PointerPhase phase) {
  auto send = [](GameObject& o, PointerPhase ph) {
    const auto& comps = o.components();
    size_t n = comps.size();
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->IsAlive() || !o.activeInHierarchy()) continue;
      if (ph == PointerPhase::Down) c->OnMouseDown();
      else if (ph == PointerPhase::Drag) c->OnMouseDrag();
      else c->OnMouseUp();
    }
  };
  if (phase == PointerPhase::Down) {
    pressed_ = nullptr;
    Collider2D* top = OverlapPoint(worldPoint);
    if (!top) return;
    // The body's object answers for its colliders, as with contacts.
    Rigidbody2D* rb = top->attachedRigidbody();
    pressed_ = rb ? &rb->gameObject() : &top->gameObject();
    send(*pressed_, phase);
    return;
  }
  GameObject* o = pressed_.Get();
  if (!o) return;
  if (phase == PointerPhase::Up) pressed_ = nullptr;
  send(*o, phase);
}

}  // namespace engine
