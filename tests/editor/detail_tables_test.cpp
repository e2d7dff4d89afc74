// The tables of the 詳細 window: rows as typed read into records, refusals
// that name the cell and the reason, and SPT tests typed in the field order.

#include "editor/detail_tables.h"

#include <gtest/gtest.h>

#include "editor/messages.h"

namespace borvik::editor {
namespace {

constexpr float kDeepest = 10.0f;

TEST(DetailTables, RowsAreReadIntoTheirRecordsAndShownAgain) {
  model::BoreholeDetails d;
  ASSERT_FALSE(StoreDetailRow(DetailTable::kDescriptions, {"0", "1.35", "礫混じりシルト。\n所々に礫"},
                              0, kDeepest, d));
  ASSERT_FALSE(StoreDetailRow(DetailTable::kGroundwater, {"2012/7/7", "2.7", "作業開始時", ""}, 0,
                              kDeepest, d));
  ASSERT_FALSE(StoreDetailRow(DetailTable::kSamples, {"1.15", "", "P-1", ""}, 0, kDeepest, d));
  ASSERT_FALSE(StoreDetailRow(DetailTable::kDensities, {"0", "2", "", "中位"}, 0, kDeepest, d));
  ASSERT_EQ(d.descriptions.size(), 1u);
  EXPECT_EQ(d.descriptions[0].text, "礫混じりシルト。\n所々に礫");
  EXPECT_EQ(d.descriptions[0].bottom, 1.35f);
  EXPECT_EQ(d.groundwater[0].date, "2012-07-07");
  EXPECT_EQ(d.samples[0].bottom, 1.15f);  // one depth: the bottom is the top
  EXPECT_EQ(d.densities[0].consistency, "中位");

  EXPECT_EQ(DetailRowAt(DetailTable::kGroundwater, d, 0),
            (DetailRow{"2012-07-07", "2.7", "作業開始時", ""}));

  // Row 0 replaced, then a second row added, then the first removed.
  ASSERT_FALSE(StoreDetailRow(DetailTable::kSamples, {"2", "2.45", "P-2", "標準貫入"}, 0, kDeepest, d));
  ASSERT_FALSE(StoreDetailRow(DetailTable::kSamples, {"3", "3.45", "P-3", ""}, 1, kDeepest, d));
  RemoveDetailRow(DetailTable::kSamples, 0, d);
  ASSERT_EQ(DetailRowCount(DetailTable::kSamples, d), 1);
  EXPECT_EQ(d.samples[0].number, "P-3");
}

TEST(DetailTables, ARefusedRowNamesItsCellAndReasonAndChangesNothing) {
  struct Case {
    DetailTable table;
    DetailRow row;
    int column;
    CellProblem problem;
    const char* message;
  } const cases[] = {
      {DetailTable::kColours, {"2", "1", "暗灰"}, 1, CellProblem::kAboveTop,
       "「下端深度 (m)」が上端深度より浅くなっています。"},
      {DetailTable::kColours, {"0", "12", "暗灰"}, 1, CellProblem::kBelowLog,
       "「下端深度 (m)」が柱状図の最も深い層の下端（10 m）より深くなっています。"},
      {DetailTable::kUnits, {"0", "2", " "}, 2, CellProblem::kEmpty, "「地層名」を入力してください。"},
      {DetailTable::kDescriptions, {"-1", "2", "x"}, 0, CellProblem::kNegative,
       "「上端深度 (m)」は 0 以上にしてください。"},
      {DetailTable::kDensities, {"a", "2", "緩い", ""}, 0, CellProblem::kNeedNumber,
       "「上端深度 (m)」には数値を入力してください。"},
      {DetailTable::kDensities, {"0", "2", "", ""}, 2, CellProblem::kEmpty,
       "「相対密度」を入力してください。"},
      {DetailTable::kSpt, {"1.15", "-1", "10", "", "", "", "", "", "", "", "", ""}, 1,
       CellProblem::kBlowsRange, "「0-10 cm 打撃回数」は 0 から 999 までの整数にしてください。"},
      {DetailTable::kSpt, {"1.15", "1000", "10", "", "", "", "", "", "", "", "", ""}, 1,
       CellProblem::kBlowsRange, "「0-10 cm 打撃回数」は 0 から 999 までの整数にしてください。"},
      {DetailTable::kSpt, {"1.15", "5", "0", "", "", "", "", "", "", "", "", ""}, 2,
       CellProblem::kPenetrationRange, "「0-10 cm 貫入量 (cm)」は 0 より大きく 100 cm 以下にしてください。"},
      {DetailTable::kSpt, {"1.15", "5", "101", "", "", "", "", "", "", "", "", ""}, 2,
       CellProblem::kPenetrationRange, "「0-10 cm 貫入量 (cm)」は 0 より大きく 100 cm 以下にしてください。"},
      {DetailTable::kSpt, {"1.15", "", "", "5", "10", "", "", "", "", "", "", ""}, 3,
       CellProblem::kIncrementGap,
       "「10-20 cm 打撃回数」の前の区間が空いています。打撃回数と貫入量は 0-10 cm から順に入力してください。"},
      {DetailTable::kSpt, {"1.15", "", "", "", "", "", "", "", "", "", "", ""}, 7, CellProblem::kEmpty,
       "「合計打撃回数」を入力してください。"},
      {DetailTable::kGroundwater, {"2012-02-30", "2.7", "", ""}, 0, CellProblem::kNotDate,
       "「測定年月日」が日付ではありません。2012-07-07 のように入力してください。"},
      {DetailTable::kSamples, {"", "", "P-1", ""}, 0, CellProblem::kNeedNumber,
       "「上端深度 (m)」には数値を入力してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    model::BoreholeDetails d;
    const std::optional<RowRefusal> refusal = StoreDetailRow(c.table, c.row, 0, kDeepest, d);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->column, c.column);
    EXPECT_EQ(refusal->problem, c.problem);
    EXPECT_EQ(DetailRowRefusalMessage(DetailColumns(c.table)[refusal->column].caption,
                                      refusal->problem, kDeepest),
              c.message);
    EXPECT_TRUE(d.Empty());
  }
}

TEST(DetailTables, SptTypedInTheFieldOrderFillsItsTotals) {
  // Three increments: the totals follow, and the N value shows.
  const DetailRow full =
      CompleteSptRow({"1.15", "1", "10", "2", "10", "3", "10", "", "", "", "", ""});
  EXPECT_EQ(full[7], "6");
  EXPECT_EQ(full[8], "30");
  EXPECT_EQ(full[10], "6");
  EXPECT_EQ(full[11], "6.0");

  // Stopped at 50 blows after 12 cm: "50/12".
  const DetailRow stopped = CompleteSptRow({"5.15", "30", "10", "20", "2", "", "", "", "", "", "", ""});
  EXPECT_EQ(stopped[7], "50");
  EXPECT_EQ(stopped[8], "12");
  EXPECT_EQ(stopped[10], "50/12");
  EXPECT_EQ(stopped[11], "125.0");

  model::BoreholeDetails d;
  ASSERT_FALSE(StoreDetailRow(DetailTable::kSpt, stopped, 0, kDeepest, d));
  ASSERT_EQ(d.spt.size(), 1u);
  EXPECT_EQ(d.spt[0].increments.size(), 2u);
  EXPECT_EQ(model::NText(d.spt[0]), "50/12");
  EXPECT_EQ(DetailRowAt(DetailTable::kSpt, d, 0), stopped);

  // Totals typed without increments stand as typed.
  ASSERT_FALSE(
      StoreDetailRow(DetailTable::kSpt, {"6.15", "", "", "", "", "", "", "50", "0", "貫入不能", "", ""},
                     1, kDeepest, d));
  EXPECT_EQ(model::NText(d.spt[1]), "50/0");
  EXPECT_EQ(d.spt[1].remark, "貫入不能");
}

TEST(DetailTables, DatesAreCalendarDates) {
  struct Case {
    const char* typed;
    const char* iso;  // nullptr: no date
  } const cases[] = {
      {"2012-07-07", "2012-07-07"}, {"2012/7/7", "2012-07-07"}, {"20120707", "2012-07-07"},
      {" 2000-02-29 ", "2000-02-29"}, {"1900-02-29", nullptr},  {"2012-13-01", nullptr},
      {"2012-7", nullptr},          {"7/7/2012", nullptr},      {"H24.7.7", nullptr},
      {"2012-07-07-01", nullptr},   {"", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> iso = ParseDate(c.typed);
    if (c.iso) {
      ASSERT_TRUE(iso.has_value()) << c.typed;
      EXPECT_EQ(*iso, c.iso);
    } else {
      EXPECT_FALSE(iso.has_value()) << c.typed << " -> " << iso.value_or("");
    }
  }
}

}  // namespace
}  // namespace borvik::editor
