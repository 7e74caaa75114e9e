/*
 * Answers how the groups above an object affect it by walking from the object to the root. Alphas
 * multiply, while each flag must hold in all enabled groups; with no group the answers are 1 and
 * true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {

template <class F>
void ForEachGroup(const GameObject& o, F&& f) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    // Few objects have a group: finding none costs no list.
    if (!t->gameObject().GetComponent<CanvasGroup>()) continue;
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (g->enabled()) f(*g);
    }
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& o) {
  float a = 1;
  // Nested groups of 0.5 and 0.8 give 0.4.
  ForEachGroup(o, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& o) {
  bool ok = true;
  ForEachGroup(o, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& o) {
  bool ok = true;
  ForEachGroup(o, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace engine::ui
