#pragma once
// What a real borehole holds beyond the layer table: the soil name and unit
// of each layer, the depth intervals of colours, descriptions, relative
// density and units, the standard penetration tests, the groundwater
// measurements, every sample, and the borehole's own data (survey, position,
// dates). These are plain vectors beside the fixed tables; the layer file
// holds none of them, the Borvik log file holds them all.
//
// Depths are metres below the collar, as float32 like the layers'.
// Penetration is in centimetres everywhere. Texts are UTF-8 as the source
// wrote them; a line break in a text is "\n".

#include <optional>
#include <string>
#include <vector>

namespace borvik::model {

// The soil or rock name of a layer as written (土質名) and the geological
// unit it belongs to (地層区分). Kept apart from the layer record: the table
// holds numbers only.
struct LayerNotes {
  std::string soil;
  std::string unit;

  bool Empty() const { return soil.empty() && unit.empty(); }
  friend bool operator==(const LayerNotes&, const LayerNotes&) = default;
};

// A colour (色調) or a description (観察記事) from top to bottom.
struct TextInterval {
  float top = 0.0f;
  float bottom = 0.0f;
  std::string text;

  friend bool operator==(const TextInterval&, const TextInterval&) = default;
};

// Relative density (相対密度, of sands and gravels) and consistency (相対稠度,
// of muds), each as its state's name; one of them is usually empty.
struct DensityInterval {
  float top = 0.0f;
  float bottom = 0.0f;
  std::string density;
  std::string consistency;

  friend bool operator==(const DensityInterval&, const DensityInterval&) = default;
};

// A geological unit (地層岩体区分): the interpreted body the layers of this
// depth range belong to, the key that joins borings in a section.
struct UnitInterval {
  float top = 0.0f;
  float bottom = 0.0f;
  std::string name;

  friend bool operator==(const UnitInterval&, const UnitInterval&) = default;
};

// One 10 cm increment of a standard penetration test as it was driven.
struct SptIncrement {
  int blows = 0;
  float penetration = 0.0f;  // cm

  friend bool operator==(const SptIncrement&, const SptIncrement&) = default;
};

// A standard penetration test (標準貫入試験). The N value is not stored: it
// follows from the totals (see NText and ReducedN).
struct SptTest {
  float depth = 0.0f;                   // start depth
  std::vector<SptIncrement> increments;  // those given, in driving order (at most three)
  int blows = 0;                        // total blows
  float penetration = 0.0f;             // total penetration, cm
  std::string remark;                   // 貫入不能, 自沈, ...

  friend bool operator==(const SptTest&, const SptTest&) = default;
};

// The most increments a test has: 0-10, 10-20 and 20-30 cm.
inline constexpr int kSptIncrements = 3;
// The penetration of a complete test, cm.
inline constexpr float kSptFullPenetration = 30.0f;

// "12" when the test went the full 30 cm, else "blows/penetration" with the
// penetration in whole centimetres when it is whole ("50/12", "2/54"), to
// one decimal otherwise ("50/12.5").
std::string NText(const SptTest& test);

// The N value reduced to 30 cm: blows × 30 / penetration. A test that did not
// penetrate (0 cm) with blows is +infinity; one with neither blows nor
// penetration has none.
std::optional<float> ReducedN(const SptTest& test);

// A groundwater measurement (孔内水位).
struct WaterLevel {
  std::string date;   // as written; ISO (2012-07-07) when the source writes ISO
  float depth = 0.0f; // the level, metres below the collar
  std::string stage;  // 掘削状況: 作業開始時, 作業中, ...
  std::string kind;   // 水位種別: 清水位・不圧, ...

  friend bool operator==(const WaterLevel&, const WaterLevel&) = default;
};

// A sample (試料採取), every one of them: a layer holds only four marks.
struct SampleRecord {
  float top = 0.0f;
  float bottom = 0.0f;  // the top again for a sample given at one depth
  std::string number;   // P-1, T-3, ...
  std::string method;

  friend bool operator==(const SampleRecord&, const SampleRecord&) = default;
};

// The geodetic datum of a position (測地系).
enum class Datum { kUnknown, kTokyo, kJgd2000, kJgd2011 };

// What the borehole's log is drawn as (柱状図様式).
enum class LogKind { kUnknown, kSoil, kRock, kLandslide };

// The borehole itself: which survey it belongs to, where it is, when it was
// drilled and by whom.
struct BoreholeInfo {
  std::string survey;      // 調査名
  std::string work;        // 事業工事名
  std::optional<int> number;  // ボーリング連番: its number in the survey
  std::optional<int> count;   // ボーリング総数: the survey's borings
  std::string address;     // 調査位置住所
  std::string client;      // 発注機関名称
  std::string contractor;  // 調査会社_名称
  std::string start;       // survey start date, as written
  std::string end;         // survey end date, as written
  // Decimal degrees. Doubles: a float32 holds only about 1e-5 degree.
  std::optional<double> latitude;
  std::optional<double> longitude;
  Datum datum = Datum::kUnknown;
  std::optional<float> totalDepth;  // 総掘進長 / 総削孔長, m
  LogKind kind = LogKind::kUnknown;

  bool Empty() const { return *this == BoreholeInfo{}; }
  friend bool operator==(const BoreholeInfo&, const BoreholeInfo&) = default;
};

struct BoreholeDetails {
  // The notes of the layer in slot s are layers[s - 1]; a layer beyond the
  // end has none. Trailing empty notes are not kept (NotesOf and the
  // functions below keep it so), so equal details compare equal.
  std::vector<LayerNotes> layers;
  std::vector<TextInterval> colours;
  std::vector<TextInterval> descriptions;
  std::vector<DensityInterval> densities;
  std::vector<UnitInterval> units;
  std::vector<SptTest> spt;
  std::vector<WaterLevel> groundwater;
  std::vector<SampleRecord> samples;
  BoreholeInfo borehole;

  // Nothing beyond the layer table: the log a layer file holds whole.
  bool Empty() const { return *this == BoreholeDetails{}; }
  void Clear() { *this = {}; }

  // The notes of a layer slot (from 1); empty ones for a slot without.
  LayerNotes NotesOf(int slot) const;
  // The notes of a slot replaced.
  void SetNotes(int slot, LayerNotes notes);
  // A layer put in before `slot` takes `notes`; the notes from that slot on
  // move down one slot with their layers.
  void InsertNotes(int slot, LayerNotes notes);
  // The layer in `slot` taken out: the notes after it move up one slot.
  void RemoveNotes(int slot);
  // Every layer from `firstSlot` on taken out.
  void DropNotesFrom(int firstSlot);

  friend bool operator==(const BoreholeDetails&, const BoreholeDetails&) = default;

 private:
  void TrimNotes();
};

}  // namespace borvik::model
