// Log lines are valid UTF-8 whatever they quote, so a line can go into JSON or to a terminal;
// the record keeps the last lines in a ring of reused slots.
#include "platform/core/line_record.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace wy {
namespace {

TEST(LineRecordText, BytesThatAreNotUtf8AreEscapedAndTheRestKept) {
  struct Case {
    // Used as the trace label, so a failing check below names its case.
    const char* what;
    std::string in;
    std::string out;
  };
  // Where a hex digit follows an escape, the literal is split: in one piece, \xff followed by b
  // would be read as a single longer escape. The nul case passes its length, 3, because a string
  // built from a bare literal would end at the nul.
  const Case cases[] = {
      {"plain text", "Buildingcollide", "Buildingcollide"},
      {"valid sequences of every length", "Zoë — 漢字 🚚", "Zoë — 漢字 🚚"},
      {"the highest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"a byte no sequence starts with",
       "a\xff"
       "b",
       "a\\xffb"},
      {"a lone continuation byte", "\x80", "\\x80"},
      {"a sequence cut short at the end", "name \xe2\x82", "name \\xe2\\x82"},
      {"a sequence cut short by text", "\xe2\x82z", "\\xe2\\x82z"},
      {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"an overlong three-byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"Latin-1 between valid text", "Zo\xeb und Zoë", "Zo\\xeb und Zoë"},
      {"a nul byte is valid", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineRecord log;
    std::vector<std::string> heard;
    // The listener must get the escaped text, the same as the record and the echo, and exactly
    // once for a write.
    log.add_listener([&](const std::string& line) { heard.push_back(line); });
    std::FILE* echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    log.echo_to(echo);
    log.write(c.in);

    EXPECT_EQ(log.recent().back(), c.out);
    EXPECT_EQ(heard, std::vector<std::string>{c.out});
    // A stream just written to must be repositioned before it is read; this also returns to its
    // start.
    std::rewind(echo);
    // One byte more than the expected text leaves room for the newline. Resizing to the count read
    // drops unused filler, so a short echo shows up as a mismatch.
    std::string echoed(c.out.size() + 1, '?');
    echoed.resize(std::fread(echoed.data(), 1, echoed.size(), echo));
    std::fclose(echo);
    EXPECT_EQ(echoed, c.out + "\n");
    // By default dump throws on invalid UTF-8, so this checks the result independently of the
    // expected strings.
    EXPECT_NO_THROW((void)nlohmann::json(log.recent().back()).dump());
  }
}

std::vector<std::string> kept(const LineRecord& log) { return {log.recent().begin(), log.recent().end()}; }

TEST(LineRecordRing, KeepsTheLastLinesOldestFirstThroughWrapsAndClears) {
  LineRecord log(3);
  for (const char* line : {"a", "b"}) log.write(line);
  EXPECT_EQ(kept(log), (std::vector<std::string>{"a", "b"}));
  // With a and b this makes seven writes for three slots, so a to d are pushed out and the oldest
  // line left is e.
  for (const char* line : {"c", "d", "e", "f", "g"}) log.write(line);
  EXPECT_EQ(kept(log), (std::vector<std::string>{"e", "f", "g"}));
  EXPECT_EQ(log.recent().front(), "e");
  EXPECT_EQ(log.recent().back(), "g");
  EXPECT_EQ(log.tail(2), (std::vector<std::string>{"f", "g"}));
  // Asking for more lines than are held gives those held, without padding.
  EXPECT_EQ(log.tail(9), (std::vector<std::string>{"e", "f", "g"}));
  EXPECT_TRUE(log.contains("e"));
  EXPECT_FALSE(log.contains("d"));
  // Lines already pushed out still count: 2 + 5 = 7.
  EXPECT_EQ(log.total_written(), 7u);

  log.clear();  // cleared after a wrap: the slots are reused from the start
  EXPECT_TRUE(log.recent().empty());
  log.write("h");
  EXPECT_EQ(kept(log), (std::vector<std::string>{"h"}));
  for (const char* line : {"i", "j", "k"}) log.write(line);
  EXPECT_EQ(kept(log), (std::vector<std::string>{"i", "j", "k"}));

  // A capacity of zero keeps no line, yet the write is still counted.
  LineRecord none(0);
  none.write("x");
  EXPECT_TRUE(none.recent().empty());
  EXPECT_EQ(none.total_written(), 1u);
}

}  // namespace
}  // namespace wy
