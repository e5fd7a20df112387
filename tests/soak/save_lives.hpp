#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wy::test {

// What the kills of one kind of save found.
struct KillTally {
  long kills = 0;
  long saves_reported = 0;       // saves the children saw completed, all lives together
  long at_last_report = 0;       // kills after which the disk held the last reported save
  long one_newer = 0;            // … the save that was under way when the kill came
  long before_first_save = 0;    // kills that came before the life reported a save
  long open_purchases = 0;       // purchases approved and not confirmed at a kill
  long granted_before_kill = 0;  // … of them already granted on disk
  long granted_on_restart = 0;   // … of them granted by the next life
  long found = 0;                // the newest save found so far (the floor for the next kill)
  long completed = 0;            // the newest save a life reported completed

  std::string summary() const;
};

// One kind of save: a child life that saves until it is killed, reporting each completed save
// on its standard output, and the check of a folder after the kill, which throws on a fault.
struct SaveKind {
  const char* name;
  void (*live)(const std::filesystem::path& data, const std::filesystem::path& store);  // never returns
  void (*check)(const std::filesystem::path& data, const std::filesystem::path& store,
                const std::vector<std::string>& reports, KillTally& tally);
};

const std::vector<SaveKind>& save_kinds();

}  // namespace wy::test
