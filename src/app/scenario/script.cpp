/*
 * Splits script text into numbered lines of words, and writes text back in the same quoted form.
 * split_script walks the lines and hands each one that is neither blank nor a comment to
 * split_line, stopping at the first error.
 */
#include "app/scenario/script.hpp"

#include <iomanip>
#include <sstream>

namespace wy::app {
namespace {

// Splits one line; returns an error message or "".
std::string split_line(const std::string& line, std::vector<Word>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // A carriage return counts as blank, so files with Windows line ends read the same.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // An empty pair of quotes still yields a word, with empty text and quoted set.
    Word word;
    if (c == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
            return "a backslash may only escape \\\" or \\\\";
          word.text.push_back(line[i++]);
        } else {
          word.text.push_back(d);
        }
      }
      if (!closed) return "a quoted word is not closed";
      // Without this check a closing quote followed directly by a letter would start a second word
      // unnoticed.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        return "a quoted word must be followed by a space";
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (line[i] == '"') return "a quote in the middle of a word";
        word.text.push_back(line[i++]);
      }
    }
    words.push_back(std::move(word));
  }
  return "";
}

}  // namespace

ParsedScript split_script(const std::string& text) {
  ParsedScript parsed;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Dropped lines are counted too, so the numbers in messages agree with an editor's.
    ++number;
    std::size_t first = line.find_first_not_of(" \t\r");
    // A # starts a comment only as the first character after blanks; later in a line it belongs to
    // a word.
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptLine entry{number, {}};
    if (std::string error = split_line(line, entry.words); !error.empty()) {
      parsed.error_line = number;
      parsed.error = error;
      return parsed;
    }
    parsed.lines.push_back(std::move(entry));
  }
  return parsed;
}

std::string quote(const std::string& text) {
  std::ostringstream out;
  out << std::quoted(text);
  return out.str();
}

}  // namespace wy::app
