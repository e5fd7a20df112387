/*
 * Gathers a snapshot of the engine as one JSON object. dump_state collects the settings and the
 * objects first, then assembles them with the scene, the clock, the tally and the tails of both
 * records. The whole object passes through valid_text last, so text under a field added to it is
 * escaped as well.
 */
#include "app/scenario/dump.hpp"

#include "app/tally_report.hpp"
#include "platform/core/engine.hpp"

namespace wy::app {
namespace {

// Settings, names and tags hold whatever bytes were given them; the dump escapes what is not
// UTF-8, as the log does, so writing it out never throws.
nlohmann::json valid_text(nlohmann::json value) {
  if (value.is_string()) return escape_invalid_utf8(value.get<std::string>());
  if (value.is_array()) {
    for (auto& item : value) item = valid_text(std::move(item));
    return value;
  }
  if (!value.is_object()) return value;
  // An object is rebuilt because its keys need escaping too. Two keys that escape to the same text
  // leave one entry, the later one.
  nlohmann::json out = nlohmann::json::object();
  for (auto& [key, item] : value.items()) out[escape_invalid_utf8(key)] = valid_text(std::move(item));
  return out;
}

}  // namespace

nlohmann::json dump_state(Engine& engine) {
  constexpr std::size_t kRecentLines = 50;
  nlohmann::json settings = nlohmann::json::object();
  // The visitor stores whichever type the variant holds, so a number stays a JSON number.
  for (const auto& [key, value] : engine.settings().values())
    std::visit([&, &key = key](const auto& v) { settings[key] = v; }, value);

  nlohmann::json objects = nlohmann::json::array();
  for (const auto& object : engine.objects()) {
    if (object->destroyed() || !object->active_in_hierarchy()) continue;
    const glm::vec3 p = object->position();
    objects.push_back({{"name", object->name()}, {"tag", object->tag()}, {"position", {p.x, p.y, p.z}}});
  }
  return valid_text({
      {"scene", engine.active_scene_name()},
      {"frame", engine.time().frame},
      {"time", engine.time().time},
      {"settings", std::move(settings)},
      {"objects", std::move(objects)},
      {"tally", tally_json(engine)},
      {"log", engine.log().tail(kRecentLines)},
      {"events", engine.events().tail(kRecentLines)},
  });
}

}  // namespace wy::app
