#include "exchange/details_import.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "exchange/exchange_codes.h"
#include "exchange/exchange_numbers.h"
#include "exchange/layer_units.h"

namespace borvik::exchange {
namespace {

using model::BoreholeDetails;

// Most real descriptions write their line breaks as backslash and n.
std::string WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void ReadColours(const BoreholeRecords& records, BoreholeDetails& details, RecordCounts& counts) {
  float top = 0.0f;
  for (const ColourText& c : records.colours) {
    const std::optional<float> bottom = ParseNumber(c.bottom);
    if (!bottom) {
      ++counts.withoutDepth;
      continue;
    }
    // The next colour starts here even when this one has no name.
    const float from = std::exchange(top, *bottom);
    if (c.name.empty()) {
      ++counts.withoutContent;
      continue;
    }
    details.colours.push_back({from, *bottom, c.name});
  }
  counts.kept = static_cast<int>(details.colours.size());
}

void ReadDescriptions(const BoreholeRecords& records, BoreholeDetails& details,
                      RecordCounts& counts) {
  for (const DescriptionText& d : records.descriptions) {
    const std::optional<float> top = ParseNumber(d.top);
    const std::optional<float> bottom = ParseNumber(d.bottom);
    if (!top || !bottom) {
      ++counts.withoutDepth;
    } else if (d.text.empty()) {
      ++counts.withoutContent;
    } else {
      details.descriptions.push_back({*top, *bottom, WithLineBreaks(d.text)});
    }
  }
  counts.kept = static_cast<int>(details.descriptions.size());
}

void ReadDensities(const BoreholeRecords& records, BoreholeDetails& details, RecordCounts& counts) {
  float top = 0.0f;
  for (const DensityText& d : records.densities) {
    const std::optional<float> bottom = ParseNumber(d.bottom);
    if (!bottom) {
      ++counts.withoutDepth;
      continue;
    }
    const float from = std::exchange(top, *bottom);
    model::DensityInterval interval{from, *bottom, DensityState(d.densityCode, d.density),
                                    ConsistencyState(d.consistencyCode, d.consistency)};
    if (interval.density.empty() && interval.consistency.empty()) {
      ++counts.withoutContent;
      continue;
    }
    details.densities.push_back(std::move(interval));
  }
  counts.kept = static_cast<int>(details.densities.size());
}

void ReadUnits(const BoreholeRecords& records, BoreholeDetails& details, RecordCounts& counts) {
  for (const UnitText& u : records.units) {
    const std::optional<float> top = ParseNumber(u.top);
    const std::optional<float> bottom = ParseNumber(u.bottom);
    if (!top || !bottom) {
      ++counts.withoutDepth;
    } else if (u.name.empty()) {
      ++counts.withoutContent;
    } else {
      details.units.push_back({*top, *bottom, u.name});
    }
  }
  counts.kept = static_cast<int>(details.units.size());
}

// Penetration in centimetres, from millimetres where the file writes them.
std::optional<float> Penetration(const std::string& text, bool millimetres) {
  const std::optional<double> value = ParseDouble(text);
  if (!value) return std::nullopt;
  const double cm = millimetres ? *value / 10 : *value;
  if (std::fabs(cm) > 3.4e38) return std::nullopt;
  return static_cast<float>(cm);
}

void ReadSpt(const Borehole& borehole, BoreholeDetails& details, RecordCounts& counts) {
  // Totals have one name in every version; 4.00 gives them in millimetres.
  const bool millimetreTotals = ParseDouble(borehole.version).value_or(0) >= 4;
  for (const SptText& t : borehole.records.spt) {
    const std::optional<float> depth = ParseNumber(t.depth);
    if (!depth) {
      ++counts.withoutDepth;
      continue;
    }
    model::SptTest test;
    test.depth = *depth;
    int blows = 0;
    float penetration = 0.0f;
    for (const IncrementText& i : t.increments) {
      if (i.blows.empty() && i.penetration.empty()) continue;
      model::SptIncrement increment{
          ParseWhole(i.blows).value_or(0),
          Penetration(i.penetration, t.incrementsInMillimetres).value_or(0.0f)};
      blows += increment.blows;
      penetration += increment.penetration;
      test.increments.push_back(increment);
    }
    const std::optional<int> totalBlows = ParseWhole(t.blows);
    const std::optional<float> totalPenetration =
        Penetration(t.penetration, millimetreTotals || t.incrementsInMillimetres);
    if (!totalBlows && !totalPenetration && test.increments.empty()) {
      ++counts.withoutContent;
      continue;
    }
    // A file that gives the increments and leaves a total out means their sum.
    test.blows = totalBlows.value_or(blows);
    test.penetration = totalPenetration.value_or(penetration);
    test.remark = t.remark;
    details.spt.push_back(std::move(test));
  }
  counts.kept = static_cast<int>(details.spt.size());
}

void ReadGroundwater(const BoreholeRecords& records, BoreholeDetails& details,
                     RecordCounts& counts) {
  for (const WaterText& w : records.groundwater) {
    const std::optional<float> depth = ParseNumber(w.depth);
    if (!depth) {
      ++counts.withoutDepth;
      continue;
    }
    details.groundwater.push_back(
        {w.date, *depth, DrillingStage(w.stageCode, w.stage), WaterKind(w.kindCode, w.kind)});
  }
  counts.kept = static_cast<int>(details.groundwater.size());
}

void ReadSamples(const BoreholeRecords& records, BoreholeDetails& details, RecordCounts& counts) {
  for (const SampleText& s : records.samples) {
    const std::optional<float> top = ParseNumber(s.top);
    if (!top) {
      ++counts.withoutDepth;
      continue;
    }
    // No method text: the file's code, the standard's list of sampling
    // methods being no part of it.
    details.samples.push_back({*top, ParseNumber(s.bottom).value_or(*top), s.number,
                               s.method.empty() ? s.methodCode : s.method});
  }
  counts.kept = static_cast<int>(details.samples.size());
}

// d + m/60 + s/3600; minutes and seconds left empty count as 0.
std::optional<double> Degrees(const std::array<std::string, 3>& dms) {
  const std::optional<double> d = ParseDouble(dms[0]);
  const std::optional<double> m = dms[1].empty() ? 0.0 : ParseDouble(dms[1]);
  const std::optional<double> s = dms[2].empty() ? 0.0 : ParseDouble(dms[2]);
  if (!d || !m || !s) return std::nullopt;
  return *d + *m / 60 + *s / 3600;
}

model::BoreholeInfo ReadInfo(const SurveyText& s) {
  model::BoreholeInfo info;
  info.survey = s.survey;
  info.work = s.work;
  info.number = ParseWhole(s.number);
  info.count = ParseWhole(s.count);
  info.address = s.address;
  info.client = s.client;
  info.contractor = s.contractor;
  info.start = s.start;
  info.end = s.end;
  info.latitude = Degrees(s.latitude);
  info.longitude = Degrees(s.longitude);
  info.datum = DatumOfCode(s.datum);
  info.totalDepth = ParseNumber(s.totalDepth);
  info.kind = LogKindOfCode(s.kind);
  return info;
}

}  // namespace

model::BoreholeDetails ReadDetails(const Borehole& borehole, const model::LayerTable& layers,
                                   RecordTally& tally) {
  BoreholeDetails details;
  const BoreholeRecords& records = borehole.records;
  tally = {};
  ReadColours(records, details, CountsOf(tally, RecordKind::kColour));
  ReadDescriptions(records, details, CountsOf(tally, RecordKind::kDescription));
  ReadDensities(records, details, CountsOf(tally, RecordKind::kDensity));
  ReadUnits(records, details, CountsOf(tally, RecordKind::kUnit));
  ReadSpt(borehole, details, CountsOf(tally, RecordKind::kSpt));
  ReadGroundwater(records, details, CountsOf(tally, RecordKind::kGroundwater));
  ReadSamples(records, details, CountsOf(tally, RecordKind::kSample));
  details.borehole = ReadInfo(records.survey);

  const std::vector<int> unitOf = UnitsOfLayers(layers, details.units);
  for (int slot = 1; slot <= layers.LayerCount(); ++slot) {
    const int unit = unitOf[slot - 1];
    details.SetNotes(slot, {borehole.layers[slot - 1].name,
                            unit < 0 ? std::string() : details.units[unit].name});
  }
  return details;
}

}  // namespace borvik::exchange
