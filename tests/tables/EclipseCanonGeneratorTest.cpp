// The two eclipse canons over a few rows of NASA's Five Millennium Canons (Espenak &
// Meeus, catalogue numbers 9531, 9538, 9546, 9560 of the solar and 9694, 9703 of the
// lunar canon), typed in with their catalogued values, and rows made up for the codes
// and texts that those rows lack.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "tables/GeneratorFixture.h"

namespace qv {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

class SolarEclipseCanonTest : public test::GeneratorFixture {
 protected:
  // One Table_08 row; latitude and longitude in tenths of a degree (north, west positive).
  void Eclipse(int catNo, double jd, int deltaT, int lunation, int saros, const char* type, int mag,
               int gamma, int lat, int lon, int alt, int az, const char* width, const char* dur) {
    Exec("INSERT INTO Table_08 (JD, deltaT, CatNo, LunaNum, SarosNum, EclType, Mag, Gamma, Latitude, "
         "Longitude, SunAlt, SunAz, PathWidth, CentralDur) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {jd, std::int64_t{deltaT}, std::int64_t{catNo}, std::int64_t{lunation}, std::int64_t{saros},
          std::string(type), std::int64_t{mag}, std::int64_t{gamma}, std::int64_t{lat},
          std::int64_t{lon}, std::int64_t{alt}, std::int64_t{az}, std::string(width), std::string(dur)});
  }

  void InsertCanon() {
    Exec("BEGIN");
    Eclipse(9531, 2455565.869236111, 67, 136, 151, "P", 8576, 10627, 647, -208, 0, 155, "", "");
    Eclipse(9538, 2456600.0330555555, 68, 171, 143, "H3", 10159, 3272, 35, 117, 71, 192, "58", "01m40s");
    Eclipse(9546, 2457987.2685185187, 70, 218, 145, "T", 10306, 4367, 370, 877, 64, 198, "115", "02m40s");
    Eclipse(9560, 2460232.2504745373, 74, 294, 134, "A", 9520, 3753, 114, 831, 68, 208, " 187 ", "05m17s");
    Exec("COMMIT");
  }
};

TEST_F(SolarEclipseCanonTest, RowsShowTheCataloguedValues) {
  InsertCanon();
  FEngine->SetTimeFmt(tfDate);
  FEngine->SetTimeScale(kTimeScaleTD);
  Calculate(tt5MCSE, bcMoon, 2010, 2024);

  EXPECT_EQ(FEngine->GetBody(), bcSun);
  ASSERT_EQ(DataRows(), 4);
  EXPECT_EQ(Cell(0, 2), "9546");
  EXPECT_EQ(Cell(1, 2), "2017-08-21  18:26:40");
  EXPECT_EQ(Cell(3, 2), "218");
  EXPECT_EQ(Cell(4, 2), "145");
  EXPECT_EQ(Cell(5, 2), "total");
  EXPECT_EQ(Cell(6, 2), "1.0306");
  EXPECT_EQ(Cell(7, 2), "0.4367");
  EXPECT_EQ(Cell(8, 2), "37.0 N, 87.7 W");
  EXPECT_EQ(Cell(9, 2), "198\xC2\xB0, 64\xC2\xB0");  // azimuth first
  EXPECT_EQ(Cell(10, 2), "115 km");
  EXPECT_EQ(Cell(11, 2), "02:40");
  EXPECT_EQ(Cell(12, 2), "");
  EXPECT_NEAR(Value(13, 2), 160 * kSecond, 1e-12);
  // The partial eclipse of 2011: empty path width and duration, eastern longitude.
  EXPECT_EQ(Cell(5, 0), "partial");
  EXPECT_EQ(Cell(8, 0), "64.7 N, 20.8 E");
  EXPECT_EQ(Cell(10, 0), "");
  EXPECT_EQ(Cell(11, 0), "");
  EXPECT_EQ(Value(12, 0), -2);
  EXPECT_EQ(Cell(5, 1), "hybrid");
  EXPECT_EQ(Cell(12, 1), "hybrid path begins annular");
  EXPECT_EQ(Cell(10, 3), "187 km");  // the stored text is trimmed
  EXPECT_EQ(Cell(11, 3), "05:17");
  EXPECT_EQ(Value(5, 3), 0);  // index of "A"
  for (int col : {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12})
    EXPECT_EQ(Grid().GetAlignment(col, 2), taRightJustify) << col;
  for (int col : {1, 5}) EXPECT_EQ(Grid().GetAlignment(col, 2), taLeftJustify) << col;
  // The program's Delta T of 2017 (about 69 s) moves the catalogued 87.7 W by the
  // Earth's rotation over the difference to the canon's 70 s.
  const double programDeltaT = Value(2, 2);
  EXPECT_NEAR(programDeltaT, 69.0 * kSecond, 1.5 * kSecond);
  EXPECT_NEAR(Value(9, 2), 87.7 + 360 * (70 * kSecond - programDeltaT), 1e-9);
}

TEST_F(SolarEclipseCanonTest, CodesDashesAndDurations) {
  // Made-up rows for the remaining texts of the catalogue columns.
  Eclipse(1, 2451545.0, 64, 0, 130, "Tm", 10100, 100, 10, -5, 80, 180, "-", "04m12s");
  Eclipse(2, 2451546.0, 64, 0, 120, "Pb", 100, 15000, 10, 5, 0, 180, "-", "-");
  Eclipse(3, 2451547.0, 64, 0, 121, "tm", 100, 15000, 10, 5, 0, 180, "12", "4m");
  FEngine->SetTimeScale(kTimeScaleTD);
  CalculateJD(tt5MCSE, bcSun, 2451540.0, 2451550.0);
  ASSERT_EQ(DataRows(), 3);
  EXPECT_EQ(Cell(12, 0), "middle eclipse of Saros series 130");
  EXPECT_EQ(Cell(8, 0), "1.0 N, 0.5 E");  // -0.5 deg, moved by less than 0.05 deg
  EXPECT_NEAR(Value(13, 0), 252 * kSecond, 1e-12);
  EXPECT_EQ(Cell(11, 0), "04:12");
  EXPECT_EQ(Cell(10, 0), " -");
  EXPECT_EQ(Cell(12, 1), "Saros series 120 begins");
  EXPECT_EQ(Cell(11, 1), " -");
  // Code lookup is case-sensitive: an unknown code has no type text and no remark; a
  // duration text that is not "mmXss" shows nothing.
  EXPECT_EQ(Value(5, 2), -1);
  EXPECT_EQ(Cell(5, 2), "");
  EXPECT_EQ(Cell(12, 2), "");
  EXPECT_EQ(Cell(11, 2), "");
}

TEST_F(SolarEclipseCanonTest, FilterSelectsTypesMagnitudeAndSaros) {
  InsertCanon();
  struct Case {
    std::array<bool, 4> types;
    double magnitude;
    std::string saros;
    int rows;
  };
  const Case cases[] = {
      {{false, false, false, false}, -10, "", 0},  // no type: nothing
      {{true, true, true, true}, -10, "", 4},
      {{false, true, false, true}, -10, "", 2},    // total and hybrid
      {{true, true, true, true}, 1.0, "", 2},      // magnitude >= 1.0
      {{true, true, true, true}, 0, "", 4},        // 0 is no limit
      {{true, true, true, true}, -10, "145,134", 2},
      {{true, false, true, false}, 0.9, "145,134", 1},
  };
  for (const Case& c : cases) {
    TEclipseFilterInfo filter;
    filter.IsFiltered = true;
    filter.EclipseTypes = c.types;
    filter.Magnitude = c.magnitude;
    filter.Saros = c.saros;
    FEngine->SetEclipseFilter(filter);
    Calculate(tt5MCSE, bcSun, 2010, 2024);
    EXPECT_EQ(DataRows(), c.rows) << c.magnitude << " " << c.saros;
  }
  TEclipseFilterInfo filter;
  filter.IsFiltered = true;
  filter.Magnitude = 0.5;
  FEngine->SetEclipseFilter(filter);
  Calculate(tt5MCSE, bcSun, 2010, 2024);
  EXPECT_NE(FEngine->Query().GetSQL().find("\n(MAG >= 5000) AND\n"), std::string::npos);
}

TEST_F(SolarEclipseCanonTest, EmptyRangeAndHeader) {
  InsertCanon();
  FEngine->SetTimeSpanFmt(tsfDays);
  Calculate(tt5MCSE, bcSun, 1990, 2000);
  EXPECT_EQ(DataRows(), 0);
  EXPECT_FALSE(FEngine->GetHasData());
  const TCellGrid& g = Grid();
  ASSERT_EQ(g.GetColCount(), 13);
  const char* const row0[] = {"No.", "Instant of greatest eclipse", "delta T [d]", "Lunation",
                              "Saros", "Eclipse type", "Magnitude", "Gamma", "Greatest eclipse"};
  for (int col = 0; col < 9; ++col) EXPECT_EQ(g.GetCell(col, 0), row0[col]);
  EXPECT_EQ(g.GetCell(12, 0), "Remark");
  EXPECT_EQ(g.GetCell(8, 1), "Location");
  EXPECT_EQ(g.GetCell(9, 1), "Sun (az,alt)");
  EXPECT_EQ(g.GetCell(10, 1), "Path width");
  EXPECT_EQ(g.GetCell(11, 1), "Cen. dur");
  EXPECT_EQ(g.MergedRangeAt(11, 0)->ColSpan, 4);
  EXPECT_EQ(g.MergedRangeAt(12, 1)->RowSpan, 2);
  EXPECT_EQ(FEngine->DataTable().Count(), 14);
  EXPECT_EQ(Column(11).GetDescription(),
            "Five Millennium Canon of Solar Eclipses / Sun's azimuth at greatest eclipse");
}

class LunarEclipseCanonTest : public test::GeneratorFixture {
 protected:
  void Eclipse(int catNo, double jd, int deltaT, int lunation, int saros, const char* type,
               const char* qse, int gamma, int magPen, int magUmbra, int lat, double lon,
               double durPen, const char* durPar, const char* durTot) {
    Exec("INSERT INTO Table_09 (JD, deltaT, CatNo, LunaNum, SarosNum, EclType, Gamma, MagPen, "
         "MagUmbra, DurationPen, DurationPar, DurationTot, Latitude, Longitude, QSE) VALUES "
         "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {jd, std::int64_t{deltaT}, std::int64_t{catNo}, std::int64_t{lunation}, std::int64_t{saros},
          std::string(type), std::int64_t{gamma}, std::int64_t{magPen}, std::int64_t{magUmbra},
          durPen, std::string(durPar), std::string(durTot), std::int64_t{lat}, lon, std::string(qse)});
  }
};

TEST_F(LunarEclipseCanonTest, RowsShowTheCataloguedValues) {
  Eclipse(9694, 2458859.2994328705, 72, 247, 144, "N", "a-", 10726, 8956, -1160, 23, -74, 244.6, "-", "-");
  Eclipse(9703, 2460246.343958333, 74, 294, 146, "P", "a-", 9471, 11181, 1220, 14, -52, 264.6, "77.4", "-");
  Eclipse(1, 2460300.0, 74, 300, 145, "Nb", "-t", 15000, 662, -10000, -17, 148, 79.1, "", "");
  Eclipse(2, 2460310.0, 74, 300, 136, "T+", "zz", 0, 28569, 18400, -4, 80, 344.5, "222.3", "102.1");
  FEngine->SetTimeFmt(tfDate);
  FEngine->SetTimeScale(kTimeScaleTD);
  Calculate(tt5MCLE, bcSun, 2019, 2025);

  EXPECT_EQ(FEngine->GetBody(), bcMoon);
  ASSERT_EQ(DataRows(), 4);
  EXPECT_EQ(Cell(1, 0), "2020-01-10  19:11");
  EXPECT_EQ(Cell(5, 0), "penumbral");
  EXPECT_EQ(Cell(6, 0), "1.0726");
  EXPECT_EQ(Cell(8, 0), "-0.1160");
  EXPECT_EQ(Cell(9, 0), "04:05");  // 244.6 minutes
  EXPECT_EQ(Cell(10, 0), " -");    // penumbral: no partial and no total phase
  EXPECT_EQ(Cell(11, 0), " -");
  EXPECT_EQ(Cell(12, 0), "23 N, 74 E");
  EXPECT_EQ(Value(14, 0), 1);  // QSE "a-"
  EXPECT_EQ(Cell(5, 1), "partial");
  EXPECT_EQ(Cell(10, 1), "01:17");
  EXPECT_EQ(Cell(11, 1), " -");
  EXPECT_EQ(Cell(12, 2), "17 S, 148 W");
  EXPECT_EQ(Cell(13, 2), "Saros series 145 begins");
  EXPECT_EQ(Cell(10, 2), " -");  // an empty text counts 0
  EXPECT_EQ(Cell(5, 3), "total");
  EXPECT_EQ(Cell(13, 3), "central total eclipse (north)");
  EXPECT_EQ(Cell(11, 3), "01:42");
  EXPECT_EQ(Value(14, 3), -1);  // unknown QSE code
  EXPECT_EQ(Grid().GetColCount(), 14);
  for (int col : {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13})
    EXPECT_EQ(Grid().GetAlignment(col, 2), taRightJustify) << col;
}

TEST_F(LunarEclipseCanonTest, FilterUsesUmbralMagnitudeAndHeader) {
  Eclipse(9694, 2458859.2994328705, 72, 247, 144, "N", "a-", 10726, 8956, -1160, 23, -74, 244.6, "-", "-");
  Eclipse(9703, 2460246.343958333, 74, 294, 146, "P", "a-", 9471, 11181, 1220, 14, -52, 264.6, "77.4", "-");
  TEclipseFilterInfo filter;
  filter.IsFiltered = true;
  filter.Magnitude = 0.1;
  FEngine->SetEclipseFilter(filter);
  FEngine->SetTimeSpanFmt(tsfDays);
  Calculate(tt5MCLE, bcMoon, 2019, 2025);
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(Cell(0, 0), "9703");
  EXPECT_NE(FEngine->Query().GetSQL().find("\n(MAGUMBRA >= 1000) AND\n"), std::string::npos);
  filter.EclipseTypes = {true, false, false, false};  // penumbral only
  filter.Magnitude = -10;
  FEngine->SetEclipseFilter(filter);
  Calculate(tt5MCLE, bcMoon, 2019, 2025);
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(Cell(0, 0), "9694");

  const TCellGrid& g = Grid();
  EXPECT_EQ(g.GetCell(6, 0), "Gamma");
  EXPECT_EQ(g.GetCell(7, 0), "Magnitude");
  EXPECT_EQ(g.GetCell(9, 0), "Duration [d]");
  EXPECT_EQ(g.GetCell(12, 0), "Gr. ecl. in zenith");
  EXPECT_EQ(g.GetCell(13, 0), "Remark");
  const char* const row1[] = {"penumbral", "umbral", "penumbral", "partial", "total"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g.GetCell(7 + i, 1), row1[i]);
  EXPECT_EQ(g.MergedRangeAt(11, 0)->Col, 9);
}

}  // namespace
}  // namespace qv
