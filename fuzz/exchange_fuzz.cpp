// Any bytes as a boring exchange file, and as a rules file: the import must
// refuse or accept without touching memory it does not own, and what it
// accepts must be a log the program can hold: ordered depths, samples
// inside their layers, a name the layer file stores without a control
// character, a layer file that reads back the same, a drawing at every
// scale, and details whose counts agree with the report, with no NUL in any
// text and finite numbers everywhere.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/import.h"
#include "files/file_io.h"
#include "files/layer_csv.h"
#include "render/draw_table.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace {

using namespace borvik;

const exchange::NameRules& CommittedRules() {
  static const exchange::NameRules rules = [] {
    exchange::NameRules loaded;
    std::string bytes;
    if (!files::ReadWholeFile(BORVIK_SOURCE_DIR "/data/exchange/names.csv", bytes,
                              files::kMaxNameRulesFileBytes) ||
        !loaded.Add(bytes, "names.csv")) {
      std::abort();
    }
    return loaded;
  }();
  return rules;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckText(const std::string& text) { Check(text.find('\0') == std::string::npos); }

void CheckDepths(float top, float bottom) { Check(std::isfinite(top) && std::isfinite(bottom)); }

void CheckDetails(const model::BoreholeDetails& d, const exchange::ImportReport& report,
                  int layers) {
  Check(static_cast<int>(d.layers.size()) <= layers);
  for (const model::LayerNotes& n : d.layers) {
    CheckText(n.soil);
    CheckText(n.unit);
  }
  for (const auto* intervals : {&d.colours, &d.descriptions}) {
    for (const model::TextInterval& i : *intervals) {
      CheckDepths(i.top, i.bottom);
      Check(!i.text.empty());
      CheckText(i.text);
    }
  }
  for (const model::DensityInterval& i : d.densities) {
    CheckDepths(i.top, i.bottom);
    Check(!i.density.empty() || !i.consistency.empty());
    CheckText(i.density);
    CheckText(i.consistency);
  }
  for (const model::UnitInterval& i : d.units) {
    CheckDepths(i.top, i.bottom);
    Check(!i.name.empty());
    CheckText(i.name);
  }
  for (const model::SptTest& t : d.spt) {
    Check(std::isfinite(t.depth) && std::isfinite(t.penetration));
    Check(t.increments.size() <= static_cast<std::size_t>(model::kSptIncrements));
    for (const model::SptIncrement& i : t.increments) Check(std::isfinite(i.penetration));
    CheckText(t.remark);
    Check(!model::NText(t).empty());
    model::ReducedN(t);
  }
  for (const model::WaterLevel& w : d.groundwater) {
    Check(std::isfinite(w.depth));
    CheckText(w.date);
    CheckText(w.stage);
    CheckText(w.kind);
  }
  for (const model::SampleRecord& s : d.samples) {
    CheckDepths(s.top, s.bottom);
    CheckText(s.number);
    CheckText(s.method);
  }
  const model::BoreholeInfo& b = d.borehole;
  for (const std::string* text :
       {&b.survey, &b.work, &b.address, &b.client, &b.contractor, &b.start, &b.end}) {
    CheckText(*text);
  }
  Check(!b.latitude || std::isfinite(*b.latitude));
  Check(!b.longitude || std::isfinite(*b.longitude));
  const std::size_t kept[] = {d.colours.size(), d.descriptions.size(), d.densities.size(),
                              d.units.size(),   d.spt.size(),          d.groundwater.size(),
                              d.samples.size()};
  for (std::size_t kind = 0; kind < exchange::kRecordKinds; ++kind) {
    Check(static_cast<std::size_t>(report.records[kind].kept) == kept[kind]);
  }
}

bool HasControlCharacter(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = text::DecodeUtf8At(text, pos);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // As a rules file added to the committed rules.
  exchange::NameRules rules = CommittedRules();
  const bool rulesTaken = static_cast<bool>(rules.Add(bytes, "fuzz.csv"));
  Check(rulesTaken || rules.Rules().size() == CommittedRules().Rules().size());

  auto log = std::make_unique<model::Document>();
  exchange::ImportReport report;
  if (!exchange::ImportExchange(bytes, "BED0001", CommittedRules(), *log, report)) return 0;

  const std::string& name = log->header.name;
  Check(name.find(',') == std::string::npos && !HasControlCharacter(name) &&
        text::IsCp932Representable(name));
  const model::LayerTable& layers = log->layers;
  Check(report.layers == layers.LayerCount());
  float top = 0.0f;
  int samples = 0;
  int fallbacks = 0;
  for (int slot = 1; slot <= layers.LayerCount(); ++slot) {
    const model::LayerRecord layer = layers.Get(slot);
    Check(layer.top == top && layer.bot >= layer.top && layer.int_ == layer.top);
    for (int i = 0; i < model::kSampleMarks; ++i) {
      if (layer.Sa[i] == 0) continue;
      Check(layer.DSa[i] >= layer.top && layer.DSa[i] <= layer.bot);
      ++samples;
    }
    top = layer.bot;
  }
  Check(samples == report.samplesPlaced);
  for (const exchange::NameOutcome& n : report.names) {
    if (exchange::IsFallback(n.match.kind)) fallbacks += n.layers;
  }
  Check(fallbacks == report.FallbackLayers());
  CheckDetails(log->details, report, layers.LayerCount());

  // The layer file stores the log as it is.
  const std::string saved = files::FormatLayerFile(log->header, layers);
  auto again = std::make_unique<model::Document>();
  Check(static_cast<bool>(files::ParseLayerFile(saved, *again)));
  Check(again->layers.LayerCount() == layers.LayerCount());
  Check(files::FormatLayerFile(again->header, again->layers) == saved);

  // One table for every run: a rebuild empties it first.
  static const auto drawing = std::make_unique<render::DrawTable>();
  for (int scale = 0; scale < 4; ++scale) {
    render::LegendUsage usage;
    render::RebuildDrawing(*drawing, usage, layers, scale);
    Check(drawing->EntryCount() < render::DrawTable::kCapacity);
  }
  return 0;
}
