#include "platform/storage/settings_file.hpp"

#include <cstdint>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/storage/marked_bytes.hpp"

namespace wy {
namespace {

using nlohmann::json;

// A newer version's sections are written back as they were read, by recursion as deep as they
// nest; one nested deeper than this is damage, and would overflow the stack on the next save.
constexpr int kMaxDepth = 100;

// Why the value is no int of ours, "" when it is one.
std::string int_problem(const json& value) {
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) return "beyond the 32-bit range";
    return "";
  }
  if (!value.is_number_integer()) return value.is_number() ? "not a whole number" : "not a number";
  const auto n = value.get<std::int64_t>();
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    return "beyond the 32-bit range";
  return "";
}

struct Section {
  const char* name;
  bool is_ints;
};

void read_section(const Section& section, const json& items, bool marked, SettingsFile& file,
                  std::set<std::string>& seen) {
  const std::string where = std::string(" in ") + section.name;
  if (!items.is_object()) {
    file.dropped.push_back(std::string("the whole '") + section.name + "' section: not an object");
    return;
  }
  for (const auto& [key, value] : items.items()) {
    std::string problem;
    if (marked && holds_mark(key))
      problem = "its name is not UTF-8";
    else if (section.is_ints)
      problem = int_problem(value);
    else if (!value.is_string())
      problem = "not a string";
    else if (marked && holds_mark(value.get_ref<const std::string&>()))
      problem = "not UTF-8 text";
    if (!problem.empty()) {
      file.dropped.push_back("'" + marks_shown(key) + "'" + where + ": " + problem);
      continue;
    }
    if (seen.contains(key)) {
      // A key is of one type; in both sections neither value can be trusted.
      file.values.erase(key);
      file.dropped.push_back("'" + key + "': in both ints and strings");
      continue;
    }
    seen.insert(key);
    if (section.is_ints)
      file.values[key] = static_cast<int>(value.get<std::int64_t>());
    else
      file.values[key] = value.get<std::string>();
  }
}

}  // namespace

std::optional<SettingsFile> parse_settings_file(const std::string& text, std::string& why) {
  const std::string marked_text = mark_bytes_not_utf8(text);
  const bool marked = marked_text.size() != text.size();  // each mark is longer than its byte
  // A value nested too deep is not built at all; its section is left out below.
  std::string reading;  // the section the parser is in
  std::set<std::string> too_deep;
  const auto within_depth = [&](int depth, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::key && depth == 1) reading = parsed.get<std::string>();
    const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (!opens || depth <= kMaxDepth) return true;
    too_deep.insert(reading);
    return false;
  };
  json doc;
  try {
    doc = json::parse(marked_text, within_depth);
  } catch (const json::exception& error) {
    why = error.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  SettingsFile file;
  const bool sorted_like_older_versions = written_by_older_version(text, doc);
  file.checksum = take_checksum(doc);
  if (file.checksum == Checksum::Differs && sorted_like_older_versions) {
    file.checksum = Checksum::Absent;
    file.checksum_left_by_older_version = true;
  }
  std::set<std::string> seen;  // keys of the ints, for one also among the strings
  json others = json::object();
  for (const auto& [name, section] : doc.items()) {
    if (name == "ints" || name == "strings") {
      read_section({name == "ints" ? "ints" : "strings", name == "ints"}, section, marked, file, seen);
    } else if (too_deep.contains(name)) {
      file.dropped.push_back("the section '" + marks_shown(name) + "': nested deeper than " +
                             std::to_string(kMaxDepth) + " levels");
    } else if (marked && holds_mark(section.dump())) {
      file.dropped.push_back("the section '" + marks_shown(name) + "': not UTF-8 text");
    } else {
      others[name] = section;
    }
  }
  if (!others.empty()) file.other_sections = others.dump();
  return file;
}

std::string settings_file_text(const SettingValues& values, const std::string& other_sections) {
  json doc = other_sections.empty() ? json::object() : json::parse(other_sections);
  json& ints = doc["ints"] = json::object();
  json& strings = doc["strings"] = json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      ints[key] = *i;
    else
      strings[key] = std::get<std::string>(value);
  }
  return text_with_checksum(doc, 1, '\t');
}

}  // namespace wy
