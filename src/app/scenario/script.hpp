#pragma once

#include <string>
#include <vector>

namespace wy::app {

// One word of a scenario line; quoted words are string values, bare words names and numbers.
struct Word {
  std::string text;
  bool quoted = false;
};

struct ScriptLine {
  int number = 0;
  std::vector<Word> words;
};

struct ParsedScript {
  std::vector<ScriptLine> lines;
  int error_line = 0;
  std::string error;  // set when a line cannot be split into words
};

// Splits a script into lines of words; blank lines and # comments are dropped.
ParsedScript split_script(const std::string& text);

// A text as a script writes it: in double quotes, with \" and \\ escaped.
std::string quote(const std::string& text);

}  // namespace wy::app
