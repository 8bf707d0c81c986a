#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "observer/TimeShiftMode.h"
#include "time/DeltaTDetermination.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

TEST(DeltaTDetermination, NamesTheSourcesOfATableRange) {
  const auto folder = std::filesystem::temp_directory_path() / ("qv_deltat_det_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "JPL HORIZONS";
  std::ofstream(file) << "1500 : 200\n";
  TDeltaTModel model;
  model.LoadDeltaTTable(file.string());
  std::filesystem::remove_all(folder);

  const Extended y1500 = 2268932.5L, y1620 = kInternalDeltaTStartJD, y2000 = 2451544.5L;
  struct Case {
    std::int32_t timeScale;
    bool internal;
    Extended start, end;
    const char* text;
  };
  const Case cases[] = {
      {kTimeScaleTD, true, y1500, y2000, ""},
      {kTimeScaleUT, true, y1620, y2000, "internal"},
      {kTimeScaleUT, true, y1500, y2000, "JPL HORIZONS / internal"},
      {kTimeScaleUT, true, y1500, y1620, "JPL HORIZONS / internal"},
      {kTimeScaleUT, true, y1500, y1620 - 0.5L, "JPL HORIZONS"},
      {kTimeScaleUT, false, y1620, y2000, "JPL HORIZONS"},
  };
  for (const auto& c : cases) {
    model.SetUseInternalDeltaTTable(c.internal);
    EXPECT_EQ(DeltaTDeterminationText(model, c.timeScale, c.start, c.end), c.text);
  }
}

}  // namespace
}  // namespace qv
