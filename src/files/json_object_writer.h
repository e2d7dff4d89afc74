#pragma once
// Writes a JSON object from a record's description (the visitor calls that
// JsonObjectReader reads with): every key, always, in the order visited.
// An object either puts each member on a line of its own, indented, or
// holds them all on one line; records in an array of a multi-line object
// get a line each.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/error.h"
#include "files/json_fields.h"

namespace borvik::files {

class JsonObjectWriter {
 public:
  enum class Layout { kLines, kOneLine };

  // Opens the object; `indent` is the members' indentation on kLines.
  JsonObjectWriter(std::string& out, Layout layout, int indent = 0);
  // Closes it.
  void Close();

  // The key of the next member; the caller appends its value.
  void Key(std::string_view key);

  void Float(std::string_view key, float value, Need, Sign, const float* = nullptr);
  void Int(std::string_view key, std::int32_t value, Need, Sign);
  void Text(std::string_view key, const std::string& value);
  // nullopt is null.
  void OptionalInt(std::string_view key, const std::optional<int>& value, Sign);
  void OptionalFloat(std::string_view key, const std::optional<float>& value);
  void OptionalDouble(std::string_view key, const std::optional<double>& value);
  // The word of the enumerator's position from 1; null for 0 and for any
  // enumerator without a word.
  template <typename Enum>
  void Word(std::string_view key, Enum value, std::span<const std::string_view> words, Refusal) {
    WriteWord(key, static_cast<int>(value), words);
  }

  template <typename T, typename Fields>
  void Records(std::string_view key, const std::vector<T>& records, std::size_t, Refusal,
               Fields fields) {
    Key(key);
    if (records.empty()) {
      out_ += "[]";
      return;
    }
    out_ += '[';
    bool first = true;
    for (const T& record : records) {
      if (layout_ == Layout::kLines) {
        out_ += first ? "\n" : ",\n";
        out_.append(static_cast<std::size_t>(indent_ + 2), ' ');
      } else if (!first) {
        out_ += ", ";
      }
      first = false;
      JsonObjectWriter writer(out_, Layout::kOneLine);
      fields(writer, record);
      writer.Close();
    }
    if (layout_ == Layout::kLines) {
      out_ += '\n';
      out_.append(static_cast<std::size_t>(indent_), ' ');
    }
    out_ += ']';
  }

  template <typename T, typename Fields>
  void Object(std::string_view key, const T& record, Fields fields) {
    Key(key);
    JsonObjectWriter writer(out_, layout_, indent_ + 2);
    fields(writer, record);
    writer.Close();
  }

 private:
  void WriteWord(std::string_view key, int position, std::span<const std::string_view> words);

  std::string& out_;
  Layout layout_;
  int indent_;
  bool first_ = true;
};

}  // namespace borvik::files
