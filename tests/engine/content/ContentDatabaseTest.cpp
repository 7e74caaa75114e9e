// Loading a content folder: project settings, records found by id and kind, references
// between records, and templates that use both.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentDatabase.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace contenttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ContentDatabase, LoadsAFolderOfSettingsRecordsAndTemplates) {
  ContentFixture content;
  engine::LogCapture quiet;
  EXPECT_TRUE(content.db.LoadDirectory(std::string(RAGDOLL_TEST_DATA) + "/content"));
  EXPECT_THAT(content.db.errors(), IsEmpty());
  EXPECT_EQ(engine::Layers::NameToLayer("BodyPart"), 8);
  EXPECT_TRUE(engine::Tags::IsKnown("World"));

  CtItem* grenade = content.db.Get<CtItem>("items/grenade");  // id from the file's path
  CtItem* apple = content.db.Get<CtItem>("apple");            // id given in the file
  ASSERT_NE(grenade, nullptr);
  ASSERT_NE(apple, nullptr);
  EXPECT_EQ(grenade->price, 50);
  EXPECT_EQ(grenade->prefab.id, "props/grenade");
  EXPECT_EQ(content.db.Get<CtItem>("items/apple"), nullptr);
  EXPECT_EQ(content.db.Get<CtGroup>("apple"), nullptr);  // ids are per kind
  EXPECT_THAT(content.db.All<CtItem>(), ElementsAre(apple, grenade));  // by file path

  // The group's file comes before the items' files; its references still resolve.
  CtGroup* group = content.db.Get<CtGroup>("groups/explosives");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->kind, CtKind::Large);
  ASSERT_EQ(group->items.size(), 2u);
  EXPECT_EQ(group->items[0].Get(), grenade);
  EXPECT_EQ(group->items[1].Get(), apple);
  EXPECT_EQ(group->items[1].id(), "apple");

  engine::Scene scene;
  engine::GameObject* g = grenade->prefab.Instantiate(nullptr);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->name(), "Grenade");
  EXPECT_EQ(g->layer(), 8);
  EXPECT_EQ(g->tag(), "World");
  auto* body = g->GetComponent<CtBody>();
  EXPECT_EQ(body->item.Get(), grenade);
  EXPECT_EQ(body->hits, engine::LayerMask::GetMask("BodyPart", "Ground"));
}

TEST(ContentDatabase, LoadingAgainReplacesEverything) {
  ContentFixture content;
  ASSERT_TRUE(content.Load({{"project.json", R"({"layers": {"8": "Old"}})"}, {"a.json", R"({"record": "CtItem"})"},
                            {"t.json", R"({"root": {}})"}}));
  ASSERT_TRUE(content.Load({{"b.json", R"({"record": "CtItem"})"}}));
  EXPECT_EQ(content.db.Get<CtItem>("a"), nullptr);
  EXPECT_NE(content.db.Get<CtItem>("b"), nullptr);
  EXPECT_FALSE(content.db.templates().Contains("t"));
  EXPECT_EQ(engine::Layers::NameToLayer("Old"), -1);
}

}  // namespace
}  // namespace contenttest
