// The data assets that describe levels, spawnable items and spawn-menu groups.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/content/RecordRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/render/SpriteField.h"

namespace game {

// One placed object of a level.
struct SpawnableLevelObject {
  engine::TemplateRef spawnablePrefab;
  engine::Vec3 position{};
  engine::Vec3 eulerAngles{};
  // One on each axis by default, since zero would collapse the object to nothing.
  engine::Vec3 scale{1, 1, 1};

  SpawnableLevelObject() = default;
  SpawnableLevelObject(engine::TemplateRef prefab, engine::Vec3 pos, engine::Vec3 euler, engine::Vec3 s)
      : spawnablePrefab(std::move(prefab)), position(pos), eulerAngles(euler), scale(s) {}

  // Each string is a field's name for the engine, separate from the C++ member, so a member can be
  // renamed without changing it.
  static void DeclareFields(engine::Fields<SpawnableLevelObject>& f) {
    f.Add("spawnablePrefab", &SpawnableLevelObject::spawnablePrefab)
        .Add("position", &SpawnableLevelObject::position)
        .Add("eulerAngles", &SpawnableLevelObject::eulerAngles)
        .Add("scale", &SpawnableLevelObject::scale);
  }
};

// The bounds are registered as fields like the rest, so they belong to the record even though each
// build overwrites them.
struct LevelDefinition {
  std::string levelName;
  std::shared_ptr<engine::Sprite> thumbnail;
  std::vector<SpawnableLevelObject> spawnables;
  // The play area, written each time the level is built.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static void DeclareFields(engine::Fields<LevelDefinition>& f) {
    f.Add("levelName", &LevelDefinition::levelName)
        .Add("thumbnail", &LevelDefinition::thumbnail)
        .Add("spawnables", &LevelDefinition::spawnables)
        .Add("minX", &LevelDefinition::minX)
        .Add("maxX", &LevelDefinition::maxX)
        .Add("minY", &LevelDefinition::minY)
        .Add("maxY", &LevelDefinition::maxY);
  }
};

// Pairs the template to create with the name, picture and price of the item; the price is a whole
// number, 0 unless the data sets it.
struct SpawnableItemSO {
  std::string sku;
  std::string itemName;
  engine::TemplateRef prefab;
  std::shared_ptr<engine::Sprite> sprite;
  int price = 0;

  static void DeclareFields(engine::Fields<SpawnableItemSO>& f) {
    f.Add("sku", &SpawnableItemSO::sku)
        .Add("itemName", &SpawnableItemSO::itemName)
        .Add("prefab", &SpawnableItemSO::prefab)
        .Add("sprite", &SpawnableItemSO::sprite)
        .Add("price", &SpawnableItemSO::price);
  }
};

// The numbers are written out so that reordering the entries does not shift their values. A new
// entry also needs a row in the name table below.
enum class GroupType : int { explosives = 0, weapons = 1, dolls = 2, tools = 3, contraptions = 4, vehicles = 5, food = 6 };

}  // namespace game

// Gives each group value its text form, spelled like the enumerator. A specialisation must be
// declared before anything instantiates the general template for the same type, so it stands ahead
// of SpawnableGroupSO, which registers a GroupType field.
template <>
struct engine::EnumNames<game::GroupType> {
  static constexpr std::pair<game::GroupType, const char*> values[] = {
      {game::GroupType::explosives, "explosives"}, {game::GroupType::weapons, "weapons"},
      {game::GroupType::dolls, "dolls"},           {game::GroupType::tools, "tools"},
      {game::GroupType::contraptions, "contraptions"}, {game::GroupType::vehicles, "vehicles"},
      {game::GroupType::food, "food"}};
};

namespace game {

struct SpawnableGroupSO {
  std::shared_ptr<engine::Sprite> icon;
  GroupType groupType = GroupType::explosives;
  // Items are held by reference to their own records, so several groups can list the same item
  // without copying it.
  std::vector<engine::RecordRef<SpawnableItemSO>> spawnables;

  static void DeclareFields(engine::Fields<SpawnableGroupSO>& f) {
    f.Add("icon", &SpawnableGroupSO::icon)
        .Add("groupType", &SpawnableGroupSO::groupType)
        .Add("spawnables", &SpawnableGroupSO::spawnables);
  }
};

// A further clip needs both a member and a matching Add call, or the engine is not told of it.
struct AudioClipsSO {
  engine::AudioClipPtr clickSound;

  static void DeclareFields(engine::Fields<AudioClipsSO>& f) { f.Add("clickSound", &AudioClipsSO::clickSound); }
};

}  // namespace game
