/*
 * Reads a test's data folder back, as the bytes of one file or as sorted lists of its entries, so
 * that tests can compare them with fixed expectations.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wy::test {

// What a data folder holds, as the stored-settings tests look at it.
inline std::string file_text(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as stored; a file that cannot be opened reads as empty text, like
  // an empty one.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::filesystem::path> files_starting_with(const std::filesystem::path& folder,
                                                              const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  // directory_iterator gives entries in no specified order.
  std::sort(found.begin(), found.end());
  return found;
}

inline std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& file : files_starting_with(folder, "")) names.push_back(file.filename().string());
  return names;
}

}  // namespace wy::test
