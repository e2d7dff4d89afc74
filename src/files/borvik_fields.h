#pragma once
// The records of the Borvik log file and their keys, in the order they are
// written. Each description is a call list for a visitor: JsonObjectWriter
// writes it, JsonObjectReader reads and checks it. What the rules say here is
// what docs/borvik-log-format.md and data/borvik-log.schema.json say.

#include <limits>
#include <vector>

#include "files/borvik_file.h"
#include "files/error.h"
#include "files/json_fields.h"
#include "files/layer_columns.h"
#include "model/borehole_details.h"
#include "model/document.h"
#include "model/layer_table.h"

namespace borvik::files::borvik_fields {

// A layer of the table with its notes: one record of "layers".
struct LayerRow {
  model::LayerRecord layer;
  model::LayerNotes notes;
};

inline constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

// Every column of the layer file by its name; top and bot are required, the
// others default to those of a fresh layer, int to the top.
inline constexpr auto kLayerFields = [](auto& v, auto& row) {
  int column = 0;
  ForEachColumn(
      row.layer,
      [&](auto& value) {
        v.Float(kColumnNames[column], value, column < 2 ? Need::kRequired : Need::kOptional,
                Sign::kAny, column == 2 ? &row.layer.top : nullptr);
        ++column;
      },
      [&](auto& value) {
        v.Int(kColumnNames[column], value, Need::kOptional, Sign::kAny);
        ++column;
      });
  v.Text("soil", row.notes.soil);
  v.Text("unit", row.notes.unit);
};

inline constexpr auto kTextIntervalFields = [](auto& v, auto& r) {
  v.Float("top", r.top, Need::kRequired, Sign::kAny);
  v.Float("bottom", r.bottom, Need::kRequired, Sign::kAny);
  v.Text("text", r.text);
};

inline constexpr auto kDensityFields = [](auto& v, auto& r) {
  v.Float("top", r.top, Need::kRequired, Sign::kAny);
  v.Float("bottom", r.bottom, Need::kRequired, Sign::kAny);
  v.Text("density", r.density);
  v.Text("consistency", r.consistency);
};

inline constexpr auto kUnitFields = [](auto& v, auto& r) {
  v.Float("top", r.top, Need::kRequired, Sign::kAny);
  v.Float("bottom", r.bottom, Need::kRequired, Sign::kAny);
  v.Text("name", r.name);
};

inline constexpr auto kIncrementFields = [](auto& v, auto& r) {
  v.Int("blows", r.blows, Need::kRequired, Sign::kNotNegative);
  v.Float("penetration", r.penetration, Need::kRequired, Sign::kNotNegative);
};

inline constexpr auto kSptFields = [](auto& v, auto& r) {
  v.Float("depth", r.depth, Need::kRequired, Sign::kAny);
  v.Records("increments", r.increments, static_cast<std::size_t>(model::kSptIncrements),
            Refusal::kTooManyIncrements, kIncrementFields);
  v.Int("blows", r.blows, Need::kRequired, Sign::kNotNegative);
  v.Float("penetration", r.penetration, Need::kRequired, Sign::kNotNegative);
  v.Text("remark", r.remark);
};

inline constexpr auto kWaterFields = [](auto& v, auto& r) {
  v.Text("date", r.date);
  v.Float("depth", r.depth, Need::kRequired, Sign::kAny);
  v.Text("stage", r.stage);
  v.Text("kind", r.kind);
};

// A sample given at one depth has no bottom: it is the top again.
inline constexpr auto kSampleFields = [](auto& v, auto& r) {
  v.Float("top", r.top, Need::kRequired, Sign::kAny);
  v.Float("bottom", r.bottom, Need::kOptional, Sign::kAny, &r.top);
  v.Text("number", r.number);
  v.Text("method", r.method);
};

inline constexpr auto kBoreholeFields = [](auto& v, auto& r) {
  v.Text("survey", r.survey);
  v.Text("work", r.work);
  v.OptionalInt("number", r.number, Sign::kNotNegative);
  v.OptionalInt("count", r.count, Sign::kNotNegative);
  v.Text("address", r.address);
  v.Text("client", r.client);
  v.Text("contractor", r.contractor);
  v.Text("start", r.start);
  v.Text("end", r.end);
  v.OptionalDouble("latitude", r.latitude);
  v.OptionalDouble("longitude", r.longitude);
  v.Word("datum", r.datum, kDatumWords, Refusal::kUnknownDatum);
  v.OptionalFloat("total_depth", r.totalDepth);
  v.Word("kind", r.kind, kLogKindWords, Refusal::kUnknownLogKind);
};

// Everything after "format" and "version". The notes of the layers travel
// in the rows, not in details.layers.
template <typename V, typename Header, typename Rows, typename Details>
void VisitLog(V& v, Header& header, Rows& rows, Details& details) {
  v.Text("name", header.name);
  v.Float("elevation", header.elevation, Need::kOptional, Sign::kAny);
  v.Records("layers", rows, static_cast<std::size_t>(model::LayerTable::kMaxLayers),
            Refusal::kTooManyLayers, kLayerFields);
  v.Records("colours", details.colours, kAnyCount, Refusal::kNone, kTextIntervalFields);
  v.Records("descriptions", details.descriptions, kAnyCount, Refusal::kNone, kTextIntervalFields);
  v.Records("densities", details.densities, kAnyCount, Refusal::kNone, kDensityFields);
  v.Records("units", details.units, kAnyCount, Refusal::kNone, kUnitFields);
  v.Records("spt", details.spt, kAnyCount, Refusal::kNone, kSptFields);
  v.Records("groundwater", details.groundwater, kAnyCount, Refusal::kNone, kWaterFields);
  v.Records("samples", details.samples, kAnyCount, Refusal::kNone, kSampleFields);
  v.Object("borehole", details.borehole, kBoreholeFields);
}

}  // namespace borvik::files::borvik_fields
