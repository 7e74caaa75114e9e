/*
 * Adds a textured square to the object's mesh at the mouse on each press of button 0. Update
 * detects the press and finds the world point, and AddQuad appends the geometry to the mesh held
 * by the MeshRenderer. Nothing here removes squares, so kMaxQuads bounds the growth.
 */
#include "game/ragdoll/MeshParticleSystem.h"

#include <cstdio>

#include "engine/content/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "game/core/Logger.h"
#include "game/input/CameraManager.h"

namespace game {

REGISTER_COMPONENT(MeshParticleSystem)

engine::Mesh* MeshParticleSystem::GetMesh() const {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  return renderer ? renderer->mesh.get() : nullptr;
}

void MeshParticleSystem::Awake() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  engine::Vec3 size = renderer ? renderer->bounds().size() : engine::Vec3{};
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", size.x, size.y, size.z);
  Logger::Inf(std::string("Bounding Box Size ") + text);
}

void MeshParticleSystem::Update() {
  engine::InputSystem* input = engine::InputSystem::Current();
  bool down = input && input->GetMouseButton(0);
  // True only on the frame the button goes down, so holding it adds one square, not one per frame.
  bool pressed = down && !wasDown_;
  wasDown_ = down;
  if (!pressed) return;
  CameraManager* camera = CameraManager::Instance();
  if (!camera) return;
  engine::Vec2 mouse = input->mousePosition();
  engine::Vec3 world = camera->GetMouseWorldPosition({mouse.x, mouse.y, 0});
  world.z = 1;
  AddQuad(world);
}

void MeshParticleSystem::AddQuad(engine::Vec3 worldPoint) {
  engine::Mesh* mesh = GetMesh();
  if (!mesh || quads_ >= kMaxQuads) return;
  engine::Vec3 p = transform().InverseTransformPoint(worldPoint);
  // Read before the insertion, so the indices point at the new corners: in a mesh with 4 vertices
  // the triangles are 4, 5, 6 and 4, 6, 7.
  int first = mesh->vertexCount();
  mesh->vertices.insert(mesh->vertices.end(), {{p.x - 1, p.y - 1, p.z},
                                               {p.x - 1, p.y + 1, p.z},
                                               {p.x + 1, p.y + 1, p.z},
                                               {p.x + 1, p.y - 1, p.z}});
  // Must follow the same corner order as the vertices.
  mesh->uv.insert(mesh->uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->triangles.insert(mesh->triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  mesh->RecalculateBounds();
  ++quads_;
}

}  // namespace game
