// A developer's tool for trying out how many quads one mesh can carry: each left click adds a
// 2 × 2 square at the pointer to its object's mesh, up to a limit. No level carries it.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace game {

class MeshParticleSystem : public engine::Component {
 public:
  static constexpr int kMaxQuads = 15000;

  static void DeclareFields(engine::Fields<MeshParticleSystem>&) {}

  // A square with corners at (±1, ±1) around `worldPoint`, in the object's own space; nothing
  // once the mesh holds kMaxQuads squares.
  void AddQuad(engine::Vec3 worldPoint);
  int quadCount() const { return quads_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Mesh* GetMesh() const;
  int quads_ = 0;
  bool wasDown_ = false;
};

}  // namespace game
