#pragma once
// Whole boreholes for the tests and benchmarks of the Borvik log file: one
// small log with every kind of record and the oddest values each can hold,
// and the largest borehole a file holds in practice.

#include <cfloat>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "model/document.h"
#include "support/large_logs.h"
#include "support/random_log.h"

namespace borvik::testing {

// Japanese prose of `length` characters, as 観察記事 read.
inline std::string DescriptionText(Random& r, int length) {
  static constexpr const char* kPhrases[] = {"礫混じりシルト。",         "φ5mm程度の亜円礫を含む。",
                                             "含水量は中位。",           "貝殻片が点在する。",
                                             "腐植物を混入する。",       "下部ほど砂分が多くなる。",
                                             "指圧で容易に変形する。",   "層理は不明瞭。",
                                             "コアは棒状で採取された。", "木片が混じる。"};
  std::string text;
  int characters = 0;
  while (characters < length) {
    const std::string phrase = kPhrases[r.Int(0, 9)];
    // Every character of the phrases takes three bytes in UTF-8 but "5mm".
    text += phrase;
    characters += static_cast<int>(phrase.size()) / 3;
    if (characters < length && r.Chance(0.2)) text += '\n';
  }
  return text;
}

// Three layers (the second without notes) and two or three of every
// detail: floats such as 0.1, 1e-7, 3.4e38, negative zero and the smallest
// subnormal, codes at the ends of int32, texts with quotes, backslashes,
// every control character, line breaks and characters outside the BMP.
inline std::unique_ptr<model::Document> EveryKindOfRecord() {
  auto log = std::make_unique<model::Document>();
  log->Clear();
  log->header = {"H24-\"BNo.3\" \\ 柱状図 𠮷", 12.5f};
  model::LayerRecord silt;
  silt.top = 0.0f;
  silt.bot = 1.35f;
  silt.Bou = model::kBaseIndistinct;
  silt.RF1 = silt.RF2 = model::kSilt;
  silt.RFe = model::kQualityHumic;
  silt.Wea = model::kBrowned;
  silt.DSe[0] = 0.1f;
  silt.Se[0] = 3;
  silt.DSa[0] = 1.15f;
  silt.Sa[0] = 1;
  log->layers.Append(silt);
  model::LayerRecord odd;
  odd.top = 1.35f;
  odd.bot = 2.5f;
  odd.int_ = 2.0f;
  odd.Str = model::kGraded;
  odd.RF1 = model::kFineSand;
  odd.RF2 = model::kPebble;
  odd.DSe = {0.1f, 1e-7f, 3.4e38f, -0.0f};
  odd.Se = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), -1,
            7};
  odd.DEc = {FLT_TRUE_MIN, -FLT_MAX, 2.5f};
  odd.Ec = {9, 0, -5};
  log->layers.Append(odd);
  model::LayerRecord granite;
  granite.top = granite.int_ = 2.5f;
  granite.bot = 10.45f;
  granite.RF1 = model::kBedrockWidth;
  granite.RF2 = model::kPlutonicRock;
  granite.Bou = model::kBaseFault;
  log->layers.Append(granite);
  log->form = granite;

  model::BoreholeDetails& d = log->details;
  d.layers = {{"礫混じりシルト", ""}, {}, {"花崗岩", "領家花崗岩類"}};
  d.colours = {{0.0f, 1.35f, "暗灰"}, {1.35f, 10.45f, "灰褐"}};
  std::string controls;
  for (char c = 1; c < 0x20; ++c) controls += c;
  d.descriptions = {{0.0f, 1.35f, "礫混じりシルト。\nφ5mm程度の亜円礫を含む。"},
                    {1.35f, 2.5f,
                     std::string("\"quoted\" back\\slash /slash\r\n\t") + '\0' + controls + "\x7f" +
                         "\u2028\u2029 😀 𠮷 \uFFFD end"},
                    {2.5f, 10.45f, ""}};
  d.densities = {{0.0f, 1.35f, "", "中位"}, {1.35f, 2.5f, "密な", ""}};
  d.units = {{0.0f, 2.5f, "沖積層"}, {2.5f, 26.0f, "内浦層群"}};
  d.spt = {{1.15f, {{1, 10.0f}, {2, 10.0f}, {3, 10.0f}}, 6, 30.0f, ""},
           {2.15f, {{50, 12.5f}}, 50, 12.5f, "貫入不能"},
           {3.15f, {}, 0, 45.0f, "自沈"}};
  d.groundwater = {{"2012-07-07", 2.7f, "作業開始時", ""},
                   {"平成24年7月8日", -0.0f, "", "清水位・不圧"}};
  d.samples = {{1.15f, 1.45f, "P-1", "標準貫入試験"}, {3.0f, 3.0f, "T-1", ""}};
  d.borehole = {"県道改良工事に伴う地質調査",
                "",
                3,
                7,
                "福井県福井市",
                "福井県",
                "株式会社\"地質\"",
                "2012-06-12",
                "2012-08-31",
                35.894158,
                -0.1,
                model::Datum::kJgd2000,
                10.45f,
                model::LogKind::kSoil};
  return log;
}

inline std::unique_ptr<model::Document> FullBorehole() {
  auto log = std::make_unique<model::Document>();
  log->Clear();
  log->header = {"H24-BNo.3 大深度ボーリング", 12.5f};
  log->layers = MakeLayers(LogKind::kMetre);
  Random r(20240607);
  model::BoreholeDetails& d = log->details;
  static constexpr const char* kSoils[] = {"礫混じりシルト", "砂質粘土", "細砂",
                                           "玉石混じり砂礫", "腐植土",   "凝灰質シルト"};
  static constexpr const char* kColours[] = {"暗灰", "灰褐", "青灰", "黄褐", "暗緑灰"};
  for (int slot = 1; slot <= log->layers.LayerCount(); ++slot) {
    const model::LayerRecord layer = log->layers.Get(slot);
    d.layers.push_back({kSoils[slot % 6], slot < 500 ? "沖積層" : "内浦層群"});
    d.colours.push_back({layer.top, layer.bot, kColours[slot % 5]});
    d.descriptions.push_back({layer.top, layer.bot, DescriptionText(r, r.Int(60, 200))});
    d.densities.push_back({layer.top, layer.bot, slot % 2 ? "中位" : "", slot % 2 ? "" : "硬い"});
  }
  for (int i = 0; i < 20; ++i) {
    d.units.push_back({50.0f * static_cast<float>(i), 50.0f * static_cast<float>(i + 1),
                       "第" + std::to_string(i + 1) + "層"});
  }
  for (int i = 0; i < 1000; ++i) {
    model::SptTest test;
    test.depth = static_cast<float>(i) + 0.15f;
    for (int k = 0; k < model::kSptIncrements; ++k)
      test.increments.push_back({r.Int(0, 20), 10.0f});
    test.blows = test.increments[0].blows + test.increments[1].blows + test.increments[2].blows;
    test.penetration = 30.0f;
    if (i % 50 == 49) test.remark = "貫入不能";
    d.spt.push_back(test);
  }
  for (int i = 0; i < 30; ++i) {
    d.groundwater.push_back({"2012-07-" + std::to_string(10 + i % 20),
                             2.7f + 0.01f * static_cast<float>(i),
                             i % 2 ? "作業開始時" : "作業終了時", "清水位・不圧"});
  }
  for (int i = 0; i < 300; ++i) {
    const float top = static_cast<float>(i) * 3.0f + 1.15f;
    d.samples.push_back({top, top + 0.3f, "P-" + std::to_string(i + 1), "標準貫入試験"});
  }
  d.borehole = {"県道改良工事に伴う地質調査",
                "県道福井線道路改良工事",
                3,
                7,
                "福井県福井市大手3丁目",
                "福井県土木部",
                "株式会社福井地質",
                "2012-06-12",
                "2012-08-31",
                35.894158,
                136.177097,
                model::Datum::kJgd2000,
                999.0f,
                model::LogKind::kSoil};
  return log;
}

}  // namespace borvik::testing
