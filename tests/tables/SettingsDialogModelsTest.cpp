// The "Rise and set", "Formatting" and "Colors" dialog models: their checks, messages
// and what the engine takes on OK.
#include <gtest/gtest.h>

#include "tables/GeneratorFixture.h"
#include "tables/SettingsDialogModels.h"

namespace qv::test {
namespace {

TEST(RiseSetDialogModel, RefusesTextAndOutOfRangeValuesAndKeepsTheOldValue) {
  TRiseSetDialogModel model{TTableSettings()};
  EXPECT_EQ(model.FieldLabel(0), std::string("Sun"));
  EXPECT_EQ(model.FieldText(0), "-0.25");
  EXPECT_FALSE(model.FieldsEnabled());
  model.SetMode(amCriticalAlt);
  EXPECT_TRUE(model.FieldsEnabled());

  struct Case {
    const char* Text;
    const char* Message;
    const char* Shown;
  };
  const Case cases[] = {
      {"abc", "'abc' is not a numerical value.\r\nThe value was not changed.", "-0.25"},
      {"20.01", "The value is out of range (-20 .. 20).", "-0.25"},
      {"-20.5", "The value is out of range (-20 .. 20).", "-0.25"},
      {"-20", "", "-20.00"},
      {" 1.234 ", "", "1.23"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(model.EditField(0, c.Text), c.Message) << c.Text;
    EXPECT_EQ(model.FieldText(0), c.Shown) << c.Text;
  }
  EXPECT_EQ(model.GetAltitudes()[bcSun], 1.23);
  EXPECT_EQ(model.GetAltitudes()[bcMoon], -0.25);  // the other fields keep theirs
}

TEST(FormattingDialogModel, RightAscensionOnlyWithSexagesimalAngles) {
  TFormattingDialogModel model{TTableSettings()};
  EXPECT_TRUE(model.RightAscensionEnabled());
  model.AngleFmt = afDecimal;
  EXPECT_FALSE(model.RightAscensionEnabled());
}

TEST(ColorsDialogModel, CaptionsAndDefaults) {
  TTableColors colors = DefaultTableColors();
  colors[0] = 0x123456;
  TColorsDialogModel model(colors);
  EXPECT_EQ(model.Caption(7), std::string("Active cell "));
  EXPECT_EQ(model.GetColors()[0], 0x123456u);
  model.SetDefaults();
  EXPECT_EQ(model.GetColors(), DefaultTableColors());
}

class SettingsDialogApply : public GeneratorFixture {};

TEST_F(SettingsDialogApply, FormatsAndColorsReachTheEngineAndTheGrid) {
  Calculate(ttEquinoxesAndSolstices, bcSun, 2000, 2001);
  TFormattingDialogModel formats{FEngine->GetSettings()};
  formats.TimeFmt = tfJD;
  formats.AngleFmt = afDecimal;
  formats.Apply(*FEngine);
  EXPECT_EQ(FEngine->GetSettings().TimeFmt, tfJD);
  EXPECT_EQ(FEngine->Grid().GetDefaultRowHeight(), 19);  // one line per date cell

  TTableColors colors = DefaultTableColors();
  colors[2] = 0x00ABCDEF;
  TColorsDialogModel(colors).Apply(*FEngine);
  EXPECT_EQ(FEngine->Grid().GetColors().HeaderColor, 0x00ABCDEFu);

  TRiseSetDialogModel riseSet{FEngine->GetSettings()};
  riseSet.SetMode(amHorizonDip);
  riseSet.EditField(1, "0.5");
  riseSet.Apply(*FEngine);
  EXPECT_EQ(FEngine->GetSettings().RCSMode, amHorizonDip);
  EXPECT_EQ(FEngine->GetSettings().RCSCA[bcMoon], 0.5);
}

}  // namespace
}  // namespace qv::test
