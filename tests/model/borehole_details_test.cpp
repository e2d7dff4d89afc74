#include "model/borehole_details.h"

#include <gtest/gtest.h>

#include <cmath>

namespace borvik::model {
namespace {

SptTest Totals(int blows, float penetration) {
  SptTest t;
  t.blows = blows;
  t.penetration = penetration;
  return t;
}

TEST(Spt, NTextAndReducedValueFollowTheTotals) {
  struct Case {
    int blows;
    float penetration;
    const char* text;
    float reduced;
  } const cases[] = {
      {12, 30.0f, "12", 12.0f},     {0, 30.0f, "0", 0.0f},       {50, 12.0f, "50/12", 125.0f},
      {2, 54.0f, "2/54", 30.0f * 2 / 54}, {50, 12.5f, "50/12.5", 120.0f}, {0, 45.0f, "0/45", 0.0f},
  };
  for (const Case& c : cases) {
    const SptTest t = Totals(c.blows, c.penetration);
    EXPECT_EQ(NText(t), c.text);
    ASSERT_TRUE(ReducedN(t).has_value()) << c.text;
    EXPECT_FLOAT_EQ(*ReducedN(t), c.reduced) << c.text;
  }
}

TEST(Spt, ATestThatDidNotPenetrateIsEndlessOrNothing) {
  EXPECT_TRUE(std::isinf(*ReducedN(Totals(50, 0.0f))));
  EXPECT_EQ(NText(Totals(50, 0.0f)), "50/0");
  EXPECT_FALSE(ReducedN(Totals(0, 0.0f)).has_value());
}

TEST(LayerNotes, MoveWithTheirLayersAndKeepNoTrailingEmptyNotes) {
  BoreholeDetails d;
  d.SetNotes(3, {"砂", ""});
  ASSERT_EQ(d.layers.size(), 3u);
  EXPECT_EQ(d.NotesOf(3).soil, "砂");
  EXPECT_TRUE(d.NotesOf(1).Empty());
  EXPECT_TRUE(d.NotesOf(4).Empty());

  d.InsertNotes(2, {"粘土", "A層"});  // before slot 2: 砂 moves to 4
  EXPECT_EQ(d.NotesOf(2).unit, "A層");
  EXPECT_EQ(d.NotesOf(4).soil, "砂");

  d.RemoveNotes(4);
  EXPECT_EQ(d.layers.size(), 2u);
  d.InsertNotes(9, {});  // an empty note past the end changes nothing
  EXPECT_EQ(d.layers.size(), 2u);
  d.DropNotesFrom(2);
  EXPECT_TRUE(d.Empty());

  BoreholeDetails same;
  same.SetNotes(1, {"礫", ""});
  same.SetNotes(2, {"", ""});
  BoreholeDetails other;
  other.SetNotes(1, {"礫", ""});
  EXPECT_EQ(same, other);
}

}  // namespace
}  // namespace borvik::model
