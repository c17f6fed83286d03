/*
 * Checks the exact bytes jsonString and quoteBytes produce for quotes, backslashes, control bytes
 * and high bytes. It also checks the exact text JsonWriter builds, both on one line and with line
 * breaks where asked.
 */
#include "support/json.h"

#include <gtest/gtest.h>

#include <string>

namespace derelict {

namespace {

TEST(JsonString, KeepsEveryByteButQuotesBackslashesAndControlBytes) {
  EXPECT_EQ(jsonString(""), "\"\"");
  EXPECT_EQ(jsonString("say \"hi\" \\ now"), "\"say \\\"hi\\\" \\\\ now\"");
  // The explicit length keeps the leading zero byte, which a plain C string would end on. 0x20 and
  // '~' are the first and last bytes that pass unchanged.
  EXPECT_EQ(jsonString(std::string("\x00\t\n\x1f\x20\x7e\x7f", 7)),
            "\"\\u0000\\u0009\\u000a\\u001f ~\\u007f\"");
  EXPECT_EQ(jsonString("Caf\xc3\xa9 \x80\xff"), "\"Caf\xc3\xa9 \x80\xff\"");
  EXPECT_EQ(quoteBytes("a\"\x01\x7f", "\\x"), "\"a\\\"\\x01\\x7f\"");
}

TEST(JsonWriter, SeparatesMembersAndItemsAndBreaksLinesWhereAsked) {
  JsonWriter json;
  json.beginObject().key("a").number(-1).key("b").boolean(true).key("c").null();
  json.key("d").beginArray().string("x").beginArray().endArray().beginObject().endObject();
  json.endArray().endObject();
  EXPECT_EQ(json.text(), "{\"a\": -1, \"b\": true, \"c\": null, \"d\": [\"x\", [], {}]}");

  JsonWriter lines;
  lines.beginObject().lineBreak().key("list").beginArray();
  lines.lineBreak().number(1).lineBreak().boolean(false);
  lines.lineBreak().endArray().lineBreak().key("last").string("z").lineBreak().endObject();
  EXPECT_EQ(lines.text(), "{\n  \"list\": [\n    1,\n    false\n  ],\n  \"last\": \"z\"\n}");
}

}  // namespace

}  // namespace derelict
