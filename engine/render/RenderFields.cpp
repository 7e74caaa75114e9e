// What content may set on the drawing components, and their registration by name.
#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

// The names content uses for the emitter shapes. Any value other than Cone takes the circle branch
// in EmitOne.
template <>
struct EnumNames<ParticleShape> {
  static constexpr std::pair<ParticleShape, const char*> values[] = {{ParticleShape::Cone, "Cone"},
                                                                     {ParticleShape::Circle, "Circle"}};
};
// Local particles move along with their object; World ones stay where they were emitted when it
// moves on.
template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::pair<SimulationSpace, const char*> values[] = {{SimulationSpace::Local, "Local"},
                                                                       {SimulationSpace::World, "World"}};
};
// Applied by EndIfStopped once a played system has no particles left. ParticleStopBehavior needs
// no such table here, being an argument of Stop rather than a declared field.
template <>
struct EnumNames<ParticleStopAction> {
  static constexpr std::pair<ParticleStopAction, const char*> values[] = {{ParticleStopAction::None, "None"},
                                                                          {ParticleStopAction::Disable, "Disable"},
                                                                          {ParticleStopAction::Destroy, "Destroy"}};
};

bool FieldCodec<std::shared_ptr<Sprite>>::Read(const nlohmann::json& j, std::shared_ptr<Sprite>& out,
                                               ReadContext& ctx) {
  // Null is a valid value that clears the sprite; a particle system without one draws its soft
  // dot.
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) return ExpectedError(ctx, "a sprite id", j);
  std::string id = j.get<std::string>();
  // A failure up to here leaves `out` as it was.
  if (!ctx.CheckAsset("sprite", id)) return false;
  // From here `out` is overwritten, so an unknown id leaves it null as well as reporting the
  // error.
  out = SpriteLibrary::Global().Get(id);
  if (!out) {
    ctx.Error("unknown sprite \"" + id + "\"");
    return false;
  }
  return true;
}

// The strings are the keys content is written with, so renaming a member is harmless while
// renaming a key is not. "material" is stored in materialName. Within a sorting layer,
// sortingOrder decides what is drawn later and so on top.
void Renderer::DeclareFields(Fields<Renderer>& f) {
  f.Add("sortingLayerName", &Renderer::sortingLayerName)
      .Add("sortingOrder", &Renderer::sortingOrder)
      .Add("material", &Renderer::materialName);
}

void SpriteRenderer::DeclareFields(Fields<SpriteRenderer>& f) {
  // Brings in the sorting and material keys, so they are declared once for the renderer types.
  f.Inherit<Renderer>();
  f.Add("sprite", &SpriteRenderer::sprite)
      .Add("color", &SpriteRenderer::color)
      .Add("flipX", &SpriteRenderer::flipX)
      .Add("flipY", &SpriteRenderer::flipY);
}

void LineRenderer::DeclareFields(Fields<LineRenderer>& f) {
  f.Inherit<Renderer>();
  f.Add("positions", &LineRenderer::positions)
      .Add("useWorldSpace", &LineRenderer::useWorldSpace)
      .Add("loop", &LineRenderer::loop)
      .Add("startWidth", &LineRenderer::startWidth)
      .Add("endWidth", &LineRenderer::endWidth)
      .Add("widthMultiplier", &LineRenderer::widthMultiplier)
      .Add("startColor", &LineRenderer::startColor)
      .Add("endColor", &LineRenderer::endColor)
      .Add("pattern", &LineRenderer::pattern)
      .Add("patternLength", &LineRenderer::patternLength);
}

// Beyond the shared renderer keys this opens the texture and color; the geometry has no key here.
void MeshRenderer::DeclareFields(Fields<MeshRenderer>& f) {
  f.Inherit<Renderer>();
  f.Add("texture", &MeshRenderer::texture).Add("color", &MeshRenderer::color);
}

// Equal values make a constant, and Pick then returns it without a random draw.
void MinMaxFloat::DeclareFields(Fields<MinMaxFloat>& f) {
  f.Add("min", &MinMaxFloat::min).Add("max", &MinMaxFloat::max);
}

// cycleCount below 1 still fires once, as FireBursts raises it to 1. probability is rolled for
// each cycle separately, so 0.25 fires about one cycle in four.
void ParticleBurst::DeclareFields(Fields<ParticleBurst>& f) {
  f.Add("time", &ParticleBurst::time)
      .Add("count", &ParticleBurst::count)
      .Add("cycleCount", &ParticleBurst::cycleCount)
      .Add("repeatInterval", &ParticleBurst::repeatInterval)
      .Add("probability", &ParticleBurst::probability);
}

// These are settings alone; playback state such as the clock, the live particles and the burst
// counters stays private to the system and is not declared. A new setting needs its line here
// before content can reach it.
void ParticleSystem::DeclareFields(Fields<ParticleSystem>& f) {
  f.Inherit<Renderer>();
  f.Add("duration", &ParticleSystem::duration)
      .Add("looping", &ParticleSystem::looping)
      .Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("startLifetime", &ParticleSystem::startLifetime)
      .Add("startSpeed", &ParticleSystem::startSpeed)
      .Add("startSize", &ParticleSystem::startSize)
      .Add("startRotation", &ParticleSystem::startRotation)
      .Add("angularVelocity", &ParticleSystem::angularVelocity)
      .Add("startColor", &ParticleSystem::startColor)
      .Add("startColor2", &ParticleSystem::startColor2)
      .Add("gravityModifier", &ParticleSystem::gravityModifier)
      .Add("simulationSpace", &ParticleSystem::simulationSpace)
      .Add("maxParticles", &ParticleSystem::maxParticles)
      .Add("stopAction", &ParticleSystem::stopAction)
      .Add("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Add("rateOverTime", &ParticleSystem::rateOverTime)
      .Add("bursts", &ParticleSystem::bursts)
      .Add("shape", &ParticleSystem::shape)
      .Add("shapeAngle", &ParticleSystem::shapeAngle)
      .Add("shapeRadius", &ParticleSystem::shapeRadius)
      .Add("shapeArc", &ParticleSystem::shapeArc)
      .Add("endSize", &ParticleSystem::endSize)
      .Add("endAlpha", &ParticleSystem::endAlpha)
      .Add("collisionEnabled", &ParticleSystem::collisionEnabled)
      .Add("collidesWith", &ParticleSystem::collidesWith)
      .Add("sendCollisionMessages", &ParticleSystem::sendCollisionMessages)
      .Add("bounce", &ParticleSystem::bounce)
      .Add("dampen", &ParticleSystem::dampen)
      .Add("lifetimeLoss", &ParticleSystem::lifetimeLoss)
      .Add("particleSprite", &ParticleSystem::particleSprite)
      .Add("additive", &ParticleSystem::additive);
}

// RenderSystem::LateUpdate copies the live virtual camera's orthographicSize over this one, so the
// value set here holds while no virtual camera is live.
void Camera::DeclareFields(Fields<Camera>& f) {
  f.Add("orthographicSize", &Camera::orthographicSize).Add("backgroundColor", &Camera::backgroundColor);
}

// Following takes x and y from the target; the virtual camera keeps its own z.
void VirtualCamera::DeclareFields(Fields<VirtualCamera>& f) {
  f.Add("orthographicSize", &VirtualCamera::orthographicSize)
      .Add("priority", &VirtualCamera::priority)
      .Add("follow", &VirtualCamera::follow);
}

// The resulting offset is added to the main camera's position, not to the virtual camera's, so it
// does not pile up from frame to frame.
void CameraNoise::DeclareFields(Fields<CameraNoise>& f) {
  f.Add("amplitudeGain", &CameraNoise::amplitudeGain)
      .Add("frequencyGain", &CameraNoise::frequencyGain)
      .Add("amplitude", &CameraNoise::amplitude)
      .Add("frequency", &CameraNoise::frequency)
      .Add("seed", &CameraNoise::seed);
}

// A light does not inherit the renderer keys: RenderSystem draws lights after all sorted
// renderers, with no layer or order of their own.
void Light2D::DeclareFields(Fields<Light2D>& f) {
  f.Add("color", &Light2D::color)
      .Add("intensity", &Light2D::intensity)
      .Add("pointLightInnerRadius", &Light2D::pointLightInnerRadius)
      .Add("pointLightOuterRadius", &Light2D::pointLightOuterRadius);
}

// The blur needs both `active` here and hasDepthOfField on the volume; with either false, the
// world is drawn sharp.
void DepthOfField::DeclareFields(Fields<DepthOfField>& f) {
  f.Add("active", &DepthOfField::active).Add("blurRadius", &DepthOfField::blurRadius);
}

// When several enabled volumes have an active effect, RenderSystem uses the last one it collected,
// and radii are not blended.
void PostProcessVolume::DeclareFields(Fields<PostProcessVolume>& f) {
  f.Add("hasDepthOfField", &PostProcessVolume::hasDepthOfField).Add("depthOfField", &PostProcessVolume::depthOfField);
}

}  // namespace engine

// Registered outside the namespace, hence the qualified names. Renderer is absent because its keys
// arrive through Inherit, and MinMaxFloat, ParticleBurst and DepthOfField because they are values
// held inside components.
REGISTER_COMPONENT(engine::SpriteRenderer)
REGISTER_COMPONENT(engine::LineRenderer)
REGISTER_COMPONENT(engine::MeshRenderer)
REGISTER_COMPONENT(engine::ParticleSystem)
REGISTER_COMPONENT(engine::Camera)
REGISTER_COMPONENT(engine::VirtualCamera)
REGISTER_COMPONENT(engine::CameraNoise)
REGISTER_COMPONENT(engine::Light2D)
REGISTER_COMPONENT(engine::PostProcessVolume)
