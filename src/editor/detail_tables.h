#pragma once
// The details of a borehole as the 詳細 window shows them: one table per
// kind of record, each row the texts of its cells. A row the user leaves is
// read back into its record, or refused with the field and the reason; the
// details change only when the whole row is sound.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/borehole_details.h"

namespace borvik::editor {

enum class DetailTable { kColours, kDescriptions, kDensities, kUnits, kSpt, kGroundwater, kSamples };

inline constexpr DetailTable kDetailTables[] = {
    DetailTable::kColours, DetailTable::kDescriptions, DetailTable::kDensities,
    DetailTable::kUnits,   DetailTable::kSpt,          DetailTable::kGroundwater,
    DetailTable::kSamples,
};

struct DetailColumn {
  std::string_view caption;
  bool multiline = false;  // a text of several lines
  bool derived = false;    // shown, never typed (the N value)
  bool numeric = false;    // a number: shown right-aligned
};

// The tab's name: 色調, 記事, 相対密度・稠度, 地層区分, 標準貫入試験, 孔内水位, 試料.
std::string_view DetailTableName(DetailTable table);
std::span<const DetailColumn> DetailColumns(DetailTable table);

using DetailRow = std::vector<std::string>;

int DetailRowCount(DetailTable table, const model::BoreholeDetails& details);
// Row `index` as its cells show it.
DetailRow DetailRowAt(DetailTable table, const model::BoreholeDetails& details, int index);
// The cells of a new row, all empty.
DetailRow EmptyDetailRow(DetailTable table);

// Why a row was refused.
enum class CellProblem {
  kNeedNumber,      // no number where one belongs
  kNegative,        // a depth or count below 0
  kBelowLog,        // a depth below the deepest layer of the log
  kAboveTop,        // a bottom above its top
  kEmpty,           // a text or value the record needs
  kBlowsRange,      // blows not a whole number from 0 to 999
  kPenetrationRange,  // an increment's penetration of 0, or above 100 cm
  kTotalPenetrationRange,  // a total penetration below 0 or above 300 cm
  kIncrementGap,    // an increment given after one left empty
  kNotDate,         // not a date of the calendar
  // The borehole's own data (ボーリング情報).
  kNotAngle,         // not an angle in degrees, or in degrees, minutes and seconds
  kAngleRange,       // a latitude beyond 90 degrees, a longitude beyond 180
  kNeedWhole,        // not a whole number from 1
  kNumberAboveCount, // a boring's number above the survey's count
  kEndBeforeStart,   // the survey ends before it starts
};

struct RowRefusal {
  int column = 0;  // the cell concerned
  CellProblem problem = CellProblem::kEmpty;
};

// Reads the typed row into row `index` of its table (a new row at the end
// when `index` is the row count). `deepest` is the bottom of the log's
// deepest layer; without layers (0) depths have no lower limit. On a refusal
// the details stay as they were.
std::optional<RowRefusal> StoreDetailRow(DetailTable table, const DetailRow& typed, int index,
                                         float deepest, model::BoreholeDetails& details);
void RemoveDetailRow(DetailTable table, int index, model::BoreholeDetails& details);

// An SPT row as the user goes on typing it in the field order: the totals,
// left empty, filled from the increments typed.
DetailRow CompleteSptRow(const DetailRow& typed);

// A date as typed (2012-07-07, 2012/7/7, 20120707) in the ISO form, or
// nullopt when it is no date of the calendar.
std::optional<std::string> ParseDate(std::string_view text);

}  // namespace borvik::editor
