#include "files/json_object_writer.h"

#include "files/json_writer.h"

namespace borvik::files {

JsonObjectWriter::JsonObjectWriter(std::string& out, Layout layout, int indent)
    : out_(out), layout_(layout), indent_(indent) {
  out_ += '{';
}

void JsonObjectWriter::Close() {
  if (layout_ == Layout::kLines && !first_) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(indent_ > 2 ? indent_ - 2 : 0), ' ');
  }
  out_ += '}';
}

void JsonObjectWriter::Key(std::string_view key) {
  if (layout_ == Layout::kLines) {
    out_ += first_ ? "\n" : ",\n";
    out_.append(static_cast<std::size_t>(indent_), ' ');
  } else if (!first_) {
    out_ += ", ";
  }
  first_ = false;
  // The keys are the format's own, plain ASCII.
  out_ += '"';
  out_ += key;
  out_ += "\": ";
}

void JsonObjectWriter::Float(std::string_view key, float value, Need, Sign, const float*) {
  Key(key);
  AppendJsonNumber(out_, value);
}

void JsonObjectWriter::Int(std::string_view key, std::int32_t value, Need, Sign) {
  Key(key);
  AppendJsonNumber(out_, value);
}

void JsonObjectWriter::Text(std::string_view key, const std::string& value) {
  Key(key);
  AppendJsonString(out_, value);
}

void JsonObjectWriter::OptionalInt(std::string_view key, const std::optional<int>& value, Sign) {
  Key(key);
  if (value) {
    AppendJsonNumber(out_, static_cast<std::int32_t>(*value));
  } else {
    out_ += "null";
  }
}

void JsonObjectWriter::OptionalFloat(std::string_view key, const std::optional<float>& value) {
  Key(key);
  if (value) {
    AppendJsonNumber(out_, *value);
  } else {
    out_ += "null";
  }
}

void JsonObjectWriter::OptionalDouble(std::string_view key, const std::optional<double>& value) {
  Key(key);
  if (value) {
    AppendJsonNumber(out_, *value);
  } else {
    out_ += "null";
  }
}

void JsonObjectWriter::WriteWord(std::string_view key, int position,
                                 std::span<const std::string_view> words) {
  Key(key);
  if (position >= 1 && static_cast<std::size_t>(position) <= words.size()) {
    AppendJsonString(out_, words[static_cast<std::size_t>(position) - 1]);
  } else {
    out_ += "null";
  }
}

}  // namespace borvik::files
