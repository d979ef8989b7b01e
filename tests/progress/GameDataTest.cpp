/*
 * Pins down the JSON form of a GameData record in both directions. ToJson must produce one exact
 * text, with the password blanked, and FromJson must either fill a whole record or return an empty
 * optional, never a partly read one.
 */
#include "progress/GameData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using quorvel::GameData;

namespace {

// The comparison is byte for byte, so member order, the four-space indent and the absence of a
// final newline all count. Reading the same text back must give a default record.
TEST(GameDataTest, FreshRecordWritesAll22MembersInFileOrderWithDefaults) {
  const std::string expected =
      "{\n"
      "    \"yellow\": false,\n"
      "    \"green\": false,\n"
      "    \"purple\": false,\n"
      "    \"red\": false,\n"
      "    \"white\": false,\n"
      "    \"galaga\": false,\n"
      "    \"rocket\": false,\n"
      "    \"tie\": false,\n"
      "    \"magnet\": false,\n"
      "    \"shield\": false,\n"
      "    \"beam\": false,\n"
      "    \"stars\": 0,\n"
      "    \"hueShift\": false,\n"
      "    \"saturation\": false,\n"
      "    \"highScore\": 0,\n"
      "    \"lightSpeed\": false,\n"
      "    \"singularity\": false,\n"
      "    \"_id\": \"\",\n"
      "    \"_saveId\": 0,\n"
      "    \"email\": \"\",\n"
      "    \"password\": \"\",\n"
      "    \"ads\": 0\n"
      "}";
  EXPECT_EQ(GameData{}.ToJson(), expected);
  EXPECT_EQ(GameData::FromJson(expected), GameData{});
}

TEST(GameDataTest, PasswordIsAlwaysWrittenEmpty) {
  GameData record;
  record.password = "hunter2";
  record.email = "pilot@example.org";
  std::string json = record.ToJson();
  EXPECT_EQ(json.find("hunter2"), std::string::npos);
  EXPECT_NE(json.find("\"password\": \"\""), std::string::npos);
  EXPECT_EQ(record.password, "hunter2") << "the record itself is not changed";
}

TEST(GameDataTest, ReadsMemberValuesAndRefusesTextThatIsNotARecord) {
  std::optional<GameData> read = GameData::FromJson(
      R"({"stars": 12, "beam": true, "lightSpeed": true, "_id": "Nova", "_saveId": 7,
          "password": "old", "ads": -3, "unknown": [1, 2]})");
  ASSERT_TRUE(read);
  GameData expected;
  expected.stars = 12;
  expected.beam = true;
  expected.lightSpeed = true;
  expected._id = "Nova";
  expected._saveId = 7;
  expected.password = "old";
  expected.ads = -3;
  EXPECT_EQ(*read, expected) << "missing members keep defaults, unknown ones are ignored";

  // Limits are tested one step outside: 2147483648 and -2147483649 do not fit an int. In
  // "\xC3\x28" the lead byte lacks its continuation byte. Numbers too large for a double are
  // refused even where no member would use them, as in "[1e400]".
  for (const char* text :
       {"", "   ", "null", "[]", "42", "\"text\"", "{\"stars\": 1", R"({"stars": "12"})",
        R"({"stars": 1.5})", R"({"saturation": 1e400})", R"({"stars": 2147483648})",
        R"({"stars": -2147483649})", R"({"yellow": 1})", R"({"_id": null})",
        "{\"_id\": \"\xC3\x28\"}", "[1e400]", "2E962", R"({"yellow": -1e999})"}) {
    EXPECT_FALSE(GameData::FromJson(text)) << text;
  }
}

}  // namespace
