// One recipe of the magic box: so many consumptions of a kind make one result.
#pragma once

#include <string>

#include "engine/content/Codecs.h"
#include "engine/content/TemplateRef.h"

namespace game {

struct MagicBoxRecipies {
  // The kind counted: a ragdoll item's sku, or "X" for debris; compared exactly.
  std::string sku;
  int count = 1;
  engine::TemplateRef resultPf;

  static void DeclareFields(engine::Fields<MagicBoxRecipies>& f) {
    f.Add("sku", &MagicBoxRecipies::sku).Add("count", &MagicBoxRecipies::count).Add("resultPf", &MagicBoxRecipies::resultPf);
  }
};

}  // namespace game
