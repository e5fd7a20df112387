#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/file_checksum.hpp"

namespace wy {

struct LeaderboardEntry {
  LeaderboardEntry() = default;
  LeaderboardEntry(std::string name, std::int64_t score, std::string date, std::string other_members = "")
      : name(std::move(name)), score(score), date(std::move(date)), other_members(std::move(other_members)) {}

  std::string name;
  std::int64_t score = 0;
  std::string date;  // YYYY-MM-DD, the day of the report
  // What a newer version kept with the entry, as a JSON object; "" when nothing.
  std::string other_members;
};

// The best scores kept on this machine, highest first. An equal score goes below those that
// got there first; a score below the last of a full board is not kept. A name is kept as UTF-8
// of at most kMaxText bytes, which is all a file may hold.
class LocalLeaderboard {
 public:
  static constexpr std::size_t kKept = 10;
  // A name or date longer than this in a file is damage, not a player's entry.
  static constexpr std::size_t kMaxText = 200;

  // The place the entry took (0 is the top), or nothing when it did not make the board.
  std::optional<std::size_t> add(LeaderboardEntry entry);
  const std::vector<LeaderboardEntry>& entries() const { return entries_; }

 private:
  std::vector<LeaderboardEntry> entries_;
};

// The file's text: {"leaderboard": ID, "entries": [{"name": …, "score": N, "date": …}, …],
// "checksum": …}, with what a newer version added to the file and to each entry, as read.
std::string leaderboard_file_text(const std::string& leaderboard_id, const LocalLeaderboard& board,
                                  const std::string& other_members = "");

// A file's entries, ranked again (an edited file may hold them in any order). A bad entry
// (a wrong type, a name or date that is not UTF-8) costs only itself, with one line in dropped
// saying why; so does a member a newer version added that is not UTF-8 or nests too deep.
// Nothing, with why set, when the text is not a leaderboard file at all.
struct LeaderboardFile {
  LocalLeaderboard board;
  std::string other_members;  // the file's own members a newer version added, a JSON object; "" when none
  std::vector<std::string> dropped;
  Checksum checksum = Checksum::Absent;
};
std::optional<LeaderboardFile> parse_leaderboard_file(const std::string& text, std::string& why);

}  // namespace wy
