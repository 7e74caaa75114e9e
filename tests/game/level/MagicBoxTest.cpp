/*
 * Drops dolls, debris, a crate and an arrow into a magic box from the real content and checks what
 * its ConservMaker makes of them. Swallowed things that count raise a number kept per sku in
 * events; when that number reaches the recipe's count, the recipe joins spawnQueue and the count
 * is used up. The queue is then worked off one recipe at a time, and the results appear under the
 * spawn container. Tests step frames and compare the box's queue and counters with the recorded
 * sounds, log lines and analytics events. The last test loads small content files from memory to
 * check which boxes are rejected.
 */
#include "game/level/ConservMaker.h"

#include <gtest/gtest.h>

#include "engine/platform/Analytics.h"
#include "game/level/ConservMakerTrigger.h"
#include "game/level/DestructibleObjectRemnant.h"
#include "game/level/RemnantPart.h"
#include "game/level/Explosive.h"
#include "game/ragdoll/BloodSplat.h"
#include "game/ragdoll/BodyPartRemnant.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using engine::Vec3;

namespace {

// The workshop's magic box on the floor, with recipes of the test's own: two limbs of a
// dummy make a collector ball, five pieces of debris make a land mine.
class MagicBoxTest : public ragdolltest::RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    AddFloor();
    container = scene.CreateObject("Spawned");
    spawn->spawnedContainer = container;
    // The analytics instance is shared by the whole process, so the earlier one is kept here for
    // TearDown to put back.
    previousAnalytics_ = engine::Analytics::SetInstance(std::make_unique<engine::RecordingAnalytics>());
    analytics = static_cast<engine::RecordingAnalytics*>(&engine::Analytics::Instance());
    engine::GameObject* o = content_->templates().InstantiateAt("level/workshop/magic_box", nullptr, {0, 0, 0});
    ASSERT_NE(o, nullptr);
    box = o->GetComponent<game::ConservMaker>();
    // The order matters: the doll recipe comes first, so a doll sku without a recipe of its own is
    // measured against its count of 2.
    box->recipies = {Ref(dollRecipe), Ref(debrisRecipe)};
  }
  void TearDown() override {
    // Putting the earlier instance back also frees the recording one, so the analytics pointer
    // must not be used after this.
    engine::Analytics::SetInstance(std::move(previousAnalytics_));
    RagdollTest::TearDown();
  }

  // The reference points straight at the fixture's record, so a test that changes
  // debrisRecipe.count after SetUp changes what the box reads.
  static engine::RecordRef<game::MagicBoxRecipies> Ref(game::MagicBoxRecipies& r) { return {r.sku, &r}; }
  // A doll placed from the menu (so its limbs carry the item's sku) inside the box's opening.
  game::Ragdoll2D* DollInTheBox(const char* item) {
    auto* so = item ? content_->Get<game::SpawnableItemSO>(item) : nullptr;
    // Without an item the plain doll is spawned and SetItemSo is skipped, which leaves its limbs
    // without a sku to count under.
    game::Ragdoll2D* doll = Spawn(so ? so->prefab.id.c_str() : "dolls/ragdoll", {0, 0.4f, 0});
    if (so) doll->SetItemSo(so);
    return doll;
  }
  // Pieces of debris dropped into the opening, side by side.
  void DebrisInTheBox(int n) {
    // The pieces start 0.4 apart from x = -1, so seven of them reach x = 1.4.
    for (int i = 0; i < n; ++i) content_->templates().InstantiateAt("dolls/remnants/chunk", nullptr, {-1 + 0.4f * i, 1.5f, 0});
  }
  int Queued(const std::string& sku) const {
    int n = 0;
    for (auto* r : box->spawnQueue) n += r->sku == sku ? 1 : 0;
    return n;
  }
  int Results() const { return static_cast<int>(container->transform().childCount()); }
  int Deploys() const { return PlayedCount("magic box deploy"); }
  float SplatProgress() const {
    float sum = 0;
    // The sum covers all splats, so a test need not know which one took the blood.
    for (auto& s : box->splats) sum += s->progress;
    return sum;
  }
  int PlayingBursts() const {
    int n = 0;
    // An entry can be empty, so it is tested before it is asked whether it plays.
    for (auto& b : box->bloodParticles) n += b && b->isPlaying() ? 1 : 0;
    return n;
  }

  game::MagicBoxRecipies dollRecipe{"doll_dummy", 2, {"level/props/collector_ball"}};
  game::MagicBoxRecipies debrisRecipe{"X", 5, {"explosives/mine"}};
  engine::GameObject* container = nullptr;
  game::ConservMaker* box = nullptr;
  engine::RecordingAnalytics* analytics = nullptr;

 private:
  std::unique_ptr<engine::IAnalytics> previousAnalytics_;
};

}  // namespace

TEST_F(MagicBoxTest, LimbsCountUnderTheirDollsSkuAndBleedOncePerGap) {
  Frames(10);  // the bleed gap has run out
  game::Ragdoll2D* doll = DollInTheBox("dolls/items/ragdoll");
  Frames(1);
  // All fourteen parts fell in within the same step: all counted, only the first bled.
  EXPECT_EQ(box->events["doll_dummy"], 0);
  // Fourteen parts at two per recipe make seven entries and leave a count of 0.
  EXPECT_EQ(Queued("doll_dummy"), 7);
  EXPECT_FLOAT_EQ(SplatProgress(), 0.2f);
  EXPECT_EQ(PlayingBursts(), 1);
  // The argument true asks for inactive objects as well; the swallowed parts are inactive and
  // would otherwise be passed over.
  for (game::DestructibleBodyPart* part : doll->GetComponentsInChildren<game::DestructibleBodyPart>(true)) {
    EXPECT_FALSE(part->gameObject().activeSelf()) << part->gameObject().name();
  }
  // The pieces they left fall in next and count as debris.
  int pieces = static_cast<int>(scene.FindObjectsOfType<game::BodyPartRemnant>().size());
  EXPECT_GT(pieces, 14);
  Frames(10);
  EXPECT_EQ(scene.FindObjectOfType<game::BodyPartRemnant>(), nullptr);
  // Five pieces for each queued entry plus the remainder give back the total: 17 pieces would be 3
  // entries and a count of 2. This holds because ten frames are too few for an entry to leave the
  // queue.
  EXPECT_EQ(box->events["X"] + 5 * Queued("X"), pieces);
}

TEST_F(MagicBoxTest, AKindWithoutARecipeCountsAgainstTheFirstAndADollWithoutSkuIsNotCounted) {
  DollInTheBox("dolls/items/brute");
  Frames(3);
  // This asks with count() because operator[] would insert the key, and the loop at the end
  // accepts no doll_dummy key.
  EXPECT_EQ(box->events.count("doll_dummy"), 0u);
  EXPECT_EQ(box->events["doll_brute"], 0);
  EXPECT_EQ(Queued("doll_dummy"), 7) << "fourteen brute limbs against the dummy's count of two";
  // The seven entries are removed so that any entry found below must come from the second doll.
  box->spawnQueue.clear();
  DollInTheBox(nullptr);
  Frames(3);
  EXPECT_EQ(Queued("doll_dummy"), 0);
  // The X key is allowed because the pieces that broken limbs leave behind count as debris.
  for (auto& [key, n] : box->events) EXPECT_TRUE(key == "doll_brute" || key == "X") << key;
}

TEST_F(MagicBoxTest, DebrisQueuesItsRecipeAtItsCount) {
  DebrisInTheBox(7);
  Frames(5);
  // Five of the seven pieces fill the recipe and the other two stay in the count.
  EXPECT_EQ(Queued("X"), 1);
  EXPECT_EQ(box->events["X"], 2);
  EXPECT_EQ(scene.FindObjectOfType<game::BodyPartRemnant>(), nullptr) << "every piece was swallowed";
}

TEST_F(MagicBoxTest, ACrateAndASplinterCountAsDebrisAndThePlanksAreSwallowedUncounted) {
  engine::Handle<engine::GameObject> crate = content_->templates().InstantiateAt("props/crate", nullptr, {0, 1.5f, 0});
  Frames(2);
  EXPECT_FALSE(crate);
  EXPECT_EQ(box->events["X"], 1);
  // The planks it breaks into fall in too.
  Frames(10);
  EXPECT_TRUE(scene.FindObjectsOfType<game::DestructibleObjectRemnant>().empty());
  EXPECT_EQ(box->events["X"], 1);
  content_->templates().InstantiateAt("props/debris/splinter", nullptr, {0.5f, 1.5f, 0});
  Frames(3);
  EXPECT_EQ(box->events["X"], 2);
}

TEST_F(MagicBoxTest, AnArrowFallingInBreaksUncounted) {
  engine::Handle<engine::GameObject> arrow =
      content_->templates().InstantiateAt("weapons/projectiles/arrow", nullptr, {0, 1.5f, 0}, Vec3{0, 0, 90});
  // Without this check, an arrow that was never made would pass the test for a broken one below.
  ASSERT_TRUE(arrow);
  Frames(5);
  EXPECT_FALSE(arrow);
  EXPECT_TRUE(box->events.empty());
  EXPECT_TRUE(box->spawnQueue.empty());
}

TEST_F(MagicBoxTest, QueuedResultsComeOutOneAtATimeFourSecondsAfterTheirSound) {
  // At a count of 1 each piece queues a recipe of its own, so three pieces give three results.
  debrisRecipe.count = 1;
  DebrisInTheBox(3);
  std::vector<float> sounds, results;
  float t = 0;
  int lastDeploys = 0, lastResults = 0;
  // The results are due at about 4, 8 and 12 seconds, so 14 seconds cover all three.
  while (t < 14) {
    Frames(1);
    t += 1.0f / 60;
    // A frame adds at most one time to each list, so two results in the same frame would leave the
    // list short and fail the size check.
    if (Deploys() > lastDeploys) sounds.push_back(t), lastDeploys = Deploys();
    if (Results() > lastResults) results.push_back(t), lastResults = Results();
  }
  ASSERT_EQ(sounds.size(), 3u);
  ASSERT_EQ(results.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The wider tolerance here takes in the time the debris needs to fall into the box.
    EXPECT_NEAR(results[i], 4 * (i + 1), 0.15f) << "result " << i;
    // Each result is compared with its own sound, so the sounds must come at about 0, 4 and 8
    // seconds, not all at the start.
    EXPECT_NEAR(results[i] - sounds[i], 4, 0.05f) << "result " << i;
  }
  engine::GameObject& made = container->transform().GetChild(0)->gameObject();
  ASSERT_NE(made.GetComponent<game::Explosive>(), nullptr);
  EXPECT_EQ(made.GetComponent<game::Explosive>()->GetItemSo(), nullptr) << "results are not menu items";
  ASSERT_EQ(analytics->events().size(), 3u);
  EXPECT_EQ(analytics->events()[0], (engine::AnalyticsEvent{"magic_box_spawn", {{"recipie_sku", "X"}}}));
}

TEST_F(MagicBoxTest, AResultAppearsAtTheOutputInTheSpawnContainer) {
  debrisRecipe.count = 1;
  DebrisInTheBox(1);
  // This stops just after the four seconds, when the result has had only a few frames to fall from
  // the output.
  Seconds(4.1f);
  ASSERT_EQ(Results(), 1);
  Vec3 out = box->spawnPoint->transform().position();
  Vec3 at = container->transform().GetChild(0)->gameObject().transform().position();
  EXPECT_NEAR(at.x, out.x, 0.2f);
  EXPECT_LT(at.y, out.y + 0.01f) << "placed there, then falling";
}

TEST_F(MagicBoxTest, AMissingResultIsLoggedAndTheNextRecipeStillComes) {
  engine::LogCapture log;
  game::MagicBoxRecipies broken{"X", 1, {"no/such/template"}};
  box->recipies = {Ref(broken)};
  DebrisInTheBox(1);
  // These frames let the broken recipe enter the queue before the list is replaced. The queue
  // holds pointers to records, so the entry survives the change, and broken has to live until the
  // queue has run empty.
  Frames(2);
  box->recipies = {Ref(debrisRecipe)};
  debrisRecipe.count = 1;
  DebrisInTheBox(1);
  // This leaves time for two turns of four seconds, the failed one and the one after it.
  Seconds(8.2f);
  EXPECT_FALSE(box->isSpawning);
  EXPECT_EQ(Results(), 1);
  // The one event belongs to the mine; the recipe without a result reports none.
  EXPECT_EQ(analytics->events().size(), 1u);
  bool logged = false;
  for (auto& l : log.lines()) logged = logged || l.text.find("no result to make for recipe 'X'") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(MagicBoxTest, BloodBurstsStillPlayingGrowThePoolByOneWithAWarning) {
  ASSERT_EQ(box->bloodParticles.size(), 80u);
  // The bleed gap has to run out first, or the debris could fall in without asking for a burst.
  Frames(10);
  // With all 80 bursts playing, the next bleed finds none free and has to add one.
  for (auto& b : box->bloodParticles) b->Play();
  engine::LogCapture log;
  DebrisInTheBox(1);
  Frames(2);
  EXPECT_EQ(box->bloodParticles.size(), 81u);
  bool warned = false;
  for (auto& l : log.lines()) warned = warned || l.text.find("Additional blood particles creatad 81") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST(MagicBoxContentTest, TheBoxNeedsARecipeAndASplat) {
  engine::LogCapture quiet;
  engine::ContentDatabase db;
  // All files are loaded together so that references between them resolve. The good box differs
  // from each bad one only in the part that one lacks.
  db.Load({{"recipe.json", R"({"record": "MagicBoxRecipies", "sku": "X", "count": 2, "resultPf": "thing"})"},
           {"thing.json", R"({"root": {"name": "Thing"}})"},
           {"good.json", R"({"root": {"components": [{"type": "ConservMaker", "splats": ["Splat"], "recipies": ["recipe"]}],
                            "children": [{"name": "Splat", "components": [{"type": "BloodSplat"}]}]}})"},
           {"no_recipe.json", R"({"root": {"components": [{"type": "ConservMaker", "splats": ["Splat"], "recipies": []}],
                                 "children": [{"name": "Splat", "components": [{"type": "BloodSplat"}]}]}})"},
           {"no_splat.json", R"({"root": {"components": [{"type": "ConservMaker", "recipies": ["recipe"]}]}})"}});
  std::vector<std::string> files;
  // An error starts with its file name, so the text before the first colon tells which file it is
  // about.
  for (const std::string& e : db.errors()) files.push_back(e.substr(0, e.find(':')));
  // Comparing the whole list also demands one error per bad file and none for the good box, the
  // recipe or the thing.
  EXPECT_EQ(files, (std::vector<std::string>{"no_recipe.json", "no_splat.json"}));
}
