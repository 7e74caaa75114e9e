/*
 * Makes instances from a template id by way of the content database that is current at the moment
 * of the call. Nothing is kept between calls, so the same reference follows a change of database.
 * An unknown id is left to the library to report.
 */
#include "engine/content/TemplateRef.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Checks the id first, so an unset reference is reported as such even when no content is loaded.
TemplateLibrary* CurrentTemplates(const std::string& id) {
  if (id.empty()) {
    Log::Write(LogLevel::Error, "can't create a template: no template is set");
    return nullptr;
  }
  ContentDatabase* db = ContentDatabase::Current();
  if (!db) Log::Write(LogLevel::Error, "can't create template '" + id + "': no content is loaded");
  return db ? &db->templates() : nullptr;
}
}  // namespace

GameObject* TemplateRef::Instantiate(Transform* parent) const {
  TemplateLibrary* library = CurrentTemplates(id);
  return library ? library->Instantiate(id, parent) : nullptr;
}

GameObject* TemplateRef::InstantiateAt(Transform* parent, Vec3 position, std::optional<Vec3> eulerAngles,
                                       std::optional<Vec3> localScale) const {
  TemplateLibrary* library = CurrentTemplates(id);
  return library ? library->InstantiateAt(id, parent, position, eulerAngles, localScale) : nullptr;
}

}  // namespace engine
