#pragma once
// The ボーリング情報 dialog without the dialog: the borehole's own data as
// the boxes show it, and the boxes read back, every box checked, the first
// problem named.

#include <optional>
#include <string>
#include <string_view>

#include "editor/detail_tables.h"
#include "model/borehole_details.h"

namespace borvik::editor {

enum class BoreholeField {
  kSurvey,
  kWork,
  kNumber,
  kCount,
  kAddress,
  kClient,
  kContractor,
  kStart,
  kEnd,
  kLatitude,
  kLongitude,
  kDatum,
  kTotalDepth,
  kKind,
};

// The box's caption: 調査名, 事業工事名, ボーリング連番, ...
std::string_view BoreholeFieldCaption(BoreholeField field);

// The choices of 測地系 and 柱状図様式, in the order of model::Datum and
// model::LogKind (the first: not known).
inline constexpr std::string_view kDatumChoices[] = {"不明", "日本測地系", "JGD2000", "JGD2011"};
inline constexpr std::string_view kLogKindChoices[] = {"不明", "土質", "岩盤", "地すべり"};

struct BoreholeForm {
  std::string survey, work, number, count, address, client, contractor, start, end;
  std::string latitude, longitude;
  int datum = 0;
  std::string totalDepth;
  int kind = 0;

  friend bool operator==(const BoreholeForm&, const BoreholeForm&) = default;
};

BoreholeForm ShowBorehole(const model::BoreholeInfo& info);

struct BoreholeRefusal {
  BoreholeField field = BoreholeField::kSurvey;
  CellProblem problem = CellProblem::kEmpty;
};

// The boxes read into `info`; on a refusal `info` is left as it was.
std::optional<BoreholeRefusal> ReadBorehole(const BoreholeForm& form, model::BoreholeInfo& info);

// An angle in decimal degrees (35.894158) or degrees, minutes and seconds
// as people type them (35°53′39.0″, 35°53'39", 35 53 39.0, 35:53:39),
// with an optional N/S/E/W or 北緯/南緯/東経/西経 (south and west negative).
std::optional<double> ParseAngle(std::string_view text);

}  // namespace borvik::editor
