// ボーリング情報: the borehole's own data read from the boxes, positions as
// surveyors type them, and the first problem named.

#include "editor/borehole_form.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor/messages.h"

namespace borvik::editor {
namespace {

TEST(BoreholeForm, AnglesAreReadAsTyped) {
  struct Case {
    const char* typed;
    double degrees;  // NAN: not an angle
  } const cases[] = {
      {"35.894158", 35.894158},
      {"35°53′39.0″", 35 + 53 / 60.0 + 39 / 3600.0},
      {"35°53'39\"", 35 + 53 / 60.0 + 39 / 3600.0},
      {"35 53 39.5", 35 + 53 / 60.0 + 39.5 / 3600.0},
      {"136:10:37.55", 136 + 10 / 60.0 + 37.55 / 3600.0},
      {"35度53分39秒", 35 + 53 / 60.0 + 39 / 3600.0},
      {"北緯35°53′39″", 35 + 53 / 60.0 + 39 / 3600.0},
      {"35°53′39″S", -(35 + 53 / 60.0 + 39 / 3600.0)},
      {"-12.5", -12.5},
      {"35°53.5′", 35 + 53.5 / 60.0},
      {"35°60′", NAN},
      {"35.5°10′", NAN},
      {"35°53′39″12", NAN},
      {"abc", NAN},
      {"", NAN},
  };
  for (const Case& c : cases) {
    const std::optional<double> angle = ParseAngle(c.typed);
    if (std::isnan(c.degrees)) {
      EXPECT_FALSE(angle.has_value()) << c.typed;
    } else {
      ASSERT_TRUE(angle.has_value()) << c.typed;
      EXPECT_NEAR(*angle, c.degrees, 1e-12) << c.typed;
    }
  }
}

TEST(BoreholeForm, ReadsTheBoxesAndKeepsWhatWasNotRetyped) {
  model::BoreholeInfo info;
  info.latitude = 35.8941583333333;  // from degrees, minutes and seconds of a file
  info.longitude = 136.177097;
  info.start = "H24.6.12";  // a date as a file wrote it
  BoreholeForm form = ShowBorehole(info);
  EXPECT_EQ(form.latitude, "35.89415833");
  form.survey = " 県道改良調査 ";
  form.number = "3";
  form.count = "7";
  form.datum = 2;
  form.totalDepth = "10.45";
  form.kind = 1;
  ASSERT_FALSE(ReadBorehole(form, info));
  EXPECT_EQ(info.survey, "県道改良調査");
  EXPECT_EQ(info.latitude, 35.8941583333333);  // every digit kept
  EXPECT_EQ(info.start, "H24.6.12");
  EXPECT_EQ(info.number, 3);
  EXPECT_EQ(info.datum, model::Datum::kJgd2000);
  EXPECT_EQ(info.totalDepth, 10.45f);
  EXPECT_EQ(info.kind, model::LogKind::kSoil);

  form = ShowBorehole(info);
  form.latitude = "35°53′39″";
  form.end = "2012/8/31";
  ASSERT_FALSE(ReadBorehole(form, info));
  EXPECT_NEAR(*info.latitude, 35.894166666, 1e-8);
  EXPECT_EQ(info.end, "2012-08-31");
}

TEST(BoreholeForm, RefusesWithTheBoxAndTheReasonAndKeepsTheData) {
  struct Case {
    void (*edit)(BoreholeForm&);
    BoreholeField field;
    const char* message;
  } const cases[] = {
      {[](BoreholeForm& f) { f.number = "0"; }, BoreholeField::kNumber,
       "「ボーリング連番」は 1 以上の整数にしてください。"},
      {[](BoreholeForm& f) { f.number = "8", f.count = "7"; }, BoreholeField::kNumber,
       "「ボーリング連番」がボーリング総数より大きくなっています。"},
      {[](BoreholeForm& f) { f.start = "2012-06-31"; }, BoreholeField::kStart,
       "「調査開始日」が日付ではありません。2012-07-07 のように入力してください。"},
      {[](BoreholeForm& f) { f.start = "2012-08-01", f.end = "2012-07-31"; }, BoreholeField::kEnd,
       "「調査終了日」が調査開始日より前になっています。"},
      {[](BoreholeForm& f) { f.latitude = "91"; }, BoreholeField::kLatitude,
       "「緯度」は緯度 -90〜90 度、経度 -180〜180 度の範囲にしてください。"},
      {[](BoreholeForm& f) { f.longitude = "東経136度x"; }, BoreholeField::kLongitude,
       "「経度」は 35.894158 のような度、または 35°53′39.0″ のような度分秒で入力してください。"},
      {[](BoreholeForm& f) { f.longitude = ""; }, BoreholeField::kLongitude,
       "「経度」を入力してください。"},
      {[](BoreholeForm& f) { f.totalDepth = "-1"; }, BoreholeField::kTotalDepth,
       "「総掘進長 (m)」は 0 以上にしてください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    model::BoreholeInfo info;
    info.latitude = 35.5;
    info.longitude = 136.5;
    const model::BoreholeInfo before = info;
    BoreholeForm form = ShowBorehole(info);
    c.edit(form);
    const std::optional<BoreholeRefusal> refusal = ReadBorehole(form, info);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->field, c.field);
    EXPECT_EQ(DetailRowRefusalMessage(BoreholeFieldCaption(refusal->field), refusal->problem, 0),
              c.message);
    EXPECT_EQ(info, before);
  }
}

}  // namespace
}  // namespace borvik::editor
