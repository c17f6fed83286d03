/*
 * Quotes text as JSON strings and builds JSON text through chained writer calls. Each value or key
 * first calls separate(), which uses the innermost entry of empty_ to decide on a comma. It then
 * adds either a line feed indented two spaces per open level, when lineBreak() came just before,
 * or a single space. open() pushes a level and close() pops it before any line feed, so a closing
 * bracket sits one level left of its items.
 */
#include "support/json.h"

namespace derelict {

std::string quoteBytes(std::string_view text, std::string_view controlPrefix) {
  std::string out = "\"";
  for (char ch : text) {
    // The cast makes bytes from 0x80 up compare as large, so they pass through unchanged instead
    // of counting as control bytes.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7f) {
      static constexpr char HEX[] = "0123456789abcdef";
      out += controlPrefix;
      // High half first: 0x1f gives '1' and then 'f'.
      out += HEX[c >> 4];
      out += HEX[c & 0xf];
    } else {
      out += ch;
    }
  }
  return out + '"';
}

std::string jsonString(std::string_view text) { return quoteBytes(text, "\\u00"); }

void JsonWriter::newLine(size_t depth) {
  out_ += '\n';
  out_.append(2 * depth, ' ');
}

void JsonWriter::separate() {
  if (afterKey_) {
    // The key already wrote ": ", so its value takes no separator and does not mark the level as
    // holding something.
    afterKey_ = false;
    return;
  }
  if (empty_.empty()) return;
  const bool first = empty_.back();
  if (!first) out_ += ',';
  if (lineBreak_) {
    newLine(empty_.size());
  } else if (!first) {
    out_ += ' ';
  }
  empty_.back() = false;
  lineBreak_ = false;
}

JsonWriter& JsonWriter::open(char bracket) {
  separate();
  out_ += bracket;
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
  // Popping before the line feed indents the bracket one level less than its items. Nested in one
  // object, the "]" gets two spaces where its items got four.
  if (!empty_.empty()) empty_.pop_back();
  if (lineBreak_) newLine(empty_.size());
  lineBreak_ = false;
  out_ += bracket;
  return *this;
}

JsonWriter& JsonWriter::beginObject() { return open('{'); }
JsonWriter& JsonWriter::endObject() { return close('}'); }
JsonWriter& JsonWriter::beginArray() { return open('['); }
JsonWriter& JsonWriter::endArray() { return close(']'); }

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  out_ += jsonString(name);
  out_ += ": ";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  separate();
  out_ += jsonString(text);
  return *this;
}

JsonWriter& JsonWriter::number(int64_t value) {
  separate();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
  separate();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::lineBreak() {
  lineBreak_ = true;
  return *this;
}

}  // namespace derelict
