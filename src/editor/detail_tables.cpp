#include "editor/detail_tables.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "editor/form_transfer.h"

namespace borvik::editor {
namespace {

using model::BoreholeDetails;

constexpr DetailColumn kIntervalColumns[] = {
    {"上端深度 (m)", false, false, true}, {"下端深度 (m)", false, false, true}};
constexpr DetailColumn kColourColumns[] = {kIntervalColumns[0], kIntervalColumns[1], {"色調"}};
constexpr DetailColumn kDescriptionColumns[] = {kIntervalColumns[0], kIntervalColumns[1],
                                                {"記事", true}};
constexpr DetailColumn kDensityColumns[] = {kIntervalColumns[0], kIntervalColumns[1],
                                            {"相対密度"}, {"相対稠度"}};
constexpr DetailColumn kUnitColumns[] = {kIntervalColumns[0], kIntervalColumns[1], {"地層名"}};
constexpr DetailColumn kSptColumns[] = {
    {"開始深度 (m)", false, false, true},        {"0-10 cm 打撃回数", false, false, true},
    {"0-10 cm 貫入量 (cm)", false, false, true}, {"10-20 cm 打撃回数", false, false, true},
    {"10-20 cm 貫入量 (cm)", false, false, true}, {"20-30 cm 打撃回数", false, false, true},
    {"20-30 cm 貫入量 (cm)", false, false, true}, {"合計打撃回数", false, false, true},
    {"合計貫入量 (cm)", false, false, true},     {"備考"},
    {"N値", false, true, true},                  {"換算N値", false, true, true},
};
constexpr DetailColumn kWaterColumns[] = {
    {"測定年月日"}, {"水位 (m)", false, false, true}, {"掘削状況"}, {"水位種別"}};
constexpr DetailColumn kSampleColumns[] = {kIntervalColumns[0], kIntervalColumns[1],
                                           {"試料番号"}, {"採取方法"}};

// SPT cells.
constexpr int kSptDepth = 0;
constexpr int kSptFirstIncrement = 1;  // blows, penetration, blows, ...
constexpr int kSptBlows = 7;
constexpr int kSptPenetration = 8;
constexpr int kSptRemark = 9;
constexpr int kSptNText = 10;
constexpr int kSptReduced = 11;
constexpr float kMaxIncrementPenetration = 100.0f;
constexpr float kMaxTotalPenetration = 300.0f;
constexpr int kMaxBlows = 999;

std::string Number(float value) { return FormatNumberBox(value); }

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsBlank(std::string_view text) { return Trimmed(text).empty(); }

std::optional<int> ParseWhole(std::string_view text) {
  text = Trimmed(text);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the cells of one row, stopping at the first problem.
class RowReader {
 public:
  RowReader(const DetailRow& row, float deepest) : row_(row), deepest_(deepest) {}

  const std::optional<RowRefusal>& Refusal() const { return refusal_; }
  bool Blank(int column) const { return IsBlank(Cell(column)); }
  std::string Text(int column) const { return std::string(Trimmed(Cell(column))); }

  // A depth: a number from 0 to the deepest layer's bottom.
  float Depth(int column) {
    const std::optional<float> value = Number(column);
    if (!value) return 0.0f;
    if (*value < 0.0f) return Fail(column, CellProblem::kNegative), 0.0f;
    if (deepest_ > 0.0f && *value > deepest_) return Fail(column, CellProblem::kBelowLog), 0.0f;
    return *value;
  }
  // A bottom: a depth not above `top`.
  float Bottom(int column, float top) {
    const float bottom = Depth(column);
    if (!refusal_ && bottom < top) Fail(column, CellProblem::kAboveTop);
    return bottom;
  }
  std::string NeededText(int column) {
    if (Blank(column)) Fail(column, CellProblem::kEmpty);
    return Text(column);
  }
  int Blows(int column) {
    if (refusal_) return 0;
    const std::optional<int> value = ParseWhole(Cell(column));
    if (!value || *value < 0 || *value > kMaxBlows) return Fail(column, CellProblem::kBlowsRange), 0;
    return *value;
  }
  float Penetration(int column, float low, float high, CellProblem problem, bool lowAllowed) {
    const std::optional<float> value = Number(column);
    if (!value) return 0.0f;
    if (*value > high || *value < low || (!lowAllowed && *value == low)) {
      return Fail(column, problem), 0.0f;
    }
    return *value;
  }
  std::optional<float> Number(int column) {
    if (refusal_) return std::nullopt;
    const std::optional<float> value = ParseNumberBox(Cell(column));
    if (!value) Fail(column, CellProblem::kNeedNumber);
    return value;
  }
  void Fail(int column, CellProblem problem) {
    if (!refusal_) refusal_ = RowRefusal{column, problem};
  }

 private:
  std::string_view Cell(int column) const {
    return column < static_cast<int>(row_.size()) ? std::string_view(row_[column])
                                                  : std::string_view();
  }

  const DetailRow& row_;
  float deepest_;
  std::optional<RowRefusal> refusal_;
};

template <typename T>
void Put(std::vector<T>& records, int index, T record) {
  if (index >= 0 && index < static_cast<int>(records.size())) {
    records[index] = std::move(record);
  } else {
    records.push_back(std::move(record));
  }
}

template <typename T>
void Erase(std::vector<T>& records, int index) {
  if (index >= 0 && index < static_cast<int>(records.size())) records.erase(records.begin() + index);
}

template <typename T>
T At(const std::vector<T>& records, int index) {
  return index >= 0 && index < static_cast<int>(records.size()) ? records[index] : T{};
}

std::string ReducedText(const model::SptTest& test) {
  const std::optional<float> reduced = model::ReducedN(test);
  if (!reduced) return "";
  if (std::isinf(*reduced)) return "∞";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(*reduced));
  return text;
}

DetailRow SptRow(const model::SptTest& t) {
  DetailRow row(std::size(kSptColumns));
  row[kSptDepth] = Number(t.depth);
  for (std::size_t i = 0; i < t.increments.size() && i < model::kSptIncrements; ++i) {
    row[kSptFirstIncrement + 2 * i] = std::to_string(t.increments[i].blows);
    row[kSptFirstIncrement + 2 * i + 1] = Number(t.increments[i].penetration);
  }
  row[kSptBlows] = std::to_string(t.blows);
  row[kSptPenetration] = Number(t.penetration);
  row[kSptRemark] = t.remark;
  row[kSptNText] = model::NText(t);
  row[kSptReduced] = ReducedText(t);
  return row;
}

std::optional<model::SptTest> ReadSpt(RowReader& in) {
  model::SptTest t;
  t.depth = in.Depth(kSptDepth);
  bool gap = false;
  for (int i = 0; i < model::kSptIncrements; ++i) {
    const int blows = kSptFirstIncrement + 2 * i;
    const int penetration = blows + 1;
    if (in.Blank(blows) && in.Blank(penetration)) {
      gap = true;
      continue;
    }
    if (gap) in.Fail(blows, CellProblem::kIncrementGap);
    model::SptIncrement increment;
    increment.blows = in.Blows(blows);
    increment.penetration = in.Penetration(penetration, 0.0f, kMaxIncrementPenetration,
                                           CellProblem::kPenetrationRange, false);
    t.increments.push_back(increment);
  }
  if (in.Blank(kSptBlows) && t.increments.empty()) in.Fail(kSptBlows, CellProblem::kEmpty);
  if (in.Blank(kSptPenetration) && t.increments.empty()) {
    in.Fail(kSptPenetration, CellProblem::kEmpty);
  }
  // Totals left empty are the sums of the increments.
  int blowSum = 0;
  float penetrationSum = 0.0f;
  for (const model::SptIncrement& i : t.increments) {
    blowSum += i.blows;
    penetrationSum += i.penetration;
  }
  t.blows = in.Blank(kSptBlows) ? blowSum : in.Blows(kSptBlows);
  if (!in.Refusal() && t.blows > kMaxBlows) in.Fail(kSptBlows, CellProblem::kBlowsRange);
  t.penetration = in.Blank(kSptPenetration)
                      ? penetrationSum
                      : in.Penetration(kSptPenetration, 0.0f, kMaxTotalPenetration,
                                       CellProblem::kTotalPenetrationRange, true);
  t.remark = in.Text(kSptRemark);
  if (in.Refusal()) return std::nullopt;
  return t;
}

}  // namespace

std::string_view DetailTableName(DetailTable table) {
  switch (table) {
    case DetailTable::kColours: return "色調";
    case DetailTable::kDescriptions: return "記事";
    case DetailTable::kDensities: return "相対密度・稠度";
    case DetailTable::kUnits: return "地層区分";
    case DetailTable::kSpt: return "標準貫入試験";
    case DetailTable::kGroundwater: return "孔内水位";
    case DetailTable::kSamples: return "試料";
  }
  return "";
}

std::span<const DetailColumn> DetailColumns(DetailTable table) {
  switch (table) {
    case DetailTable::kColours: return kColourColumns;
    case DetailTable::kDescriptions: return kDescriptionColumns;
    case DetailTable::kDensities: return kDensityColumns;
    case DetailTable::kUnits: return kUnitColumns;
    case DetailTable::kSpt: return kSptColumns;
    case DetailTable::kGroundwater: return kWaterColumns;
    case DetailTable::kSamples: return kSampleColumns;
  }
  return {};
}

int DetailRowCount(DetailTable table, const BoreholeDetails& d) {
  switch (table) {
    case DetailTable::kColours: return static_cast<int>(d.colours.size());
    case DetailTable::kDescriptions: return static_cast<int>(d.descriptions.size());
    case DetailTable::kDensities: return static_cast<int>(d.densities.size());
    case DetailTable::kUnits: return static_cast<int>(d.units.size());
    case DetailTable::kSpt: return static_cast<int>(d.spt.size());
    case DetailTable::kGroundwater: return static_cast<int>(d.groundwater.size());
    case DetailTable::kSamples: return static_cast<int>(d.samples.size());
  }
  return 0;
}

DetailRow DetailRowAt(DetailTable table, const BoreholeDetails& d, int index) {
  switch (table) {
    case DetailTable::kColours: {
      const model::TextInterval c = At(d.colours, index);
      return {Number(c.top), Number(c.bottom), c.text};
    }
    case DetailTable::kDescriptions: {
      const model::TextInterval c = At(d.descriptions, index);
      return {Number(c.top), Number(c.bottom), c.text};
    }
    case DetailTable::kDensities: {
      const model::DensityInterval c = At(d.densities, index);
      return {Number(c.top), Number(c.bottom), c.density, c.consistency};
    }
    case DetailTable::kUnits: {
      const model::UnitInterval u = At(d.units, index);
      return {Number(u.top), Number(u.bottom), u.name};
    }
    case DetailTable::kSpt: return SptRow(At(d.spt, index));
    case DetailTable::kGroundwater: {
      const model::WaterLevel w = At(d.groundwater, index);
      return {w.date, Number(w.depth), w.stage, w.kind};
    }
    case DetailTable::kSamples: {
      const model::SampleRecord s = At(d.samples, index);
      return {Number(s.top), Number(s.bottom), s.number, s.method};
    }
  }
  return {};
}

DetailRow EmptyDetailRow(DetailTable table) { return DetailRow(DetailColumns(table).size()); }

std::optional<RowRefusal> StoreDetailRow(DetailTable table, const DetailRow& typed, int index,
                                         float deepest, BoreholeDetails& d) {
  RowReader in(typed, deepest);
  switch (table) {
    case DetailTable::kColours:
    case DetailTable::kDescriptions:
    case DetailTable::kUnits: {
      const float top = in.Depth(0);
      const float bottom = in.Bottom(1, top);
      std::string text = in.NeededText(2);
      if (in.Refusal()) return in.Refusal();
      if (table == DetailTable::kUnits) {
        Put(d.units, index, model::UnitInterval{top, bottom, std::move(text)});
      } else {
        Put(table == DetailTable::kColours ? d.colours : d.descriptions, index,
            model::TextInterval{top, bottom, std::move(text)});
      }
      return std::nullopt;
    }
    case DetailTable::kDensities: {
      const float top = in.Depth(0);
      const float bottom = in.Bottom(1, top);
      if (in.Blank(2) && in.Blank(3)) in.Fail(2, CellProblem::kEmpty);
      if (in.Refusal()) return in.Refusal();
      Put(d.densities, index, model::DensityInterval{top, bottom, in.Text(2), in.Text(3)});
      return std::nullopt;
    }
    case DetailTable::kSpt: {
      std::optional<model::SptTest> test = ReadSpt(in);
      if (!test) return in.Refusal();
      Put(d.spt, index, std::move(*test));
      return std::nullopt;
    }
    case DetailTable::kGroundwater: {
      model::WaterLevel w;
      if (!in.Blank(0)) {
        const std::optional<std::string> date = ParseDate(in.Text(0));
        if (!date) in.Fail(0, CellProblem::kNotDate);
        w.date = date.value_or("");
      }
      w.depth = in.Depth(1);
      w.stage = in.Text(2);
      w.kind = in.Text(3);
      if (in.Refusal()) return in.Refusal();
      Put(d.groundwater, index, std::move(w));
      return std::nullopt;
    }
    case DetailTable::kSamples: {
      model::SampleRecord s;
      s.top = in.Depth(0);
      // A sample taken at one depth has no bottom of its own.
      s.bottom = in.Blank(1) ? s.top : in.Bottom(1, s.top);
      s.number = in.Text(2);
      s.method = in.Text(3);
      if (in.Refusal()) return in.Refusal();
      Put(d.samples, index, std::move(s));
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void RemoveDetailRow(DetailTable table, int index, BoreholeDetails& d) {
  switch (table) {
    case DetailTable::kColours: return Erase(d.colours, index);
    case DetailTable::kDescriptions: return Erase(d.descriptions, index);
    case DetailTable::kDensities: return Erase(d.densities, index);
    case DetailTable::kUnits: return Erase(d.units, index);
    case DetailTable::kSpt: return Erase(d.spt, index);
    case DetailTable::kGroundwater: return Erase(d.groundwater, index);
    case DetailTable::kSamples: return Erase(d.samples, index);
  }
}

DetailRow CompleteSptRow(const DetailRow& typed) {
  DetailRow row = typed;
  row.resize(std::size(kSptColumns));
  int blows = 0;
  float penetration = 0.0f;
  int increments = 0;
  for (int i = 0; i < model::kSptIncrements; ++i) {
    const std::optional<int> b = ParseWhole(row[kSptFirstIncrement + 2 * i]);
    const std::optional<float> p = ParseNumberBox(row[kSptFirstIncrement + 2 * i + 1]);
    if (!b || !p) break;
    blows += *b;
    penetration += *p;
    ++increments;
  }
  if (increments > 0) {
    if (IsBlank(row[kSptBlows])) row[kSptBlows] = std::to_string(blows);
    if (IsBlank(row[kSptPenetration])) row[kSptPenetration] = Number(penetration);
  }
  model::SptTest shown;
  const std::optional<int> b = ParseWhole(row[kSptBlows]);
  const std::optional<float> p = ParseNumberBox(row[kSptPenetration]);
  row[kSptNText] = row[kSptReduced] = "";
  if (b && p) {
    shown.blows = *b;
    shown.penetration = *p;
    row[kSptNText] = model::NText(shown);
    row[kSptReduced] = ReducedText(shown);
  }
  return row;
}

std::optional<std::string> ParseDate(std::string_view text) {
  text = Trimmed(text);
  int parts[3] = {0, 0, 0};
  if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
    parts[0] = *ParseWhole(text.substr(0, 4));
    parts[1] = *ParseWhole(text.substr(4, 2));
    parts[2] = *ParseWhole(text.substr(6, 2));
  } else {
    int part = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != '-' && text[i] != '/' && text[i] != '.') continue;
      const std::string_view digits = text.substr(start, i - start);
      const std::optional<int> value = ParseWhole(digits);
      if (part > 2 || !value || digits.empty() || digits.size() > 4 ||
          digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
      }
      parts[part++] = *value;
      start = i + 1;
    }
    if (part != 3) return std::nullopt;
  }
  const int year = parts[0], month = parts[1], day = parts[2];
  if (year < 1000 || month < 1 || month > 12 || day < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
  char iso[32];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
  return std::string(iso);
}

}  // namespace borvik::editor
