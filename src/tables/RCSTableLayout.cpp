#include "tables/RCSTableLayout.h"

#include <algorithm>
#include <string>

#include "ephemeris/BodyCodes.h"
#include "tables/TableEngine.h"

namespace qv {

namespace {

constexpr int kNoGroup = -1;

const std::vector<TRCSColumn> kSunColumns = {
    {0, qtyJulianDay, "Date", 0, rcrDate, kNoGroup, "Date"},
    {1, qtyJulianDay, "Rise time", 4, rcrTime, rekRise, "Time"},
    {2, qtyAz, "Azimuth at rise time", 0, rcrPosition, rekRise, "Azimuth"},
    {3, qtyJulianDay, "Culmination time", 5, rcrTime, rekCulmination, "Time"},
    {4, qtyAlt, "Altitude at culmination time", 0, rcrPosition, rekCulmination, "Altitude"},
    {5, qtyJulianDay, "Set time", 4, rcrTime, rekSet, "Time"},
    {6, qtyAz, "Azimuth at set time", 0, rcrPosition, rekSet, "Azimuth"},
    {7, qtyTimeSpan, "Time above horizon", 2, rcrDelta, rekSet, "Set-Rise"},
};

const std::vector<TRCSColumn> kMoonColumns = {
    {0, qtyJulianDay, "Date", 0, rcrDate, kNoGroup, "Date"},
    {1, qtyJulianDay, "Rise time", 4, rcrTime, rekRise, "Time"},
    {2, qtyAz, "Azimuth at rise time", 0, rcrPosition, rekRise, "Azimuth"},
    {3, qtyPhase, "Phase at rise time", 3, rcrPhase, rekRise, "Phase"},
    {4, qtyAlt, "Sun's altitude at rise time", 0, rcrSunAltitude, rekRise, "Sun's alt."},
    {5, qtyJulianDay, "Culmination time", 5, rcrTime, rekCulmination, "Time"},
    {6, qtyAlt, "Altitude at culmination time", 0, rcrPosition, rekCulmination, "Altitude"},
    {7, qtyPhase, "Phase at culmination time", 3, rcrPhase, rekCulmination, "Phase"},
    {8, qtyAlt, "Sun's altitude at culmination time", 0, rcrSunAltitude, rekCulmination,
     "Sun's alt."},
    {9, qtyJulianDay, "Set time", 4, rcrTime, rekSet, "Time"},
    {10, qtyAz, "Azimuth at set time", 0, rcrPosition, rekSet, "Azimuth"},
    {11, qtyPhase, "Phase at set time", 3, rcrPhase, rekSet, "Phase"},
    {12, qtyAlt, "Sun's altitude at set time", 0, rcrSunAltitude, rekSet, "Sun's alt."},
    {13, qtyTimeSpan, "Time above horizon", 2, rcrDelta, rekSet, "Set-Rise"},
    {100, qtyAz, "Sun's azimuth at rise time", 0, rcrSunAzimuth, rekRise, ""},
    {102, qtyAz, "Sun's azimuth at culmination time", 0, rcrSunAzimuth, rekCulmination, ""},
    {104, qtyAz, "Sun's azimuth at set time", 0, rcrSunAzimuth, rekSet, ""},
};

const std::vector<TRCSColumn> kBrightPlanetColumns = {
    {0, qtyJulianDay, "Date", 0, rcrDate, kNoGroup, "Date"},
    {1, qtyJulianDay, "Rise time", 4, rcrTime, rekRise, "Time"},
    {2, qtyAz, "Azimuth at rise time", 0, rcrPosition, rekRise, "Azimuth"},
    {3, qtyAlt, "Sun's altitude at rise time", 0, rcrSunAltitude, rekRise, "Sun's alt."},
    {4, qtyJulianDay, "Culmination time", 5, rcrTime, rekCulmination, "Time"},
    {5, qtyAlt, "Altitude at culmination time", 0, rcrPosition, rekCulmination, "Altitude"},
    {6, qtyAlt, "Sun's altitude at culmination time", 0, rcrSunAltitude, rekCulmination,
     "Sun's alt."},
    {7, qtyJulianDay, "Set time", 4, rcrTime, rekSet, "Time"},
    {8, qtyAz, "Azimuth at set time", 0, rcrPosition, rekSet, "Azimuth"},
    {9, qtyAlt, "Sun's altitude at set time", 0, rcrSunAltitude, rekSet, "Sun's alt."},
    {10, qtyTimeSpan, "Rise to set", 2, rcrDelta, rekSet, "Set-Rise"},
    {11, qtyMag, "Magnitude (at 12:00)", 2, rcrMagnitude, kNoGroup, "Magnitude"},
    {100, qtyAz, "Sun's azimuth at rise time", 0, rcrSunAzimuth, rekRise, ""},
    {101, qtyAz, "Sun's azimuth at culmination time", 0, rcrSunAzimuth, rekCulmination, ""},
    {102, qtyAz, "Sun's azimuth at set time", 0, rcrSunAzimuth, rekSet, ""},
};

const std::vector<TRCSColumn> kFaintPlanetColumns = {
    {0, qtyJulianDay, "Date", 0, rcrDate, kNoGroup, "Date"},
    {1, qtyJulianDay, "Rise time", 4, rcrTime, rekRise, "Time"},
    {2, qtyAz, "Azimuth at rise time", 0, rcrPosition, rekRise, "Azimuth"},
    {3, qtyJulianDay, "Culmination time", 5, rcrTime, rekCulmination, "Time"},
    {4, qtyAlt, "Altitude at culmination time", 0, rcrPosition, rekCulmination, "Altitude"},
    {5, qtyJulianDay, "Set time", 4, rcrTime, rekSet, "Time"},
    {6, qtyAz, "Azimuth at set time", 0, rcrPosition, rekSet, "Azimuth"},
    {7, qtyTimeSpan, "Time above horizon", 2, rcrDelta, rekSet, "Set-Rise"},
    {8, qtyMag, "Magnitude (at 12:00)", 2, rcrMagnitude, kNoGroup, "Magnitude"},
};

const char* GroupCaptionText(int group) {
  switch (group) {
    case rekRise: return "Rise";
    case rekCulmination: return "Culmination";
    default: return "Set";
  }
}

bool IsAngle(const TRCSColumn& column) {
  return column.Role == rcrPosition || column.Role == rcrSunAltitude;
}

}  // namespace

TRCSBodyFamily RCSBodyFamily(std::uint8_t body) {
  switch (body) {
    case bcMoon: return rbfMoon;
    case bcMercury:
    case bcVenus:
    case bcMars:
    case bcJupiter:
    case bcSaturn: return rbfBrightPlanet;
    case bcUranus:
    case bcNeptune:
    case bcPluto: return rbfFaintPlanet;
    default: return rbfSun;
  }
}

const std::vector<TRCSColumn>& RCSColumns(TRCSBodyFamily family) {
  switch (family) {
    case rbfMoon: return kMoonColumns;
    case rbfBrightPlanet: return kBrightPlanetColumns;
    case rbfFaintPlanet: return kFaintPlanetColumns;
    case rbfSun: break;
  }
  return kSunColumns;
}

int RCSGridColumnCount(TRCSBodyFamily family) {
  const auto& columns = RCSColumns(family);
  return static_cast<int>(std::count_if(columns.begin(), columns.end(),
                                        [](const TRCSColumn& c) { return !IsHiddenRCSColumn(c); }));
}

void WriteRCSHeader(TTableEngine& engine, std::uint8_t body) {
  const TRCSBodyFamily family = RCSBodyFamily(body);
  const auto& columns = RCSColumns(family);
  engine.BeginHeader(RCSGridColumnCount(family));
  for (const TRCSColumn& column : columns) {
    if (IsHiddenRCSColumn(column)) continue;
    std::string caption = column.Caption;
    if (IsAngle(column)) caption += engine.AngleSuffix();
    if (column.Role == rcrDelta) caption += engine.TimeSpanSuffix();
    // The time span closes the set group in the data, but the header shows it on its
    // own over both rows, as the date and the magnitude.
    if (column.Group == kNoGroup || column.Role == rcrDelta) {
      engine.HeaderCaption(column.ID, caption);
    } else {
      engine.ColumnCaption(column.ID, caption);
    }
  }
  for (int group : {rekRise, rekCulmination, rekSet}) {
    int first = -1, last = -1;
    for (const TRCSColumn& column : columns) {
      if (IsHiddenRCSColumn(column) || column.Group != group || column.Role == rcrDelta)
        continue;
      if (first < 0) first = column.ID;
      last = column.ID;
    }
    engine.GroupCaption(first, last, GroupCaptionText(group));
  }
}

void DefineRCSColumns(TTableEngine& engine, std::uint8_t body) {
  const auto& columns = RCSColumns(RCSBodyFamily(body));
  const std::string prefix = BodyName(body) + " / ";
  TColumnSet plotable;
  for (const TRCSColumn& column : columns) {
    const std::string description =
        column.ID == 0 ? std::string(column.Description) : prefix + column.Description;
    TDataSeries& series = engine.DefineColumn(column.ID, column.Quantity, description,
                                              column.Precision);
    if (IsHiddenRCSColumn(column)) {
      series.SetVisible(false);
    } else if (column.Role != rcrDate && column.Role != rcrTime) {
      plotable.set(static_cast<size_t>(column.ID));
    }
  }
  engine.SetPlotableCols(plotable);
}

}  // namespace qv
