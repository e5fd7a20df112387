// The local leaderboard's reading of leaderboard.json: whatever the bytes, it either refuses the
// text with a reason or keeps a ranked board of its good entries, which is written (with what a
// newer version added to the file and its entries) and read back unchanged, its checksum sound.
// The input's last line is then a name as a player may type it (any bytes), entered at the top:
// the board with it is written and read back unchanged too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "platform/services/local_leaderboard.hpp"

using wy::fuzz::require;

namespace {

bool same(const wy::LocalLeaderboard& a, const wy::LocalLeaderboard& b) {
  const auto& x = a.entries();
  const auto& y = b.entries();
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i].name != y[i].name || x[i].score != y[i].score || x[i].date != y[i].date ||
        x[i].other_members != y[i].other_members)
      return false;
  return true;
}

// Written as the game writes it and read back: the same board, every entry good.
void require_read_back(const wy::LocalLeaderboard& board, const std::string& other_members) {
  std::string why;
  const std::optional<wy::LeaderboardFile> again =
      wy::parse_leaderboard_file(wy::leaderboard_file_text("fuzz", board, other_members), why);
  require(again.has_value(), "the board the game writes reads back");
  require(again->dropped.empty(), "the board the game writes has no bad entries");
  require(again->checksum == wy::Checksum::Matches, "the board the game writes matches its checksum");
  require(same(again->board, board), "the board reads back as it was kept");
  require(again->other_members == other_members, "what a newer version added reads back as it was kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t last_line = input.rfind('\n');
  const std::string text = last_line == std::string::npos ? input : input.substr(0, last_line);
  const std::string typed = last_line == std::string::npos ? "Player" : input.substr(last_line + 1);
  std::string why;
  const std::optional<wy::LeaderboardFile> file = wy::parse_leaderboard_file(text, why);
  if (!file) {
    require(!why.empty(), "a refused leaderboard file says why");
    return 0;
  }
  for (const std::string& dropped : file->dropped) require(!dropped.empty(), "each entry left out says why");
  const auto& entries = file->board.entries();
  require(entries.size() <= wy::LocalLeaderboard::kKept, "the board keeps at most its ten best");
  for (std::size_t i = 1; i < entries.size(); ++i)
    require(entries[i - 1].score >= entries[i].score, "the board is ranked highest first");
  require_read_back(file->board, file->other_members);

  wy::LocalLeaderboard board = file->board;
  const std::optional<std::size_t> place = board.add({typed, INT64_MAX, "2026-12-24"});
  if (!place) return 0;  // ten entries already hold the top score
  require(board.entries().size() <= wy::LocalLeaderboard::kKept, "the board keeps at most its ten best");
  require(board.entries()[*place].name.size() <= wy::LocalLeaderboard::kMaxText, "a name kept fits its file");
  require_read_back(board, file->other_members);
  return 0;
}
