// The borehole's details from exchange files: every record of every shared
// file counted without the import and found in the details or among the
// skipped, chosen records of each version with the values read off the
// files by hand, and small files for the rules the import follows.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_text.h"
#include "exchange_support.h"

namespace borvik::exchange {
namespace {

using borvik::testing::ReadBytes;
using model::BoreholeDetails;
using testing::ImportBytes;
using testing::Imported;
using testing::ImportShared;
using testing::kExchangeData;

// --- Records counted in the text itself, with string searches.

std::string_view TrimmedText(std::string_view s) {
  constexpr std::string_view kIdeographicSpace = "\u3000";
  while (true) {
    if (!s.empty() && std::string_view(" \t\r\n").find(s.front()) != std::string_view::npos) {
      s.remove_prefix(1);
    } else if (!s.empty() && std::string_view(" \t\r\n").find(s.back()) != std::string_view::npos) {
      s.remove_suffix(1);
    } else if (s.starts_with(kIdeographicSpace)) {
      s.remove_prefix(kIdeographicSpace.size());
    } else if (s.ends_with(kIdeographicSpace)) {
      s.remove_suffix(kIdeographicSpace.size());
    } else {
      return s;
    }
  }
}

// The insides of every <name>...</name>.
std::vector<std::string_view> Blocks(std::string_view text, std::string_view name) {
  const std::string open = "<" + std::string(name) + ">";
  const std::string close = "</" + std::string(name) + ">";
  std::vector<std::string_view> blocks;
  for (std::size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at)) {
    const std::size_t from = at + open.size();
    const std::size_t to = text.find(close, from);
    blocks.push_back(text.substr(from, to - from));
    at = to;
  }
  return blocks;
}

// Whether a field of the block holds text (an empty <x/> does not).
bool Has(std::string_view block, std::string_view name) {
  const std::vector<std::string_view> inside = Blocks(block, name);
  return !inside.empty() && !TrimmedText(inside.front()).empty();
}

bool HasCode(std::string_view block, std::string_view name) {
  const std::vector<std::string_view> inside = Blocks(block, name);
  return !inside.empty() &&
         TrimmedText(inside.front()).find_first_not_of('0') != std::string_view::npos;
}

struct Expected {
  RecordCounts counts;
  void Count(bool depth, bool content) {
    if (!depth) {
      ++counts.withoutDepth;
    } else if (!content) {
      ++counts.withoutContent;
    } else {
      ++counts.kept;
    }
  }
};

RecordTally CountInText(std::string_view t) {
  Expected colour, description, density, unit, spt, water, sample;
  for (std::string_view b : Blocks(t, "色調")) {
    colour.Count(Has(b, "色調_下端深度"), Has(b, "色調_色調名") || Has(b, "色調_状態"));
  }
  for (std::string_view b : Blocks(t, "観察記事")) {
    description.Count(Has(b, "観察記事_上端深度") && Has(b, "観察記事_下端深度"),
                      Has(b, "観察記事_記事"));
  }
  for (std::string_view b : Blocks(t, "相対密度稠度")) {
    density.Count(Has(b, "相対密度稠度_下端深度"),
                  Has(b, "相対密度_状態") || Has(b, "相対稠度_状態") ||
                      HasCode(b, "相対密度_コード") || HasCode(b, "相対稠度_コード"));
  }
  for (std::string_view b : Blocks(t, "地層岩体区分")) {
    unit.Count(Has(b, "地層岩体区分_上端深度") && Has(b, "地層岩体区分_下端深度"),
               Has(b, "地層岩体区分_地層岩体名"));
  }
  for (std::string_view b : Blocks(t, "地層区分")) {
    unit.Count(Has(b, "地層区分_上端深度") && Has(b, "地層区分_下端深度"),
               Has(b, "地層区分_地層名"));
  }
  for (std::string_view b : Blocks(t, "標準貫入試験")) {
    bool content = Has(b, "標準貫入試験_合計打撃回数") || Has(b, "標準貫入試験_合計貫入量");
    for (const char* part : {"0_10", "10_20", "20_30", "0_100", "100_200", "200_300"}) {
      content = content || Has(b, "標準貫入試験_" + std::string(part) + "打撃回数") ||
                Has(b, "標準貫入試験_" + std::string(part) + "貫入量");
    }
    spt.Count(Has(b, "標準貫入試験_開始深度"), content);
  }
  for (std::string_view b : Blocks(t, "孔内水位")) water.Count(Has(b, "孔内水位_孔内水位"), true);
  for (std::string_view b : Blocks(t, "試料採取")) sample.Count(Has(b, "試料採取_上端深度"), true);
  for (std::string_view b : Blocks(t, "採取試料")) sample.Count(Has(b, "採取試料_上端深度"), true);
  return {colour.counts, description.counts, density.counts, unit.counts,
          spt.counts,    water.counts,       sample.counts};
}

std::vector<std::filesystem::path> EverySharedFile() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kExchangeData)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".xml" || extension == ".XML")) {
      files.push_back(std::filesystem::relative(entry.path(), kExchangeData));
    }
  }
  return files;
}

int Size(const auto& records) { return static_cast<int>(records.size()); }

TEST(ImportDetails, EveryRecordOfEveryFileIsKeptOrCountedAsSkipped) {
  for (const std::filesystem::path& file : EverySharedFile()) {
    SCOPED_TRACE(file.string());
    const Imported r = ImportShared(file);
    ASSERT_TRUE(r.status);
    const RecordTally expected =
        CountInText(DecodeExchangeText(ReadBytes(kExchangeData / file)).utf8);
    EXPECT_EQ(r.report.records, expected);
    const BoreholeDetails& d = r.log->details;
    const std::vector<int> sizes{Size(d.colours), Size(d.descriptions), Size(d.densities),
                                 Size(d.units),   Size(d.spt),          Size(d.groundwater),
                                 Size(d.samples)};
    for (std::size_t kind = 0; kind < kRecordKinds; ++kind) {
      EXPECT_EQ(sizes[kind], expected[kind].kept) << kind;
    }
    // Every layer keeps the name the file writes for it.
    std::vector<std::string> names;
    const std::string text = DecodeExchangeText(ReadBytes(kExchangeData / file)).utf8;
    for (const char* element :
         {"工学的地質区分名現場土質名_工学的地質区分名現場土質名", "岩石土区分_岩石土名",
          "土質岩種区分_土質岩種区分1", "地質区分_地質名称1"}) {
      for (std::string_view name : Blocks(text, element)) names.emplace_back(TrimmedText(name));
    }
    ASSERT_EQ(Size(names), r.log->layers.LayerCount());
    for (int slot = 1; slot <= r.log->layers.LayerCount(); ++slot) {
      EXPECT_EQ(d.NotesOf(slot).soil, names[slot - 1]) << slot;
    }
    // Every one has a position, in Japan: latitude and longitude not swapped.
    ASSERT_TRUE(d.borehole.latitude && d.borehole.longitude);
    EXPECT_TRUE(*d.borehole.latitude > 24 && *d.borehole.latitude < 46) << *d.borehole.latitude;
    EXPECT_TRUE(*d.borehole.longitude > 122 && *d.borehole.longitude < 154);
  }
  // The standard's examples, the real files and the eight surveys' borings.
  EXPECT_EQ(EverySharedFile().size(), 18u + 49u);
}

// --- Chosen records, read off the files by hand.

const char* const kOfficial110 = "official/BED0110.XML";
const char* const kOfficial300 = "official/BED0300.XML";
const char* const kOfficial400 = "official/BED0400.XML";
const char* const kKnet = "real/BOREHOLE_K-NET_BED10121000010001.xml";
const char* const kCbr = "real/CBRDB_BEDCB53364726009.xml";
const char* const kFukui104 = "real/BOREHOLE_FUKUI_BED10418000011372.xml";
const char* const kYakushi = "deliveries/18000230651804736/BED0003.XML";     // 3.00
const char* const kYakushi6 = "deliveries/18000230651804736/BED0006.XML";    // 3.00
const char* const kShimizu3 = "deliveries/18000230651800106/BED0003.XML";    // 4.00
const char* const kShimizu7 = "deliveries/18000230651800106/BED0007.XML";    // 4.00
const char* const kKawachi = "deliveries/18000234650901407/BED0001.XML";     // 2.10
const char* const kBed1501865 = "deliveries/18000231451501865/BED0001.XML";  // 3.00

const BoreholeDetails& DetailsOf(const char* file) {
  static std::map<std::string, Imported> imported;
  auto [at, fresh] = imported.try_emplace(file);
  if (fresh) at->second = ImportShared(file);
  EXPECT_TRUE(at->second.status) << file;
  return at->second.log->details;
}

TEST(ImportDetails, PenetrationTestsInCentimetresWithTheirNText) {
  const struct {
    const char* file;
    std::size_t index;
    model::SptTest test;
    const char* n;
  } cases[] = {
      {kOfficial110, 13, {13.5f, {{38, 10}, {12, 3}}, 50, 13, ""}, "50/13"},
      // 4.00 writes millimetres: 100, 30, 130.
      {kOfficial400, 13, {14.15f, {{38, 10}, {12, 3}}, 50, 13, ""}, "50/13"},
      {kOfficial400, 5, {6.15f, {{0, 34}}, 0, 34, "ハンマー自沈"}, "0/34"},
      {kOfficial300, 2, {3.15f, {{5, 10}, {6, 10}, {6, 10}}, 17, 30, ""}, "17"},
      // Totals alone; 50 blows without penetration.
      {kKnet, 1, {2, {}, 50, 0, ""}, "50/0"},
      {kKnet, 2, {3, {{50, 8}}, 50, 8, ""}, "50/8"},
      {kCbr, 0, {0.15f, {}, 1, 30, ""}, "1"},
      // The second increment left out: those given, in driving order.
      {kYakushi6, 0, {1.15f, {{1, 20}, {1, 20}}, 2, 40, ""}, "2/40"},
      {kShimizu3, 0, {1.15f, {{1, 35}}, 1, 35, ""}, "1/35"},
      {kShimizu7, 6, {7.15f, {{27, 10}, {23, 7}}, 50, 17, ""}, "50/17"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.index));
    const BoreholeDetails& d = DetailsOf(c.file);
    ASSERT_LT(c.index, d.spt.size());
    EXPECT_EQ(d.spt[c.index], c.test);
    EXPECT_EQ(model::NText(d.spt[c.index]), c.n);
  }
}

TEST(ImportDetails, IntervalsAsTheFilesWriteThem) {
  // A colour runs from the one before; 1.10 names it 色調_状態.
  EXPECT_EQ(DetailsOf(kOfficial110).colours[0], (model::TextInterval{0, 1.8f, "黄褐灰"}));
  EXPECT_EQ(DetailsOf(kOfficial110).colours[1], (model::TextInterval{1.8f, 3, "黒灰"}));
  EXPECT_EQ(DetailsOf(kOfficial400).colours[0], (model::TextInterval{0, 1.8f, "黄褐色"}));
  // A written \n is a line break; the spaces around it are the file's.
  EXPECT_EQ(DetailsOf(kOfficial110).descriptions[0],
            (model::TextInterval{0, 1.8f, "含水量少ない。 \n 木片混入。"}));
  EXPECT_EQ(DetailsOf(kBed1501865).descriptions[0],
            (model::TextInterval{
                0, 1.1f, "砂分は細～中。\n混入する礫は3～10mm程度。\nシルト分の混入は不均一。"}));
  EXPECT_EQ(DetailsOf(kYakushi).descriptions[0],
            (model::TextInterval{0, 0.5f, "草根をわずかに含む。"}));

  const struct {
    const char* file;
    std::size_t index;
    model::DensityInterval interval;
  } densities[] = {
      {kOfficial110, 4, {22.45f, 23.7f, "中ぐらい", "中位"}},
      // Codes only: the standard's words; 4.00 writes 30 and 20 for 3 and 2.
      {kOfficial300, 0, {1.8f, 3, "緩い", "軟らかい"}},
      {kOfficial400, 4, {22.45f, 23.7f, "中ぐらい", "中位"}},
      {kOfficial400, 6, {24.55f, 27.95f, "非常に密な", "非常に硬い"}},
      {kOfficial400, 7, {27.95f, 30.15f, "○○○○", "○○○○"}},
      // Code 0 is none; the first record, all 0, is skipped but still ends at 0.20.
      {kFukui104, 0, {0.2f, 1.8f, "緩い", ""}},
  };
  for (const auto& c : densities) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.index));
    ASSERT_LT(c.index, DetailsOf(c.file).densities.size());
    EXPECT_EQ(DetailsOf(c.file).densities[c.index], c.interval);
  }
}

TEST(ImportDetails, LayersTakeTheUnitThatHoldsTheirMiddle) {
  const struct {
    const char* file;
    std::vector<model::LayerNotes> notes;
  } cases[] = {
      {kYakushi,
       {{"表土", "崖錐層"},
        {"崖錐堆積物", "崖錐層"},
        {"安山岩", "脈岩類"},
        {"凝灰岩", "浄法寺層"},
        {"安山岩", "脈岩類"},
        {"凝灰岩", "浄法寺層"}}},
      // 1.10 calls them 地層区分.
      {kOfficial110,
       {{"埋土", "○○層"},
        {"砂質シルト", "○○層"},
        {"シルト質砂", "○○層"},
        {"砂質シルト", "○○層"},
        {"シルト質粘性土", "○○層"},
        {"シルト混り砂", "○○層"},
        {"砂質シルト", "○○層"},
        {"砂", "△△層群"},
        {"礫", "△△層群"}}},
      {kOfficial400,
       {{"埋土（砂）", "○○層"},
        {"シルト質砂", "○○層"},
        {"シルト混じり砂", "○○層"},
        {"シルト質砂", "○○層"},
        {"シルト", "○○層"},
        {"粘性土", "○○層"},
        {"シルト混じり砂", "○○層"},
        {"砂・シルト互層", "△△層群"},
        {"礫", "△△層群"},
        {"軟岩", ""}}},  // below every unit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(DetailsOf(c.file).layers, c.notes);
  }
  EXPECT_EQ(DetailsOf(kYakushi).units[1], (model::UnitInterval{4.61f, 5.74f, "脈岩類"}));
}

TEST(ImportDetails, GroundwaterAndSamples) {
  const struct {
    const char* file;
    std::size_t index;
    model::WaterLevel level;
  } levels[] = {
      // 1.10: the date in three parts, the kind in words, no stage.
      {kOfficial110, 1, {"2001-05-25", 0.65f, "", "被圧"}},
      // The first level of the 3.00 example is empty: skipped. Codes 1 and 13.
      {kOfficial300, 0, {"2001-05-21", 5.05f, "作業開始時", "清水位、被圧"}},
      // 4.00 writes "2" as its stage and the kind in words.
      {kOfficial400, 0, {"2001-05-20", -99.99f, "2", "水位無し"}},
      {kKawachi, 1, {"2009-06-29", 5.1f, "作業終了時", "清水位、不圧"}},
      {kShimizu3, 0, {"2018-10-15", 0.7f, "作業開始時", ""}},
      {kYakushi, 0, {"2019-04-19", 5.8f, "作業終了時", "清水位、不圧"}},
  };
  for (const auto& c : levels) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.index));
    ASSERT_LT(c.index, DetailsOf(c.file).groundwater.size());
    EXPECT_EQ(DetailsOf(c.file).groundwater[c.index], c.level);
  }
  EXPECT_EQ(DetailsOf(kYakushi).samples[0], (model::SampleRecord{3.15f, 3.45f, "V1-1", "100"}));
  EXPECT_EQ(DetailsOf(kOfficial400).samples[3],
            (model::SampleRecord{25, 25.5f, "T004", "○○○○方式"}));
}

double Dms(double d, double m, double s) { return d + m / 60 + s / 3600; }

TEST(ImportDetails, TheBoreholesOwnData) {
  model::BoreholeInfo b110;
  b110.survey = "○○共同溝土質調査（その２）";
  b110.work = "国道○○号建設事業";
  b110.number = 1;
  b110.count = 10;
  b110.address = "○○県○○郡○○町字○○";
  b110.client = "国土交通省○○地方整備局道路部○○課";
  b110.contractor = "株式会社○○コンサルタンツ";
  b110.start = "1999-5-1";
  b110.end = "1999-5-20";
  b110.latitude = Dms(34, 59, 53.2);
  b110.longitude = Dms(135, 49, 58.2);
  b110.datum = model::Datum::kTokyo;
  b110.totalDepth = 23;
  b110.kind = model::LogKind::kSoil;

  model::BoreholeInfo b400;
  b400.survey = "急傾斜地崩壊対策工事（防災・安全交付金）地質調査業務委託30-07-3302";
  b400.work = b400.survey;
  b400.number = 3;
  b400.count = 11;
  b400.address = "清水山（下）地区　福井市清水山町";
  b400.client = "福井県福井土木事務所";
  b400.contractor = "株式会社日東調査設計";
  b400.start = "2018-10-15";
  b400.end = "2018-10-19";
  b400.latitude = Dms(36, 0, 33.74);
  b400.longitude = Dms(136, 9, 36.86);
  b400.datum = model::Datum::kJgd2000;  // written 01
  b400.totalDepth = 10.45f;             // 総削孔長
  b400.kind = model::LogKind::kSoil;    // 12

  const struct {
    const char* file;
    const model::BoreholeInfo& info;
  } cases[] = {{kOfficial110, b110}, {kShimizu3, b400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    model::BoreholeInfo got = DetailsOf(c.file).borehole;
    // Positions to 1e-6 degrees: the rest compare exactly.
    ASSERT_TRUE(got.latitude && got.longitude);
    EXPECT_NEAR(*got.latitude, *c.info.latitude, 1e-9);
    EXPECT_NEAR(*got.longitude, *c.info.longitude, 1e-9);
    got.latitude = c.info.latitude;
    got.longitude = c.info.longitude;
    EXPECT_EQ(got, c.info);
  }
  // No count of borings, a number written "5  ", only an end month; rock.
  const model::BoreholeInfo& cbr = DetailsOf(kCbr).borehole;
  EXPECT_EQ(cbr.count, std::nullopt);
  EXPECT_EQ(cbr.number, 5);
  EXPECT_EQ(cbr.start, "");
  EXPECT_EQ(cbr.end, "1993-01");
  EXPECT_EQ(cbr.datum, model::Datum::kJgd2000);
  EXPECT_EQ(cbr.kind, model::LogKind::kRock);
  EXPECT_NEAR(*cbr.latitude, Dms(35, 41, 40.778), 1e-9);
  EXPECT_EQ(DetailsOf(kOfficial400).borehole.datum, model::Datum::kJgd2011);  // 02
}

// --- Small files for the rules the import follows.

// A file of the version with two layers (0-2 m sand, 2-5 m clay) and the
// records given, inside コア情報; `title` goes inside 標題情報.
std::string File(const std::string& records, const std::string& version = "3.00",
                 const std::string& title = "") {
  return "<?xml version=\"1.0\"?>\n<ボーリング情報 DTD_version=\"" + version +
         "\">\n<標題情報><調査基本情報><ボーリング名>B-1</ボーリング名></調査基本情報>" + title +
         "</標題情報>\n<コア情報>\n"
         "<岩石土区分><岩石土区分_下端深度>2</岩石土区分_下端深度><岩石土区分_岩石土名>砂</"
         "岩石土区分_岩石土名></岩石土区分>\n"
         "<岩石土区分><岩石土区分_下端深度>5</岩石土区分_下端深度><岩石土区分_岩石土名>粘土</"
         "岩石土区分_岩石土名></岩石土区分>\n" +
         records + "</コア情報>\n</ボーリング情報>\n";
}

// <prefix>name</prefix> for each name and text, under the record's element.
std::string Record(const std::string& element,
                   std::initializer_list<std::pair<std::string, std::string>> fields) {
  std::string out = "<" + element + ">";
  for (const auto& [name, text] : fields) out += "<" + name + ">" + text + "</" + name + ">";
  return out + "</" + element + ">\n";
}

Imported ImportRecords(const std::string& records, const std::string& version = "3.00") {
  Imported r = ImportBytes(File(records, version));
  EXPECT_TRUE(r.status);
  return r;
}

std::string Spt(const std::string& depth, const std::string& first, const std::string& second,
                const std::string& blows, const std::string& penetration, bool mm = false) {
  const std::string a = mm ? "0_100" : "0_10";
  const std::string b = mm ? "100_200" : "10_20";
  return Record("標準貫入試験", {{"標準貫入試験_開始深度", depth},
                                 {"標準貫入試験_" + a + "打撃回数", first},
                                 {"標準貫入試験_" + a + "貫入量", first.empty() ? ""
                                                                  : mm          ? "100"
                                                                                : "10"},
                                 {"標準貫入試験_" + b + "打撃回数", second},
                                 {"標準貫入試験_" + b + "貫入量", second.empty() ? ""
                                                                  : mm           ? "55"
                                                                                 : "5.5"},
                                 {"標準貫入試験_合計打撃回数", blows},
                                 {"標準貫入試験_合計貫入量", penetration}});
}

TEST(ImportDetails, PenetrationTotalsLeftOutAreTheSumOfTheIncrements) {
  const Imported r = ImportRecords(Spt("1.15", "30", "20", "", "") +  // both totals out
                                   Spt("2.15", "30", "20", "50", "") +
                                   Spt("3.15", "", "", "50", "") +  // blows alone
                                   Spt("4.15", "", "", "", "") +    // nothing: skipped
                                   Spt("", "3", "4", "7", "30") +   // no depth: skipped
                                   Spt("5.15", "x", "", "", ""));   // not a number: 0
  const std::vector<model::SptTest>& spt = r.log->details.spt;
  ASSERT_EQ(spt.size(), 4u);
  EXPECT_EQ(spt[0], (model::SptTest{1.15f, {{30, 10}, {20, 5.5f}}, 50, 15.5f, ""}));
  EXPECT_EQ(model::NText(spt[0]), "50/15.5");
  EXPECT_EQ(spt[1].penetration, 15.5f);
  EXPECT_EQ(spt[2], (model::SptTest{3.15f, {}, 50, 0, ""}));
  EXPECT_EQ(spt[3], (model::SptTest{5.15f, {{0, 10}}, 0, 10, ""}));
  EXPECT_EQ(CountsOf(r.report.records, RecordKind::kSpt), (RecordCounts{4, 1, 1}));
}

TEST(ImportDetails, MillimetresFromVersion400AreCentimetres) {
  // 4.00 names its increments _0_100 and gives every length in mm, totals too.
  const Imported v400 = ImportRecords(Spt("1.15", "30", "20", "50", "155", true), "4.00");
  EXPECT_EQ(v400.log->details.spt.at(0),
            (model::SptTest{1.15f, {{30, 10}, {20, 5.5f}}, 50, 15.5f, ""}));
  // The millimetre names are millimetres whatever the file says it is.
  const Imported named = ImportRecords(Spt("1.15", "30", "20", "", "", true), "3.00");
  EXPECT_EQ(named.log->details.spt.at(0).penetration, 15.5f);
  const Imported v300 = ImportRecords(Spt("1.15", "30", "20", "50", "15.5"), "3.00");
  EXPECT_EQ(v300.log->details.spt.at(0), v400.log->details.spt.at(0));
}

TEST(ImportDetails, ColoursRunFromTheBottomBefore) {
  const auto colour = [](const std::string& bottom, const std::string& name) {
    return Record("色調", {{"色調_下端深度", bottom}, {"色調_色調名", name}});
  };
  // The one without a name still ends where the next begins; the one
  // without a depth ends nowhere.
  const Imported r =
      ImportRecords(colour("1", "褐") + colour("2", "") + colour("", "灰") + colour("3.5", "暗灰"));
  EXPECT_EQ(r.log->details.colours,
            (std::vector<model::TextInterval>{{0, 1, "褐"}, {2, 3.5f, "暗灰"}}));
  EXPECT_EQ(CountsOf(r.report.records, RecordKind::kColour), (RecordCounts{2, 1, 1}));
}

TEST(ImportDetails, StatesStagesAndKindsByTextOrCode) {
  const struct {
    const char* densityCode;
    const char* density;
    const char* consistencyCode;
    const char* consistency;
    model::DensityInterval expected;
  } densities[] = {
      {"1", "", "0", "", {0, 1, "非常に緩い", ""}},
      {"5", "", "4", "", {0, 1, "非常に密な", "非常に硬い"}},
      {"40", "", "10", "", {0, 1, "密な", "軟らかい"}},  // 4.00
      {"03", "", "00", "", {0, 1, "中ぐらい", ""}},
      {"2", "ゆるい", "", "", {0, 1, "ゆるい", ""}},  // the text wins
      {"9", "", "7", "", {0, 1, "9", "7"}},           // no word: the code as written
      {"", "", "3", "", {0, 1, "", "硬い"}},
  };
  for (const auto& c : densities) {
    const Imported r = ImportRecords(Record("相対密度稠度", {{"相対密度稠度_下端深度", "1"},
                                                             {"相対密度_コード", c.densityCode},
                                                             {"相対密度_状態", c.density},
                                                             {"相対稠度_コード", c.consistencyCode},
                                                             {"相対稠度_状態", c.consistency}}));
    ASSERT_EQ(r.log->details.densities.size(), 1u) << c.densityCode;
    EXPECT_EQ(r.log->details.densities[0], c.expected) << c.densityCode;
  }
  const Imported none = ImportRecords(Record(
      "相対密度稠度",
      {{"相対密度稠度_下端深度", "1"}, {"相対密度_コード", "00"}, {"相対稠度_コード", "0"}}));
  EXPECT_TRUE(none.log->details.densities.empty());
  EXPECT_EQ(CountsOf(none.report.records, RecordKind::kDensity), (RecordCounts{0, 0, 1}));

  const struct {
    const char* stageCode;
    const char* stage;
    const char* kindCode;
    const char* kind;
    const char* expectedStage;
    const char* expectedKind;
  } levels[] = {
      {"1", "", "12", "", "作業開始時", "清水位、不圧"},
      {"2", "", "11", "", "作業中", "清水位、水位無し"},
      {"3", "", "23", "", "作業終了時", "泥水位、被圧"},
      {"4", "", "91", "", "掘削完了後", "水位無し"},
      {"9", "", "99", "", "不明", "不明"},
      {"1", "朝", "12", "自噴", "朝", "自噴"},
      {"7", "", "45", "", "7", "45"},
      {"", "", "", "", "", ""},
  };
  for (const auto& c : levels) {
    const Imported r = ImportRecords(Record("孔内水位", {{"孔内水位_測定年月日", "2012-07-07"},
                                                         {"孔内水位_掘削状況コード", c.stageCode},
                                                         {"孔内水位_掘削状況", c.stage},
                                                         {"孔内水位_孔内水位", "1.5"},
                                                         {"孔内水位_水位種別コード", c.kindCode},
                                                         {"孔内水位_水位種別備考", c.kind}}));
    ASSERT_EQ(r.log->details.groundwater.size(), 1u) << c.stageCode;
    EXPECT_EQ(r.log->details.groundwater[0],
              (model::WaterLevel{"2012-07-07", 1.5f, c.expectedStage, c.expectedKind}))
        << c.stageCode;
  }
  // 4.00's names.
  const Imported v400 =
      ImportRecords(Record("孔内水位", {{"孔内水位_測定年月日", "2018-10-15"},
                                        {"孔内水位_削孔状況コード", "3"},
                                        {"孔内水位_孔内水位", "0.7"},
                                        {"孔内水位_水位種別備考", "清水位、被圧"}}),
                    "4.00");
  EXPECT_EQ(v400.log->details.groundwater.at(0),
            (model::WaterLevel{"2018-10-15", 0.7f, "作業終了時", "清水位、被圧"}));
}

TEST(ImportDetails, DatumAndKindOfLog) {
  const struct {
    const char* datum;
    const char* kind;
    model::Datum expectedDatum;
    model::LogKind expectedKind;
  } cases[] = {
      {"0", "1", model::Datum::kTokyo, model::LogKind::kSoil},
      {"01", "2", model::Datum::kJgd2000, model::LogKind::kRock},
      {"2", "3", model::Datum::kJgd2011, model::LogKind::kLandslide},
      {"02", "12", model::Datum::kJgd2011, model::LogKind::kSoil},
      {"", "21", model::Datum::kUnknown, model::LogKind::kRock},
      {"3", "31", model::Datum::kUnknown, model::LogKind::kLandslide},
      {"x", "9", model::Datum::kUnknown, model::LogKind::kUnknown},
      {"1", "", model::Datum::kJgd2000, model::LogKind::kUnknown},
      {"1", "123", model::Datum::kJgd2000, model::LogKind::kUnknown},
  };
  for (const auto& c : cases) {
    const std::string title = std::string("<経度緯度情報><測地系>") + c.datum +
                              "</測地系></経度緯度情報><ボーリング基本情報><柱状図様式>" + c.kind +
                              "</柱状図様式></ボーリング基本情報>";
    const Imported r = ImportBytes(File("", "3.00", title));
    ASSERT_TRUE(r.status);
    EXPECT_EQ(r.log->details.borehole.datum, c.expectedDatum) << c.datum;
    EXPECT_EQ(r.log->details.borehole.kind, c.expectedKind) << c.kind;
  }
}

TEST(ImportDetails, LineBreaksWrittenAnyWayAreLineBreaks) {
  const auto description = [](const std::string& text) {
    return Record(
        "観察記事",
        {{"観察記事_上端深度", "0"}, {"観察記事_下端深度", "1"}, {"観察記事_記事", text}});
  };
  const Imported r =
      ImportRecords(description("a\\nb") + description("a\nb") + description("a\r\nb") +
                    description("a&#10;b") + description("C:\\data\\\\n") + description("  \\n  "));
  std::vector<std::string> texts;
  for (const model::TextInterval& d : r.log->details.descriptions) texts.push_back(d.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"a\nb", "a\nb", "a\nb", "a\nb", "C:\\data\\\n", "\n"}));
}

// A text may hold any character the XML holds, but no NUL: a reference to
// one would end the text there in the parser, losing the rest.
TEST(ImportDetails, TextsKeepEveryCharacterButNul) {
  const auto description = [](const std::string& text) {
    return Record(
        "観察記事",
        {{"観察記事_上端深度", "0"}, {"観察記事_下端深度", "1"}, {"観察記事_記事", text}});
  };
  const Imported r = ImportRecords(
      description("a&#0;b") + description("a&#x000;b&#00;") + description("bell&#7;tab&#9;") +
      description("<![CDATA[&#0;]]>") + description("a&#10;b<!-- &#0; -->"));
  std::vector<std::string> texts;
  for (const model::TextInterval& d : r.log->details.descriptions) texts.push_back(d.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"a\uFFFDb", "a\uFFFDb\uFFFD", "bell\atab", "&#0;", "a\nb"}));
}

TEST(ImportDetails, UnitsFirstInFileOrderWhereTheyOverlap) {
  const auto unit = [](const std::string& top, const std::string& bottom, const std::string& name) {
    return Record("地層岩体区分", {{"地層岩体区分_上端深度", top},
                                   {"地層岩体区分_下端深度", bottom},
                                   {"地層岩体区分_地層岩体名", name}});
  };
  // The sand's middle is 1 m, the clay's 3.5 m.
  const struct {
    std::string units;
    std::vector<model::LayerNotes> notes;
  } cases[] = {
      {unit("0", "3", "沖積層") + unit("3", "10", "洪積層"),
       {{"砂", "沖積層"}, {"粘土", "洪積層"}}},
      {unit("0", "10", "A") + unit("0", "2", "B"), {{"砂", "A"}, {"粘土", "A"}}},
      {unit("0", "1", "B") + unit("0", "10", "A"), {{"砂", "B"}, {"粘土", "A"}}},
      {unit("1.5", "4", "C"), {{"砂", ""}, {"粘土", "C"}}},
      {unit("0", "10", "") + unit("", "10", "D"), {{"砂", ""}, {"粘土", ""}}},
      {unit("4", "0", "upside down"), {{"砂", ""}, {"粘土", ""}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImportRecords(c.units).log->details.layers, c.notes) << c.units;
  }
}

TEST(ImportDetails, SamplesWithoutADepthAreNoSamples) {
  const auto sample = [](const std::string& top, const std::string& bottom) {
    return Record("試料採取", {{"試料採取_上端深度", top},
                               {"試料採取_下端深度", bottom},
                               {"試料採取_試料番号", "P-" + top},
                               {"試料採取_採取方法コード", "100"}});
  };
  const Imported r = ImportRecords(sample("1", "1.3") + sample("", "") + sample("4", "") +
                                   sample("x", "2") + sample("9", "9.5"));
  EXPECT_EQ(r.log->details.samples,
            (std::vector<model::SampleRecord>{
                {1, 1.3f, "P-1", "100"}, {4, 4, "P-4", "100"}, {9, 9.5f, "P-9", "100"}}));
  EXPECT_EQ(CountsOf(r.report.records, RecordKind::kSample), (RecordCounts{3, 2, 0}));
  // The empty one says nothing; the one that is no number and the one below
  // the layers get no mark, and the window says so.
  ASSERT_EQ(r.report.samplesDropped.size(), 2u);
  EXPECT_EQ(r.report.samplesDropped[0].reason, SampleDropReason::kDepthNotNumber);
  EXPECT_EQ(r.report.samplesDropped[1].reason, SampleDropReason::kOutsideLayers);
  EXPECT_EQ(r.report.samplesPlaced, 2);
  const Imported empty = ImportRecords(sample("", ""));
  EXPECT_FALSE(empty.report.NeedsAttention());
}

TEST(ImportDetails, DegreesMinutesAndSecondsAsDecimalDegrees) {
  const auto position = [](const std::string& d, const std::string& m, const std::string& s) {
    return "<経度緯度情報><経度_度>" + d + "</経度_度><経度_分>" + m + "</経度_分><経度_秒>" + s +
           "</経度_秒><緯度_度>" + d + "</緯度_度><緯度_分>" + m + "</緯度_分><緯度_秒>" + s +
           "</緯度_秒></経度緯度情報>";
  };
  const struct {
    std::string d, m, s;
    std::optional<double> degrees;
  } cases[] = {
      {"136", "09", "36.8600", 136 + 9 / 60.0 + 36.86 / 3600},
      {"35", "0", "0", 35},
      {"35", "", "", 35},
      {"３５", "３０", "０", 35.5},
      {"", "30", "0", std::nullopt},
      {"35", "x", "0", std::nullopt},
  };
  for (const auto& c : cases) {
    const Imported r = ImportBytes(File("", "3.00", position(c.d, c.m, c.s)));
    ASSERT_TRUE(r.status);
    const model::BoreholeInfo& b = r.log->details.borehole;
    ASSERT_EQ(b.latitude.has_value(), c.degrees.has_value()) << c.d << c.m << c.s;
    if (c.degrees) {
      EXPECT_NEAR(*b.latitude, *c.degrees, 1e-9);
      EXPECT_NEAR(*b.longitude, *c.degrees, 1e-9);
    }
  }
}

}  // namespace
}  // namespace borvik::exchange
