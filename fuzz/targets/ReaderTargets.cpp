// The readers of outside input, each fed the fuzzer's bytes the way the game feeds them.
#include <fstream>
#include <sstream>
#include <string>

#include "GameSettings.h"
#include "engine/audio/Synth.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputActionAsset.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteLibrary.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/FuzzScratch.h"
#include "game/core/Crypt.h"
#include "game/core/StorageManager.h"

namespace fuzz {
namespace {

// Readers report bad input in the log; thousands of runs a second need none of it on screen.
void Quiet() {
  // The static's initialiser runs on the first call only, so later runs pay just for the check.
  static const bool once = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)once;
}

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A file that cannot be opened reads as an empty string; no error is raised.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int SavedRecord(const uint8_t* data, size_t size) {
  Quiet();
  if (size == 0) return 0;
  std::string text = Text(data + 1, size - 1);
  // Only the lowest bit counts: a first byte of 3 encrypts as 1 does, and 2 passes the text
  // through as 0 does. Encrypting here lets the fuzzer change readable JSON and still reach the
  // parsing behind the cipher.
  if (data[0] & 1) text = game::Crypt::Encrypt(text);
  engine::PreferenceStore store((ScratchFolder() / "record.json").string());
  // The path is the same for every run in the process; clearing first keeps one input's record out
  // of the next.
  store.DeleteAll();
  store.SetString(game::StorageManager::DATA_PREFS, text);
  engine::Scene scene;
  auto* storage = scene.CreateObject("StorageManager")->AddComponent<game::StorageManager>();
  storage->SetStore(&store);
  storage->Init();
  // Every field read back, as the game reads them.
  const game::GameData& d = storage->gameData;
  // Adding into a volatile keeps the compiler from dropping the reads.
  volatile float sink = d.sfxVolume + d.musicVolume + static_cast<float>(d.score + d.remindMeLaterCount);
  for (const auto& item : d.items) sink = sink + static_cast<float>(item.sku.size()) + storage->IsItemAvailable(item.sku);
  (void)sink;
  return 0;
}

int ContentFile(const uint8_t* data, size_t size) {
  Quiet();
  // Read once and shared by the later runs, as only the item file changes between inputs.
  static const std::string project = ReadFile(std::string(settings::kContentDir) + "/project.json");
  engine::ContentDatabase content;
  content.Load({{"project.json", project}, {"fuzz/item.json", Text(data, size)}}, "fuzz");
  engine::Scene scene;
  engine::Physics2D::Of(scene);
  engine::GameLoop loop(scene);
  int built = 0;
  for (const std::string& id : content.templates().ids()) {
    // At most eight templates are built: the counter is tested before it is raised, so 0 to 7 pass
    // and the ninth id ends the loop.
    if (built++ >= 8) break;
    content.templates().Instantiate(id, scene, nullptr);
  }
  loop.RunFrames(3);
  // Sprites are shared process-wide and remember ids that failed; a later database must not
  // inherit this one's failures.
  engine::SpriteLibrary::Global().Clear();
  return 0;
}

int InputActionAsset(const uint8_t* data, size_t size) {
  Quiet();
  std::string error;
  // Refused text is an ordinary outcome, so neither the error nor the asset is examined.
  auto asset = engine::InputActionAsset::FromJson(Text(data, size), &error);
  (void)asset;
  return 0;
}

int SynthDescription(const uint8_t* data, size_t size) {
  Quiet();
  engine::synth::SoundDescription description;
  std::string error;
  // Rendering gets only descriptions that the parser accepted, and its result is dropped.
  if (engine::synth::ParseDescriptionText(Text(data, size), description, &error)) engine::synth::Render(description);
  return 0;
}

int PreferenceFile(const uint8_t* data, size_t size) {
  Quiet();
  std::string path = WriteScratch("preferences.json", data, size);
  engine::PreferenceStore store(path);
  volatile size_t sink = store.GetString(game::StorageManager::DATA_PREFS).size() + store.size();
  (void)sink;
  // Writing after the load runs the save path on top of whatever the bytes left in the store.
  store.SetString("fuzz", "written back");
  store.Flush();
  return 0;
}

int SpriteImage(const uint8_t* data, size_t size) {
  Quiet();
  auto image = engine::Image::LoadPng(WriteScratch("sprite.png", data, size));
  (void)image;
  return 0;
}

}  // namespace fuzz
