// A marker on item templates: what kind of item it is and how hard it may hit. No behaviour.
#pragma once

#include <cstdint>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

namespace game {

// The values are written out, so moving a line changes no number. A new kind also needs its pair
// in the EnumNames table below.
enum class ItemType : int32_t {
  axe = 0,
  chair = 1,
  cleaver = 2,
  guitar = 3,
  kettlebell = 4,
  knife = 5,
  shammer = 6,
  table = 7,
  washingmachine = 8,
};

}  // namespace game

// Stands ahead of Droppable because a specialisation has to be declared before the first use that
// would instantiate it.
template <>
struct engine::EnumNames<game::ItemType> {
  // Each enumerator appears once, paired with its own spelling as text.
  static constexpr std::pair<game::ItemType, const char*> values[] = {
      {game::ItemType::axe, "axe"},           {game::ItemType::chair, "chair"},
      {game::ItemType::cleaver, "cleaver"},   {game::ItemType::guitar, "guitar"},
      {game::ItemType::kettlebell, "kettlebell"}, {game::ItemType::knife, "knife"},
      {game::ItemType::shammer, "shammer"},   {game::ItemType::table, "table"},
      {game::ItemType::washingmachine, "washingmachine"}};
};

namespace game {

class Droppable : public engine::Component {
 public:
  ItemType type = ItemType::axe;
  float impactThreshold = 2;
  float maxImpact = 50;

  // The strings are given apart from the member pointers, so renaming a member leaves its field
  // name as it was.
  static void DeclareFields(engine::Fields<Droppable>& f) {
    f.Add("type", &Droppable::type)
        .Add("impactThreshold", &Droppable::impactThreshold)
        .Add("maxImpact", &Droppable::maxImpact);
  }
};

}  // namespace game
