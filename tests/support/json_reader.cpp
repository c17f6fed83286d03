/*
 * Parses one JSON text into a Json tree by recursive descent. document calls read once and then
 * checks that only space remains. read looks at the next byte and reads an object, array, string,
 * null, flag or number, calling itself for each member and item. space and take move the shared
 * offset at_ forward. fail reports through the test framework rather than throwing, and moves at_
 * to the end of the text.
 */
#include "support/json_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace derelict {

// Searches the members in order, so a repeated name gives its first value. The static empty value
// keeps the returned reference valid after a miss.
const Json& Json::operator[](const std::string& name) const {
  for (const auto& [key, value] : members) {
    if (key == name) return value;
  }
  ADD_FAILURE() << "no member " << name;
  static const Json none;
  return none;
}

Json JsonReader::document() {
  Json value = read();
  space();
  // Space after the value is allowed, but at_ must then stand exactly at the end.
  EXPECT_EQ(at_, text_.size()) << "text after the JSON value";
  return value;
}

void JsonReader::space() {
  while (at_ < text_.size() && std::string(" \n\t\r").find(text_[at_]) != std::string::npos) {
    ++at_;
  }
}

bool JsonReader::take(char c) {
  space();
  if (at_ < text_.size() && text_[at_] == c) {
    ++at_;
    return true;
  }
  return false;
}

Json JsonReader::read() {
  Json value;
  space();
  if (take('{')) {
    while (!take('}')) {
      // A comma is needed only between members. So "{}" and {"a":1} are read, while a comma before
      // the first member fails.
      if (!value.members.empty() && !take(',')) return fail("expected , or }");
      // The name is read as any value and only its text is kept, so a key that is not a string
      // gives an empty name without a failure.
      std::string name = read().text;
      if (!take(':')) return fail("expected :");
      value.members.emplace_back(name, read());
    }
  } else if (take('[')) {
    while (!take(']')) {
      if (!value.items.empty() && !take(',')) return fail("expected , or ]");
      value.items.push_back(read());
    }
  } else if (take('"')) {
    value.isString = true;
    while (at_ < text_.size() && text_[at_] != '"') {
      const unsigned char c = static_cast<unsigned char>(text_[at_++]);
      if (c == '\\') {
        const char e = text_.at(at_++);
        if (e == 'u') {
          // Reads exactly four hex digits. Only codes up to 0xff are accepted, each stored as one
          // byte.
          const unsigned code = std::stoul(text_.substr(at_, 4), nullptr, 16);
          at_ += 4;
          EXPECT_LE(code, 0xffu);
          value.text += static_cast<char>(code);
        } else {
          // The short escapes of JSON, as hand-written tables use them.
          static constexpr std::string_view SHORT = "\"\"\\\\//b\bf\fn\nr\rt\t";
          size_t i = 0;
          while (i < SHORT.size() && SHORT[i] != e) i += 2;
          EXPECT_LT(i, SHORT.size()) << "an unknown escape \\" << e;
          if (i < SHORT.size()) value.text += SHORT[i + 1];
        }
      } else {
        // c is unsigned, so bytes from 0x80 up pass and are kept as they are.
        EXPECT_TRUE(c >= 0x20 && c != 0x7f) << "a raw control character";
        value.text += static_cast<char>(c);
      }
    }
    // Steps over the closing quote.
    ++at_;
  } else if (text_.compare(at_, 4, "null") == 0) {
    value.isNull = true;
    at_ += 4;
  } else if (text_.compare(at_, 4, "true") == 0 || text_.compare(at_, 5, "false") == 0) {
    value.isFlag = true;
    value.flag = text_[at_] == 't';
    at_ += value.flag ? 4 : 5;
  } else if (text_.compare(at_, 4, "null") == 0) {
    value.isNull = true;
    at_ += 4;
  } else {
    size_t end = 0;
    // stoll reads a leading integer only, so a fraction or exponent is not consumed. end counts
    // the bytes it took.
    value.number = std::stoll(text_.substr(at_), &end);
    value.isNumber = true;
    at_ += end;
  }
  return value;
}

// The returned empty value replaces whatever container read was building.
Json JsonReader::fail(const char* what) {
  ADD_FAILURE() << what << " at " << at_;
  at_ = text_.size();
  return Json();
}

}  // namespace derelict
