// The details of a borehole in the editor: they come with a loaded log,
// follow its layers through 層を挿入 and 層を削除, are part of every undo step
// and count as changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_harness.h"

namespace borvik::editor {
namespace {

using testing::Editor;

model::Document ThreeLayersWithDetails() {
  model::Document log;
  log.header = {"B-3", 12.5f};
  const float bottoms[] = {2.0f, 5.0f, 9.0f};
  float top = 0.0f;
  for (float bottom : bottoms) {
    model::LayerRecord layer;
    layer.top = layer.int_ = top;
    layer.bot = bottom;
    layer.RF1 = layer.RF2 = model::kFineSand;
    log.layers.Append(layer);
    top = bottom;
  }
  log.details.SetNotes(1, {"粘土", "沖積層"});
  log.details.SetNotes(2, {"細砂", "沖積層"});
  log.details.SetNotes(3, {"粗砂", "洪積層"});
  model::SptTest test;
  test.depth = 1.15f;
  test.blows = 6;
  test.penetration = 30.0f;
  log.details.spt.push_back(test);
  return log;
}

std::vector<std::string> Soils(const Editor& e) {
  std::vector<std::string> soils;
  const model::Document& log = e.session->Log();
  for (int slot = 1; slot <= log.layers.LayerCount(); ++slot) {
    soils.push_back(log.details.NotesOf(slot).soil);
  }
  return soils;
}

TEST(Details, FollowTheirLayersThroughInsertionDeletionUndoAndRedo) {
  Editor e;
  ASSERT_TRUE(e.session->ReplaceLog(ThreeLayersWithDetails(), std::nullopt));
  ASSERT_EQ(Soils(e), (std::vector<std::string>{"粘土", "細砂", "粗砂"}));
  EXPECT_EQ(e.session->Log().details.spt.size(), 1u);

  e.session->ShowLayer(2);
  e.TypeDepths("2", "3");
  ASSERT_TRUE(e.session->InsertLayer().accepted);
  EXPECT_EQ(Soils(e), (std::vector<std::string>{"粘土", "", "細砂", "粗砂"}));

  e.session->ShowLayer(3);
  e.ui.yesNoAnswers.push_back(true);
  e.session->DeleteLayer();
  EXPECT_EQ(Soils(e), (std::vector<std::string>{"粘土", "", "粗砂"}));

  e.session->Undo();
  EXPECT_EQ(Soils(e), (std::vector<std::string>{"粘土", "", "細砂", "粗砂"}));
  e.session->Undo();
  EXPECT_EQ(Soils(e), (std::vector<std::string>{"粘土", "細砂", "粗砂"}));
  e.session->Undo();  // the load itself
  EXPECT_TRUE(e.session->Log().details.Empty());
  e.session->Redo();
  EXPECT_EQ(Soils(e), (std::vector<std::string>{"粘土", "細砂", "粗砂"}));
  EXPECT_EQ(e.session->Log().details.spt.size(), 1u);
}

TEST(Details, AChangeToThemAloneIsAStepAndAnUnsavedChange) {
  Editor e;
  const std::filesystem::path file = e.dir / "B-3.borvik";
  ASSERT_TRUE(e.session->ReplaceLog(ThreeLayersWithDetails(), file));
  EXPECT_FALSE(e.session->HasUnsavedChanges());
  const std::size_t steps = e.session->History().UndoSteps();

  e.session->ChangeDetails([](model::BoreholeDetails& details) {
    details.groundwater.push_back({"2012-07-07", 2.7f, "作業開始時", ""});
  });
  EXPECT_EQ(e.session->History().UndoSteps(), steps + 1);
  EXPECT_TRUE(e.session->HasUnsavedChanges());
  EXPECT_EQ(e.session->WindowTitle(), "*B-3.borvik - Borvik");

  e.session->Undo();
  EXPECT_TRUE(e.session->Log().details.groundwater.empty());
  EXPECT_FALSE(e.session->HasUnsavedChanges());

  // A change that leaves them as they were is no step.
  e.session->ChangeDetails([](model::BoreholeDetails&) {});
  EXPECT_EQ(e.session->History().UndoSteps(), steps);
}

}  // namespace
}  // namespace borvik::editor
