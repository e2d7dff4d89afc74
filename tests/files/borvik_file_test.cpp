// The Borvik log file: every record reads back as it was written, byte for
// byte when written again; files of other programs, minimal or not, read with
// the defaults they leave; every refusal names where and why and keeps the
// log as it was; written files agree with the shipped schema.

#include "files/borvik_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "files/data_files.h"
#include "files/file_io.h"
#include "support/borehole_logs.h"
#include "support/random_log.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"
#include "text/utf8.h"

namespace borvik::files {
namespace {

using model::Document;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

const std::string kFixtures = BORVIK_TEST_DATA "/borvik/";

// The file holds no form: a log read shows its last layer in the form.
void ExpectSameLog(const Document& got, const Document& want) {
  EXPECT_EQ(got.header, want.header);
  EXPECT_TRUE(got.layers == want.layers);
  EXPECT_EQ(got.layers.LayerCount(), want.layers.LayerCount());
  EXPECT_TRUE(got.details == want.details);
}

void ExpectUnchanged(const Document& got, const Document& want) {
  ExpectSameLog(got, want);
  EXPECT_TRUE(got.form == want.form);
}

std::unique_ptr<Document> Parse(std::string_view bytes) {
  auto log = std::make_unique<Document>();
  const Status status = ParseBorvikFile(bytes, *log);
  EXPECT_TRUE(status) << (status.error ? status.error->subject : "");
  return log;
}

// -0.0 == 0.0, so the sign of each zero is compared apart.
void ExpectSameSigns(const Document& got, const Document& want) {
  for (int slot = 1; slot <= want.layers.LayerCount(); ++slot) {
    const model::LayerRecord a = got.layers.Get(slot);
    const model::LayerRecord b = want.layers.Get(slot);
    for (int k = 0; k < model::kStructureMarks; ++k) {
      EXPECT_EQ(std::signbit(a.DSe[k]), std::signbit(b.DSe[k])) << slot << " DSe" << k + 1;
    }
  }
  for (std::size_t i = 0; i < want.details.groundwater.size(); ++i) {
    EXPECT_EQ(std::signbit(got.details.groundwater[i].depth),
              std::signbit(want.details.groundwater[i].depth));
  }
}

TEST(BorvikFile, EveryKindOfRecordReadsBackAsItWasWrittenAndWritesTheSameBytes) {
  const auto log = testing::EveryKindOfRecord();
  const std::string saved = FormatBorvikFile(*log);
  const auto loaded = Parse(saved);
  ExpectUnchanged(*loaded, *log);
  ExpectSameSigns(*loaded, *log);
  EXPECT_EQ(loaded->layers.CurrentLayer(), 3);
  EXPECT_EQ(loaded->layers.NextFreeSlot(), 4);
  EXPECT_EQ(FormatBorvikFile(*loaded), saved);
}

// The layout other programs read: every key of every record, always, one
// record a line. The fixture is this log as written; a change to the layout
// shows here.
TEST(BorvikFile, WritesTheLayoutOtherProgramsRead) {
  const std::string fixture = ReadBytes(kFixtures + "every-kind-of-record.borvik");
  ASSERT_FALSE(fixture.empty());
  EXPECT_EQ(FormatBorvikFile(*testing::EveryKindOfRecord()), fixture);
  ExpectSameLog(*Parse(fixture), *testing::EveryKindOfRecord());
}

TEST(BorvikFile, AnEmptyLogStillWritesEveryKeyWithNullForWhatItDoesNotHave) {
  auto log = std::make_unique<Document>();
  log->Clear();
  EXPECT_EQ(FormatBorvikFile(*log), R"({
  "format": "borvik-log",
  "version": 1,
  "name": "",
  "elevation": 0,
  "layers": [],
  "colours": [],
  "descriptions": [],
  "densities": [],
  "units": [],
  "spt": [],
  "groundwater": [],
  "samples": [],
  "borehole": {
    "survey": "",
    "work": "",
    "number": null,
    "count": null,
    "address": "",
    "client": "",
    "contractor": "",
    "start": "",
    "end": "",
    "latitude": null,
    "longitude": null,
    "datum": null,
    "total_depth": null,
    "kind": null
  }
}
)");
  ExpectSameLog(*Parse(FormatBorvikFile(*log)), *log);
}

// The example of the format's documentation is a file as the program writes it.
TEST(BorvikFile, TheDocumentedExampleIsAFileAsWritten) {
  const std::string doc = ReadBytes(BORVIK_SOURCE_DIR "/docs/borvik-log-format.md");
  const std::size_t start = doc.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = doc.find("```\n", start + 8);
  ASSERT_NE(end, std::string::npos);
  const std::string example = doc.substr(start + 8, end - start - 8);
  EXPECT_EQ(FormatBorvikFile(*Parse(example)), example);
}

// Notes of layers past the layer count belong to no layer and are not
// written; notes of a middle layer without any are written empty.
TEST(BorvikFile, WritesTheNotesOfTheLayersItWrites) {
  auto log = testing::EveryKindOfRecord();
  log->details.SetNotes(7, {"孤立", ""});
  const auto loaded = Parse(FormatBorvikFile(*log));
  ASSERT_EQ(loaded->details.layers.size(), 3u);
  EXPECT_EQ(loaded->details.NotesOf(2), model::LayerNotes{});
  EXPECT_EQ(loaded->details.NotesOf(3).unit, "領家花崗岩類");
  // Trailing layers without notes keep no notes, as the model keeps them.
  log->details.SetNotes(3, {});
  EXPECT_EQ(Parse(FormatBorvikFile(*log))->details.layers.size(), 1u);
}

TEST(BorvikFile, TheLargestBoreholeReadsBackAsItWasWritten) {
  const auto log = testing::FullBorehole();
  const std::string saved = FormatBorvikFile(*log);
  EXPECT_LT(saved.size(), kMaxBorvikFileBytes / 8);
  const auto loaded = Parse(saved);
  ExpectSameLog(*loaded, *log);
  EXPECT_EQ(FormatBorvikFile(*loaded), saved);
}

// Bit patterns from all over the float range, subnormals, both zeros and
// the largest magnitudes, 16 to a layer: each reads back as itself.
TEST(BorvikFile, EveryFloatReadsBackAsTheSameFloat) {
  testing::Random r(7);
  std::vector<float> values = {0.1f,        1e-7f,    3.4e38f,    -0.0f,        0.0f,
                               FLT_MAX,     -FLT_MAX, FLT_MIN,    FLT_TRUE_MIN, -FLT_TRUE_MIN,
                               16777217.0f, 0.2699f,  1.0f / 3.0f};
  while (values.size() < 64 * 16 * 999) {
    const auto bits = static_cast<std::uint32_t>(r.Engine()());
    const float value = std::bit_cast<float>(bits);
    if (std::isfinite(value)) values.push_back(value);
  }
  for (std::size_t first = 0; first < values.size(); first += 16 * 999) {
    auto log = std::make_unique<Document>();
    log->Clear();
    for (std::size_t i = first; i < first + 16 * 999 && i < values.size(); i += 16) {
      model::LayerRecord layer;
      float* floats[] = {&layer.top,    &layer.bot,    &layer.int_,   &layer.RF1,
                         &layer.RF2,    &layer.DSe[0], &layer.DSe[1], &layer.DSe[2],
                         &layer.DSe[3], &layer.DEc[0], &layer.DEc[1], &layer.DEc[2],
                         &layer.DSa[0], &layer.DSa[1], &layer.DSa[2], &layer.DSa[3]};
      for (std::size_t k = 0; k < 16 && i + k < values.size(); ++k) *floats[k] = values[i + k];
      log->layers.Append(layer);
    }
    const auto loaded = Parse(FormatBorvikFile(*log));
    for (int slot = 1; slot <= log->layers.LayerCount(); ++slot) {
      const model::LayerRecord a = loaded->layers.Get(slot);
      const model::LayerRecord b = log->layers.Get(slot);
      const float got[] = {a.top,    a.bot,    a.int_,   a.RF1,    a.RF2,    a.DSe[0],
                           a.DSe[1], a.DSe[2], a.DSe[3], a.DEc[0], a.DEc[1], a.DEc[2],
                           a.DSa[0], a.DSa[1], a.DSa[2], a.DSa[3]};
      const float want[] = {b.top,    b.bot,    b.int_,   b.RF1,    b.RF2,    b.DSe[0],
                            b.DSe[1], b.DSe[2], b.DSe[3], b.DEc[0], b.DEc[1], b.DEc[2],
                            b.DSa[0], b.DSa[1], b.DSa[2], b.DSa[3]};
      for (int k = 0; k < 16; ++k) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(got[k]), std::bit_cast<std::uint32_t>(want[k]))
            << want[k];
      }
    }
  }
}

// Random texts of any code point (controls, quotes, surrogate neighbours,
// characters outside the BMP), random doubles and counts.
TEST(BorvikFile, RandomBoreholesReadBackAsTheyWereWritten) {
  testing::Random r(11);
  auto text = [&] {
    std::string s;
    const int length = r.Int(0, 12);
    for (int i = 0; i < length; ++i) {
      const char32_t pick[] = {static_cast<char32_t>(r.Int(0, 0x7F)),
                               static_cast<char32_t>(r.Int(0x80, 0xD7FF)),
                               static_cast<char32_t>(r.Int(0xE000, 0xFFFF)),
                               static_cast<char32_t>(r.Int(0x10000, 0x10FFFF))};
      text::AppendUtf8(s, pick[r.Int(0, 3)]);
    }
    return s;
  };
  auto real = [&] { return r.Real(-1000.0f, 1000.0f); };
  for (int round = 0; round < 50; ++round) {
    auto log = std::make_unique<Document>();
    log->Clear();
    log->header = {text(), real()};
    const int layers = r.Int(0, 20);
    for (int i = 0; i < layers; ++i) {
      log->layers.Append(testing::RandomLayer(r, real(), 13.0f));
      log->details.SetNotes(i + 1, {text(), text()});
    }
    model::BoreholeDetails& d = log->details;
    for (int i = r.Int(0, 5); i > 0; --i) d.colours.push_back({real(), real(), text()});
    for (int i = r.Int(0, 5); i > 0; --i) d.descriptions.push_back({real(), real(), text()});
    for (int i = r.Int(0, 5); i > 0; --i) d.densities.push_back({real(), real(), text(), text()});
    for (int i = r.Int(0, 5); i > 0; --i) d.units.push_back({real(), real(), text()});
    for (int i = r.Int(0, 5); i > 0; --i) {
      model::SptTest test{real(), {}, r.Int(0, 1000), r.Real(0.0f, 60.0f), text()};
      for (int k = r.Int(0, 3); k > 0; --k)
        test.increments.push_back({r.Int(0, 100), r.Real(0, 20)});
      d.spt.push_back(test);
    }
    for (int i = r.Int(0, 5); i > 0; --i) d.groundwater.push_back({text(), real(), text(), text()});
    for (int i = r.Int(0, 5); i > 0; --i) d.samples.push_back({real(), real(), text(), text()});
    d.borehole.survey = text();
    if (r.Chance(0.5)) d.borehole.number = r.Int(0, 1 << 30);
    if (r.Chance(0.5)) d.borehole.latitude = r.Wide(-90, 90);
    while (r.Chance(0.7) && !d.borehole.longitude) {
      const double any =
          std::bit_cast<double>(static_cast<std::uint64_t>(r.Engine()()) << 32 | r.Engine()());
      if (std::isfinite(any)) d.borehole.longitude = any;
    }
    d.borehole.datum = static_cast<model::Datum>(r.Int(0, 3));
    d.borehole.kind = static_cast<model::LogKind>(r.Int(0, 3));
    if (r.Chance(0.5)) d.borehole.totalDepth = real();

    const std::string saved = FormatBorvikFile(*log);
    const auto loaded = Parse(saved);
    ExpectSameLog(*loaded, *log);
    ASSERT_EQ(FormatBorvikFile(*loaded), saved) << round;
  }
}

// What other programs may write: only what is required, keys in any order,
// integers where floats go and floats with whole values where integers go,
// null for what they do not have, CR LF line ends and a byte order mark.
TEST(BorvikFile, MinimalFilesReadWithTheDefaultsTheyLeave) {
  const auto empty = Parse(R"({"version": 1, "format": "borvik-log"})");
  EXPECT_EQ(empty->header, model::LogHeader{});
  EXPECT_EQ(empty->layers.LayerCount(), 0);
  EXPECT_TRUE(empty->details.Empty());

  const auto log = Parse(
      "\xEF\xBB\xBF{\r\n\"format\": \"borvik-log\", \"version\": 1.0, \"name\": \"B-2\",\r\n"
      "\"layers\": [{\"bot\": 2, \"top\": 0.5}, {\"top\": 2, \"bot\": 3e0, \"int\": 2.5, \"Str\": "
      "1.0, "
      "\"RF1\": 0.19, \"RF2\": 0.25, \"soil\": \"砂礫\"}],\r\n"
      "\"spt\": [{\"depth\": 1, \"blows\": 50, \"penetration\": 12}],\r\n"
      "\"groundwater\": [{\"depth\": 1.2}],\r\n"
      "\"samples\": [{\"top\": 1.15}],\r\n"
      "\"borehole\": {\"number\": null, \"latitude\": 35, \"datum\": null, \"kind\": "
      "\"rock\"}}\r\n");
  EXPECT_EQ(log->header.name, "B-2");
  EXPECT_EQ(log->header.elevation, 0.0f);
  ASSERT_EQ(log->layers.LayerCount(), 2);
  model::LayerRecord first;
  first.top = first.int_ = 0.5f;
  first.bot = 2.0f;
  EXPECT_TRUE(log->layers.Get(1) == first);
  const model::LayerRecord second = log->layers.Get(2);
  EXPECT_EQ(second.int_, 2.5f);
  EXPECT_EQ(second.Str, model::kGraded);
  EXPECT_EQ(second.RF2, model::kPebble);
  EXPECT_EQ(second.DSa[3], model::kNoMarkDepth);
  EXPECT_TRUE(log->form == second);
  EXPECT_EQ(log->details.layers, (std::vector<model::LayerNotes>{{}, {"砂礫", ""}}));
  EXPECT_EQ(log->details.spt, (std::vector<model::SptTest>{{1.0f, {}, 50, 12.0f, ""}}));
  EXPECT_EQ(model::NText(log->details.spt[0]), "50/12");
  EXPECT_EQ(log->details.groundwater, (std::vector<model::WaterLevel>{{"", 1.2f, "", ""}}));
  // A sample at one depth has its top as its bottom.
  EXPECT_EQ(log->details.samples, (std::vector<model::SampleRecord>{{1.15f, 1.15f, "", ""}}));
  EXPECT_EQ(log->details.borehole.number, std::nullopt);
  EXPECT_EQ(log->details.borehole.latitude, 35.0);
  EXPECT_EQ(log->details.borehole.longitude, std::nullopt);
  EXPECT_EQ(log->details.borehole.datum, model::Datum::kUnknown);
  EXPECT_EQ(log->details.borehole.kind, model::LogKind::kRock);
}

struct RefusalCase {
  const char* what;
  std::string text;
  Refusal refusal;
  std::string subject = {};
  int line = 0;
  int column = 0;
  int count = 0;
  // A schema sees the file's values; it cannot see the syntax or a key twice.
  bool schemaSees = true;
};

const std::string kHead = R"({"format": "borvik-log", "version": 1, )";

std::string Layers(int count) {
  std::string text = kHead + "\"layers\": [";
  for (int i = 0; i < count; ++i) text += std::string(i ? ", " : "") + R"({"top": 0, "bot": 1})";
  return text + "]}";
}

std::string Nested(int depth) {
  return kHead + "\"layers\": " + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

std::vector<RefusalCase> RefusalCases() {
  using R = Refusal;
  return {
      {"syntax", R"({"format": "borvik-log",,})", R::kJsonMalformed, "", 1, 25, 0, false},
      {"syntax after characters of three bytes",
       "{\n  \"format\": \"borvik-log\",\n  \"name\": \"柱状図\" x\n}", R::kJsonMalformed, "", 3,
       17, 0, false},
      {"syntax with CR LF", "{\r\n  \"format\": \"borvik-log\",\r\n  \"name\": \"柱状図\" x\r\n}",
       R::kJsonMalformed, "", 3, 17, 0, false},
      {"bytes that are no UTF-8", "{\"name\": \"a\xFF\"}", R::kJsonMalformed, "", 1, 12, 0, false},
      {"an overlong form", "{\"name\": \"\xC0\xAF\"}", R::kJsonMalformed, "", 1, 11, 0, false},
      {"a surrogate in UTF-8", "{\"name\": \"\xED\xA0\x80\"}", R::kJsonMalformed, "", 1, 11, 0,
       false},
      {"a code point beyond U+10FFFF", "{\"name\": \"柱\xF4\x90\x80\x80\"}", R::kJsonMalformed,
       "", 1, 12, 0, false},
      {"a character cut short by the end of the file", "{\"name\": \"\xE6\x9F", R::kJsonMalformed,
       "", 1, 11, 0, false},
      {"a bad byte outside any string", kHead + "\xFF}", R::kJsonMalformed, "", 1, 40, 0, false},
      {"an escaped lone low surrogate", R"({"name": "\udc00"})", R::kJsonMalformed, "", 1, 17, 0,
       false},
      {"an escaped lone high surrogate", R"({"name": "\ud800x"})", R::kJsonMalformed, "", 1, 11, 0,
       false},
      {"a control character in a string", "{\"name\": \"a\tb\"}", R::kJsonMalformed, "", 1, 12, 0,
       false},
      {"NaN", kHead + R"("elevation": NaN})", R::kJsonMalformed, "", 1, 53, 0, false},
      {"a second value after a NUL", std::string("{}\0{}", 5), R::kJsonMalformed, "", 1, 3, 0,
       false},
      {"an empty file", "", R::kJsonMalformed, "", 1, 1, 0, false},
      {"cut short", kHead + "\n  \"layers\": [{\"top\": 1,\n\n", R::kJsonTruncated, "", 2, 0, 0,
       false},
      {"not an object", "[1, 2]", R::kNotBorvikLog},
      {"another format", R"({"format": "borvik-section", "version": 1})", R::kNotBorvikLog,
       "borvik-section"},
      {"no format", R"({"version": 1, "name": "B-1"})", R::kNotBorvikLog},
      {"a format that is no string", R"({"format": 1, "version": 1})", R::kNotBorvikLog},
      {"a newer version, whatever it holds", R"({"format": "borvik-log", "version": 2, "x": []})",
       R::kNewerVersion, "", 0, 0, 2},
      {"version 0", R"({"format": "borvik-log", "version": 0})", R::kValueOutOfRange, "version"},
      {"no version", R"({"format": "borvik-log"})", R::kKeyMissing, "version"},
      {"a version as a string", R"({"format": "borvik-log", "version": "1"})", R::kNotNumber,
       "version"},
      {"a layer without its bottom", kHead + R"("layers": [{"top": 0, "bot": 1}, {"top": 1}]})",
       R::kKeyMissing, "layers[2].bot"},
      {"a test without its blows", kHead + R"("spt": [{"depth": 1, "penetration": 30}]})",
       R::kKeyMissing, "spt[1].blows"},
      {"an increment without its penetration",
       kHead +
           R"("spt": [{"depth": 1, "increments": [{"blows": 2}], "blows": 2, "penetration": 30}]})",
       R::kKeyMissing, "spt[1].increments[1].penetration"},
      {"a key the format does not have", kHead + R"("comment": "x"})", R::kUnknownKey, "comment"},
      {"a misspelt key of a layer", kHead + R"("layers": [{"top": 0, "bot": 1, "Rf1": 0.2}]})",
       R::kUnknownKey, "layers[1].Rf1"},
      {"a key of the borehole it does not have", kHead + R"("borehole": {"elevation": 3}})",
       R::kUnknownKey, "borehole.elevation"},
      {"a key twice", kHead + R"("name": "a", "name": "b"})", R::kDuplicateKey, "name", 0, 0, 0,
       false},
      {"a name that is a number", kHead + R"("name": 5})", R::kNotText, "name"},
      {"an elevation that is a string", kHead + R"("elevation": "12.5"})", R::kNotNumber,
       "elevation"},
      {"a null elevation", kHead + R"("elevation": null})", R::kNotNumber, "elevation"},
      {"layers that are an object", kHead + R"("layers": {}})", R::kNotArray, "layers"},
      {"a layer that is a number", kHead + R"("layers": [3]})", R::kNotObject, "layers[1]"},
      {"a borehole that is an array", kHead + R"("borehole": []})", R::kNotObject, "borehole"},
      {"a soil name that is true", kHead + R"("layers": [{"top": 0, "bot": 1, "soil": true}]})",
       R::kNotText, "layers[1].soil"},
      {"a number of the survey as a string", kHead + R"("borehole": {"number": "3"}})",
       R::kNotNumber, "borehole.number"},
      {"a datum that is a number", kHead + R"("borehole": {"datum": 2000}})", R::kNotText,
       "borehole.datum"},
      {"a code with a fraction", kHead + R"("layers": [{"top": 0, "bot": 1, "Bou": 1.5}]})",
       R::kNotInteger, "layers[1].Bou"},
      {"a code beyond int32", kHead + R"("layers": [{"top": 0, "bot": 1, "Str": 2147483648}]})",
       R::kValueOutOfRange, "layers[1].Str"},
      {"a code below int32", kHead + R"("layers": [{"top": 0, "bot": 1, "Sa4": -2147483649}]})",
       R::kValueOutOfRange, "layers[1].Sa4"},
      {"a code far beyond int64", kHead + R"("layers": [{"top": 0, "bot": 1, "Se1": 1e18}]})",
       R::kValueOutOfRange, "layers[1].Se1"},
      {"a code with a fraction far beyond int64",
       kHead + R"("layers": [{"top": 0, "bot": 1, "Se1": 1.5e30}]})", R::kValueOutOfRange,
       "layers[1].Se1"},
      {"a depth beyond the float range", kHead + R"("layers": [{"top": 0, "bot": 1e39}]})",
       R::kValueOutOfRange, "layers[1].bot"},
      {"a negative depth beyond the float range",
       kHead + R"("units": [{"top": -3.5e38, "bottom": 0}]})", R::kValueOutOfRange, "units[1].top"},
      {"a latitude beyond the double range", kHead + R"("borehole": {"latitude": 1e309}})",
       R::kValueOutOfRange, "", 1, 65},
      {"a code beyond the double range",
       kHead + R"("layers": [{"top": 0, "bot": 1, "Se1": -1e400}]})", R::kValueOutOfRange, "", 1,
       79},
      {"negative blows", kHead + R"("spt": [{"depth": 1, "blows": -1, "penetration": 30}]})",
       R::kValueOutOfRange, "spt[1].blows"},
      {"negative blows of an increment",
       kHead +
           R"("spt": [{"depth": 1, "increments": [{"blows": -2, "penetration": 10}], "blows": 2, "penetration": 30}]})",
       R::kValueOutOfRange, "spt[1].increments[1].blows"},
      {"a negative penetration",
       kHead + R"("spt": [{"depth": 1, "blows": 3, "penetration": -0.5}]})", R::kValueOutOfRange,
       "spt[1].penetration"},
      {"a negative count of borings", kHead + R"("borehole": {"count": -1}})", R::kValueOutOfRange,
       "borehole.count"},
      {"four increments",
       kHead + R"("spt": [{"depth": 1, "blows": 4, "penetration": 40, "increments": [)"
               R"({"blows": 1, "penetration": 10}, {"blows": 1, "penetration": 10}, )"
               R"({"blows": 1, "penetration": 10}, {"blows": 1, "penetration": 10}]}]})",
       R::kTooManyIncrements, "spt[1].increments", 0, 0, 4},
      {"a datum of another country", kHead + R"("borehole": {"datum": "WGS84"}})", R::kUnknownDatum,
       "borehole.datum"},
      {"a log kind in capitals", kHead + R"("borehole": {"kind": "Soil"}})", R::kUnknownLogKind,
       "borehole.kind"},
      {"1000 layers", Layers(1000), R::kTooManyLayers, "layers", 0, 0, 1000},
      {"arrays nested deeper than any file", Nested(100000), R::kNotObject, "layers[1]"},
  };
}

TEST(ParseBorvikFile, RefusesWhatItCannotHoldNamingWhereAndKeepsTheLogAsItWas) {
  for (const RefusalCase& c : RefusalCases()) {
    SCOPED_TRACE(c.what);
    auto log = testing::EveryKindOfRecord();
    const Status status = ParseBorvikFile(c.text, *log);
    ASSERT_TRUE(status.Is(ErrorKind::kRefusedFile));
    const Error& e = *status.error;
    EXPECT_EQ(e.refusal, c.refusal);
    EXPECT_EQ(e.subject, c.subject);
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.column, c.column);
    EXPECT_EQ(e.count, c.count);
    ExpectUnchanged(*log, *testing::EveryKindOfRecord());
  }
}

TEST(ParseBorvikFile, The999thLayerIsTheLastOneTaken) {
  const auto log = Parse(Layers(999));
  EXPECT_EQ(log->layers.LayerCount(), 999);
  EXPECT_TRUE(log->layers.IsFull());
}

TEST(ParseBorvikFile, AnUnknownKeyOfAnyLengthIsNamedByItsStart) {
  const std::string key = std::string(60, 'a') + "地層" + std::string(10000, 'b');
  auto log = std::make_unique<Document>();
  const Status status = ParseBorvikFile(kHead + "\"" + key + "\": 1}", *log);
  ASSERT_TRUE(status.Is(ErrorKind::kRefusedFile));
  EXPECT_EQ(status.error->refusal, Refusal::kUnknownKey);
  // Cut before the character that would cross 64 bytes, not inside it.
  EXPECT_EQ(status.error->subject, std::string(60, 'a') + "地…");
}

TEST(ReadBorvikFile, ReadsRegularFilesOfAFileSizeOnly) {
  TempDir dir;
  const auto log = testing::EveryKindOfRecord();
  WriteBytes(dir / "b.borvik", FormatBorvikFile(*log));
  auto read = std::make_unique<Document>();
  ASSERT_TRUE(ReadBorvikFile(dir / "b.borvik", *read));
  ExpectSameLog(*read, *log);

  std::filesystem::create_directory(dir / "folder.borvik");
  ASSERT_EQ(::mkfifo((dir / "pipe.borvik").c_str(), 0600), 0);
  // Past the limit by one byte, without writing 16 MB.
  {
    const int fd = ::open((dir / "large.borvik").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxBorvikFileBytes + 1)), 0);
    ::close(fd);
  }
  const struct {
    const char* name;
    ErrorKind kind;
    int errnum;
  } cases[] = {{"missing.borvik", ErrorKind::kCannotOpen, ENOENT},
               {"folder.borvik", ErrorKind::kCannotOpen, EISDIR},
               {"pipe.borvik", ErrorKind::kNotRegularFile, 0},
               {"large.borvik", ErrorKind::kTooLarge, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto kept = testing::EveryKindOfRecord();
    const Status status = ReadBorvikFile(dir / c.name, *kept);
    ASSERT_TRUE(status.Is(c.kind));
    EXPECT_EQ(status.error->errnum, c.errnum);
    ExpectUnchanged(*kept, *testing::EveryKindOfRecord());
  }
}

// The schema beside the programs, and what it says of files: what the
// program writes is valid; what the reader refuses for its values the
// schema refuses too.
class BorvikSchema : public ::testing::Test {
 protected:
  // "valid" or "invalid: why" for each file, in order.
  std::vector<std::string> Validate(const std::vector<std::filesystem::path>& files) {
    std::string command = std::string(BORVIK_PYTHON3) + " " +
                          testing::Quote(BORVIK_SOURCE_DIR "/tests/files/validate_schema.py") +
                          " " + testing::Quote(BORVIK_SOURCE_DIR "/data/borvik-log.schema.json");
    for (const auto& file : files) command += " " + testing::Quote(file);
    const testing::CliRun run = testing::RunCommand(command, dir_.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> verdicts;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t path = line.find(' ');
      const std::size_t reason = line.find(": ", path);
      verdicts.push_back(line.substr(0, path) +
                         (reason == std::string::npos ? "" : line.substr(reason)));
    }
    EXPECT_EQ(verdicts.size(), files.size()) << run.out << run.err;
    return verdicts;
  }
  TempDir dir_;
};

TEST_F(BorvikSchema, IsFoundBesideTheProgramsAsTheirOtherData) {
  const auto found = FindDataFile("borvik-log.schema.json");
  ASSERT_TRUE(found);
  EXPECT_EQ(ReadBytes(*found), ReadBytes(BORVIK_SOURCE_DIR "/data/borvik-log.schema.json"));
}

TEST_F(BorvikSchema, WrittenFilesAreValid) {
  auto empty = std::make_unique<Document>();
  empty->Clear();
  const auto every = testing::EveryKindOfRecord();
  const auto full = testing::FullBorehole();
  std::vector<std::filesystem::path> files;
  for (const Document* log : {empty.get(), every.get(), full.get()}) {
    files.push_back(dir_ / (std::to_string(files.size()) + ".borvik"));
    WriteBytes(files.back(), FormatBorvikFile(*log));
  }
  files.push_back(kFixtures + "every-kind-of-record.borvik");
  EXPECT_EQ(Validate(files), std::vector<std::string>(files.size(), "valid"));
}

TEST_F(BorvikSchema, RefusesWhatTheReaderRefusesForItsValues) {
  std::vector<std::filesystem::path> files;
  std::vector<std::string> names;
  for (const RefusalCase& c : RefusalCases()) {
    if (!c.schemaSees) continue;
    names.push_back(c.what);
    files.push_back(dir_ / (std::to_string(files.size()) + ".borvik"));
    WriteBytes(files.back(), c.text);
  }
  // And one the reader takes, so that a schema refusing everything fails.
  names.push_back("a minimal file");
  files.push_back(dir_ / "minimal.borvik");
  WriteBytes(files.back(), kHead + R"("layers": [{"top": 0, "bot": 1}]})");
  const std::vector<std::string> verdicts = Validate(files);
  ASSERT_EQ(verdicts.size(), files.size());
  for (std::size_t i = 0; i + 1 < files.size(); ++i) {
    EXPECT_TRUE(verdicts[i].starts_with("invalid")) << names[i];
  }
  EXPECT_EQ(verdicts.back(), "valid");
}

}  // namespace
}  // namespace borvik::files
