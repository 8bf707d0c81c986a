// The "delta T" dialog's model: the folder's files, loading at a click, a failed load
// keeping the dialog open, and Cancel bringing back the state at opening.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "time/DeltaTDialogModel.h"

namespace qv {
namespace {

class DeltaTDialogModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("qv_deltat_dialog_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Write("B good", "1900.0 : -2.72\n1950.5 : 29.2\n2000.0 : 63.83\n");
    Write("A broken", "1900.0 : -2.72\n1800.0 : 10\n");  // not ascending
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

  std::filesystem::path folder_;
  TDeltaTModel model_;
};

TEST_F(DeltaTDialogModelTest, ListsTheFilesAndLoadsAtAClick) {
  model_.LoadDeltaTTable((folder_ / "B good").string());
  TDeltaTDialogModel dialog(model_, folder_);
  ASSERT_EQ(dialog.Files(), (std::vector<std::string>{"A broken", "B good"}));
  EXPECT_EQ(dialog.CurrentIndex(), 1);

  const std::string message = dialog.Select(0);
  EXPECT_NE(message.find("No ascending order."), std::string::npos) << message;
  EXPECT_TRUE(dialog.LastLoadFailed());
  std::string acceptMessage;
  EXPECT_FALSE(dialog.Accept(acceptMessage));  // the dialog stays open
  EXPECT_FALSE(acceptMessage.empty());

  EXPECT_EQ(dialog.Select(1), "");
  EXPECT_TRUE(dialog.Accept(acceptMessage));
  EXPECT_EQ(std::filesystem::path(model_.GetTable().FileName).filename(), "B good");
}

TEST_F(DeltaTDialogModelTest, CancelBringsBackTheFileAndTheSwitchOfTheOpening) {
  model_.LoadDeltaTTable((folder_ / "B good").string());
  const Extended before = model_.ComputeDeltaT(2415020.5);
  TDeltaTDialogModel dialog(model_, folder_);
  dialog.SetUseInternal(false);
  dialog.Select(0);
  dialog.Cancel();
  EXPECT_TRUE(model_.GetUseInternalDeltaTTable());
  EXPECT_EQ(std::filesystem::path(model_.GetTable().FileName).filename(), "B good");
  EXPECT_EQ(model_.ComputeDeltaT(2415020.5), before);
  EXPECT_EQ(dialog.InternalTableCaption().rfind("from 1620 to 2026 use the internal delta T table (v", 0), 0u);
}

// The note under the preview names the observed source and the continuation with the
// figures the model uses.
TEST(DeltaTDialogNote, NamesTheObservedSourceAndTheBlend) {
  const std::string note = TDeltaTDialogModel::InternalTableNote();
  for (const char* part : {"from 1962 to 2026", "TT - UT1", "Astronomical Almanac", "U.S. Naval Observatory",
                           "IERS", "After 2026", "(69.11 s)", "(-0.03 s a year)", "102 + 102 t + 25.3 t^2",
                           "in 2126"})
    EXPECT_NE(note.find(part), std::string::npos) << part << " in: " << note;
}

}  // namespace
}  // namespace qv
