/*
 * Fills the rival labels with random names from the pool; one start() then stores what the labels
 * show, the other leaves the stored names alone.
 */
#include "match/rival_names.hpp"

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"

namespace wy {

std::string RandomAssignname::GetRandomName() {
  // Relies on range() leaving its upper bound out, since an index equal to the pool size would be
  // past the end.
  return kNames[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(kNames.size())))];
}

void RandomAssignname::draw_names() {
  for (Ref<Text>* label : {&Enemyname1, &Enemyname2, &Enemyname3, &Enemyname4}) (*label)->text = GetRandomName();
}

void RandomAssignname::start() {
  draw_names();
  StoredSettings& settings = engine().settings();
  settings.set_string(names::keys::name1, Enemyname1->text);
  settings.set_string(names::keys::name2, Enemyname2->text);
  settings.set_string(names::keys::name3, Enemyname3->text);
  settings.set_string(names::keys::name4, Enemyname4->text);
}

void RandomAssignname1::start() {
  draw_names();
  playername->text = engine().settings().get_string(names::keys::Playername);
}

}  // namespace wy
