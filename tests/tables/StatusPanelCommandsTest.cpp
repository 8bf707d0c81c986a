#include <gtest/gtest.h>

#include "tables/StatusPanelCommands.h"

namespace qv {
namespace {

TEST(StatusPanelCommandTest, CommandByPanelTypeAndTimeScale) {
  struct Case {
    int panel;
    TTableType type;
    std::int32_t timeScale;
    TPanelCommand command;
  };
  const Case cases[] = {
      {0, ttLunarPhases, kTimeScaleTD, pcBodySelection},
      {1, ttRCS, kTimeScaleUT, pcTimeRange},
      {2, ttEquinoxesAndSolstices, kTimeScaleTD, pcUTAndTimeShiftMode},
      {2, ttEquinoxesAndSolstices, kTimeScaleUT, pcTimeScaleToggle},
      {2, tt5MCLE, kTimeScaleUT, pcTimeScaleToggle},
      {2, ttSE, kTimeScaleUT, pcTimeShiftMode},
      {2, ttRCS, kTimeScaleTD, pcTimeShiftMode},  // local tables never toggle
      {3, ttPeriapsisAndApoapsis, kTimeScaleUT, pcDeltaT},
      {4, ttPeriapsisAndApoapsis, kTimeScaleTD, pcEquinoxToggle},
      {5, ttLE, kTimeScaleUT, pcLocation},
      {6, tt5MCSE, kTimeScaleTD, pcEclipseFilter},
      {7, ttRCS, kTimeScaleUT, pcAzimuthModeToggle},
      {8, ttRCS, kTimeScaleUT, pcRiseAndSet},
      {8, ttTT, kTimeScaleUT, pcRefraction},
      {9, ttRCS, kTimeScaleUT, pcNone},
      {-1, ttRCS, kTimeScaleUT, pcNone},
  };
  for (const Case& c : cases) {
    TTableSettings settings;
    settings.TableType = c.type;
    settings.TimeScale = c.timeScale;
    EXPECT_EQ(StatusPanelCommand(c.panel, settings), c.command) << c.panel << "/" << c.type;
  }
}

}  // namespace
}  // namespace qv
