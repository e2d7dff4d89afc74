#include "exchange/exchange_codes.h"

#include <array>
#include <optional>

#include "exchange/borehole_xml.h"
#include "exchange/exchange_numbers.h"

namespace borvik::exchange {
namespace {

struct CodeWord {
  int code;
  std::string_view word;
};

// 4.00 writes the states ten times over: 20 for 2.
constexpr std::array<CodeWord, 5> kDensity{
    {{1, "非常に緩い"}, {2, "緩い"}, {3, "中ぐらい"}, {4, "密な"}, {5, "非常に密な"}}};
constexpr std::array<CodeWord, 4> kConsistency{
    {{1, "軟らかい"}, {2, "中位"}, {3, "硬い"}, {4, "非常に硬い"}}};
constexpr std::array<CodeWord, 5> kStage{
    {{1, "作業開始時"}, {2, "作業中"}, {3, "作業終了時"}, {4, "掘削完了後"}, {9, "不明"}}};
// Clear or mud water, then none, unconfined or confined; 9 unknown.
constexpr std::array<CodeWord, 10> kWaterKind{{
    {11, "清水位、水位無し"},
    {12, "清水位、不圧"},
    {13, "清水位、被圧"},
    {21, "泥水位、水位無し"},
    {22, "泥水位、不圧"},
    {23, "泥水位、被圧"},
    {91, "水位無し"},
    {92, "不圧"},
    {93, "被圧"},
    {99, "不明"},
}};

template <std::size_t N>
std::optional<std::string_view> WordOf(const std::array<CodeWord, N>& table, int code) {
  for (const CodeWord& c : table) {
    if (c.code == code) return c.word;
  }
  return std::nullopt;
}

template <std::size_t N>
std::string Named(std::string_view code, std::string_view text,
                  const std::array<CodeWord, N>& table, std::optional<int> number) {
  if (std::string trimmed = TrimText(text); !trimmed.empty()) return trimmed;
  std::string written = TrimText(code);
  if (!number) return written;
  if (const auto word = WordOf(table, *number)) return std::string(*word);
  return written;
}

// A state's code: one digit, or 4.00's two ending in 0.
std::optional<int> StateCode(std::string_view code) {
  const std::string written = TrimText(code);
  std::optional<int> number = ParseWhole(written);
  if (number && written.size() == 2 && *number % 10 == 0) *number /= 10;
  return number;
}

std::string State(std::string_view code, std::string_view text, const auto& table) {
  const std::optional<int> number = StateCode(code);
  if (number == 0 && TrimText(text).empty()) return {};
  return Named(code, text, table, number);
}

}  // namespace

std::string DensityState(std::string_view code, std::string_view text) {
  return State(code, text, kDensity);
}

std::string ConsistencyState(std::string_view code, std::string_view text) {
  return State(code, text, kConsistency);
}

std::string DrillingStage(std::string_view code, std::string_view text) {
  return Named(code, text, kStage, ParseWhole(code));
}

std::string WaterKind(std::string_view code, std::string_view text) {
  return Named(code, text, kWaterKind, ParseWhole(code));
}

model::Datum DatumOfCode(std::string_view code) {
  switch (ParseWhole(code).value_or(-1)) {
    case 0: return model::Datum::kTokyo;
    case 1: return model::Datum::kJgd2000;
    case 2: return model::Datum::kJgd2011;
    default: return model::Datum::kUnknown;
  }
}

model::LogKind LogKindOfCode(std::string_view code) {
  const std::optional<int> number = ParseWhole(code);
  if (!number || *number < 1 || *number > 99) return model::LogKind::kUnknown;
  switch (*number < 10 ? *number : *number / 10) {
    case 1: return model::LogKind::kSoil;
    case 2: return model::LogKind::kRock;
    case 3: return model::LogKind::kLandslide;
    default: return model::LogKind::kUnknown;
  }
}

}  // namespace borvik::exchange
