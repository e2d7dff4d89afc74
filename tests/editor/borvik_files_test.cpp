// Borvik log files in the window: opened beside layer files, saved in the
// format the name says, a layer file of a log with details only after the
// question, 上書き保存 in the file's own format, and the details kept beside
// the work file so that a crash loses none of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/messages.h"
#include "editor_harness.h"
#include "files/borvik_file.h"
#include "files/work_file.h"

namespace borvik::editor {
namespace {

using borvik::testing::ReadBytes;
using testing::Editor;

model::Document LogWithDetails() {
  model::Document log;
  log.header = {"H24-BNo.3", 12.5f};
  model::LayerRecord layer;
  layer.bot = 1.35f;
  layer.RF1 = layer.RF2 = model::kSilt;
  log.layers.Append(layer);
  log.details.SetNotes(1, {"礫混じりシルト", "沖積層"});
  log.details.descriptions.push_back({0.0f, 1.35f, "礫混じりシルト。\nφ5mm程度の礫を含む"});
  model::SptTest test;
  test.depth = 1.15f;
  test.increments = {{1, 10.0f}, {2, 10.0f}, {3, 10.0f}};
  test.blows = 6;
  test.penetration = 30.0f;
  log.details.spt.push_back(test);
  log.details.borehole.latitude = 35.894158;
  log.details.borehole.longitude = 136.177097;
  return log;
}

model::Document Parsed(const std::string& bytes) {
  model::Document log;
  EXPECT_TRUE(files::ParseBorvikFile(bytes, log));
  return log;
}

TEST(BorvikFiles, SavedAndOpenedWithEveryDetail) {
  Editor e;
  ASSERT_TRUE(e.session->ReplaceLog(LogWithDetails(), std::nullopt));
  e.ui.fileAnswers.push_back(e.dir / "B-3");  // typed without extension
  e.session->OnFileSave();
  ASSERT_EQ(e.ui.fileDialogs.size(), 1u);
  EXPECT_EQ(e.ui.fileDialogs[0].filter, kLogSaveFilter);
  EXPECT_EQ(e.ui.fileDialogs[0].defaultExtension, "borvik");
  EXPECT_TRUE(e.ui.questions.empty());
  const std::string saved = ReadBytes(e.dir / "B-3.borvik");
  EXPECT_EQ(saved, files::FormatBorvikFile(e.session->Log()));
  EXPECT_FALSE(e.session->HasUnsavedChanges());
  EXPECT_EQ(e.session->WindowTitle(), "B-3.borvik - Borvik");

  Editor again;
  again.ui.fileAnswers.push_back(e.dir / "B-3.borvik");
  again.session->OnFileLoad();
  EXPECT_EQ(again.ui.fileDialogs.at(0).filter, kLogOpenFilter);
  EXPECT_TRUE(again.ui.messages.empty());
  EXPECT_EQ(again.session->Log().details, LogWithDetails().details);
  EXPECT_EQ(again.session->Log().header, LogWithDetails().header);
  EXPECT_FALSE(again.session->HasUnsavedChanges());
  // 上書き保存 writes the file's own format: the same bytes again.
  again.session->ChangeDetails([](model::BoreholeDetails& d) { d.colours.push_back({0, 1, "暗灰"}); });
  EXPECT_TRUE(again.session->HasUnsavedChanges());
  again.session->OnFileSaveInPlace();
  EXPECT_FALSE(again.session->HasUnsavedChanges());
  EXPECT_EQ(Parsed(ReadBytes(e.dir / "B-3.borvik")).details.colours.size(), 1u);
}

TEST(BorvikFiles, ALayerFileOfALogWithDetailsOnlyAfterTheQuestion) {
  Editor e;
  ASSERT_TRUE(e.session->ReplaceLog(LogWithDetails(), std::nullopt));
  const std::filesystem::path csv = e.dir / "B-3.csv";

  e.ui.fileAnswers.push_back(csv);
  e.ui.yesNoAnswers.push_back(false);
  e.session->OnFileSave();
  ASSERT_EQ(e.ui.questions.size(), 1u);
  EXPECT_EQ(e.ui.questions[0], kSaveWithoutDetailsQuestion);
  EXPECT_FALSE(std::filesystem::exists(csv));

  e.ui.fileAnswers.push_back(csv);
  e.ui.yesNoAnswers.push_back(true);
  e.session->OnFileSave();
  EXPECT_EQ(ReadBytes(csv), e.WorkFile());
  // The file holds the layers only: the details are still unsaved.
  EXPECT_TRUE(e.session->HasUnsavedChanges());
  EXPECT_EQ(e.session->WindowTitle(), "*B-3.csv - Borvik");
}

TEST(BorvikFiles, TheDetailsWorkFileFollowsEveryChange) {
  Editor e;
  const std::filesystem::path details = files::DetailsWorkFilePath(e.dir / files::kWorkFileName);
  EXPECT_EQ(details.filename(), "temp.borvik");
  ASSERT_TRUE(e.session->ReplaceLog(LogWithDetails(), std::nullopt));
  EXPECT_EQ(Parsed(ReadBytes(details)).details, LogWithDetails().details);

  e.session->ChangeDetails([](model::BoreholeDetails& d) { d.spt.clear(); });
  EXPECT_TRUE(Parsed(ReadBytes(details)).details.spt.empty());
  // A layer entered below is in it too: it holds the whole log.
  e.session->ShowNextLayer();
  e.TypeDepths("1.35", "3");
  e.Tick(testing::kClayBox);
  ASSERT_TRUE(e.session->EnterLayer().accepted);
  EXPECT_EQ(Parsed(ReadBytes(details)).layers.LayerCount(), 2);

  e.session->OnFileNew();
  EXPECT_FALSE(std::filesystem::exists(details));
  e.session->Undo();
  EXPECT_EQ(Parsed(ReadBytes(details)).layers.LayerCount(), 2);

  e.session->OnClose();
  EXPECT_FALSE(std::filesystem::exists(details));
}

}  // namespace
}  // namespace borvik::editor
