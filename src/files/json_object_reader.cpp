#include "files/json_object_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "files/number_format.h"

namespace borvik::files {
namespace {

// A key from the file may be of any length; a message names its start.
constexpr std::size_t kLongestKeyShown = 64;

void AppendKey(std::string& out, std::string_view key) {
  if (key.size() <= kLongestKeyShown) {
    out += key;
    return;
  }
  std::size_t cut = kLongestKeyShown;
  while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;
  out += key.substr(0, cut);
  out += "…";
}

void AppendPath(std::string& out, const JsonPath& path) {
  if (path.parent) AppendPath(out, *path.parent);
  if (path.element > 0) {
    out += '[';
    out += std::to_string(path.element);
    out += ']';
  } else if (!path.key.empty()) {
    if (!out.empty()) out += '.';
    AppendKey(out, path.key);
  }
}

enum class WholeNumber { kOk, kNotWhole, kOutOfRange };

// JSON numbers that are whole, written as integers or not (7, 7.0, 7e0).
WholeNumber ParseWholeNumber(std::string_view text, std::int64_t& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (text.find_first_of(".eE") == std::string_view::npos) {
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) return WholeNumber::kOutOfRange;
    return ec == std::errc{} && end == last ? WholeNumber::kOk : WholeNumber::kNotWhole;
  }
  double wide = 0.0;
  const auto [end, ec] = std::from_chars(first, last, wide);
  if (ec == std::errc::result_out_of_range) {
    // Too small for a double is a fraction; too large is out of range.
    long double widest = 0.0L;
    const auto widestResult = std::from_chars(first, last, widest);
    return widestResult.ec == std::errc{} && std::fabs(widest) < 1.0L ? WholeNumber::kNotWhole
                                                                      : WholeNumber::kOutOfRange;
  }
  if (ec != std::errc{} || end != last || std::trunc(wide) != wide) return WholeNumber::kNotWhole;
  if (std::fabs(wide) > 9.0e18) return WholeNumber::kOutOfRange;
  value = static_cast<std::int64_t>(wide);
  return WholeNumber::kOk;
}

}  // namespace

std::string JsonPath::Text() const {
  std::string out;
  AppendPath(out, *this);
  return out;
}

void JsonReading::Fail(Refusal refusal, const JsonPath& path, int count) {
  if (error_) return;
  Error e = Refused(refusal, 0, 0, count);
  e.subject = path.Text();
  error_ = std::move(e);
}

JsonObjectReader::JsonObjectReader(JsonReading& reading, Index node, const JsonPath& path)
    : reading_(reading), path_(path), first_(reading.members_.size()) {
  const JsonTree& tree = reading.Tree();
  for (Index child = tree.FirstChild(node); child != tree.End(node); child = tree.Next(child)) {
    reading_.members_.push_back(child);
  }
  count_ = reading_.members_.size() - first_;
  reading_.taken_.resize(reading_.members_.size(), 0);
}

JsonObjectReader::~JsonObjectReader() {
  reading_.members_.resize(first_);
  reading_.taken_.resize(first_);
}

std::optional<JsonTree::Index> JsonObjectReader::Take(std::string_view key) {
  const JsonTree& tree = reading_.Tree();
  const Index* members = reading_.members_.data() + first_;
  char* taken = reading_.taken_.data() + first_;
  for (std::size_t step = 0; step < count_; ++step) {
    std::size_t i = next_ + step;
    if (i >= count_) i -= count_;
    if (taken[i] || tree.Key(members[i]) != key) continue;
    taken[i] = 1;
    next_ = i + 1;
    return members[i];
  }
  return std::nullopt;
}

void JsonObjectReader::Finish() {
  if (reading_.Failed()) return;
  const JsonTree& tree = reading_.Tree();
  const Index* members = reading_.members_.data() + first_;
  const char* taken = reading_.taken_.data() + first_;
  for (std::size_t i = 0; i < count_; ++i) {
    if (taken[i]) continue;
    const std::string_view key = tree.Key(members[i]);
    bool twice = false;
    for (std::size_t j = 0; j < count_ && !twice; ++j)
      twice = taken[j] && tree.Key(members[j]) == key;
    reading_.Fail(twice ? Refusal::kDuplicateKey : Refusal::kUnknownKey, {&path_, key});
    return;
  }
}

std::optional<JsonTree::Index> JsonObjectReader::Member(std::string_view key, JsonType type,
                                                        Refusal wrongType, Need need,
                                                        bool nullable) {
  if (reading_.Failed()) return std::nullopt;
  const std::optional<Index> member = Take(key);
  if (!member) {
    if (need == Need::kRequired) reading_.Fail(Refusal::kKeyMissing, {&path_, key});
    return std::nullopt;
  }
  const JsonType found = reading_.Tree().Type(*member);
  if (nullable && found == JsonType::kNull) return std::nullopt;
  if (found != type) {
    reading_.Fail(wrongType, {&path_, key});
    return std::nullopt;
  }
  return member;
}

void JsonObjectReader::Float(std::string_view key, float& value, Need need, Sign sign,
                             const float* fallback) {
  const std::optional<Index> number = Member(key, JsonType::kNumber, Refusal::kNotNumber, need);
  if (!number) {
    if (fallback && !reading_.Failed()) value = *fallback;
    return;
  }
  const FloatParse parsed = ParseFloatPrefix(reading_.Tree().Text(*number));
  if (parsed.error != NumberError::None || (sign == Sign::kNotNegative && parsed.value < 0.0f)) {
    reading_.Fail(Refusal::kValueOutOfRange, {&path_, key});
    return;
  }
  value = parsed.value;
}

void JsonObjectReader::Int(std::string_view key, std::int32_t& value, Need need, Sign sign) {
  const std::optional<Index> number = Member(key, JsonType::kNumber, Refusal::kNotNumber, need);
  if (number) ReadInt(*number, key, sign, value);
}

void JsonObjectReader::ReadInt(Index number, std::string_view key, Sign sign, std::int32_t& value) {
  std::int64_t whole = 0;
  const WholeNumber parsed = ParseWholeNumber(reading_.Tree().Text(number), whole);
  if (parsed == WholeNumber::kNotWhole) {
    reading_.Fail(Refusal::kNotInteger, {&path_, key});
    return;
  }
  if (parsed == WholeNumber::kOutOfRange || whole > std::numeric_limits<std::int32_t>::max() ||
      whole < (sign == Sign::kNotNegative ? 0 : std::numeric_limits<std::int32_t>::min())) {
    reading_.Fail(Refusal::kValueOutOfRange, {&path_, key});
    return;
  }
  value = static_cast<std::int32_t>(whole);
}

void JsonObjectReader::Text(std::string_view key, std::string& value) {
  const std::optional<Index> text = Member(key, JsonType::kString, Refusal::kNotText);
  if (text) value = reading_.Tree().Text(*text);
}

void JsonObjectReader::OptionalInt(std::string_view key, std::optional<int>& value, Sign sign) {
  value.reset();
  const std::optional<Index> number =
      Member(key, JsonType::kNumber, Refusal::kNotNumber, Need::kOptional, true);
  if (!number) return;
  std::int32_t whole = 0;
  ReadInt(*number, key, sign, whole);
  if (!reading_.Failed()) value = whole;
}

void JsonObjectReader::OptionalFloat(std::string_view key, std::optional<float>& value) {
  value.reset();
  const std::optional<Index> number =
      Member(key, JsonType::kNumber, Refusal::kNotNumber, Need::kOptional, true);
  if (!number) return;
  const FloatParse parsed = ParseFloatPrefix(reading_.Tree().Text(*number));
  if (parsed.error != NumberError::None) {
    reading_.Fail(Refusal::kValueOutOfRange, {&path_, key});
    return;
  }
  value = parsed.value;
}

void JsonObjectReader::OptionalDouble(std::string_view key, std::optional<double>& value) {
  value.reset();
  const std::optional<Index> number =
      Member(key, JsonType::kNumber, Refusal::kNotNumber, Need::kOptional, true);
  if (!number) return;
  const std::string_view text = reading_.Tree().Text(*number);
  double parsed = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec == std::errc::result_out_of_range) {
    // Too small for a double reads as zero, as a float field does; too large
    // is refused.
    long double widest = 0.0L;
    const auto widestResult = std::from_chars(text.data(), text.data() + text.size(), widest);
    if (widestResult.ec != std::errc{} || std::fabs(widest) >= 1.0L) {
      reading_.Fail(Refusal::kValueOutOfRange, {&path_, key});
      return;
    }
    parsed = std::signbit(widest) ? -0.0 : 0.0;
  } else if (ec != std::errc{} || end != text.data() + text.size()) {
    reading_.Fail(Refusal::kNotNumber, {&path_, key});
    return;
  }
  value = parsed;
}

void JsonObjectReader::ReadWord(std::string_view key, int& position,
                                std::span<const std::string_view> words, Refusal unknown) {
  position = 0;
  const std::optional<Index> word =
      Member(key, JsonType::kString, Refusal::kNotText, Need::kOptional, true);
  if (!word) return;
  const std::string_view text = reading_.Tree().Text(*word);
  const auto found = std::find(words.begin(), words.end(), text);
  if (found == words.end()) {
    reading_.Fail(unknown, {&path_, key});
    return;
  }
  position = static_cast<int>(found - words.begin()) + 1;
}

}  // namespace borvik::files
