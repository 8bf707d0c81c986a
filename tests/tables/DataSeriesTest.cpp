#include <gtest/gtest.h>

#include <stdexcept>

#include "tables/DataTables.h"

namespace qv {
namespace {

TEST(DataSeries, CaptionJoinsBodyNameAndQuantity) {
  TDataSeries s(0);
  s.SetQuantity(qtyR);
  EXPECT_EQ(s.GetCaption(), "distance");
  s.SetBody(9);
  EXPECT_EQ(s.GetCaption(), "Moon (Luna): distance");
  s.SetBody(2);
  EXPECT_EQ(s.GetCaption(), "unknown: distance");
  s.SetOnGetBodyName([](const TDataSeries&, std::uint8_t, std::string& name) { name = "EMB"; });
  s.SetBody(2);
  EXPECT_EQ(s.GetCaption(), "EMB: distance");
  s.SetBody(TDataSeries::kUserBody);
  s.SetUserBodyName("Comet");
  EXPECT_EQ(s.GetCaption(), "Comet: distance");  // the event is not asked for the user body
}

TEST(DataSeries, NotAvailableInEveryFormat) {
  TDataSeries s(0);
  s.SetQuantity(qtyUser);
  for (TFormat f : {fmFloat, fmPercent, fmDegAngle, fmHourAngle, fmDHMS}) {
    s.SetFormat(f);
    s.Add(1.5L);
    s.Item(s.GetLastIdx()).SetState(TDataItem::kStateNotAvailable);
    EXPECT_EQ(s.Item(s.GetLastIdx()).GetAsString(), "n.a.") << "format " << f;
  }
}

TEST(DataSeries, PrecisionIsClampedTo0To12) {
  TDataSeries s(0);
  s.SetPrecision(20);
  EXPECT_EQ(s.GetPrecision(), 12);
  s.SetPrecision(-1);
  EXPECT_EQ(s.GetPrecision(), 0);
}

TEST(DataSeries, KilometresShowOneAUAsWholeKilometres) {
  TDataSeries s(0);
  s.SetQuantity(qtyR);
  s.SetUnitOfMeasurement(unKm);
  s.Add(1.0L);
  EXPECT_EQ(s.Item(0).GetAsString(), "149597870");
  EXPECT_EQ(s.GetUnitOfMeasurementStr(), "[km]");
  EXPECT_DOUBLE_EQ(static_cast<double>(s.ConvertedValue(0)), 149597870.0);
}

TEST(DataSeries, RefusedUnitOrFormatChangesNothing) {
  TDataSeries s(0);
  s.SetQuantity(qtyLon);
  s.SetFormat(fmDegAngle);
  EXPECT_THROW(
      {
        try {
          s.SetUnitOfMeasurement(unKm);
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "Unit not allowed.");
          throw;
        }
      },
      std::invalid_argument);
  EXPECT_EQ(s.GetUnitOfMeasurement(), unDegree);
  EXPECT_EQ(s.GetFormat(), fmDegAngle);
  EXPECT_THROW(
      {
        try {
          s.SetFormat(fmDHMS);
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "Format not allowed.");
          throw;
        }
      },
      std::invalid_argument);
  EXPECT_EQ(s.GetFormat(), fmDegAngle);
  EXPECT_EQ(s.GetPrecision(), 1);
}

TEST(DataSeries, QuantityRowsSetUnitFormatAndPrecision) {
  struct Case {
    TQuantity quantity;
    TUnitOfMeasurement unit;
    TFormat format;
    int precision;
    const char* text;
  };
  const Case cases[] = {
      {qtyNone, unNone, fmFloat, 4, ""},
      {qtyMag, unNumeric, fmFloat, 2, "magnitude"},
      {qtyAppDia, unArcSec, fmFloat, 2, "app. diameter"},
      {qtyPA, unDegree, fmFloat, 2, "PA"},
      {qtyCns, unNumeric, fmCns, 4, "con."},
      {qtydLon, unArcSec, fmFloat, 2, "diff. longitude"},
      {qtyAppX, unRadii, fmFloat, 4, "x (app.)"},
      {qtyDeltaT, unDay, fmFloat, 5, "delta T"},
      {qtyEquOfTime, unDay, fmDHMS, 1, "equ. of time"},
      {qtyV, unAUperDay, fmFloat, 8, "orb. vel"},
  };
  for (const Case& c : cases) {
    TDataSeries s(0);
    s.SetQuantity(c.quantity);
    EXPECT_EQ(s.GetUnitOfMeasurement(), c.unit) << c.text;
    EXPECT_EQ(s.GetFormat(), c.format) << c.text;
    EXPECT_EQ(s.GetPrecision(), c.precision) << c.text;
    EXPECT_EQ(s.GetQuantityStr(), c.text);
  }
  TDataSeries pa(0);
  pa.SetQuantity(qtyPA);
  EXPECT_THROW(pa.SetFormat(fmDegAngle), std::invalid_argument);  // fmFloat only
  TDataSeries user(0);
  user.SetQuantity(qtyUser);
  EXPECT_NO_THROW(user.SetFormat(fmCns));
  EXPECT_TRUE(user.GetAllowedUnitsOfMeasurement()[unKmPerSec]);
}

TEST(DataSeries, FormatsOfValues) {
  struct Case {
    TQuantity quantity;
    TFormat format;
    int precision;
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {qtyUser, fmFloat, 3, 2.0L / 3.0L, "0.667"},
      {qtyUser, fmFloat, 0, 1.5e17L, "2E+17"},  // more than 15 integer digits
      {qtyUser, fmFloat, 2, 123456789.0L, "123456789.00"},
      {qtyUser, fmFloat, 2, -0.001L, "0.00"},
      {qtyUser, fmPercent, 1, 0.1234L, "12.3%"},
      {qtyLon, fmDegAngle, 1, 12.0L + 5.0L / 60 + 59.6L / 3600, "12\xC2\xB0 06' 00''"},
      {qtyLon, fmDegAngle, 7, 12.5L, "12\xC2\xB0 30' 00''"},  // other precisions as 1
      {qtyRA, fmHourAngle, 1, 15.0L * (5 + 7.0L / 60 + 29.8L / 3600), "5h 07m 30s"},
      {qtyTimeSpan, fmDHMS, 1, -1.0868055L, "-1d 02:05:00"},
      {qtyTimeSpan, fmDHMS, 0, 31.0L / 86400, "00:01"},
      {qtyCns, fmCns, 0, 60.2L, "Ori"},
      {qtyCns, fmCns, 0, 0.0L, ""},
      {qtyCns, fmCns, 0, 89.0L, ""},
  };
  for (const Case& c : cases) {
    TDataSeries s(0);
    s.SetQuantity(c.quantity);
    if (s.GetFormat() != c.format) s.SetFormat(c.format);  // qtyCns comes with fmCns
    s.SetPrecision(c.precision);
    s.Add(c.value);
    EXPECT_EQ(s.Item(0).GetAsString(), c.text) << "format " << c.format << " value " << static_cast<double>(c.value);
  }
}

TEST(DataSeries, DiffItemsShowBothValues) {
  TDataSeries s(0);
  s.SetQuantity(qtyUser);
  s.SetPrecision(1);
  s.Add(dvNormal, 10.0L, 0.5L);
  s.Add(dvDifference, 10.0L, -0.5L);
  EXPECT_EQ(s.Item(0).GetAsString(), "10.0\r\n+0.5");
  EXPECT_EQ(s.Item(1).GetAsString(), "-0.5\r\n10.0");
  EXPECT_DOUBLE_EQ(static_cast<double>(s.Item(1).GetValue()), -0.5);
  // A plain series keeps the general text of its values.
  TSimpleDataSeries plain(1);
  plain.Add(0.1L);
  EXPECT_EQ(plain.Item(0).GetAsString(), "0.1");
}

TEST(DataSeries, ItemIndexOutsideTheColumnIsAnError) {
  TSimpleDataSeries s(0);
  s.Add(1.0L);
  s.SetFirstIdx(5);
  EXPECT_NO_THROW(s.Item(5));
  EXPECT_THROW(s.Item(4), std::out_of_range);
  EXPECT_THROW(s.Item(6), std::out_of_range);
}

}  // namespace
}  // namespace qv
