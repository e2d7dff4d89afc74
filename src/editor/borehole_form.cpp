#include "editor/borehole_form.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "editor/form_transfer.h"
#include "text/utf8.h"

namespace borvik::editor {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Whole(const std::optional<int>& value) {
  return value ? std::to_string(*value) : std::string();
}

// Degrees as a box shows them: up to eight decimals, trailing zeros dropped.
std::string Degrees(const std::optional<double>& value) {
  if (!value) return "";
  char text[48];
  std::snprintf(text, sizeof text, "%.8f", *value);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

std::optional<double> ParseDecimal(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool StripPrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool StripSuffix(std::string_view& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.remove_suffix(suffix.size());
  return true;
}

// The hemisphere of an angle, taken off the text: -1 for south and west.
int TakeHemisphere(std::string_view& text) {
  static constexpr std::string_view kNegative[] = {"S", "W", "s", "w", "南緯", "西経"};
  static constexpr std::string_view kPositive[] = {"N", "E", "n", "e", "北緯", "東経"};
  for (std::string_view mark : kNegative) {
    if (StripPrefix(text, mark) || StripSuffix(text, mark)) return -1;
  }
  for (std::string_view mark : kPositive) {
    if (StripPrefix(text, mark) || StripSuffix(text, mark)) return 1;
  }
  return 1;
}

std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// Reads the boxes, keeping the first problem.
struct Reader {
  std::optional<BoreholeRefusal> refusal;
  void Fail(BoreholeField field, CellProblem problem) {
    if (!refusal) refusal = BoreholeRefusal{field, problem};
  }
  std::optional<int> Count(BoreholeField field, std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    const std::optional<int> value = ParseCount(text);
    if (!value) Fail(field, CellProblem::kNeedWhole);
    return value;
  }
  std::string Date(BoreholeField field, std::string_view text, std::string_view shown) {
    text = Trimmed(text);
    // A date the file wrote its own way stays as it is until it is retyped.
    if (text.empty() || text == Trimmed(shown)) return std::string(text);
    const std::optional<std::string> date = ParseDate(text);
    if (!date) Fail(field, CellProblem::kNotDate);
    return date.value_or("");
  }
  std::optional<double> Angle(BoreholeField field, std::string_view text, double limit) {
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    const std::optional<double> angle = ParseAngle(text);
    if (!angle) {
      Fail(field, CellProblem::kNotAngle);
    } else if (std::fabs(*angle) > limit) {
      Fail(field, CellProblem::kAngleRange);
    }
    return angle;
  }
};

}  // namespace

std::string_view BoreholeFieldCaption(BoreholeField field) {
  switch (field) {
    case BoreholeField::kSurvey: return "調査名";
    case BoreholeField::kWork: return "事業工事名";
    case BoreholeField::kNumber: return "ボーリング連番";
    case BoreholeField::kCount: return "ボーリング総数";
    case BoreholeField::kAddress: return "調査位置住所";
    case BoreholeField::kClient: return "発注機関";
    case BoreholeField::kContractor: return "調査会社";
    case BoreholeField::kStart: return "調査開始日";
    case BoreholeField::kEnd: return "調査終了日";
    case BoreholeField::kLatitude: return "緯度";
    case BoreholeField::kLongitude: return "経度";
    case BoreholeField::kDatum: return "測地系";
    case BoreholeField::kTotalDepth: return "総掘進長 (m)";
    case BoreholeField::kKind: return "柱状図様式";
  }
  return "";
}

BoreholeForm ShowBorehole(const model::BoreholeInfo& info) {
  BoreholeForm form;
  form.survey = info.survey;
  form.work = info.work;
  form.number = Whole(info.number);
  form.count = Whole(info.count);
  form.address = info.address;
  form.client = info.client;
  form.contractor = info.contractor;
  form.start = info.start;
  form.end = info.end;
  form.latitude = Degrees(info.latitude);
  form.longitude = Degrees(info.longitude);
  form.datum = static_cast<int>(info.datum);
  form.totalDepth = info.totalDepth ? FormatNumberBox(*info.totalDepth) : "";
  form.kind = static_cast<int>(info.kind);
  return form;
}

std::optional<BoreholeRefusal> ReadBorehole(const BoreholeForm& form, model::BoreholeInfo& info) {
  const BoreholeForm shown = ShowBorehole(info);
  Reader in;
  model::BoreholeInfo read;
  read.survey = Trimmed(form.survey);
  read.work = Trimmed(form.work);
  read.number = in.Count(BoreholeField::kNumber, form.number);
  read.count = in.Count(BoreholeField::kCount, form.count);
  if (read.number && read.count && *read.number > *read.count) {
    in.Fail(BoreholeField::kNumber, CellProblem::kNumberAboveCount);
  }
  read.address = Trimmed(form.address);
  read.client = Trimmed(form.client);
  read.contractor = Trimmed(form.contractor);
  read.start = in.Date(BoreholeField::kStart, form.start, shown.start);
  read.end = in.Date(BoreholeField::kEnd, form.end, shown.end);
  // ISO dates compare as text.
  const auto iso = [](const std::string& date) { return ParseDate(date).value_or("") == date; };
  if (!in.refusal && !read.start.empty() && !read.end.empty() && iso(read.start) &&
      iso(read.end) && read.end < read.start) {
    in.Fail(BoreholeField::kEnd, CellProblem::kEndBeforeStart);
  }
  // A position left as shown keeps every digit it had.
  read.latitude = Trimmed(form.latitude) == shown.latitude
                      ? info.latitude
                      : in.Angle(BoreholeField::kLatitude, form.latitude, 90.0);
  read.longitude = Trimmed(form.longitude) == shown.longitude
                       ? info.longitude
                       : in.Angle(BoreholeField::kLongitude, form.longitude, 180.0);
  // A position is both or neither.
  if (!in.refusal && read.latitude.has_value() != read.longitude.has_value()) {
    in.Fail(read.latitude ? BoreholeField::kLongitude : BoreholeField::kLatitude,
            CellProblem::kEmpty);
  }
  read.datum = static_cast<model::Datum>(
      form.datum >= 0 && form.datum < static_cast<int>(std::size(kDatumChoices)) ? form.datum : 0);
  if (const std::string_view depth = Trimmed(form.totalDepth); !depth.empty()) {
    if (depth == shown.totalDepth) {
      read.totalDepth = info.totalDepth;
    } else if (const std::optional<float> value = ParseNumberBox(depth); !value) {
      in.Fail(BoreholeField::kTotalDepth, CellProblem::kNeedNumber);
    } else if (*value < 0.0f) {
      in.Fail(BoreholeField::kTotalDepth, CellProblem::kNegative);
    } else {
      read.totalDepth = *value;
    }
  }
  read.kind = static_cast<model::LogKind>(
      form.kind >= 0 && form.kind < static_cast<int>(std::size(kLogKindChoices)) ? form.kind : 0);
  if (in.refusal) return in.refusal;
  info = std::move(read);
  return std::nullopt;
}

std::optional<double> ParseAngle(std::string_view text) {
  text = Trimmed(text);
  const int sign = TakeHemisphere(text);
  text = Trimmed(text);
  // The numbers between the marks: degrees, then minutes, then seconds.
  std::vector<std::string> numbers(1);
  bool negative = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = text::DecodeUtf8At(text, pos);
    if ((c >= '0' && c <= '9') || c == '.') {
      numbers.back() += static_cast<char>(c);
    } else if (c == '-' && numbers.size() == 1 && numbers.back().empty()) {
      negative = true;
    } else if (c == U'°' || c == U'度' || c == U'′' || c == U'\'' || c == U'分' || c == U'″' ||
               c == U'"' || c == U'秒' || c == ':' || c == ' ' || c == U'\u3000') {
      if (!numbers.back().empty()) numbers.emplace_back();
    } else {
      return std::nullopt;
    }
  }
  if (numbers.back().empty()) numbers.pop_back();
  if (numbers.empty() || numbers.size() > 3) return std::nullopt;
  double degrees = 0;
  double unit = 1;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::optional<double> value = ParseDecimal(numbers[i]);
    if (!value) return std::nullopt;
    // Only the last part may have a fraction; minutes and seconds stay below 60.
    const bool last = i + 1 == numbers.size();
    if ((!last && numbers[i].find('.') != std::string::npos) || (i > 0 && *value >= 60)) {
      return std::nullopt;
    }
    degrees += *value / unit;
    unit *= 60;
  }
  return (negative ? -1 : 1) * sign * degrees;
}

}  // namespace borvik::editor
