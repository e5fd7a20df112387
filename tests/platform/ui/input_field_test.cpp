#include "platform/ui/input_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wy::test {
namespace {

TEST(InputField, TheLimitCountsCharactersAndNeverCutsOneInHalf) {
  struct Row {
    int limit;
    std::string typed;
    std::string kept;
  };
  const Row rows[] = {
      {0, "Anything at all", "Anything at all"},
      {3, "Annabel", "Ann"},
      {3, "Zoë", "Zoë"},
      {2, "Zoë", "Zo"},
      {4, "日本語です", "日本語で"},
      {5, "ab", "ab"},
  };
  for (const Row& row : rows) {
    InputField field;
    field.character_limit = row.limit;
    field.type(row.typed);
    EXPECT_EQ(field.text(), row.kept) << row.typed << " limited to " << row.limit;
  }
}

TEST(InputField, TypingAndFinishingFireTheirOwnEvents) {
  InputField field;
  std::vector<std::string> fired;
  field.on_value_changed.push_back([&] { fired.push_back("changed " + field.text()); });
  field.on_end_edit.push_back([&] { fired.push_back("ended " + field.text()); });
  field.type("Jo");
  field.end_edit();
  EXPECT_EQ(fired, (std::vector<std::string>{"changed Jo", "ended Jo"}));
}

}  // namespace
}  // namespace wy::test
