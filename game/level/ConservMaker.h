// The magic box: swallows what falls into its opening, counts it by kind and, each time a
// kind reaches its recipe's count, queues the recipe; queued results come out one at a time,
// a deploy sound first and the result 4 seconds later at the output. Swallowed flesh bleeds
// into the box's splats and blood bursts at its top.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/content/RecordRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/MagicBoxRecipies.h"

namespace game {

class BloodSplat;
class ConservMakerTrigger;

class ConservMaker : public engine::Component {
 public:
  static constexpr float kResultDelay = 4;       // seconds from the deploy sound to the result
  static constexpr float kBloodGap = 0.1f;       // seconds between blood bursts at least
  static constexpr float kSplatGrowth = 0.2f;
  static constexpr const char* kDebrisKey = "X";

  std::vector<engine::Handle<BloodSplat>> splats;  // at least one
  engine::Handle<ConservMakerTrigger> trigger;
  int maxBpCount = 10;           // not used
  int maxBloodParticles = 80;    // blood bursts made in advance
  float bloodStartDelay = 0.01f;  // not used
  engine::TemplateRef bloodpf;
  engine::Handle<engine::GameObject> top;         // blood and swallowed objects' effects show here
  engine::Handle<engine::GameObject> spawnPoint;  // results appear here
  engine::AudioClipPtr deployClip;
  // In order; at least one, and the first also answers kinds no recipe names.
  std::vector<engine::RecordRef<MagicBoxRecipies>> recipies;
  float spawnDelay = 0.5f;

  // Run time.
  std::vector<engine::Handle<engine::ParticleSystem>> bloodParticles;
  float lastBloodParticleTimer = 0;
  std::string sortingLayerName;
  int sortingLayerOrder = 0;
  std::deque<MagicBoxRecipies*> spawnQueue;
  float spawnTimer = 0;
  std::map<std::string, int> events;  // consumptions per key, less what recipes used
  bool isSpawning = false;

  ConservMaker();
  static void DeclareFields(engine::Fields<ConservMaker>& f);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Trigger_OnTrigger(engine::Collider2D* other);
  void Bleed();
  void Count(const std::string& key);
  void StartSpawning();
  void DequeAndSpawn();
  engine::ParticleSystem* MakeBloodParticles();
  engine::Vec3 TopPosition() const;
};

}  // namespace game
