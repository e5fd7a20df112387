#include "platform/services/local_leaderboard.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/line_record.hpp"

namespace wy {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxText = LocalLeaderboard::kMaxText;

// Bytes of another encoding become U+FFFD before the cut, as the file would hold them, so a name
// kept never grows past the limit on disk; the cut never splits a character.
std::string kept_name(std::string name) {
  name = replace_bytes_not_utf8(std::move(name), [](std::string& out, unsigned char) { out += "\xef\xbf\xbd"; });
  if (name.size() <= kMaxText) return name;
  std::size_t end = kMaxText;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  name.resize(end);
  return name;
}

std::optional<LeaderboardEntry> entry_from(const Json& item, std::string& why) {
  if (!item.is_object()) return why = "not an object", std::nullopt;
  const auto name = item.find("name");
  const auto score = item.find("score");
  const auto date = item.find("date");
  if (name == item.end() || !name->is_string() || name->get_ref<const std::string&>().size() > kMaxText)
    return why = "no name", std::nullopt;
  if (score == item.end() || !score->is_number_integer()) return why = "no whole score", std::nullopt;
  if (date == item.end() || !date->is_string() || date->get_ref<const std::string&>().size() > kMaxText)
    return why = "no date", std::nullopt;
  LeaderboardEntry entry{name->get<std::string>(), 0, date->get<std::string>()};
  if (score->is_number_unsigned() && score->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    return why = "a score beyond 64 bits", std::nullopt;
  entry.score = score->get<std::int64_t>();
  return entry;
}

}  // namespace

std::optional<std::size_t> LocalLeaderboard::add(LeaderboardEntry entry) {
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.score,
                                   [](std::int64_t score, const LeaderboardEntry& e) { return score > e.score; });
  const auto place = static_cast<std::size_t>(at - entries_.begin());
  if (place >= kKept) return std::nullopt;
  entry.name = kept_name(std::move(entry.name));
  entries_.insert(at, std::move(entry));
  if (entries_.size() > kKept) entries_.pop_back();
  return place;
}

std::string leaderboard_file_text(const std::string& leaderboard_id, const LocalLeaderboard& board) {
  Json entries = Json::array();
  for (const LeaderboardEntry& e : board.entries())
    entries.push_back({{"name", e.name}, {"score", e.score}, {"date", e.date}});
  // Bytes that are not UTF-8 (a name typed in another encoding) are replaced, never thrown on.
  return Json{{"leaderboard", leaderboard_id}, {"entries", entries}}.dump(2, ' ', false,
                                                                          Json::error_handler_t::replace) +
         "\n";
}

std::optional<LeaderboardFile> parse_leaderboard_file(const std::string& text, std::string& why) {
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return why = "not JSON", std::nullopt;
  const auto entries = json.is_object() ? json.find("entries") : json.end();
  if (!json.is_object() || entries == json.end() || !entries->is_array())
    return why = "no list of entries", std::nullopt;
  LeaderboardFile file;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    std::string bad;
    if (auto entry = entry_from((*entries)[i], bad))
      file.board.add(std::move(*entry));
    else
      file.dropped.push_back("entry " + std::to_string(i + 1) + ": " + bad);
  }
  return file;
}

}  // namespace wy
